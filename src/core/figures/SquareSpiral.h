#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// The counter-clockwise square spiral shared by the Gann square and the run
// charts, as plain arithmetic so any cell of any ring is found in constant time.
// Cell 1 is the centre (ring 0); ring r >= 1 holds the 8r cells
// (2r - 1)^2 + 1 .. (2r + 1)^2. A ring starts one cell above its bottom-right
// corner, at (r, -(r - 1)), goes up the right side to (r, r), left along the top
// to (-r, r), down the left side to (-r, -r) and right along the bottom to
// (r, -r), where its last cell (2r + 1)^2 stands. Offsets count cells from the
// centre, dx to the right and dy upwards.

struct SpiralOffset {
    std::int64_t dx = 0;
    std::int64_t dy = 0;
    friend bool operator==(const SpiralOffset&, const SpiralOffset&) = default;
};

// The largest ring the arithmetic supports: (2r + 1)^2 still fits in 63 bits.
inline constexpr std::int64_t kSpiralMaxRing = 1'000'000'000;

// Cells of the rings 0 .. rings - 1 together: (2 rings - 1)^2.
constexpr std::int64_t spiralCellCount(std::int64_t rings) {
    return (2 * rings - 1) * (2 * rings - 1);
}

// The ring of cell n (n >= 1): the smallest r with (2r + 1)^2 >= n.
std::int64_t spiralRing(std::int64_t n);

// Where cell n stands.
SpiralOffset spiralOffset(std::int64_t n);

// The number of the cell at an offset; the inverse of spiralOffset.
std::int64_t spiralNumberAtOffset(SpiralOffset offset);

// The angle of cell n in degrees, 0 <= angle < 360: its place around its ring,
// a whole ring being 360 degrees, counted counter-clockwise (the spiral's own
// turn) from the cell right of the centre. The cross cells lie at the multiples
// of 45 degrees, a cell between them at its share of the side, and a cell j
// steps round ring r at 45 j / r degrees, as a hexagon number lies at 60 k / i.
// So ring r's first cell, one above its bottom-right corner, is at 315 + 45 / r
// (0 for ring 1) and its last, that corner, at 315. The centre's angle is 0.
long double spiralCellAngle(std::int64_t n);

// The cell of ring r (0 .. kSpiralMaxRing) nearest to an angle in degrees (any
// finite angle, taken modulo 360). An angle just halfway between two cells takes
// the clockwise one, so the answer never depends on the side it was reached from.
// Ring 0 is the centre cell 1.
std::int64_t spiralCellAtAngle(std::int64_t ring, long double degrees);

// A cell related to a selected one by a turn: its number and the turn in
// degrees from the selected cell (+90, +180, +270 on its ring; -360 and +360 at
// the same angle one ring in and one ring out).
struct TurnRelative {
    std::int64_t n = 0;
    int degrees = 0;
    friend bool operator==(const TurnRelative&, const TurnRelative&) = default;
};

// The turn relatives of cell n (not the centre) on a chart of the rings
// 0 .. rings - 1, in the order +90, +180, +270, -360, +360; a ring the chart
// does not have, and the centre, which has no angle, give none.
std::vector<TurnRelative> spiralTurnRelatives(std::int64_t n, std::int64_t rings);

// The tooltip words of a turn: "+90°", "−360°" (a true minus sign).
QString turnText(int degrees);
