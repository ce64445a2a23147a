#pragma once

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Colors.h"

// The line tools' rules: tool codes, pens, the shapes of a stroke and the
// snapshot numbering. Pure values, so a table proves them without a window.
namespace drawing {

// ToolMode codes; 0 is no tool, which is also how the window starts.
namespace tool {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t Line = 11;       // through the centre (a ray with chk3)
inline constexpr std::uint8_t Arrow = 12;      // from the press point
inline constexpr std::uint8_t Rectangle = 13;  // corners press point and pointer
inline constexpr std::uint8_t Ellipse = 14;    // inscribed in that rectangle
inline constexpr std::uint8_t Cross = 15;      // line and its perpendicular through the centre
inline constexpr std::uint8_t Star = 16;       // the cross and its two diagonals
}  // namespace tool

constexpr bool isStrokeTool(std::uint8_t mode) {
    return mode >= tool::Line && mode <= tool::Star;
}

// The five pen values. On clMoneyGreen they show as pure red, orange, yellow,
// green and blue, because a stroke turns each pixel into old XOR pen.
inline constexpr TColor LineCR = 0x00C0DC3F;  // 12639295, also the pen at start
inline constexpr TColor LineCO = 0x00C05C3F;  // 12606527
inline constexpr TColor LineCY = 0x00C0233F;  // 12591935
inline constexpr TColor LineCg = 0x00C05CC0;  // 12606656
inline constexpr TColor LineCB = 0x003FDCC0;  // 4185280
inline constexpr std::array<TColor, 5> penColours = {LineCR, LineCO, LineCY, LineCg, LineCB};

// The three width commands 大, 中, 小; 0 (the start) and 1 both draw one pixel.
inline constexpr int LineFontLager = 4;
inline constexpr int LineFontm = 2;
inline constexpr int LineFontL = 1;
inline constexpr std::array<int, 3> penWidths = {LineFontLager, LineFontm, LineFontL};

// What one outline draws with the XOR pen. An empty outline draws nothing.
struct Outline {
    std::vector<QLine> lines;
    std::vector<QRect> rectangles;
    std::vector<QRect> ellipses;

    bool isEmpty() const { return lines.empty() && rectangles.empty() && ellipses.empty(); }
    friend bool operator==(const Outline&, const Outline&) = default;
};

// The two points that define the outline of `mode` at pointer `pointer`: the
// centre (figureCentre of the picture) and the pointer for tools 11, 15 and 16, the press point and
// the pointer for tools 12, 13 and 14.
QLine definingPoints(std::uint8_t mode, QPoint centre, QPoint pressPoint, QPoint pointer);

// The outline of `mode` for its defining points. `ray` (the check box chk3)
// ends the line of tool 11 at the centre; the cross and the star ignore it.
Outline toolOutline(std::uint8_t mode, QLine defining, bool ray = false);

// The two far points of an arrowhead at `tip` for a shaft from `tail`; each
// coordinate is cut toward zero. Empty when tail and tip are the same point.
std::optional<std::array<QPoint, 2>> arrowHead(QPoint tail, QPoint tip);

// The file name a save writes: an extension other than exactly ".bmp" is
// replaced by ".bmp" (chart.BMP -> chart.bmp), a name without one gets it.
QString bmpSaveName(const QString& chosen);

}  // namespace drawing
