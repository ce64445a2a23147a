#include "core/figures/SquareSpiral.h"

#include <algorithm>
#include <cmath>

#include "core/base/AppError.h"

namespace {

void requireCell(std::int64_t n) {
    if (n < 1 || n > spiralCellCount(kSpiralMaxRing + 1))
        throw AppError(QStringLiteral("cell number %1 is not on the spiral").arg(n));
}

// The smallest c with c * c >= n. The square root in double precision can be
// a unit off for large n, so the result is settled in integers.
std::int64_t ceilSqrt(std::int64_t n) {
    auto c = std::int64_t(std::sqrt(double(n)));
    while (c * c < n) ++c;
    while (c > 0 && (c - 1) * (c - 1) >= n) --c;
    return c;
}

}  // namespace

std::int64_t spiralRing(std::int64_t n) {
    requireCell(n);
    // (2r + 1)^2 >= n exactly when 2r + 1 >= ceilSqrt(n).
    return ceilSqrt(n) / 2;
}

SpiralOffset spiralOffset(std::int64_t n) {
    const std::int64_t r = spiralRing(n);
    if (r == 0) return {0, 0};
    const std::int64_t topRight = 4 * r * r - 2 * r + 1;
    const std::int64_t topLeft = 4 * r * r + 1;
    const std::int64_t bottomLeft = 4 * r * r + 2 * r + 1;
    if (n <= topRight) return {r, r - (topRight - n)};
    if (n <= topLeft) return {r - (n - topRight), r};
    if (n <= bottomLeft) return {-r, r - (n - topLeft)};
    return {-r + (n - bottomLeft), -r};
}

std::int64_t spiralNumberAtOffset(SpiralOffset offset) {
    const auto [dx, dy] = offset;
    if (dx < -kSpiralMaxRing || dx > kSpiralMaxRing || dy < -kSpiralMaxRing || dy > kSpiralMaxRing)
        throw AppError(QStringLiteral("offset %1, %2 is not on the spiral").arg(dx).arg(dy));
    const std::int64_t r = std::max(std::abs(dx), std::abs(dy));
    if (r == 0) return 1;
    const std::int64_t topRight = 4 * r * r - 2 * r + 1;
    const std::int64_t topLeft = 4 * r * r + 1;
    const std::int64_t bottomLeft = 4 * r * r + 2 * r + 1;
    // The sides in walking order; each corner belongs to the side that ends there,
    // and the bottom-right corner ends the ring.
    if (dx == r && dy > -r) return topRight - (r - dy);
    if (dy == r) return topRight + (r - dx);
    if (dx == -r) return topLeft + (r - dy);
    return bottomLeft + (dx + r);
}

namespace {

// The steps counter-clockwise from the cell right of the centre to cell n on
// ring r >= 1: the ring starts one step past its bottom-right corner, which is
// 7r steps round.
std::int64_t stepsRoundRing(std::int64_t n, std::int64_t r) {
    const std::int64_t place = n - (2 * r - 1) * (2 * r - 1) - 1;  // 0 .. 8r - 1
    return (place + 7 * r + 1) % (8 * r);
}

}  // namespace

long double spiralCellAngle(std::int64_t n) {
    const std::int64_t r = spiralRing(n);
    if (r == 0) return 0;
    // 45 j is exact, so the cross cells come out exactly.
    return static_cast<long double>(45 * stepsRoundRing(n, r)) / static_cast<long double>(r);
}

std::int64_t spiralCellAtAngle(std::int64_t ring, long double degrees) {
    if (ring < 0 || ring > kSpiralMaxRing || !std::isfinite(degrees))
        throw AppError(QStringLiteral("no cell of ring %1 at %2 degrees")
                           .arg(ring)
                           .arg(static_cast<double>(degrees)));
    if (ring == 0) return 1;
    long double turn = std::fmod(degrees, 360.0L);
    if (turn < 0) turn += 360;
    // Halfway between steps j and j + 1 goes to j, the clockwise cell.
    const std::int64_t steps = std::int64_t(std::ceil(turn * ring / 45 - 0.5L)) % (8 * ring);
    return spiralNumberAtTurn({ring, steps});
}

TurnPlace spiralTurnPlace(std::int64_t n) {
    const std::int64_t r = spiralRing(n);
    return {r, r == 0 ? 0 : stepsRoundRing(n, r)};
}

std::int64_t spiralNumberAtTurn(TurnPlace at) {
    const auto [ring, steps] = at;
    if (ring < 0 || ring > kSpiralMaxRing || steps < 0 ||
        steps >= std::max<std::int64_t>(8 * ring, 1))
        throw AppError(QStringLiteral("no cell %1 steps round ring %2").arg(steps).arg(ring));
    if (ring == 0) return 1;
    // Places count from the ring's first cell, r - 1 cells below the one at step 0.
    const std::int64_t place = (steps + ring - 1) % (8 * ring);
    return (2 * ring - 1) * (2 * ring - 1) + 1 + place;
}

RingFigure spiralRingFigure(std::int64_t rings) {
    return {.stepsPerRing = 8,
            .lastRing = rings - 1,
            .placeOf = &spiralTurnPlace,
            .numberAt = &spiralNumberAtTurn};
}
