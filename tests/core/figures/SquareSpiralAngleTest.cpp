/*
 * Tests the two-way mapping between a spiral cell and its angle: spiralCellAngle gives the angle
 * of a number, spiralCellAtAngle the number on a ring nearest to an angle. Ring r spreads its 8r
 * cells at even steps of 45 / r degrees, so the angle keeps the order of the true directions but
 * equals them only on the cross and at the corners. Cells are located through their offsets, which
 * keeps the expectations independent of the angle code. Small rings are checked cell by cell,
 * large ones at chosen cells.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "core/base/AppError.h"
#include "core/figures/SquareSpiral.h"
#include "support/RoundingModes.h"

namespace {

// Includes rings such as 7 and 1000, where 45 / r has no exact binary value, and large ones, where
// the steps are tiny.
const std::int64_t kRings[] = {1, 2, 3, 7, 10, 1000, 99'999, 100'000};

// The places of ring r the angles are defined by, found by their offsets so the
// table stands on the spiral's geometry alone.
struct Place {
    const char* what;
    std::function<SpiralOffset(std::int64_t)> offset;
    // A multiple of 45, so it is exact in binary and can be compared with EXPECT_EQ.
    long double angle;
};
const Place kPlaces[] = {
    {"the cross cell to the right",
     [](std::int64_t r) {
         return SpiralOffset{r, 0};
     },
     0},
    {"the upper-right corner",
     [](std::int64_t r) {
         return SpiralOffset{r, r};
     },
     45},
    {"the cross cell above",
     [](std::int64_t r) {
         return SpiralOffset{0, r};
     },
     90},
    {"the upper-left corner",
     [](std::int64_t r) {
         return SpiralOffset{-r, r};
     },
     135},
    {"the cross cell to the left",
     [](std::int64_t r) {
         return SpiralOffset{-r, 0};
     },
     180},
    {"the lower-left corner",
     [](std::int64_t r) {
         return SpiralOffset{-r, -r};
     },
     225},
    {"the cross cell below",
     [](std::int64_t r) {
         return SpiralOffset{0, -r};
     },
     270},
    {"the lower-right corner, the ring's last cell",
     [](std::int64_t r) {
         return SpiralOffset{r, -r};
     },
     315},
};

TEST(SquareSpiralAngle, CrossCellsAndCornersOfRingsOneToAHundredThousand) {
    for (const std::int64_t r : kRings) {
        for (const Place& place : kPlaces) {
            // The number comes from the offset alone and is then checked in both directions, cell
            // to angle and angle to cell.
            const std::int64_t n = spiralNumberAtOffset(place.offset(r));
            EXPECT_EQ(spiralCellAngle(n), place.angle) << place.what << ", ring " << r;
            EXPECT_EQ(spiralCellAtAngle(r, place.angle), n) << place.what << ", ring " << r;
        }
        // The last cell is the corner (2r + 1)^2; the first one above it starts
        // the ring one step counter-clockwise past 315 degrees.
        const std::int64_t last = (2 * r + 1) * (2 * r + 1);
        // One more than the last cell of the ring within: ring 2 runs from 10 to 25.
        const std::int64_t first = (2 * r - 1) * (2 * r - 1) + 1;
        EXPECT_EQ(spiralOffset(last), (SpiralOffset{r, -r})) << r;
        // On ring 1 the step is a full 45 degrees, so 315 + 45 reaches 360, which must be reported
        // as 0.
        const long double firstAngle = r == 1 ? 0 : 315 + 45.0L / r;
        EXPECT_EQ(spiralCellAngle(first), firstAngle) << "first cell, ring " << r;
        // Ring 1 passes 360 here, not 0, so the wrap at a full turn is tested as well.
        EXPECT_EQ(spiralCellAtAngle(r, 315 + 45.0L / r), first) << "first cell, ring " << r;
    }
}

TEST(SquareSpiralAngle, TheFirstRingsCellByCell) {
    struct Row {
        std::int64_t n;
        long double angle;
    };
    // Cell 12 at offset (2, 1) has the angle 22.5, one step of ring 2, though its true direction
    // is about 26.6 degrees. The centre counts as 0.
    const Row rows[] = {
        {1, 0},    {2, 0},    {3, 45},      {4, 90},   {5, 135},    {6, 180},     {7, 225},
        {8, 270},  {9, 315},  {10, 337.5L}, {11, 0},   {12, 22.5L}, {13, 45},     {14, 67.5L},
        {15, 90},  {17, 135}, {19, 180},    {21, 225}, {23, 270},   {24, 292.5L}, {25, 315},
        {26, 330}, {28, 0},   {29, 15},     {31, 45},  {49, 315},
    };
    for (const Row& row : rows) EXPECT_EQ(spiralCellAngle(row.n), row.angle) << row.n;
}

// The angle orders a ring's cells as their directions from the centre do, at
// even steps of 45 / r degrees, and every cell is the one nearest its angle.
TEST(SquareSpiralAngle, FollowsTheDirectionsAndRoundTripsEveryCell) {
    for (std::int64_t r = 1; r <= 40; ++r) {
        std::vector<std::int64_t> cells;
        for (std::int64_t n = (2 * r - 1) * (2 * r - 1) + 1; n <= (2 * r + 1) * (2 * r + 1); ++n)
            cells.push_back(n);
        // std::atan2 returns negative values below the horizontal axis; adding 360 makes both sort
        // orders start at the cell to the right.
        const auto direction = [](std::int64_t n) {
            const SpiralOffset at = spiralOffset(n);
            const long double degrees =
                std::atan2(static_cast<long double>(at.dy), static_cast<long double>(at.dx)) * 180 /
                std::numbers::pi_v<long double>;
            return degrees < 0 ? degrees + 360 : degrees;
        };
        std::vector<std::int64_t> byAngle = cells;
        std::sort(byAngle.begin(), byAngle.end(), [](std::int64_t a, std::int64_t b) {
            return spiralCellAngle(a) < spiralCellAngle(b);
        });
        std::vector<std::int64_t> byDirection = cells;
        std::sort(byDirection.begin(), byDirection.end(),
                  [&](std::int64_t a, std::int64_t b) { return direction(a) < direction(b); });
        EXPECT_EQ(byAngle, byDirection) << "ring " << r;
        for (std::size_t j = 0; j < byAngle.size(); ++j)
            EXPECT_NEAR(double(spiralCellAngle(byAngle[j])), 45.0 * double(j) / double(r), 1e-12)
                << "ring " << r;
        for (const std::int64_t n : cells)
            EXPECT_EQ(spiralCellAtAngle(r, spiralCellAngle(n)), n) << n;
    }
    for (const std::int64_t r : kRings) {
        // Rings this large are only sampled: the first cell, the one after the upper-right corner,
        // the one before the left cross cell and the one before the last. For ring 2 these are 10,
        // 14, 18 and 24.
        for (const std::int64_t n : {(2 * r - 1) * (2 * r - 1) + 1, 4 * r * r - 2 * r + 2,
                                     4 * r * r + r, (2 * r + 1) * (2 * r + 1) - 1}) {
            EXPECT_EQ(spiralCellAtAngle(r, spiralCellAngle(n)), n) << n;
            // One ring out at the same angle lies on the same ray.
            const SpiralOffset inner = spiralOffset(n);
            const SpiralOffset outer = spiralOffset(spiralCellAtAngle(r + 1, spiralCellAngle(n)));
            // Says in whole numbers that outer.dx is within half a cell of inner.dx * (r + 1) / r.
            // Equality occurs: cell 12 at (2, 1) goes to 29 at (3, 1), and for dy 2 * |1 * 2 - 1 *
            // 3| = 2 = r.
            EXPECT_LE(2 * std::abs(outer.dx * r - inner.dx * (r + 1)), r) << n;
            EXPECT_LE(2 * std::abs(outer.dy * r - inner.dy * (r + 1)), r) << n;
        }
    }
}

TEST(SquareSpiralAngle, NearestCellToAnyAngleWhateverTheRoundingMode) {
    struct Row {
        const char* what;
        std::int64_t ring;
        long double degrees;
        std::int64_t cell;
    };
    // The angle is first reduced to one turn, then rounded to a step. On ring 1, 350 degrees is
    // 7.8 steps, so step 8, which is step 0 again: cell 2. The LL suffixes matter, as 4 * 10^10
    // does not fit in 32 bits.
    const Row rows[] = {
        {"the centre for every angle", 0, 123, 1},
        {"halfway between 0 and 45 goes clockwise", 1, 22.5L, 2},
        {"just past halfway goes on", 1, 22.6L, 3},
        {"halfway across the ring's end goes clockwise", 1, 337.5L, 9},
        {"just before a full turn is the cell at 0", 1, 350, 2},
        {"a negative angle turns clockwise", 1, -90, 8},
        {"two turns and more", 1, 765, 3},
        {"a full turn is 0", 2, 360, 11},
        {"between steps of ring 2", 2, 10, 11},
        {"past the first half step of ring 2", 2, 11.25L, 11},
        {"ring 3 at 15 degrees", 3, 15, 29},
        {"the top cross cell of ring 10^5", 100'000, 90, 4 * 100'000LL * 100'000 - 100'000 + 1},
        {"one step short of a full turn on ring 10^5", 100'000, 360 - 45.0L / 100'000,
         (2 * 100'000LL - 1) * (2 * 100'000LL - 1) + 99'999},
    };
    // The rows are built outside the lambda, so each rounding mode gets the same input angles and
    // only the lookup runs under it.
    underEachRoundingMode([&] {
        for (const Row& row : rows)
            EXPECT_EQ(spiralCellAtAngle(row.ring, row.degrees), row.cell) << row.what;
    });
}

TEST(SquareSpiralAngle, RefusesWhatIsNoCell) {
    EXPECT_THROW(spiralCellAngle(0), AppError);
    EXPECT_THROW(spiralCellAtAngle(-1, 0), AppError);
    EXPECT_THROW(spiralCellAtAngle(kSpiralMaxRing + 1, 0), AppError);
    // NaN and infinity lie near no step, and converting them to an integer would be undefined, so
    // they must throw.
    EXPECT_THROW(spiralCellAtAngle(1, std::nan("")), AppError);
    EXPECT_THROW(spiralCellAtAngle(1, INFINITY), AppError);
    // The largest ring itself is still valid; only the one after it is refused.
    EXPECT_EQ(spiralCellAtAngle(kSpiralMaxRing, 0), spiralNumberAtOffset({kSpiralMaxRing, 0}));
}

}  // namespace
