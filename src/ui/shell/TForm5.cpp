#include "ui/shell/TForm5.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>

#include "core/files/FileJournal.h"
#include "core/markets/MarketStore.h"
#include "ui/canvas/FigurePane.h"
#include "ui/canvas/LineToolCommands.h"
#include "ui/controls/ErrorBox.h"
#include "ui/controls/PageControl.h"
#include "ui/controls/Widgets.h"
#include "ui/shell/EnterKeys.h"
#include "ui/shell/Help.h"
#include "ui/shell/InterruptedWrites.h"
#include "ui/shell/Settings.h"
#include "ui/shell/TheorySheet.h"

namespace {

constexpr int kClientWidth = 671;
constexpr int kClientHeight = 495;
constexpr int kMargin = 3;
constexpr int kOuterTabHeight = 20;
constexpr TColor kInitialPenColour = 12639295;  // the colour the LineCR command selects
// pb1 and pb2 after "正常显示" in the normal window.
constexpr QSize kNormalSurfaceSize(487, 409);

}  // namespace

TForm5::TForm5(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("玄枢策 V1.1"));
    openAtDesignedSize();
    setBackground(this, colors::clMoneyGreen);
    setFont(vclFont(QStringLiteral("Tahoma"), kTahoma8));

    // The snapshots and test.bmp are written in the background; a failed write
    // shows its error box when the worker reports it.
    m_session.setWriteFailureHandler(
        [this](const QString& messages) { showErrorBox(this, messages); });
    buildPages();

    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->setInterval(500);
    connect(tmr1, &QTimer::timeout, this, &TForm5::tmr1Timer);
    tmr1->start();

    // Placed before start-up, whose error boxes open centred over the window.
    m_placement.placeFrom(settingsFilePath());
    FormCreate();
}

void TForm5::buildPages() {
    const QFont verdana = vclFont(QStringLiteral("Verdana"), kVerdana8);

    RzPageControl1 = new PageControl({.tabHeight = kOuterTabHeight,
                                      .spreadTabs = false,
                                      .unselectedTab = colors::clFuchsia,
                                      .selectedTab = colors::clMoneyGreen,
                                      .selectedBar = colors::clCream},
                                     this);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    RzPageControl1->setGeometry(kMargin, kMargin, kClientWidth - 2 * kMargin,
                                kClientHeight - 2 * kMargin);
    RzPageControl1->setFont(verdana);

    auto* sheet = new TheorySheet;
    TabSheet6 = sheet;
    rzsprtr1 = sheet->separator();
    rzpgcntrl1 = sheet->toolPages();
    RzPageControl1->addTab(sheet, QStringLiteral("江恩理论"));
    // The sheet's size is the outer control's page area, known once that control
    // lays it out at the first show; the tool page control follows it then and
    // whenever it changes. Until then the sheet gets the control's size less
    // the tab row: the spread tabs fit their widths when they are added.
    sheet->resize(RzPageControl1->size() - QSize(0, kOuterTabHeight));
    sheet->layOut();

    buildFigureMenu();
    m_lineTools = new LineToolCommands(m_session, this);
    m_lineTools->setObjectName(QStringLiteral("lineToolCommands"));
    // Every tab first holds an empty page; the start page is built now, each
    // other one when it is first shown.
    for (const ToolPageRow& row : toolPages())
        rzpgcntrl1->addTab(makeEmptyPage(), row.caption.toString());
    addHelpMenu(
        this, {RzPageControl1->tabBar(), rzpgcntrl1->tabBar()}, [this] { helpClick(); },
        [this] { aboutClick(); });
    buildPage(tabOf(kStartPage));

    // The start page is in front when the window opens; its Show handler runs
    // when the window is first shown, not now.
    rzpgcntrl1->setCurrentIndex(tabOf(kStartPage));
    connect(rzpgcntrl1, &QTabWidget::currentChanged, this, &TForm5::toolPageChanged);
}

bool TForm5::isPageBuilt(ToolPage page) const {
    return m_builtPages[std::size_t(tabOf(page))] != nullptr;
}

void TForm5::ensurePageBuilt(ToolPage page) {
    if (!isPageBuilt(page)) buildPage(tabOf(page));
}

ToolPageInterface* TForm5::builtPage(ToolPage page) const {
    return m_builtPages[std::size_t(tabOf(page))];
}

void TForm5::buildPage(int tab) {
    const ToolPageRow& row = toolPages()[std::size_t(tab)];
    ToolPageInterface* built = row.build({m_session, m_figureLabels, m_fileOpener});
    QWidget* page = built->widget();
    {
        // The page takes its stand-in's place and size; the tab in front stays
        // in front, so no Show or Hide handler runs for the swap.
        const QSignalBlocker quiet(rzpgcntrl1);
        const int current = rzpgcntrl1->currentIndex();
        QWidget* standIn = rzpgcntrl1->widget(tab);
        page->setGeometry(rzpgcntrl1->currentWidget()->geometry());
        rzpgcntrl1->removeTab(tab);
        rzpgcntrl1->insertTab(tab, page, row.caption.toString());
        rzpgcntrl1->setCurrentIndex(current);
        delete standIn;
        // Laid out now, not at the next turn of the event loop: the page is
        // shown at its size from its first paint.
        if (QLayout* stack = page->parentWidget()->layout()) stack->activate();
    }
    m_builtPages[std::size_t(tab)] = built;
    wireFigurePane(row);
    installEnterKeys(*page);
    if (m_settingsLoaded) catchUpStartUp(std::size_t(tab));
}

void TForm5::catchUpStartUp(std::size_t tab) {
    // The steps of FormCreate, in its order, for this page alone.
    ToolPageInterface& page = *m_builtPages[tab];
    page.beforeSettingsLoaded();
    if (const SettingsSection* section = toolPages()[tab].declared.settingsRows())
        applyKeptSettings(*page.widget(), *section, m_keptSettings);
    page.settingsLoaded();
    m_marketLists.handOver(tab, page);
    finishStartUp(page);
}

void TForm5::finishStartUp(ToolPageInterface& page) {
    page.linkTools(linksBetweenPages([this](ToolPage code) -> ToolPageInterface& {
        ensurePageBuilt(code);
        return *builtPage(code);
    }));
    // Its own guard: a file gone since (行情图's last one) costs nothing else.
    runGuarded(this, [&page] { page.startUpFinished(); });
}

void TForm5::buildFigureMenu() {
    pm4 = new QMenu(this);
    pm4->setObjectName(QStringLiteral("pm4"));
    auto addItem = [this](const QString& name, const QString& caption, Handler handler) {
        QAction* item = pm4->addAction(caption);
        item->setObjectName(name);
        connect(item, &QAction::triggered, this, handler);
    };
    addItem(QStringLiteral("N8"), QStringLiteral("划线"), &TForm5::N8Click);
    addItem(QStringLiteral("N4"), QStringLiteral("全屏显示"), &TForm5::N4Click);
    addItem(QStringLiteral("N2"), QStringLiteral("正常显示"), &TForm5::N2Click);
    addItem(QStringLiteral("N5"), QStringLiteral("结束划线"), &TForm5::N5Click);
    // A right click on the figure opens this menu, not the page's: the page's
    // zoom entries follow its own, for the page the menu pops up on.
    connect(pm4, &QMenu::aboutToShow, this, [this] {
        for (QAction* item : pm4->actions())
            if (item->isSeparator() || item->parent() != pm4) pm4->removeAction(item);
        const ToolPageRow* row = toolPageAt(rzpgcntrl1->currentIndex());
        const FigurePane* pane = row ? figurePane(row->code) : nullptr;
        if (!pane || !pane->zoomActions().fit) return;
        const ZoomActions& zoom = pane->zoomActions();
        pm4->addSeparator();
        pm4->addActions({zoom.zoomIn, zoom.zoomOut, zoom.fit});
    });
}

void TForm5::helpClick() {
    openUserGuide(this);
}

void TForm5::aboutClick() {
    showAbout(this);
}

void TForm5::wireFigurePane(const ToolPageRow& row) {
    FigurePane* pane = figurePane(row.code);
    if (!pane) return;
    m_lineTools->attach(pane->toolBar());
    // pm4 pops up on pb1, img4 and pb2.
    if (row.figureMenu != FigureMenu::None) pane->setSurfaceMenu(pm4);
    if (row.figureMenu == FigureMenu::SurfaceAndPicture) pane->setPictureMenu(pm4);
}

FigurePane* TForm5::figurePane(ToolPage page) const {
    const ToolPageInterface* built = builtPage(page);
    return built ? built->figurePane() : nullptr;
}

void TForm5::FormCreate() {
    // A failing step ends start-up there; the window opens all the same. The
    // ratio charts are the exception: a stored price that does not convert is
    // reported (by each chart on its own) and start-up goes on, as for a bad
    // settings value, so the market lists still load and the next close does
    // not write the built-in ones over.
    // A page not built yet does its part when it is built (catchUpStartUp),
    // unless its work has something to say now: such a page (the ratio page,
    // when its recompute shows a message) is built here, so the message comes
    // in its place.
    // A change of a market list and its sets cut short by a crash is finished
    // first, so what loads agrees; then the temporary files of writes a crash
    // kept from their rename go (the folders are this window's by their locks).
    if (const QString failed = recoverFileChange(marketJournalPath()); !failed.isEmpty())
        showErrorBox(this, failed);
    removeLeftoversOfWrites(m_marketLists.fileNames());
    runGuarded(this, [this] {
        // A page built during start-up catches up on its own.
        const auto built = m_builtPages;
        m_session.penColour = kInitialPenColour;
        for (ToolPageInterface* page : built)
            if (page) page->beforeSettingsLoaded();
        LoadSettings();
        const LoadedValue loaded = [this](QStringView control) {
            return m_keptSettings.loadedValue(control).value_or(QString());
        };
        for (std::size_t tab = 0; tab < kToolPageCount; ++tab) {
            if (built[tab])
                built[tab]->settingsLoaded();
            else if (toolPages()[tab].declared.startUpSpeaks(loaded))
                ensurePageBuilt(toolPages()[tab].code);
        }
        LoadMarketLists();
        for (ToolPageInterface* page : built)
            if (page) finishStartUp(*page);
    });
}

void TForm5::FormClose() {
    // Two guards: a settings file that cannot be written must not cost the
    // market changes of this run.
    runGuarded(this, [this] { SaveSettings(); });
    runGuarded(this, [this] { SaveMarketLists(); });
    // The undo snapshots serve this run only; test.bmp, the last capture, stays.
    runGuarded(this, [this] { m_session.DeleteSnapshots(); });
}

void TForm5::FormResize() {
    runGuarded(this, [this] { m_session.DeleteSnapshots(); });
}

void TForm5::LoadSettings() {
    // A stored value that does not convert costs that key only: the other keys
    // load and start-up goes on to the market lists, which the next close would
    // otherwise write over with the built-in ones. The failures show together.
    // The keys of the pages not built are kept as read, for their pages.
    SettingsSections unbuilt;
    for (std::size_t tab = 0; tab < kToolPageCount; ++tab) {
        const SettingsSection* section = toolPages()[tab].declared.settingsRows();
        if (section && !m_builtPages[tab]) unbuilt.push_back(section);
    }
    m_keptSettings = KeptSettings(unbuilt);
    const QStringList errors =
        loadSettings(*this, settingsFilePath(), settingsSections(), m_keptSettings);
    m_settingsLoaded = true;
    if (!errors.isEmpty()) showErrorBox(this, errors.join(u'\n'));
}

void TForm5::SaveSettings() {
    // A page never built writes its keys back as read; one that had a key
    // missing is built first, as only it knows what that key writes.
    for (const ToolPageRow& row : toolPages()) {
        const SettingsSection* section = row.declared.settingsRows();
        if (section && !isPageBuilt(row.code) && m_keptSettings.needsPageToSave(*section))
            ensurePageBuilt(row.code);
    }
    saveSettings(*this, settingsFilePath(), settingsSections(), m_keptSettings);
    m_placement.store(settingsFilePath());
}

void TForm5::LoadMarketLists() {
    m_marketLists.load(m_builtPages, this);
}

void TForm5::SaveMarketLists() {
    m_marketLists.save(m_builtPages);
}

void TForm5::toolPageShown(ToolPage code) {
    m_activeToolPage = toolPageCode(code);
    // The line tools work on the picture of the page shown.
    FigurePane* pane = figurePane(code);
    m_lineTools->setActivePicture(pane ? pane->strokes() : nullptr);
    if (ToolPageInterface* page = builtPage(code)) page->pageShown();
}

void TForm5::rztbshtTabSheet3Show() {
    toolPageShown(ToolPage::Ratios);
}
void TForm5::rztbshtTabSheet4Show() {
    toolPageShown(ToolPage::Cycle);
}
void TForm5::rztbsht江恩四方形Show() {
    toolPageShown(ToolPage::Square);
}
void TForm5::rztbshtTabSheet5Show() {
    toolPageShown(ToolPage::Grid9);
}
void TForm5::rztbshtTabSheet1Show() {
    toolPageShown(ToolPage::RunChart);
}
void TForm5::rztbsht江恩六角形Show() {
    toolPageShown(ToolPage::Hexagon);
}
void TForm5::rztbsht轮中轮Show() {
    toolPageShown(ToolPage::Wheel);
}
void TForm5::rztbsht九方图Show() {
    toolPageShown(ToolPage::SquareOfNine);
}
void TForm5::rztbsht行情图Show() {
    toolPageShown(ToolPage::PriceChart);
}

void TForm5::rztbshtTabSheet1Hide() {
    runGuarded(this, [this] { m_session.DeleteSnapshots(); });
}

void TForm5::rztbsht江恩六角形Hide() {
    runGuarded(this, [this] {
        m_figureLabels.ClearFigureLabels();
        m_session.DeleteSnapshots();
    });
}

void TForm5::rztbsht轮中轮Hide() {
    runGuarded(this, [this] { m_figureLabels.ClearFigureLabels(); });
}

void TForm5::tmr1Timer() {
    // A page not built yet gets the start-up form of its rule when it is.
    runGuarded(this, [this] {
        for (ToolPageInterface* page : m_builtPages)
            if (page) page->timerTick();
    });
}

void TForm5::N8Click() {
    setLineModes(true);
}

void TForm5::N5Click() {
    setLineModes(false);
}

// pm4 opens on the hexagon too, so the wheel's line mode may be set before the
// wheel was ever shown.
void TForm5::setLineModes(bool on) {
    for (const ToolPageRow& row : toolPages()) {
        if (!row.declared.hasLineMode()) continue;
        ensurePageBuilt(row.code);
        builtPage(row.code)->setLineMode(on);
    }
}

void TForm5::openAtDesignedSize() {
    // The window manager may resize and maximise the window; it never gets
    // smaller than designed, where every input panel has its place.
    setMinimumSize(kClientWidth, kClientHeight);
    resize(kClientWidth, kClientHeight);
}

void TForm5::N4Click() {
    if (!isMaximized()) m_normalPosition = pos();
    showMaximized();
}

void TForm5::N2Click() {
    showNormal();
    resize(kClientWidth, kClientHeight);
    // Back where it stood, not where the maximised window's corner was.
    if (m_normalPosition) move(*m_normalPosition);
    if (!isMaximized()) {
        for (const ToolPageRow& row : toolPages()) {
            FigurePane* pane = figurePane(row.code);
            if (pane && row.figureMenu != FigureMenu::None)
                pane->setSurfaceSize(kNormalSurfaceSize);
        }
    }
}

void TForm5::runShowHandler(int index) {
    if (const ToolPageRow* row = toolPageAt(index)) (this->*row->show)();
    m_shownToolPage = index;
}

void TForm5::runHideHandler(int index) {
    const ToolPageRow* row = toolPageAt(index);
    if (row && row->hide) (this->*row->hide)();
}

void TForm5::toolPageChanged(int index) {
    // The new page becomes visible (Show) before the old one is hidden (Hide);
    // shown for the first time, it is built first.
    if (toolPageAt(index) && !m_builtPages[std::size_t(index)]) buildPage(index);
    const int previous = m_shownToolPage;
    runShowHandler(index);
    if (previous != index) runHideHandler(previous);
}

void TForm5::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shownToolPage < 0) runShowHandler(rzpgcntrl1->currentIndex());
}

void TForm5::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    m_placement.windowMoved();
}

void TForm5::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RzPageControl1->setGeometry(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin));
    FormResize();
}

void TForm5::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}
