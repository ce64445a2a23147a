/*
 * Checks the conversion between a number on the hexagon's rings and its angle in degrees, in both
 * directions. Ring i holds 6 * i numbers spaced 60 / i degrees apart, and its last number lies at
 * 0 degrees. Exact cases on small and very large rings come first, then a sweep over the drawn
 * rings that compares angles with ring places and converts them back. Ties, turns beyond the
 * circle and refused input close the set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/base/AppError.h"
#include "core/hexagon/HexagonFigure.h"
#include "support/RoundingModes.h"

using namespace hexagon;

namespace {

// Odd and even rings are mixed because only even rings have a number in the middle of an edge.
// Ring 100000 ends at 30000300000, which needs 64 bits.
const std::int64_t kRings[] = {1, 2, 3, 8, 10, 1000, 99'999, 100'000};

// The rings inside hold 6 * (1 + ... + (ring - 1)) = 3 * ring * (ring - 1) numbers. Position runs
// from 1 to 6 * ring, so ring 2, position 1 is 6 + 1 = 7.
std::int64_t numberOf(std::int64_t ring, std::int64_t position) {
    return 3 * ring * (ring - 1) + position;
}

TEST(HexagonAngle, CornersEdgeMiddlesFirstAndLastOfRingsOneToAHundredThousand) {
    for (const std::int64_t i : kRings) {
        // Corner c (position c·i) lies on the ray at 60c degrees, the sixth at 0.
        for (std::int64_t c = 1; c <= 6; ++c) {
            const std::int64_t m = numberOf(i, c * i);
            // The sixth corner reads back as 0, yet asking for 360 degrees must still find it.
            EXPECT_EQ(numberAngle(m), 60 * (c % 6)) << "corner " << c << ", ring " << i;
            EXPECT_EQ(numberAtAngle(i, 60 * c), m) << "corner " << c << ", ring " << i;
        }
        // The middles of the edges of an even ring lie on the 30-degree rays.
        if (i % 2 == 0) {
            for (std::int64_t e = 0; e < 6; ++e) {
                const std::int64_t m = numberOf(i, e * i + i / 2);
                EXPECT_EQ(numberAngle(m), 60 * e + 30) << "edge " << e << ", ring " << i;
                EXPECT_EQ(numberAtAngle(i, 60 * e + 30), m) << "edge " << e << ", ring " << i;
            }
        }
        const std::int64_t first = numberOf(i, 1);
        const std::int64_t last = 3 * i * (i + 1);
        // Compared without tolerance: the result must equal the single long double division, even
        // where 60 / i has no exact binary form.
        EXPECT_EQ(numberAngle(first), 60.0L / i) << "first of ring " << i;
        EXPECT_EQ(numberAtAngle(i, 60.0L / i), first) << "first of ring " << i;
        EXPECT_EQ(numberAngle(last), 0) << "last of ring " << i;
        EXPECT_EQ(numberAngle(last + 1), 60.0L / (i + 1)) << "first of ring " << i + 1;
    }
}

TEST(HexagonAngle, TheDrawnFiguresNumbers) {
    struct Row {
        std::int64_t number;
        long double angle;
    };
    const Row rows[] = {
        {1, 60},   {2, 120},   {3, 180},   {4, 240},   {5, 300},   {6, 0},   {7, 30},   {8, 60},
        {9, 90},   {18, 0},    {19, 20},   {21, 60},   {36, 0},    {37, 15}, {38, 30},  {60, 0},
        {176, 60}, {184, 120}, {192, 180}, {200, 240}, {208, 300}, {216, 0}, {2790, 0},
    };
    for (const Row& row : rows) EXPECT_EQ(numberAngle(row.number), row.angle) << row.number;
}

// Every number of the drawn rings agrees with its place on the ring and is the
// number nearest its own angle.
TEST(HexagonAngle, AgreesWithTheRingPlacesAndRoundTrips) {
    for (int m = 1; m <= numberCount(kMaxRings); ++m) {
        const RingPlace place = placeOf(m);
        const long double angle = numberAngle(m);
        // The remainder folds the ring's last position to 0 degrees. The tolerance is for the
        // double arithmetic on this side.
        EXPECT_NEAR(double(angle), 60.0 * (place.position % (6 * place.ring)) / place.ring, 1e-12)
            << m;
        EXPECT_EQ(isNode(m), std::fmod(angle, 30.0L) == 0) << m;
        EXPECT_EQ(numberAtAngle(place.ring, angle), m) << m;
    }
    // The positions sit at the ring's ends and right beside corners 2 and 3, where a slip of one
    // would change the edge.
    for (const std::int64_t i : kRings)
        for (const std::int64_t k : {std::int64_t(1), 2 * i - 1, 3 * i + 1, 6 * i - 1, 6 * i})
            EXPECT_EQ(numberAtAngle(i, numberAngle(numberOf(i, k))), numberOf(i, k)) << i << k;
}

TEST(HexagonAngle, NearestNumberToAnyAngleWhateverTheRoundingMode) {
    struct Row {
        const char* what;
        std::int64_t ring;
        long double degrees;
        std::int64_t number;
    };
    // Clockwise means towards the smaller angle. On ring 3 the numbers 19 and 20 lie at 20 and 40
    // degrees, so 30 is a tie and gives 19. On ring 2, -30 equals 330 degrees, position 11, number
    // 6 + 11 = 17.
    const Row rows[] = {
        {"halfway between 0 and 60 goes clockwise", 1, 30, 6},
        {"just past halfway goes on", 1, 30.5L, 1},
        {"halfway across the ring's end goes clockwise", 1, 330, 5},
        {"a full turn is the ring's last number", 1, 360, 6},
        {"a negative angle turns clockwise", 2, -30, 17},
        {"between the numbers of ring 3", 3, 30, 19},
        {"the 90-degree ray of ring 8", 8, 90, 180},
        {"the 90-degree ray of ring 10^5", 100'000, 90, numberOf(100'000, 150'000)},
    };
    underEachRoundingMode([&] {
        for (const Row& row : rows)
            EXPECT_EQ(numberAtAngle(row.ring, row.degrees), row.number) << row.what;
    });
}

TEST(HexagonAngle, RefusesWhatIsNoNumber) {
    EXPECT_THROW(numberAngle(0), AppError);
    EXPECT_THROW(numberAtAngle(0, 0), AppError);
    EXPECT_THROW(numberAtAngle(kMaxAngleRing + 1, 0), AppError);
    EXPECT_THROW(numberAtAngle(1, std::nan("")), AppError);
    // The largest ring is itself accepted. Its last and first numbers are where an inexact ring
    // search would slip into a neighbouring ring.
    EXPECT_EQ(numberAngle(3 * kMaxAngleRing * (kMaxAngleRing + 1)), 0);
    EXPECT_EQ(numberAngle(3 * kMaxAngleRing * (kMaxAngleRing - 1) + 1), 60.0L / kMaxAngleRing);
}

}  // namespace
