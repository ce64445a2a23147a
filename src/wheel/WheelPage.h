#pragma once

#include <QWidget>

#include "wheel/TwoClickLine.h"

class FigureCanvas;
class LineToolBar;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class SpinEdit;
class StrokeController;
struct WorkbenchState;

// The page "轮中轮": the wheel in wheel on the surface pb2, its table of price
// levels, and the two-click red lines of the line mode. The geometry and the
// table live in wheel/WheelFigure.
class WheelPage : public QWidget {
    Q_OBJECT

public:
    explicit WheelPage(WorkbenchState& state, QWidget* parent = nullptr);

    // The line mode of pb2, switched by the figures' popup menu.
    void setLineMode(bool on) { m_line.setLineMode(on); }
    const wheel::TwoClickLine& twoClickLine() const { return m_line; }

    QGroupBox* rzgrpbx17 = nullptr;
    QLabel* lbl99 = nullptr;
    SpinEdit* se6 = nullptr;
    QLabel* lbl100 = nullptr;
    SpinEdit* se7 = nullptr;
    QCheckBox* chk7 = nullptr;
    QPushButton* btn26 = nullptr;
    QPushButton* btn27 = nullptr;
    QGroupBox* rzgrpbx15 = nullptr;
    FigureCanvas* pb2 = nullptr;
    FigureCanvas* img7 = nullptr;
    // The line tools of the figure: the bar on the right edge, the strokes on img7.
    LineToolBar* rztlbr1 = nullptr;
    StrokeController* img7Strokes() const { return m_img7Strokes; }
    QTimer* tmr5 = nullptr;

public slots:
    void btn26Click();
    void btn27Click();
    void tmr5Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void DrawWheelFigure(int wheels);
    void WriteWheelTable();
    void pb2MouseDown(QPoint point);

    WorkbenchState& m_state;
    wheel::TwoClickLine m_line;
    StrokeController* m_img7Strokes = nullptr;
};
