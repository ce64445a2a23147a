#pragma once

// The window's tool pages, one row each in tab order: the only place that
// names a page class. The window loops over the rows for building, start-up,
// the settings, the Show/Hide dispatch, the timer, the figure menu pm4 and the
// links to 行情图 (ui/pages/ToolPageInterface.h); adding a page is adding a
// row here.

#include <QStringView>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "ui/pages/ToolPageInterface.h"
#include "ui/shell/Settings.h"

class FigureLabelHost;
class FileOpener;
class TForm5;
namespace drawing {
class DrawingSession;
}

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

// Where the figure menu pm4 pops up on a figure page; its "正常显示" sets the
// size of those surfaces.
enum class FigureMenu : std::uint8_t { None, Surface, SurfaceAndPicture };

// The window's objects a page may take when it is built.
struct SharedObjects {
    drawing::DrawingSession& session;
    FigureLabelHost& labels;  // the hexagon's and the wheel's FigureLabels
    const FileOpener& opener;
};

struct ToolPageRow {
    ToolPage code;
    QStringView caption;
    ToolPageInterface* (*build)(const SharedObjects& shared);
    void (TForm5::*show)();
    void (TForm5::*hide)();  // null: no work on hide
    FigureMenu figureMenu;
    ToolPageDeclarations declared;  // what the page declares before it is built
};

inline constexpr std::size_t kToolPageCount = 9;
const std::array<ToolPageRow, kToolPageCount>& toolPageTable();
// A window's pages by tab; null: not built yet.
using BuiltPages = std::array<ToolPageInterface*, kToolPageCount>;

// The row of a tab; null for a tab that is no tool page.
const ToolPageRow* toolPageAt(int tab);
int tabOf(ToolPage page);

// The pages' sections of 设置.ini in the order of loading and of a new file.
const SettingsSections& settingsSections();

// What a page that draws the other pages' results (行情图) gets: every offer
// of the pages, in the order of its list, and the target of its pivots, which
// fills every page that takes the pivot. `page` gives a page, built if it is
// not yet: a page not opened draws and takes what its stored inputs say.
using PageOnDemand = std::function<ToolPageInterface&(ToolPage code)>;
ToolLinks linksBetweenPages(const PageOnDemand& page);
