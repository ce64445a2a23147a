#include "ui/shell/TForm5.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>

#include "core/base/AppError.h"
#include "core/base/NumberText.h"
#include "core/files/FileJournal.h"
#include "core/files/ProfileFile.h"
#include "core/files/ProgramFolder.h"
#include "core/files/SnapshotStore.h"
#include "core/files/TextFile.h"
#include "core/files/WindowPlace.h"
#include "core/hexagon/HexagonTables.h"
#include "core/wheel/WheelFigure.h"
#include "ui/canvas/FigurePane.h"
#include "ui/canvas/LineToolCommands.h"
#include "ui/controls/ErrorBox.h"
#include "ui/controls/PageControl.h"
#include "ui/controls/Widgets.h"
#include "ui/pages/CyclePage.h"
#include "ui/pages/Grid9Page.h"
#include "ui/pages/HexagonPage.h"
#include "ui/pages/PriceChartPage.h"
#include "ui/pages/RatioPage.h"
#include "ui/pages/RunChartPage.h"
#include "ui/pages/SquareOfNinePage.h"
#include "ui/pages/SquarePage.h"
#include "ui/pages/WheelPage.h"
#include "ui/shell/EnterKeys.h"
#include "ui/shell/Help.h"
#include "ui/shell/Settings.h"

namespace {

constexpr int kClientWidth = 671;
constexpr int kClientHeight = 495;
constexpr int kMargin = 3;
constexpr int kOuterTabHeight = 20;
constexpr TColor kInitialPenColour = 12639295;  // the colour the LineCR command selects
// pb1 and pb2 after "正常显示" in the normal window.
constexpr QSize kNormalSurfaceSize(487, 409);

// The thin line with a gradient across the top of "江恩理论".
class Separator : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, tColor(colors::clFuchsia));
        gradient.setColorAt(1, tColor(colors::clMoneyGreen));
        painter.fillRect(rect(), gradient);
    }
};

// A page in the page colour with nothing on it: the sheet "江恩理论" holds only the
// tool page control, and a tool page whose tools are not built yet stays empty.
class EmptyPage : public QWidget {
public:
    EmptyPage() { setBackground(this, colors::clMoneyGreen); }
};

}  // namespace

const std::array<TForm5::ToolPageRow, TForm5::kToolPageCount>& TForm5::toolPages() {
    using W = TForm5;
    using Page = ToolPageInterface;
    using Menu = FigureMenu;
    using D = ToolPageDeclarations;
    static const std::array<ToolPageRow, kToolPageCount> rows = {{
        {ToolPage::Ratios, u"波动法则", [](W&) -> Page* { return new RatioPage; },
         &W::rztbshtTabSheet3Show, nullptr, Menu::None, D::of<RatioPage>()},
        {ToolPage::Cycle, u"周期理论", [](W&) -> Page* { return new CyclePage; },
         &W::rztbshtTabSheet4Show, nullptr, Menu::None, D::of<CyclePage>()},
        {ToolPage::Square, u"江恩四方形", [](W&) -> Page* { return new SquarePage; },
         &W::rztbsht江恩四方形Show, nullptr, Menu::None, D::of<SquarePage>()},
        {ToolPage::Grid9, u"九九格", [](W& w) -> Page* { return new Grid9Page(w.m_session); },
         &W::rztbshtTabSheet5Show, nullptr, Menu::None, D::of<Grid9Page>()},
        {ToolPage::RunChart, u"矩阵", [](W& w) -> Page* { return new RunChartPage(w.m_session); },
         &W::rztbshtTabSheet1Show, &W::rztbshtTabSheet1Hide, Menu::None, D::of<RunChartPage>()},
        {ToolPage::Hexagon, u"江恩六角形",
         [](W& w) -> Page* {
             return new HexagonPage(w.m_session, w.m_figureLabels, w.m_fileOpener);
         },
         &W::rztbsht江恩六角形Show, &W::rztbsht江恩六角形Hide, Menu::SurfaceAndPicture,
         D::of<HexagonPage>()},
        {ToolPage::Wheel, u"轮中轮",
         [](W& w) -> Page* { return new WheelPage(w.m_session, w.m_figureLabels, w.m_fileOpener); },
         &W::rztbsht轮中轮Show, &W::rztbsht轮中轮Hide, Menu::Surface, D::of<WheelPage>()},
        {ToolPage::SquareOfNine, u"九方图", [](W&) -> Page* { return new SquareOfNinePage; },
         &W::rztbsht九方图Show, nullptr, Menu::None, D::of<SquareOfNinePage>()},
        {ToolPage::PriceChart, u"行情图", [](W&) -> Page* { return new PriceChartPage; },
         &W::rztbsht行情图Show, nullptr, Menu::None, D::of<PriceChartPage>()},
    }};
    return rows;
}

namespace {

// The pages' sections of 设置.ini in the order the earlier program wrote them
// (矩阵 after 轮中轮), the newer pages' after them.
constexpr std::array kSettingsOrder = {
    ToolPage::Ratios, ToolPage::Cycle,    ToolPage::Square,       ToolPage::Hexagon,
    ToolPage::Wheel,  ToolPage::RunChart, ToolPage::SquareOfNine, ToolPage::PriceChart};
// The tools in the order of 行情图's list of overlays.
constexpr std::array kOverlayOrder = {ToolPage::Ratios,       ToolPage::Square, ToolPage::Grid9,
                                      ToolPage::SquareOfNine, ToolPage::Cycle,  ToolPage::Hexagon};

const TForm5::ToolPageRow* rowAt(int tab) {
    const auto& rows = TForm5::toolPages();
    return tab >= 0 && tab < int(rows.size()) ? &rows[std::size_t(tab)] : nullptr;
}

int tabOf(ToolPage page) {
    const auto& rows = TForm5::toolPages();
    for (std::size_t tab = 0; tab < rows.size(); ++tab)
        if (rows[tab].code == page) return int(tab);
    return -1;
}

}  // namespace

const SettingsSections& TForm5::settingsSections() {
    static const SettingsSections sections = [] {
        SettingsSections inOrder;
        for (const ToolPage page : kSettingsOrder)
            if (const SettingsSection* section = rowAt(tabOf(page))->declared.settingsRows())
                inOrder.push_back(section);
        return inOrder;
    }();
    return sections;
}

const std::vector<TForm5::MarketList>& TForm5::marketLists() {
    static const std::vector<MarketList> lists = [] {
        std::vector<MarketList> all;
        for (std::size_t tab = 0; tab < kToolPageCount; ++tab) {
            const std::vector<const MarketStoreFiles*> stores =
                toolPages()[tab].declared.marketLists();
            for (std::size_t box = 0; box < stores.size(); ++box)
                all.push_back({tab, box, stores[box]});
        }
        return all;
    }();
    return lists;
}

MarketBox* TForm5::marketBox(const MarketList& list) const {
    const ToolPageInterface* page = m_builtPages[list.tab];
    return page ? page->marketBoxes()[list.box] : nullptr;
}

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
    m_storedPlace = storedWindowPlace(ProfileDocument::load(settingsFilePath()));
    placeWindow();
    FormCreate();
}

void TForm5::placeWindow() {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen == QGuiApplication::primaryScreen())
            screens.prepend(screen->availableGeometry());
        else
            screens.append(screen->availableGeometry());
    }
    // Until a window manager has framed the window the client area stands for
    // the frame; moveEvent places the window again once the frame is known.
    move(windowPlace(frameGeometry().size(), m_storedPlace, screens, QCursor::pos()));
}

QPoint TForm5::closedPlace() const {
    // Maximised, the window remembers its normal client area; its frame sits
    // the same offset above and left of it as now.
    return normalGeometry().topLeft() - (geometry().topLeft() - frameGeometry().topLeft());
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

    TabSheet6 = new EmptyPage;
    TabSheet6->setObjectName(QStringLiteral("TabSheet6"));
    RzPageControl1->addTab(TabSheet6, QStringLiteral("江恩理论"));

    rzsprtr1 = new Separator(TabSheet6);
    rzsprtr1->setObjectName(QStringLiteral("rzsprtr1"));

    rzpgcntrl1 = new PageControl({.tabHeight = 19,
                                  .spreadTabs = true,
                                  .unselectedTab = colors::clInactiveCaption,
                                  .selectedTab = colors::clMoneyGreen,
                                  .selectedBar = colors::clLime},
                                 TabSheet6);
    rzpgcntrl1->setObjectName(QStringLiteral("rzpgcntrl1"));
    // The sheet's size is the outer control's page area, known once that control
    // lays it out at the first show; the tool page control follows it then and
    // whenever it changes. Until then the sheet gets the control's size less
    // the tab row: the spread tabs fit their widths when they are added.
    TabSheet6->resize(RzPageControl1->size() - QSize(0, kOuterTabHeight));
    TabSheet6->installEventFilter(this);
    layOutTheorySheet();

    buildFigureMenu();
    m_lineTools = new LineToolCommands(m_session, this);
    m_lineTools->setObjectName(QStringLiteral("lineToolCommands"));
    // Every tab first holds an empty page; the start page is built now, each
    // other one when it is first shown.
    for (const ToolPageRow& row : toolPages())
        rzpgcntrl1->addTab(new EmptyPage, row.caption.toString());
    buildHelpMenu();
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
    ToolPageInterface* built = row.build(*this);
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
    for (std::size_t i = 0; i < marketLists().size(); ++i)
        if (marketLists()[i].tab == tab)
            marketBox(marketLists()[i])->takeList(m_keptMarketLists[i]);
    finishStartUp(page);
}

void TForm5::finishStartUp(ToolPageInterface& page) {
    page.linkTools(toolLinks());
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
        const ToolPageRow* row = rowAt(rzpgcntrl1->currentIndex());
        const FigurePane* pane = row ? figurePane(row->code) : nullptr;
        if (!pane || pane->zoomActions().isEmpty()) return;
        pm4->addSeparator();
        pm4->addActions(pane->zoomActions());
    });
}

void TForm5::buildHelpMenu() {
    m_helpMenu = new QMenu(this);
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
    QAction* help = m_helpMenu->addAction(QStringLiteral("帮助"));
    help->setObjectName(QStringLiteral("helpAction"));
    help->setShortcut(QKeySequence::HelpContents);
    // The window holds it too, so F1 works wherever the focus is on it.
    addAction(help);
    connect(help, &QAction::triggered, this, &TForm5::helpClick);
    QAction* about = m_helpMenu->addAction(QStringLiteral("关于玄枢策"));
    about->setObjectName(QStringLiteral("aboutAction"));
    connect(about, &QAction::triggered, this, &TForm5::aboutClick);
    // The tab strips are the window's only bars: their context menu carries
    // the entries without changing the layout.
    for (PageControl* pages : {RzPageControl1, rzpgcntrl1}) {
        QTabBar* tabs = pages->tabBar();
        tabs->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tabs, &QWidget::customContextMenuRequested, this,
                [this, tabs](QPoint at) { m_helpMenu->popup(tabs->mapToGlobal(at)); });
    }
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

void TForm5::layOutTheorySheet() {
    const QRect sheet = TabSheet6->rect();
    // The outer control passes the sheet through an empty size while it lays it
    // out; tabs fitted to that would stay zero wide.
    if (sheet.width() <= 2 * kMargin || sheet.height() <= 2 * kMargin) return;
    rzsprtr1->setGeometry(0, 0, sheet.width(), 2);
    rzpgcntrl1->setGeometry(sheet.adjusted(kMargin, kMargin, -kMargin, -kMargin));
}

bool TForm5::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TabSheet6 && event->type() == QEvent::Resize) layOutTheorySheet();
    return QWidget::eventFilter(watched, event);
}

void TForm5::FormCreate() {
    // A failing step ends start-up there; the window opens all the same. The
    // ratio charts are the exception: a stored price that does not convert is
    // reported (by each chart on its own) and start-up goes on, as for a bad
    // settings value, so the market lists still load and the next close does
    // not write the built-in ones over.
    // A page not built yet does its part when it is built (catchUpStartUp),
    // unless that part has something to say now: such a page (the ratio page,
    // when its recompute shows a message) is built here, so the message comes
    // in its place.
    // A change of a market list and its sets cut short by a crash is finished
    // first, so what loads agrees; then the temporary files of writes a crash
    // kept from their rename go (the folders are this window's by their locks).
    if (const QString failed = recoverFileChange(marketJournalPath()); !failed.isEmpty())
        showErrorBox(this, failed);
    removeLeftovers();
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
                buildPage(int(tab));
        }
        LoadMarketLists();
        for (ToolPageInterface* page : built)
            if (page) finishStartUp(*page);
    });
}

void TForm5::removeLeftovers() {
    QStringList working = {QFileInfo(settingsFilePath()).fileName(),
                           QFileInfo(marketJournalPath()).fileName()};
    for (const MarketList& list : marketLists())
        working << list.store->listFile << list.store->setFile;
    removeLeftoverTemporaryFiles(QDir::currentPath(), working);
    QStringList program = {QStringLiteral("test.bmp"), hexagon::kTimeTableFile,
                           hexagon::kTimePriceTableFile, wheel::kTableFile};
    for (int number = 0; number < 20; ++number)
        program << QFileInfo(drawing::snapshotPath(number)).fileName();
    removeLeftoverTemporaryFiles(programFolder(), program);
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
    // The window's place is no input of the user's: a file that takes the
    // pages' keys but not the place afterwards costs the place only.
    try {
        ProfileDocument settings = ProfileDocument::loadForRewrite(settingsFilePath());
        storeWindowPlace(settings, closedPlace());
        settings.save(settingsFilePath());
    } catch (const AppError&) {
    }
}

void TForm5::LoadMarketLists() {
    // A list that cannot be read ends the loading: it and the lists after it
    // keep their entries.
    // A page not built yet gets its list kept as read.
    for (std::size_t i = 0; i < marketLists().size(); ++i) {
        if (MarketBox* markets = marketBox(marketLists()[i]))
            markets->loadList();
        else
            m_keptMarketLists[i] = KeptMarketList::read(*marketLists()[i].store, this);
    }
}

void TForm5::SaveMarketLists() {
    for (std::size_t i = 0; i < marketLists().size(); ++i) {
        if (const MarketBox* markets = marketBox(marketLists()[i]))
            markets->saveList();
        else
            m_keptMarketLists[i].save(*marketLists()[i].store);
    }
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

ToolLinks TForm5::toolLinks() {
    ToolLinks links;
    // A tool page not opened yet is built when its lines are asked for, so its
    // stored inputs draw as they would on it.
    for (const ToolPage code : kOverlayOrder) {
        const std::vector<OverlayOffer> offers = rowAt(tabOf(code))->declared.overlayOffers();
        for (std::size_t offer = 0; offer < offers.size(); ++offer)
            links.overlays.push_back(
                {offers[offer].name, offers[offer].colour, [this, code, offer] {
                     ensurePageBuilt(code);
                     return builtPage(code)->offeredLines(offer);
                 }});
    }
    links.pivots = [this](prices::PivotKind kind, const prices::PriceBar& bar) {
        using enum prices::PivotKind;
        const Pivot pivot{
            kind, kind == Start ? QString() : formatGeneral(kind == Low ? bar.low : bar.high),
            bar.moment};
        // Every page that takes the pivot is built before any is filled.
        QStringList filled;
        for (const ToolPageRow& row : toolPages())
            if (row.declared.takesPivot(kind)) ensurePageBuilt(row.code);
        for (const ToolPageRow& row : toolPages())
            if (row.declared.takesPivot(kind)) filled << builtPage(row.code)->fillPivot(pivot);
        return filled;
    };
    return links;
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
    if (const ToolPageRow* row = rowAt(index)) (this->*row->show)();
    m_shownToolPage = index;
}

void TForm5::runHideHandler(int index) {
    const ToolPageRow* row = rowAt(index);
    if (row && row->hide) (this->*row->hide)();
}

void TForm5::toolPageChanged(int index) {
    // The new page becomes visible (Show) before the old one is hidden (Hide);
    // shown for the first time, it is built first.
    if (rowAt(index) && !m_builtPages[std::size_t(index)]) buildPage(index);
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
    // The window manager frames the window once it is mapped; the first time
    // the frame is known, the place is worked out again with it, so the title
    // bar and the bottom edge are on the screen too.
    if (m_frameUnknown && frameGeometry() != geometry()) {
        m_frameUnknown = false;
        placeWindow();
    }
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
