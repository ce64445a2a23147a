#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/DateTime.h"
#include "core/figures/NodeTable.h"
#include "core/figures/RingSelection.h"
#include "core/hexagon/HexagonFigure.h"
#include "core/hexagon/HexagonTables.h"
#include "core/prices/ChartOverlay.h"
#include "ui/pages/ToolPageInterface.h"

class ComboBox;
class DateTimePicker;
class FigureCanvas;
class FigureLabelHost;
class FigurePane;
class FileOpener;
class LineToolBar;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class SpinEdit;
namespace drawing {
class DrawingSession;
}

// The page "江恩六角形": the study hexagon, the time hexagon and the time-price
// hexagon on the surface pb1. The geometry lives in hexagon/HexagonFigure and
// the tables in hexagon/HexagonTables; the page draws, arms the one-shot
// workers and writes the table files they make.
class QPainter;

class HexagonPage : public QWidget, public ToolPageInterface {
    Q_OBJECT

public:
    // The figure's labels live in `labels`, shared with the wheel page; the
    // table files open through `opener`.
    HexagonPage(drawing::DrawingSession& session, FigureLabelHost& labels, const FileOpener& opener,
                QWidget* parent = nullptr);

    // Its place in the window (ToolPageInterface).
    static const SettingsSection* settingsRows();
    static std::vector<OverlayOffer> overlayOffers();
    QWidget* widget() override { return this; }
    std::vector<prices::OverlayLine> offeredLines(std::size_t) const override {
        return overlayLines();
    }

    FigurePane* figurePane() const override { return m_pane; }

    // The selected number, whose ray and turn relatives are outlined and named in
    // their tooltips; none after Esc, a click on empty space or a new figure.
    std::optional<std::int64_t> selectedNumber() const { return m_selected; }
    void selectNumber(std::optional<std::int64_t> number);

    // The start moment: the date of rzdtmpckr4 at the time of day of rzdtmpckr5.
    DateTime startMoment() const;

    // The node moments of the time table written last, for the price chart.
    std::vector<prices::OverlayLine> overlayLines() const;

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

    // The figure pane: the box with the surface and the picture the line
    // tools draw on, their bar on the right edge.
    QGroupBox* rzgrpbx8 = nullptr;
    FigureCanvas* pb1 = nullptr;
    FigureCanvas* img4 = nullptr;
    LineToolBar* rztlbr2 = nullptr;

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

private:
    enum class TimeMode { Period, Unit };

    void buildStudyInputs();
    void buildTimeInputs();
    void buildTimePriceInputs();
    void buildFigurePane(drawing::DrawingSession& session, FigureLabelHost& labels);
    // Whether cbb9 has a unit chosen; if not, the message says so.
    bool unitChosen();
    // ClearFigureLabels, then the variant's figure of n rings on pb1.
    void DrawHexagonFigure(hexagon::Variant variant, int rings);
    void WriteTimeHexagonTable(TimeMode mode);
    void WriteTimePriceHexagonTable();
    // The worker's last steps: number labels 1 .. count get their tooltips, the
    // file its table.
    void showTips(int count, const NodeTips& tips, const QString& fileName);

    const FileOpener& m_opener;
    std::vector<hexagon::NodeMoment> m_nodeMoments;
    void buildFigureActions();
    FigurePane* m_pane = nullptr;

    // The selected number's ray and turn relatives on the figure drawn.
    std::vector<RingSelection::Highlight> selectionHighlights() const;
    void paintSelection(QPainter& painter, const QRect& exposed) const;
    // The turns added to (or taken back from) the highlighted labels' tooltips.
    void addSelectionTips();
    void removeSelectionTips();
    int m_rings = 0;
    // The variant of the figure drawn last, whose inputs its legend names.
    hexagon::Variant m_variant = hexagon::Variant::Study;
    std::optional<std::int64_t> m_selected;
    struct SavedTip {
        int number = 0;
        QString tooltip;
        bool show = false;
    };
    std::vector<SavedTip> m_savedTips;
};
