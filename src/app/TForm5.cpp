/*
 * Builds the fixed-size main window: an outer tab control with a single page, and inside it a
 * second one holding the seven tool pages. Construction makes the pages, starts a polling timer
 * and then runs the start-up steps in FormCreate(). After that, a tab change passes through
 * toolPageChanged() to one Show and possibly one Hide handler, which update the shared m_state.
 * m_shownToolPage remembers which page's Show handling ran last, and ties the first showing of the
 * window to later tab changes.
 */
#include "app/TForm5.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include "common/ErrorBox.h"
#include "common/PageControl.h"
#include "common/Widgets.h"
#include "cycle/CyclePage.h"
#include "drawing/Snapshots.h"
#include "grid9/Grid9Page.h"
#include "markets/MarketBox.h"
#include "ratios/RatioPage.h"
#include "square/SquarePage.h"

namespace {

constexpr int kClientWidth = 671;
constexpr int kClientHeight = 495;
constexpr int kMargin = 3;
constexpr TColor kInitialPenColour = 12639295;  // the colour the LineCR command selects

// The thin line with a gradient across the top of "江恩理论".
class Separator : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Both end points have y = 0, so the colour changes only from left to right. The width is
        // read at each paint and the gradient spans the whole line.
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, tColor(colors::clFuchsia));
        gradient.setColorAt(1, tColor(colors::clMoneyGreen));
        painter.fillRect(rect(), gradient);
    }
};

// The page is returned without a parent; the tab widget it is added to becomes its owner.
QWidget* makeEmptyPage(const QString& name) {
    auto* page = new QWidget;
    page->setObjectName(name);
    setBackground(page, colors::clMoneyGreen);
    return page;
}

}  // namespace

TForm5::TForm5(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("玄枢策 V1.1"));
    setFixedSize(kClientWidth, kClientHeight);
    move(320, 154);
    setBackground(this, colors::clMoneyGreen);
    setFont(vclFont(QStringLiteral("Tahoma"), kTahoma8));

    // The timer's slot and FormCreate() both use the page pointers set here, so this call has to
    // stay ahead of them.
    buildPages();

    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->setInterval(500);
    connect(tmr1, &QTimer::timeout, this, &TForm5::tmr1Timer);
    tmr1->start();

    FormCreate();
}

void TForm5::buildPages() {
    const QFont verdana = vclFont(QStringLiteral("Verdana"), kVerdana8);

    RzPageControl1 = new PageControl({.tabHeight = 20,
                                      .spreadTabs = false,
                                      .unselectedTab = colors::clFuchsia,
                                      .selectedTab = colors::clMoneyGreen,
                                      .selectedBar = colors::clCream},
                                     this);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    RzPageControl1->setGeometry(kMargin, kMargin, kClientWidth - 2 * kMargin,
                                kClientHeight - 2 * kMargin);
    RzPageControl1->setFont(verdana);

    TabSheet6 = makeEmptyPage(QStringLiteral("TabSheet6"));
    RzPageControl1->addTab(TabSheet6, QStringLiteral("江恩理论"));

    // Sizes inside TabSheet6 are known only once the page control has laid out
    // its page; the page area is the control minus its tab row and frame.
    const QSize page = RzPageControl1->size() - QSize(4, 20 + 4);

    rzsprtr1 = new Separator(TabSheet6);
    rzsprtr1->setObjectName(QStringLiteral("rzsprtr1"));
    rzsprtr1->setGeometry(0, 0, page.width(), 2);

    rzpgcntrl1 = new PageControl({.tabHeight = 19,
                                  .spreadTabs = true,
                                  .unselectedTab = colors::clInactiveCaption,
                                  .selectedTab = colors::clMoneyGreen,
                                  .selectedBar = colors::clLime},
                                 TabSheet6);
    rzpgcntrl1->setObjectName(QStringLiteral("rzpgcntrl1"));
    // Worked through: the outer control is 671 - 6 = 665 by 495 - 6 = 489, the page 661 by 465,
    // and this control 655 by 459. The 20 in the page size repeats the outer tabHeight, so the two
    // must change together.
    rzpgcntrl1->setGeometry(kMargin, kMargin, page.width() - 2 * kMargin,
                            page.height() - 2 * kMargin);

    m_ratioPage = new RatioPage;
    m_cyclePage = new CyclePage;
    m_squarePage = new SquarePage;
    m_grid9Page = new Grid9Page;
    // The order of these calls fixes the tab indexes 0 to 6. The table in runShowHandler(), the
    // cases in runHideHandler() and the setCurrentIndex(4) below all rely on it, so inserting or
    // moving a page means adjusting all three.
    rzpgcntrl1->addTab(m_ratioPage, QStringLiteral("波动法则"));
    rzpgcntrl1->addTab(m_cyclePage, QStringLiteral("周期理论"));
    rzpgcntrl1->addTab(m_squarePage, QStringLiteral("江恩四方形"));
    rzpgcntrl1->addTab(m_grid9Page, QStringLiteral("九九格"));
    rzpgcntrl1->addTab(makeEmptyPage(QStringLiteral("rztbshtTabSheet1")), QStringLiteral("矩阵"));
    rzpgcntrl1->addTab(makeEmptyPage(QStringLiteral("rztbsht江恩六角形")),
                       QStringLiteral("江恩六角形"));
    rzpgcntrl1->addTab(makeEmptyPage(QStringLiteral("rztbsht轮中轮")), QStringLiteral("轮中轮"));

    // "矩阵" is in front when the window opens; its Show handler runs when the
    // window is first shown, not now.
    rzpgcntrl1->setCurrentIndex(4);
    // Connected only after the page is chosen: otherwise that choice would already run
    // toolPageChanged() and set m_shownToolPage to 4, and showEvent() would find nothing left to
    // do.
    connect(rzpgcntrl1, &QTabWidget::currentChanged, this, &TForm5::toolPageChanged);
}

void TForm5::FormCreate() {
    // A failing step ends start-up there; the window opens all the same.
    runGuarded(this, [this] {
        m_state.penColour = kInitialPenColour;
        m_ratioPage->clearResultLabels();
        LoadSettings();
        m_ratioPage->recomputeFromInputs();
        m_cyclePage->disableInputsAfterLoadedRadios();
        // Comes last, so an error in a list file leaves the earlier steps done.
        LoadMarketLists();
    });
}

void TForm5::FormClose() {
    runGuarded(this, [this] {
        SaveSettings();
        SaveMarketLists();
    });
}

void TForm5::FormResize() {
    runGuarded(this, [this] { DeleteSnapshots(m_state); });
}

void TForm5::LoadSettings() {}
void TForm5::SaveSettings() {}
void TForm5::LoadMarketLists() {
    // A list that cannot be read ends the loading: it and the lists after it
    // keep their entries.
    for (MarketBox* markets : marketBoxes()) markets->loadList();
}

void TForm5::SaveMarketLists() {
    // An error thrown for one list leaves the lists after it unsaved.
    for (MarketBox* markets : marketBoxes()) markets->saveList();
}

std::array<MarketBox*, 3> TForm5::marketBoxes() const {
    // This order is also the order of loading and saving, and so decides which lists an error cuts
    // off. The pages must exist before the call.
    return {m_squarePage->markets(), m_grid9Page->priceMarkets(), m_grid9Page->timeMarkets()};
}
void TForm5::ClearFigureLabels() {}

// The stored value is the tab index plus 11, so tab 0 gives 11 and tab 6 gives 17; it can't be
// used as a tab index directly.
void TForm5::rztbshtTabSheet3Show() { m_state.activeToolPage = 11; }
void TForm5::rztbshtTabSheet4Show() { m_state.activeToolPage = 12; }
void TForm5::rztbsht江恩四方形Show() { m_state.activeToolPage = 13; }
void TForm5::rztbshtTabSheet5Show() { m_state.activeToolPage = 14; }
void TForm5::rztbshtTabSheet1Show() { m_state.activeToolPage = 15; }
void TForm5::rztbsht江恩六角形Show() { m_state.activeToolPage = 16; }
void TForm5::rztbsht轮中轮Show() { m_state.activeToolPage = 17; }

void TForm5::rztbshtTabSheet1Hide() {
    runGuarded(this, [this] { DeleteSnapshots(m_state); });
}

void TForm5::rztbsht江恩六角形Hide() {
    runGuarded(this, [this] {
        ClearFigureLabels();
        DeleteSnapshots(m_state);
    });
}

void TForm5::rztbsht轮中轮Hide() {
    runGuarded(this, [this] { ClearFigureLabels(); });
}

void TForm5::tmr1Timer() {
    // Runs every 500 ms, whether or not the cycle page is in front.
    runGuarded(this, [this] { m_cyclePage->UpdateCycleInputEnabling(); });
}

void TForm5::runShowHandler(int index) {
    using Handler = void (TForm5::*)();
    static constexpr std::array<Handler, 7> kShow = {
        &TForm5::rztbshtTabSheet3Show, &TForm5::rztbshtTabSheet4Show,
        &TForm5::rztbsht江恩四方形Show, &TForm5::rztbshtTabSheet5Show,
        &TForm5::rztbshtTabSheet1Show, &TForm5::rztbsht江恩六角形Show,
        &TForm5::rztbsht轮中轮Show};
    // QTabWidget reports -1 when it has no current page. Such an index calls no handler but is
    // still recorded below, so the next showEvent() tries again.
    if (index >= 0 && index < int(kShow.size())) (this->*kShow[index])();
    m_shownToolPage = index;
}

void TForm5::runHideHandler(int index) {
    // A negative index, meaning no page's Show has run yet, also ends in the default case.
    switch (index) {
        case 4: rztbshtTabSheet1Hide(); break;
        case 5: rztbsht江恩六角形Hide(); break;
        case 6: rztbsht轮中轮Hide(); break;
        default: break;  // the other pages have no work on hide
    }
}

void TForm5::toolPageChanged(int index) {
    // The new page becomes visible (Show) before the old one is hidden (Hide).
    const int previous = m_shownToolPage;
    // runShowHandler() overwrites m_shownToolPage, which is why the old index is copied first.
    // Going from tab 4 to tab 0 sets activeToolPage to 11, and only then deletes the snapshots
    // through rztbshtTabSheet1Hide().
    runShowHandler(index);
    if (previous != index) runHideHandler(previous);
}

void TForm5::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events can arrive more than once, for example after hiding and showing again. The test
    // lets only the first one run the handler, normally for tab 4, which sets activeToolPage to
    // 15.
    if (m_shownToolPage < 0) runShowHandler(rzpgcntrl1->currentIndex());
}

void TForm5::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Qt also sends a resize event when a window is first shown, so this runs despite the fixed
    // size.
    FormResize();
}

void TForm5::closeEvent(QCloseEvent* event) {
    // Errors while saving are handled inside FormClose(), so the event is accepted and the window
    // closes even if a list could not be written.
    FormClose();
    event->accept();
}
