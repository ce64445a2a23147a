#pragma once

// The main window "玄枢策 V1.1". It composes the nine tool pages and owns the
// objects they share; it holds no tool rule itself, and knows each page only
// through its row of the page table and its ToolPageInterface.
//
// Flow: a control's event reaches a page's handler slot (btn4Click, ...); the
// handler reads the page's controls, calls its tool's model (ratios/RatioLevels,
// ...), and writes the results back into the controls in a fixed order. The
// figure pages (矩阵, 江恩六角形, 轮中轮) draw through their FigurePane: surface,
// picture, strokes, line-tool bar and the drawing sequence.
//
// The window adds start-up (FormCreate), close (FormClose), the page Show/Hide
// handlers, FormResize and the half-second timer tmr1, each looping over the
// page table (ui/shell/ToolPageTable.h). It builds a page with the shared
// objects that page takes, each one small object with one job: the
// DrawingSession (tool, pen, drag, FigureFrozen, the undo snapshots), the
// FigureLabelHost (FigureLabels of the hexagon and the wheel) and the
// FileOpener. ActiveToolPage stays its own; a Show handler
// tells the LineToolCommands the picture of the page shown. Of a figure page
// it knows only the pane, never the page's widgets. Every handler runs in
// runGuarded(): an error ends it and appears in the error box.

#include <QPoint>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "core/figures/DrawingSession.h"
#include "core/files/FileOpener.h"
#include "ui/canvas/FigureLabelHost.h"
#include "ui/pages/ToolPageInterface.h"
#include "ui/shell/PageMarketLists.h"
#include "ui/shell/Settings.h"
#include "ui/shell/ToolPageTable.h"
#include "ui/shell/WindowPlacement.h"

class FigurePane;
class LineToolCommands;
class PageControl;
class QMenu;
class QTimer;

class TForm5 : public QWidget {
    Q_OBJECT

public:
    using Handler = void (TForm5::*)();

    // The page table (ui/shell/ToolPageTable.h).
    using ToolPageRow = ::ToolPageRow;
    static const std::array<ToolPageRow, kToolPageCount>& toolPages() { return toolPageTable(); }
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
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Resizable, opening at (and never below) the designed client size.
    void openAtDesignedSize();

    void buildPages();
    // Builds the page of the tab in place of its empty stand-in.
    void buildPage(int tab);
    // Null while the page is not built.
    ToolPageInterface* builtPage(ToolPage page) const;
    // What FormCreate did for the pages built then, for a page built after it.
    void catchUpStartUp(std::size_t tab);
    // The last steps of start-up for a page: its links, then its own step.
    void finishStartUp(ToolPageInterface& page);
    void buildFigureMenu();
    // The line tools' bar of a built figure page, and pm4 where its row has it.
    void wireFigurePane(const ToolPageRow& row);
    // The pane of a figure page; null for the other pages and a page not built.
    FigurePane* figurePane(ToolPage page) const;
    // What every Show handler does for its page.
    void toolPageShown(ToolPage page);
    // N8 and N5: the line mode of the pages that have one, built for it.
    void setLineModes(bool on);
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

    std::uint8_t m_activeToolPage = 0;
    BuiltPages m_builtPages{};  // by tab; null: not built yet
    // Where the normal window stood before "全屏显示", for "正常显示".
    std::optional<QPoint> m_normalPosition;
    KeptSettings m_keptSettings;
    PageMarketLists m_marketLists;
    bool m_settingsLoaded = false;  // FormCreate has loaded the settings
    drawing::DrawingSession m_session;
    FigureLabelHost m_figureLabels;
    FileOpener m_fileOpener;

    PageControl* RzPageControl1 = nullptr;
    QWidget* TabSheet6 = nullptr;
    QWidget* rzsprtr1 = nullptr;
    PageControl* rzpgcntrl1 = nullptr;
    QMenu* pm4 = nullptr;
    LineToolCommands* m_lineTools = nullptr;
    QTimer* tmr1 = nullptr;

    int m_shownToolPage = -1;  // tab of the tool page whose Show handler ran last
    WindowPlacement m_placement{*this};
};
