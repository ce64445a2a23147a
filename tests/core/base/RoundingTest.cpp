/*
 * Checks that whole numbers, pixel halves and price hundredths all send an exact tie to the even
 * neighbour. Each test holds a table of inputs and expected results and hands its loop to
 * underEachRoundingMode, so the expectations must not depend on the floating-point mode in force.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/base/NumberText.h"
#include "core/base/Rounding.h"
#include "support/RoundingModes.h"

namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbourWhateverTheRoundingMode) {
    struct Row {
        const char* name;
        long double value;
        long double expected;
    };
    // The large ties need more than the 53 significant bits of a double: 9007199254740993.5 lies
    // between 2^53 + 1 and 2^53 + 2, so the rows stay in long double. At 1e30 neighbouring values
    // are more than 1 apart, so the input is already whole and must come back unchanged.
    const Row rows[] = {
        {"zero", 0.0L, 0.0L},
        {"a half goes down to zero", 0.5L, 0.0L},
        {"one and a half goes up to two", 1.5L, 2.0L},
        {"two and a half goes down to two", 2.5L, 2.0L},
        {"a picture half 195.5 goes up", 195.5L, 196.0L},
        {"a picture half 196.5 goes down", 196.5L, 196.0L},
        {"just below a half goes down", std::nextafter(0.5L, 0.0L), 0.0L},
        {"just above a half goes up", std::nextafter(2.5L, 3.0L), 3.0L},
        {"no tie rounds to the nearest", 7.49L, 7.0L},
        {"no tie rounds to the nearest, upwards", 7.51L, 8.0L},
        {"minus a half goes to zero", -0.5L, 0.0L},
        {"minus one and a half goes to minus two", -1.5L, -2.0L},
        {"minus two and a half goes to minus two", -2.5L, -2.0L},
        {"a negative without a tie", -7.51L, -8.0L},
        {"a tie past the doubles' whole numbers", 9007199254740993.5L, 9007199254740994.0L},
        {"its negative", -9007199254740993.5L, -9007199254740994.0L},
        {"an even tie there stays", 9007199254740994.5L, 9007199254740994.0L},
        {"a whole number too large for a fraction", 1e30L, 1e30L},
    };
    underEachRoundingMode([&] {
        for (const Row& r : rows) EXPECT_EQ(roundHalfEven(r.value), r.expected) << r.name;
    });
}

TEST(Rounding, PixelsHalvesAndCentres) {
    struct Row {
        const char* name;
        QSize size;
        QPoint centre;
    };
    const Row rows[] = {
        {"even sides halve exactly", {458, 420}, {229, 210}},
        {"195.5 goes to 196", {391, 210}, {196, 105}},
        {"196.5 goes to 196, 105.5 to 106", {393, 211}, {196, 106}},
        {"243.5 to 244, 204.5 to 204", {487, 409}, {244, 204}},
        {"a run chart's area", {459, 421}, {230, 210}},
        {"a one-pixel surface has its centre at 0", {1, 1}, {0, 0}},
        {"an empty surface", {0, 0}, {0, 0}},
        {"a negative size rounds the same way", {-3, -1}, {-2, 0}},
    };
    underEachRoundingMode([&] {
        for (const Row& r : rows) {
            EXPECT_EQ(figureCentre(r.size), r.centre) << r.name;
            EXPECT_EQ(halfRoundedToEven(r.size.width()), r.centre.x()) << r.name;
            // Dividing by 2.0L keeps the half. The integer division 211 / 2 would give 105, while
            // 105.5 has to reach roundPixel to become 106.
            EXPECT_EQ(roundPixel(r.size.height() / 2.0L), r.centre.y()) << r.name;
        }
    });
}

// The tie is judged on the hundredths: 0.125 is 12.5 hundredths and goes to 12, 0.375 is 37.5 and
// goes to 38. -0.001 rounds to no hundredths at all, and its sign must go with it.
TEST(Rounding, PriceLevelsRoundTheirHundredthsTheSameWay) {
    struct Row {
        const char* name;
        long double value;
        const char* text;
    };
    // Ties exact in binary: x.125 and x.375 are hundredths and a half.
    const Row rows[] = {
        {"a tie goes down to the even hundredth", 0.125L, "0.12"},
        {"a tie goes up to the even hundredth", 0.375L, "0.38"},
        {"a negative tie", -0.125L, "-0.12"},
        {"a large tie", 123456789.125L, "123456789.12"},
        {"a small negative is zero, not minus zero", -0.001L, "0"},
    };
    underEachRoundingMode([&] {
        for (const Row& r : rows)
            EXPECT_EQ(FormatPriceLevel(r.value).toStdString(), r.text) << r.name;
    });
}

}  // namespace
