#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "core/figures/RingSelection.h"
#include "core/runchart/RunChart.h"
#include "ui/pages/ToolPageInterface.h"

class ComboBox;
class DateTimePicker;
class FigureCanvas;
class FigurePane;
class LineToolBar;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class SpinEdit;
namespace drawing {
class DrawingSession;
}

// The page "矩阵": the price and time run charts. The chart is a RunChart model
// (the run-chart cell list); the chart area pb3 paints it with a RunChartPainter,
// only the cells it shows, then the star, so a chart of any ring count appears at
// once and stays painted until the next chart or the capture removes it.
class RunChartPage : public QWidget, public ToolPageInterface {
    Q_OBJECT

public:
    // The chart's picture takes the line tools' strokes of `session`, and chk3
    // "画射线" sets its rays.
    explicit RunChartPage(drawing::DrawingSession& session, QWidget* parent = nullptr);

    // Its place in the window (ToolPageInterface).
    static const SettingsSection* settingsRows();
    QWidget* widget() override { return this; }

    FigurePane* figurePane() const override { return m_pane; }

    // The chart shown on pb3; empty before the first chart and after a capture.
    const RunChart& chart() const { return m_chart; }
    // Removes the cells and the star (the capture does this once it has copied
    // them into img6).
    void clearChart();
    // What pb3 shows as tooltip at a point of the chart: the cell's number and
    // text, and its turn from the selected cell; nothing off the cells.
    QString chartToolTipAt(QPoint point) const;

    // The selected cell, whose ray and turn relatives are outlined; none after
    // Esc, a click on empty space or a new chart.
    std::optional<std::int64_t> selectedCell() const;
    void selectCell(std::optional<std::int64_t> n);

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
    QCheckBox* chk3 = nullptr;       // rays of the line tools on every picture
    QCheckBox* chk5 = nullptr;       // golden-section highlight
    QLabel* lbl114 = nullptr;
    SpinEdit* se112 = nullptr;  // font size in points

    QCheckBox* chk2 = nullptr;  // descending
    QCheckBox* chk4 = nullptr;  // no star marking
    QPushButton* btn29 = nullptr;
    QPushButton* btn28 = nullptr;

    // The figure pane's chart box with the chart area and, at the same place,
    // the picture the line tools draw on; their bar on the right edge.
    QGroupBox* rzgrpbx19 = nullptr;
    FigureCanvas* pb3 = nullptr;
    FigureCanvas* img6 = nullptr;
    LineToolBar* rztlbr3 = nullptr;

public slots:
    void btn29Click();
    void btn28Click();
    void chk5Click();

private:
    void buildPanel();
    void buildPriceBox();
    void buildTimeBox();
    void buildAidBox();
    void buildChartBox(drawing::DrawingSession& session);

    void DrawPriceRunChart(const PriceRunChartInputs& inputs);
    void DrawTimeRunChart(const TimeRunChartInputs& inputs);

    RunChart m_chart;
    std::optional<RingSelection> m_selection;
    void buildFigureActions();
    FigurePane* m_pane = nullptr;
};
