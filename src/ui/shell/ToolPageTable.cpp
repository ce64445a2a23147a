/*
 * Holds the one table that describes each tool page: caption, builder, Show and Hide handlers,
 * menu and declarations. TForm5 walks it to add tabs, build pages and run start-up, while the
 * functions below derive from it the tab lookups, the order of the settings sections and the links
 * between pages. Declarations are read from the rows without a page existing, so a page is built
 * only when a link needs its lines or has to fill it.
 */
#include "ui/shell/ToolPageTable.h"

#include "core/base/NumberText.h"

#include "ui/pages/CyclePage.h"
#include "ui/pages/Grid9Page.h"
#include "ui/pages/HexagonPage.h"
#include "ui/pages/PriceChartPage.h"
#include "ui/pages/RatioPage.h"
#include "ui/pages/RunChartPage.h"
#include "ui/pages/SquareOfNinePage.h"
#include "ui/pages/SquarePage.h"
#include "ui/pages/WheelPage.h"
#include "ui/shell/TForm5.h"

const std::array<ToolPageRow, kToolPageCount>& toolPageTable() {
    using W = TForm5;
    using Page = ToolPageInterface;
    using Shared = SharedObjects;
    using Menu = FigureMenu;
    using D = ToolPageDeclarations;
    // A row's position is its tab number, and TForm5 indexes m_builtPages and rzpgcntrl1 by it, so
    // moving a row moves the tab. A builder returns a page without a parent; buildPage inserts it
    // into the tab control, which then owns it. A null hide handler is skipped by runHideHandler.
    static const std::array<ToolPageRow, kToolPageCount> rows = {{
        {ToolPage::Ratios, u"波动法则", [](const Shared&) -> Page* { return new RatioPage; },
         &W::rztbshtTabSheet3Show, nullptr, Menu::None, D::of<RatioPage>()},
        {ToolPage::Cycle, u"周期理论", [](const Shared&) -> Page* { return new CyclePage; },
         &W::rztbshtTabSheet4Show, nullptr, Menu::None, D::of<CyclePage>()},
        {ToolPage::Square, u"江恩四方形", [](const Shared&) -> Page* { return new SquarePage; },
         &W::rztbsht江恩四方形Show, nullptr, Menu::None, D::of<SquarePage>()},
        {ToolPage::Grid9, u"九九格",
         [](const Shared& shared) -> Page* { return new Grid9Page(shared.session); },
         &W::rztbshtTabSheet5Show, nullptr, Menu::None, D::of<Grid9Page>()},
        {ToolPage::RunChart, u"矩阵",
         [](const Shared& shared) -> Page* { return new RunChartPage(shared.session); },
         &W::rztbshtTabSheet1Show, &W::rztbshtTabSheet1Hide, Menu::None, D::of<RunChartPage>()},
        {ToolPage::Hexagon, u"江恩六角形",
         [](const Shared& shared) -> Page* {
             return new HexagonPage(shared.session, shared.labels, shared.opener);
         },
         &W::rztbsht江恩六角形Show, &W::rztbsht江恩六角形Hide, Menu::SurfaceAndPicture,
         D::of<HexagonPage>()},
        {ToolPage::Wheel, u"轮中轮",
         [](const Shared& shared) -> Page* {
             return new WheelPage(shared.session, shared.labels, shared.opener);
         },
         &W::rztbsht轮中轮Show, &W::rztbsht轮中轮Hide, Menu::Surface, D::of<WheelPage>()},
        {ToolPage::SquareOfNine, u"九方图",
         [](const Shared&) -> Page* { return new SquareOfNinePage; }, &W::rztbsht九方图Show,
         nullptr, Menu::None, D::of<SquareOfNinePage>()},
        {ToolPage::PriceChart, u"行情图", [](const Shared&) -> Page* { return new PriceChartPage; },
         &W::rztbsht行情图Show, nullptr, Menu::None, D::of<PriceChartPage>()},
    }};
    return rows;
}

namespace {

// The sections of 设置.ini in the order the earlier program wrote them (矩阵
// after 轮中轮), the newer pages' after them.
constexpr std::array kSettingsOrder = {
    ToolPage::Ratios, ToolPage::Cycle,    ToolPage::Square,       ToolPage::Hexagon,
    ToolPage::Wheel,  ToolPage::RunChart, ToolPage::SquareOfNine, ToolPage::PriceChart};

// The pages in the order of 行情图's list of overlays.
constexpr std::array kOverlayOrder = {ToolPage::Ratios,       ToolPage::Square, ToolPage::Grid9,
                                      ToolPage::SquareOfNine, ToolPage::Cycle,  ToolPage::Hexagon};

}  // namespace

const ToolPageRow* toolPageAt(int tab) {
    const auto& rows = toolPageTable();
    // The sign is tested before the cast: runHideHandler passes -1 while no page has been shown,
    // and gets null.
    return tab >= 0 && tab < int(rows.size()) ? &rows[std::size_t(tab)] : nullptr;
}

// Gives the row's index, so RunChart, the fifth row, yields 4.
int tabOf(ToolPage page) {
    const auto& rows = toolPageTable();
    for (std::size_t tab = 0; tab < rows.size(); ++tab)
        if (rows[tab].code == page) return int(tab);
    return -1;
}

const SettingsSections& settingsSections() {
    // Filled once, at the first call; the section pointers are kept from then on, so the sections
    // must outlive them.
    static const SettingsSections sections = [] {
        SettingsSections inOrder;
        // Each page listed in kSettingsOrder needs a row, as the lookup is dereferenced unchecked;
        // a page without settings rows is skipped.
        for (const ToolPage page : kSettingsOrder)
            if (const SettingsSection* section = toolPageAt(tabOf(page))->declared.settingsRows())
                inOrder.push_back(section);
        return inOrder;
    }();
    return sections;
}

ToolLinks linksBetweenPages(const PageOnDemand& page) {
    ToolLinks links;
    for (const ToolPage code : kOverlayOrder) {
        const std::vector<OverlayOffer> offers = toolPageAt(tabOf(code))->declared.overlayOffers();
        // The position in overlayOffers() is the number later passed to offeredLines(), so a page
        // must keep both in the same order.
        for (std::size_t offer = 0; offer < offers.size(); ++offer)
            links.overlays.push_back(
                {offers[offer].name, offers[offer].colour,
                 [page, code, offer] { return page(code).offeredLines(offer); }});
    }
    // Captures page by copy, because the links outlive this call and finishStartUp passes a
    // temporary.
    links.pivots = [page](prices::PivotKind kind, const prices::PriceBar& bar) {
        using enum prices::PivotKind;
        // Start carries empty text and only the bar's moment; Low takes bar.low, any other kind
        // bar.high.
        const Pivot pivot{
            kind, kind == Start ? QString() : formatGeneral(kind == Low ? bar.low : bar.high),
            bar.moment};
        // Every page that takes the pivot is built before any is filled.
        for (const ToolPageRow& row : toolPageTable())
            if (row.declared.takesPivot(kind)) page(row.code);
        // Gets one entry per page that takes this kind, in tab order, not overlay order.
        QStringList filled;
        for (const ToolPageRow& row : toolPageTable())
            if (row.declared.takesPivot(kind)) filled << page(row.code).fillPivot(pivot);
        return filled;
    };
    return links;
}
