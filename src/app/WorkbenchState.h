#pragma once

#include <cstdint>

#include "drawing/LineTools.h"

class FigureCanvas;

// Codes of the tool pages as ActiveToolPage holds them, 11 to 17 in tab order.
enum class ToolPage : std::uint8_t {
    Ratios = 11,  // "波动法则"
    Cycle,        // "周期理论"
    Square,       // "江恩四方形"
    Grid9,        // "九九格"
    RunChart,     // "矩阵"
    Hexagon,      // "江恩六角形"
    Wheel,        // "轮中轮"
};

constexpr std::uint8_t toolPageCode(ToolPage page) {
    return static_cast<std::uint8_t>(page);
}

// The state several pages share: which tool page was shown last, and the
// drawing state of the pictures. The window owns one and hands it to the pages
// that need it.
struct WorkbenchState {
    // Code of the tool page shown last (see ToolPage); 0 before any.
    std::uint8_t activeToolPage = 0;
    // The current figure has been copied into its picture.
    bool figureFrozen = false;
    // Number of the undo snapshot that shows the picture as it is now.
    int snapshotCounter = 0;
    // Tool, pen, drag and snapshot bookings of the line tools, one set for
    // all four pictures.
    drawing::DrawingState drawing;
    // The surface whose painted labels are FigureLabels, the labels of the
    // current hexagon or wheel figure; null when there is none
    // (hexagon/FigurePage.h).
    FigureCanvas* figureLabelSurface = nullptr;
};
