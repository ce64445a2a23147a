#pragma once

#include <cstdint>

#include "core/figures/RingFigure.h"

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

// Where cell n lies round its ring: ring r's step j is 45 j / r degrees, the
// centre ring 0 has no steps.
TurnPlace spiralTurnPlace(std::int64_t n);
// The cell at a place; the inverse of spiralTurnPlace.
std::int64_t spiralNumberAtTurn(TurnPlace place);
// The spiral as a ring figure of the rings 0 .. rings - 1, as a run chart of
// that many rings shows it.
RingFigure spiralRingFigure(std::int64_t rings);
