#pragma once

#include <QWidget>

#include "core/wheel/TwoClickLine.h"
#include "ui/pages/ToolPageInterface.h"

class FigureCanvas;
class FigureLabelHost;
class FigurePane;
class FileOpener;
class LineToolBar;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class SpinEdit;
namespace drawing {
class DrawingSession;
}

// The page "轮中轮": the wheel in wheel on the surface pb2, its table of price
// levels, and the two-click red lines of the line mode. The geometry and the
// table live in wheel/WheelFigure.
class WheelPage : public QWidget, public ToolPageInterface {
    Q_OBJECT

public:
    // The wheel's labels live in `labels`, shared with the hexagon page; the
    // table file opens through `opener`.
    WheelPage(drawing::DrawingSession& session, FigureLabelHost& labels, const FileOpener& opener,
              QWidget* parent = nullptr);

    // Its place in the window (ToolPageInterface).
    static const SettingsSection* settingsRows();
    static bool hasLineMode() { return true; }
    QWidget* widget() override { return this; }

    FigurePane* figurePane() const override { return m_pane; }

    // The line mode of pb2, switched by the figures' popup menu.
    void setLineMode(bool on) override { m_line.setLineMode(on); }
    const wheel::TwoClickLine& twoClickLine() const { return m_line; }

    QGroupBox* rzgrpbx17 = nullptr;
    QLabel* lbl99 = nullptr;
    SpinEdit* se6 = nullptr;
    QLabel* lbl100 = nullptr;
    SpinEdit* se7 = nullptr;
    QCheckBox* chk7 = nullptr;
    QPushButton* btn26 = nullptr;
    QPushButton* btn27 = nullptr;
    // The figure pane: the box with the surface and the picture the line
    // tools draw on, their bar on the right edge.
    QGroupBox* rzgrpbx15 = nullptr;
    FigureCanvas* pb2 = nullptr;
    FigureCanvas* img7 = nullptr;
    LineToolBar* rztlbr1 = nullptr;
    QTimer* tmr5 = nullptr;

public slots:
    void btn26Click();
    void btn27Click();
    void tmr5Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DrawWheelFigure(int wheels);
    void WriteWheelTable();
    void pb2MouseDown(QPoint point);

    const FileOpener& m_opener;
    wheel::TwoClickLine m_line;
    void buildFigureActions();
    FigurePane* m_pane = nullptr;
};
