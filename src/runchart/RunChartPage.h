#pragma once

#include <QString>
#include <QWidget>

#include "runchart/RunChart.h"

class ComboBox;
class DateTimePicker;
class FigureCanvas;
class LineToolBar;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPainter;
class QPushButton;
class SpinEdit;
class StrokeController;
struct WorkbenchState;

// The page "矩阵": the price and time run charts. The chart is a RunChart model
// (the run-chart cell list); the chart area pb3 paints only the cells it shows,
// then the star, so a chart of any ring count appears at once and stays painted
// until the next chart or the capture removes it.
class RunChartPage : public QWidget {
    Q_OBJECT

public:
    explicit RunChartPage(WorkbenchState& state, QWidget* parent = nullptr);

    // The chart shown on pb3; empty before the first chart and after a capture.
    const RunChart& chart() const { return m_chart; }
    // Removes the cells and the star (the capture does this once it has copied
    // them into img6).
    void clearChart();
    // What pb3 shows as tooltip at a point of its own: the cell's number and
    // text, or nothing off the cells.
    QString chartToolTipAt(QPoint areaPoint) const;

    // Left panel.
    QGroupBox* rzgrpbx20 = nullptr;
    QGroupBox* rzgrpbx21 = nullptr;

    QGroupBox* rzgrpbx23 = nullptr;  // "点位设置"
    QLabel* lbl112 = nullptr;
    SpinEdit* se5 = nullptr;  // rings
    QLabel* lbl113 = nullptr;
    SpinEdit* se8 = nullptr;  // start level
    QLabel* lbl117 = nullptr;
    SpinEdit* se10 = nullptr;  // step

    QGroupBox* rzgrpbx24 = nullptr;  // "时间设置"
    QLabel* lbl118 = nullptr;
    DateTimePicker* rzdtmpckr8 = nullptr;  // start date
    DateTimePicker* rzdtmpckr9 = nullptr;  // start time of day
    QLabel* lbl119 = nullptr;
    SpinEdit* se9 = nullptr;  // interval in units
    ComboBox* cbb10 = nullptr;

    QGroupBox* rzgrpbx22 = nullptr;  // "辅助设置"
    QCheckBox* chk3 = nullptr;       // rays, read by the line tools
    QCheckBox* chk5 = nullptr;       // golden-section highlight
    QLabel* lbl114 = nullptr;
    SpinEdit* se112 = nullptr;  // font size in points

    QCheckBox* chk2 = nullptr;  // descending
    QCheckBox* chk4 = nullptr;  // no star marking
    QPushButton* btn29 = nullptr;
    QPushButton* btn28 = nullptr;

    // Chart box with the chart area and, at the same place, the picture the
    // line tools draw on.
    QGroupBox* rzgrpbx19 = nullptr;
    FigureCanvas* pb3 = nullptr;
    FigureCanvas* img6 = nullptr;

    // The line tools of the chart: the bar on the right edge, the strokes on img6.
    LineToolBar* rztlbr3 = nullptr;
    StrokeController* img6Strokes() const { return m_img6Strokes; }

public slots:
    void btn29Click();
    void btn28Click();
    void chk5Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildPanel();
    void buildPriceBox();
    void buildTimeBox();
    void buildAidBox();
    void buildChartBox();
    void buildLineTools();

    // The steps the two chart buttons share once their own first steps are done.
    void showChartArea();
    void DrawPriceRunChart(const PriceRunChartInputs& inputs);
    void DrawTimeRunChart(const TimeRunChartInputs& inputs);
    void paintChart(QPainter& painter, const QRect& exposed) const;

    WorkbenchState& m_state;
    RunChart m_chart;
    StrokeController* m_img6Strokes = nullptr;
};
