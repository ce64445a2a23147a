#pragma once

#include <QWidget>
#include <functional>

#include "common/DateTime.h"
#include "hexagon/HexagonFigure.h"

class ComboBox;
class DateTimePicker;
class FigureCanvas;
class LineToolBar;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class SpinEdit;
class StrokeController;
struct WorkbenchState;

// The page "江恩六角形": the study hexagon, the time hexagon and the time-price
// hexagon on the surface pb1. The geometry lives in hexagon/HexagonFigure and
// the tables in hexagon/HexagonTables; the page draws, arms the one-shot
// workers and writes the table files they make.
class HexagonPage : public QWidget {
    Q_OBJECT

public:
    explicit HexagonPage(WorkbenchState& state, QWidget* parent = nullptr);

    // The start moment: the date of rzdtmpckr4 at the time of day of rzdtmpckr5.
    DateTime startMoment() const;

    QGroupBox* rzgrpbx12 = nullptr;
    SpinEdit* se1 = nullptr;
    QLabel* lbl90 = nullptr;
    QPushButton* btn19 = nullptr;

    QGroupBox* rzgrpbx13 = nullptr;
    QLabel* lbl91 = nullptr;
    SpinEdit* se2 = nullptr;
    QRadioButton* rb4 = nullptr;
    ComboBox* cbb8 = nullptr;
    QLabel* lbl81 = nullptr;
    QRadioButton* rb3 = nullptr;
    ComboBox* cbb9 = nullptr;
    QLabel* lbl80 = nullptr;
    DateTimePicker* rzdtmpckr4 = nullptr;
    DateTimePicker* rzdtmpckr5 = nullptr;
    QPushButton* btn12 = nullptr;
    QPushButton* btn20 = nullptr;

    QGroupBox* rzgrpbx14 = nullptr;
    QLabel* lbl93 = nullptr;
    SpinEdit* se3 = nullptr;
    QLabel* lbl95 = nullptr;
    SpinEdit* se4 = nullptr;
    QCheckBox* chk6 = nullptr;
    QPushButton* btn21 = nullptr;
    QPushButton* btn22 = nullptr;

    QGroupBox* rzgrpbx8 = nullptr;
    FigureCanvas* pb1 = nullptr;
    FigureCanvas* img4 = nullptr;

    // The line tools of the figure: the bar on the right edge, the strokes on img4.
    LineToolBar* rztlbr2 = nullptr;
    StrokeController* img4Strokes() const { return m_img4Strokes; }

    // One-shot workers: period mode, unit mode, time-price.
    QTimer* tmr2 = nullptr;
    QTimer* tmr3 = nullptr;
    QTimer* tmr4 = nullptr;

public slots:
    void btn19Click();
    void btn12Click();
    void btn20Click();
    void btn21Click();
    void btn22Click();
    void rzdtmpckr4Change();
    void rzdtmpckr5Change();
    void tmr2Timer();
    void tmr3Timer();
    void tmr4Timer();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class TimeMode { Period, Unit };

    void buildStudyInputs();
    void buildTimeInputs();
    void buildTimePriceInputs();
    void buildSurface();
    void setDrawingButtonsEnabled(bool enabled);
    // Whether cbb9 has a unit chosen; if not, the message says so.
    bool unitChosen();
    void drawSilently(const std::function<void()>& steps);
    // ClearFigureLabels, then the variant's figure of n rings on pb1.
    void DrawHexagonFigure(hexagon::Variant variant, int rings);
    void WriteTimeHexagonTable(TimeMode mode);
    void WriteTimePriceHexagonTable();

    WorkbenchState& m_state;
    StrokeController* m_img4Strokes = nullptr;
};
