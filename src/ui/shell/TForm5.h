#pragma once

// The main window "玄枢策 V1.1". It composes the nine tool pages and owns the
// objects they share; it holds no tool rule itself.
//
// Flow: a control's event reaches a page's handler slot (btn4Click, ...); the
// handler reads the page's controls, calls its tool's model (ratios/RatioLevels,
// ...), and writes the results back into the controls in a fixed order. The
// figure pages (矩阵, 江恩六角形, 轮中轮) draw through their FigurePane: surface,
// picture, strokes, line-tool bar and the drawing sequence.
//
// The window adds start-up (FormCreate), close (FormClose), the page Show/Hide
// handlers, FormResize and the half-second timer tmr1. It builds each page from
// the page table with the shared objects that page takes, each one small
// object with one job: the DrawingSession (tool, pen, drag, FigureFrozen, the
// undo snapshots), the FigureLabelHost (FigureLabels of the hexagon and the
// wheel) and the FileOpener. ActiveToolPage stays its own; a Show handler
// tells the LineToolCommands the picture of the page shown. Of a figure page
// it knows only the pane, never the page's widgets. Every handler runs in
// runGuarded(): an error ends it and appears in the error box.

#include <QPoint>
#include <QStringView>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "core/figures/DrawingSession.h"
#include "core/files/FileOpener.h"
#include "ui/canvas/FigureLabelHost.h"
#include "ui/controls/MarketBox.h"
#include "ui/shell/Settings.h"

class CyclePage;
class FigurePane;
class Grid9Page;
class HexagonPage;
class LineToolCommands;
class PageControl;
class PriceChartPage;
class QMenu;
class QTimer;
class RatioPage;
class RunChartPage;
class SquareOfNinePage;
class SquarePage;
class WheelPage;

// Codes of the tool pages as ActiveToolPage holds them, 11 to 19 in tab order.
enum class ToolPage : std::uint8_t {
    Ratios = 11,   // "波动法则"
    Cycle,         // "周期理论"
    Square,        // "江恩四方形"
    Grid9,         // "九九格"
    RunChart,      // "矩阵"
    Hexagon,       // "江恩六角形"
    Wheel,         // "轮中轮"
    SquareOfNine,  // "九方图"
    PriceChart,    // "行情图"
};

constexpr std::uint8_t toolPageCode(ToolPage page) {
    return static_cast<std::uint8_t>(page);
}

class TForm5 : public QWidget {
    Q_OBJECT

public:
    using Handler = void (TForm5::*)();

    // One row per tool page, in tab order. Building the pages, the Show/Hide
    // dispatch and the start page read it. A row builds its page with the
    // page's own type into the window's member for it, with the shared objects
    // that page takes, and names nothing else: the page names itself.
    struct ToolPageRow {
        ToolPage code;
        QStringView caption;
        QStringView settingsSection;  // the page's section of 设置.ini; empty: none
        QWidget* (*build)(TForm5& window);
        Handler show;
        Handler hide;  // null: no work on hide
    };
    static constexpr std::size_t kToolPageCount = 9;
    static const std::array<ToolPageRow, kToolPageCount>& toolPages();
    // The page in front when the window opens: with the shell, the only page
    // built before the first paint. Every other page is built when it is
    // first shown (or when start-up work on it has something to say).
    static constexpr ToolPage kStartPage = ToolPage::RunChart;

    bool isPageBuilt(ToolPage page) const;
    // Builds the page now if it is not yet, as showing it first would: its
    // kept settings and market lists go into it and it does the start-up work
    // it missed. The tab in front stays in front.
    void ensurePageBuilt(ToolPage page);

    explicit TForm5(QWidget* parent = nullptr);

    // ActiveToolPage: the code of the tool page shown last; 0 before any.
    std::uint8_t activeToolPage() const { return m_activeToolPage; }
    const drawing::DrawingSession& drawingSession() const { return m_session; }
    // Tests wait here for the snapshot files (DrawingSession::waitForWrites).
    drawing::DrawingSession& drawingSession() { return m_session; }
    // FigureLabels: the labels of the current hexagon or wheel figure.
    const FigureLabelHost& figureLabels() const { return m_figureLabels; }
    // Tests put a recorder here in place of the desktop's editor.
    FileOpener& fileOpener() { return m_fileOpener; }
    // The handlers of the three line-tool bars (rztlbr1 .. rztlbr3).
    LineToolCommands* lineToolCommands() const { return m_lineTools; }

    // Handlers. They are plain members connected by function pointer: moc cannot
    // read the page names with Chinese characters.
    void FormCreate();
    void FormClose();
    void FormResize();

    void rztbshtTabSheet3Show();
    void rztbshtTabSheet4Show();
    void rztbsht江恩四方形Show();
    void rztbshtTabSheet5Show();
    void rztbshtTabSheet1Show();
    void rztbsht江恩六角形Show();
    void rztbsht轮中轮Show();
    void rztbsht九方图Show();
    void rztbsht行情图Show();

    void rztbshtTabSheet1Hide();
    void rztbsht江恩六角形Hide();
    void rztbsht轮中轮Hide();

    void tmr1Timer();

    // The items of pm4, the popup menu of pb1, img4 and pb2: the wheel's line
    // mode on and off, the window maximised and normal.
    void N8Click();
    void N4Click();
    void N2Click();
    void N5Click();

    // The entries of the tab strips' context menu: "帮助" (also F1) opens the
    // guide, "关于玄枢策" the about box.
    void helpClick();
    void aboutClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Removes the temporary files of interrupted writes, by their pattern.
    void removeLeftovers();
    // Moves the window to where it was closed, or centres it at the first
    // start, fully on a screen either way (core/files/WindowPlace.h).
    void placeWindow();
    // The frame's top-left corner in the normal (not maximised) state.
    QPoint closedPlace() const;
    // Resizable, opening at (and never below) the designed client size.
    void openAtDesignedSize();

    void buildPages();
    // Builds the page of the tab in place of its empty stand-in.
    void buildPage(int tab);
    // What FormCreate did for the pages built then, for a page built after it.
    void catchUpStartUp(const ToolPageRow& row);
    // The price chart's overlays (the tools' results, asked through their
    // pages) and the fields its pivots fill.
    void linkPriceChart();
    void buildFigureMenu();
    void buildHelpMenu();
    // The line tools' bar of a built figure page, and pm4 where that page has it.
    void wireFigurePane(ToolPage page);
    void layOutTheorySheet();
    // The pane of a figure page; null for the other pages and a page not built.
    FigurePane* figurePane(ToolPage page) const;
    void setActiveToolPage(ToolPage page);
    void toolPageChanged(int index);
    void runShowHandler(int index);
    void runHideHandler(int index);

    // Steps of start-up and close. The pages' inputs live in the settings file
    // (ui/shell/Settings.h); LoadSettings shows the values that did not convert in
    // one error box and returns normally.
    void LoadSettings();
    void SaveSettings();
    void LoadMarketLists();
    void SaveMarketLists();
    // cbb4, cbb6, cbb7, in the order their lists are loaded and saved, with
    // the page each is on and the list kept for it until that page is built.
    struct MarketListRow {
        ToolPage page;
        const MarketStoreFiles& (*store)();
        MarketBox* (*box)(const TForm5& window);  // null while its page is not built
    };
    static const std::array<MarketListRow, 3>& marketLists();

    std::uint8_t m_activeToolPage = 0;
    std::array<QWidget*, kToolPageCount> m_builtPages{};  // by tab; null: not built yet
    // Where the normal window stood before "全屏显示", for "正常显示".
    std::optional<QPoint> m_normalPosition;
    KeptSettings m_keptSettings;
    std::array<KeptMarketList, 3> m_keptMarketLists;
    bool m_settingsLoaded = false;  // FormCreate has loaded the settings
    drawing::DrawingSession m_session;
    FigureLabelHost m_figureLabels;
    FileOpener m_fileOpener;

    PageControl* RzPageControl1 = nullptr;
    QWidget* TabSheet6 = nullptr;
    QWidget* rzsprtr1 = nullptr;
    PageControl* rzpgcntrl1 = nullptr;
    RatioPage* m_ratioPage = nullptr;
    CyclePage* m_cyclePage = nullptr;
    SquarePage* m_squarePage = nullptr;
    Grid9Page* m_grid9Page = nullptr;
    RunChartPage* m_runChartPage = nullptr;
    HexagonPage* m_hexagonPage = nullptr;
    WheelPage* m_wheelPage = nullptr;
    SquareOfNinePage* m_squareOfNinePage = nullptr;
    PriceChartPage* m_priceChartPage = nullptr;
    QMenu* pm4 = nullptr;
    QMenu* m_helpMenu = nullptr;
    LineToolCommands* m_lineTools = nullptr;
    QTimer* tmr1 = nullptr;

    int m_shownToolPage = -1;             // tab of the tool page whose Show handler ran last
    std::optional<QPoint> m_storedPlace;  // where the window was closed last
    bool m_frameUnknown = true;           // no window manager has framed the window yet
};
