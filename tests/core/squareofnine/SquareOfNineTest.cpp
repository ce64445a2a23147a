/*
 * Pins down the calculations behind the square of nine: price levels (√P ± k·θ/180)² and day
 * counts from the same formula added to or taken from a pivot moment. Typed texts are first read
 * into exact millionths, then checked for range, then computed. Three outcomes are kept apart:
 * text that is no number throws, a number out of range gives a message without values, and a table
 * cut short by the calendar keeps its rows and carries an end message. Expected values are
 * compared as rounded texts, and the level tables are repeated under different floating-point
 * rounding modes.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "core/base/AppError.h"
#include "core/figures/BoardFill.h"
#include "core/squareofnine/SquareOfNine.h"
#include "support/Printers.h"
#include "support/RoundingModes.h"

namespace {

// One row of a level table as texts: k, angle, resistance with its distances,
// support with its distances (empty when absent).
struct LevelTexts {
    int step;
    const char* angle;
    const char* up;
    const char* upDistance;
    const char* upPercent;
    // An empty string here means that the row must have no support at all; the two fields after it
    // are then not read.
    const char* down;
    const char* downDistance;
    const char* downPercent;
};

// Returns the rows for inputs that are expected to be accepted. A refusal is recorded as a failure
// but still returns an empty vector, since a fatal assertion cannot be used in a function that
// returns a value. Callers that index the result therefore check its size first.
std::vector<SquareOfNineLevelRow> levels(const char* pivot, const char* angle, int steps,
                                         int decimals) {
    const SquareOfNineLevels outcome =
        squareOfNineLevels(QString::fromUtf8(pivot), QString::fromUtf8(angle), steps, decimals);
    EXPECT_EQ(outcome.message, QString());
    return outcome.values.value_or(std::vector<SquareOfNineLevelRow>{});
}

// Compares row by row. A fatal assertion in here leaves this helper and not the calling test, so a
// loop over several tables goes on to the next one; that is why the failure text names the table
// and the step.
void expectTable(const std::vector<SquareOfNineLevelRow>& rows,
                 const std::vector<LevelTexts>& expected, const char* what) {
    // The loop indexes both vectors with one counter, so the sizes must agree before it starts.
    ASSERT_EQ(rows.size(), expected.size()) << what;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SquareOfNineLevelRow& row = rows[i];
        const LevelTexts& want = expected[i];
        const std::string at = std::string(what) + ", k = " + std::to_string(want.step);
        EXPECT_EQ(row.step, want.step) << at;
        EXPECT_EQ(row.angle.text, QString::fromUtf8(want.angle)) << at;
        EXPECT_EQ(row.resistance.level.text, QString::fromUtf8(want.up)) << at;
        EXPECT_EQ(row.resistance.distance.text, QString::fromUtf8(want.upDistance)) << at;
        EXPECT_EQ(row.resistance.percent.text, QString::fromUtf8(want.upPercent)) << at;
        // An absent support is checked and the row left, because the lines below dereference the
        // optional.
        if (*want.down == '\0') {
            EXPECT_FALSE(row.support.has_value()) << at;
            continue;
        }
        ASSERT_TRUE(row.support.has_value()) << at;
        EXPECT_EQ(row.support->level.text, QString::fromUtf8(want.down)) << at;
        EXPECT_EQ(row.support->distance.text, QString::fromUtf8(want.downDistance)) << at;
        EXPECT_EQ(row.support->percent.text, QString::fromUtf8(want.downPercent)) << at;
    }
}

// Each table runs from k = 1 and holds texts already rounded to the requested decimals. Besides
// ordinary prices, the cases cover roots that are irrational, roots that are exact decimals, root
// steps that are thirds or sixths, and supports that stop part of the way down.
TEST(SquareOfNineLevels, WorkedExamplesWhateverTheRoundingMode) {
    struct Case {
        const char* what;
        const char* pivot;
        const char* angle;
        int steps;
        int decimals;
        std::vector<LevelTexts> rows;
    };
    // Percentages come from the unrounded distance. For 2 by 360 degrees without decimals, (√2 +
    // 2)² ≈ 11.657 shows as 12 and the distance 9.657 as 10, yet the percentage is 483 and not the
    // 500 that 10 / 2 would give. Likewise 1.21 by 45 degrees shows 0.612 but 50.620, which is
    // 0.6125 / 1.21.
    const Case cases[] = {
        {"100 by 45 degrees: 10 ± k/4 squared",
         "100",
         "45",
         8,
         2,
         {{1, "45", "105.06", "5.06", "5.06", "95.06", "-4.94", "-4.94"},
          {2, "90", "110.25", "10.25", "10.25", "90.25", "-9.75", "-9.75"},
          {3, "135", "115.56", "15.56", "15.56", "85.56", "-14.44", "-14.44"},
          {4, "180", "121.00", "21.00", "21.00", "81.00", "-19.00", "-19.00"},
          {5, "225", "126.56", "26.56", "26.56", "76.56", "-23.44", "-23.44"},
          {6, "270", "132.25", "32.25", "32.25", "72.25", "-27.75", "-27.75"},
          {7, "315", "138.06", "38.06", "38.06", "68.06", "-31.94", "-31.94"},
          {8, "360", "144.00", "44.00", "44.00", "64.00", "-36.00", "-36.00"}}},
        // Worked out with 60 significant digits and rounded half to even.
        {"1.0850 at four decimals: the typed pivot stays 1.085",
         "1.0850",
         "45°",
         8,
         4,
         {{1, "45", "1.6683", "0.5833", "53.7619", "0.6267", "-0.4583", "-42.2412"},
          {2, "90", "2.3766", "1.2916", "119.0445", "0.2934", "-0.7916", "-72.9616"},
          {3, "135", "3.2099", "2.1249", "195.8479", "0.0851", "-0.9999", "-92.1613"},
          {4, "180", "4.1683", "3.0833", "284.1720", "0.0017", "-1.0833", "-99.8402"},
          {5, "225", "5.2516", "4.1666", "384.0169", "", "", ""},
          {6, "270", "6.4599", "5.3749", "495.3825", "", "", ""},
          {7, "315", "7.7932", "6.7082", "618.2688", "", "", ""},
          {8, "360", "9.2515", "8.1665", "752.6759", "", "", ""}}},
        // √1.21 = 1.1: every level is a decimal and 1.8225 is a true tie.
        {"ties of an exact root go to the even digit",
         "1.21",
         "45",
         5,
         3,
         {{1, "45", "1.822", "0.612", "50.620", "0.722", "-0.488", "-40.289"},
          {2, "90", "2.560", "1.350", "111.570", "0.360", "-0.850", "-70.248"},
          {3, "135", "3.422", "2.212", "182.851", "0.122", "-1.088", "-89.876"},
          {4, "180", "4.410", "3.200", "264.463", "0.010", "-1.200", "-99.174"},
          {5, "225", "5.522", "4.312", "356.405", "", "", ""}}},
        // 10 + k/6 is no decimal but still a fraction of integers.
        {"30 degrees on 100 at one decimal",
         "100",
         "30",
         3,
         1,
         {{1, "30", "103.4", "3.4", "3.4", "96.7", "-3.3", "-3.3"},
          {2, "60", "106.8", "6.8", "6.8", "93.4", "-6.6", "-6.6"},
          {3, "90", "110.2", "10.2", "10.2", "90.2", "-9.8", "-9.8"}}},
        {"no decimals: a whole turn adds 2 to the root",
         "2",
         "360",
         2,
         0,
         {{1, "360", "12", "10", "483", "", "", ""}, {2, "720", "29", "27", "1366", "", "", ""}}},
        {"a typed angle with decimals from the list",
         "100",
         "11.25",
         2,
         4,
         {{1, "11.25", "101.2539", "1.2539", "1.2539", "98.7539", "-1.2461", "-1.2461"},
          {2, "22.5", "102.5156", "2.5156", "2.5156", "97.5156", "-2.4844", "-2.4844"}}},
        {"the support ends where the root reaches zero",
         "0.25",
         "90",
         2,
         2,
         {{1, "90", "1.00", "0.75", "300.00", "", "", ""},
          {2, "180", "2.25", "2.00", "800.00", "", "", ""}}},
    };
    // The calculation runs inside the callback, so its rounding has to hold to half-even whatever
    // mode the floating-point unit is in.
    underEachRoundingMode([&] {
        for (const Case& c : cases)
            expectTable(levels(c.pivot, c.angle, c.steps, c.decimals), c.rows, c.what);
    });
}

// The numeric value beside a text is the rounded number and not the raw result: (√1.085 + 0.25)²
// is about 1.668316, while the value has to equal 1.6683L exactly. Code that uses the value thus
// sees the same number as a reader of the text.
TEST(SquareOfNineLevels, ValuesAreTheRoundedLevels) {
    const auto rows = levels("1.0850", "45", 4, 4);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].resistance.level.value, 1.6683L);
    // The fourth support root is √1.085 − 1 ≈ 0.0416, still above zero, so the support exists and
    // its square rounds to 0.0017.
    EXPECT_EQ(rows[3].support->level.value, 0.0017L);
    EXPECT_EQ(rows[1].angle.value, 90.0L);
}

// The smallest accepted angle on a large pivot moves the level by about 0.000111, so an error in
// the last few digits would hide the whole step.
TEST(SquareOfNineLevels, LargePivotsKeepEveryDigit) {
    // √(10^8) = 10^4 exactly; the levels need all of their sixteen digits.
    const auto rows = levels("100000000", "0.000001", 1, 6);
    // Guards the indexing below, since the helper returns no rows after a refusal.
    ASSERT_EQ(rows.size(), 1u);
    // (10^4 + 1/(180·10^6))² = 10^8 + 10^4/(90·10^6) + … = 100000000.000111…
    EXPECT_EQ(rows[0].resistance.level.text, QStringLiteral("100000000.000111"));
    // The distance of about 0.000111 on 10^8 is roughly 10^-10 percent, far below the sixth
    // decimal.
    EXPECT_EQ(rows[0].resistance.percent.text, QStringLiteral("0.000000"));
    EXPECT_EQ(rows[0].support->level.text, QStringLiteral("99999999.999889"));
    // A percent that rounds to nothing is "0.000000", never "-0.000000".
    EXPECT_EQ(rows[0].support->percent.text, QStringLiteral("0.000000"));
    // The largest accepted pivot with the largest angle: the root is about 31622.8 and one step
    // takes 2 from it, so a support must remain.
    const auto top = levels("999999999.999999", "360", 1, 6);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_TRUE(top[0].support.has_value());
}

TEST(SquareOfNineLevels, PivotsAboveAHundredMillionRoundEachLevelFromItsExactValue) {
    // References worked out with Python's decimal module at 60 significant
    // digits, (√P ± k·θ/180)² rounded half to even. Each exact level lies
    // within 10^-12 of a half of its last place, where a level carried whole in
    // long double lands on the wrong side.
    struct Case {
        const char* pivot;
        const char* angle;
        // Serves as the number of steps to compute and as the row to inspect, which is the last
        // one.
        int step;
        // Chooses the side to compare: true for the support, false for the resistance.
        bool support;
        const char* level;
        const char* distance;
    };
    // The distances have to agree with the levels to the last digit: 611010454.949727 −
    // 610713867.441702 = 296587.508025.
    const Case cases[] = {
        {"815885382.371501", "84.6", 5, true, "815751138.469061", "-134243.902440"},
        {"815885382.371501", "84.6", 5, false, "816019637.318941", "134254.947440"},
        {"610713867.441702", "180", 6, false, "611010454.949727", "296587.508025"},
        {"792869091.512729", "180", 23, true, "791574355.675856", "-1294735.836873"},
    };
    // A half-way case is where a change of rounding mode would show first, so these references are
    // checked under the different modes too.
    underEachRoundingMode([&] {
        for (const Case& c : cases) {
            const auto rows = levels(c.pivot, c.angle, c.step, 6);
            // With exactly as many rows as steps, the last row is the one for the wanted k.
            ASSERT_EQ(rows.size(), std::size_t(c.step)) << c.pivot;
            const SquareOfNineLevelRow& row = rows.back();
            // Reads as "if the support is wanted, it must exist", which protects the dereference
            // in the next statements.
            ASSERT_TRUE(!c.support || row.support.has_value()) << c.pivot;
            const SquareOfNineLevel& level = c.support ? *row.support : row.resistance;
            EXPECT_EQ(level.level.text, QString::fromUtf8(c.level)) << c.pivot << " k " << c.step;
            EXPECT_EQ(level.distance.text, QString::fromUtf8(c.distance)) << c.pivot;
        }
    });
}

// A number that can be read but lies out of range is reported through the outcome, with a message
// and no values, and is not thrown. The accepted ranges are 0.000001 to 999999999.999999 for the
// pivot, above 0 to 360 for the angle, 1 to 64 for the steps and 0 to 6 for the decimals.
TEST(SquareOfNineLevels, RefusesInputsOutOfRangeWithTheirMessage) {
    struct Case {
        const char* what;
        const char* pivot;
        const char* angle;
        int steps;
        int decimals;
        const QString& message;
    };
    // The row with all four inputs wrong fixes the precedence: the price message wins over the
    // others. The pivots 1e40 and 1e-7 are well-formed numbers that do not fit the fixed form, so
    // they must end in the price message and not in a conversion error.
    const Case cases[] = {
        {"a zero pivot", "0", "45", 8, 2, kSquareOfNinePriceMessage},
        {"a negative pivot", "-5", "45", 8, 2, kSquareOfNinePriceMessage},
        {"a pivot of a billion", "1000000000", "45", 8, 2, kSquareOfNinePriceMessage},
        {"a pivot with seven decimals", "1.0000001", "45", 8, 2, kSquareOfNinePriceMessage},
        {"a pivot far out", "1e40", "45", 8, 2, kSquareOfNinePriceMessage},
        {"a pivot too small to hold", "1e-7", "45", 8, 2, kSquareOfNinePriceMessage},
        {"the pivot is checked first", "0", "0", 0, 9, kSquareOfNinePriceMessage},
        {"a zero angle", "100", "0", 8, 2, kSquareOfNineAngleMessage},
        {"a negative angle", "100", "-45", 8, 2, kSquareOfNineAngleMessage},
        {"an angle past a turn", "100", "360.000001", 8, 2, kSquareOfNineAngleMessage},
        {"an angle with seven decimals", "100", "11.2500001", 8, 2, kSquareOfNineAngleMessage},
        {"no steps", "100", "45", 0, 2, kSquareOfNineStepsMessage},
        {"65 steps", "100", "45", 65, 2, kSquareOfNineStepsMessage},
        {"negative decimals", "100", "45", 8, -1, kSquareOfNineDecimalsMessage},
        {"seven decimals", "100", "45", 8, 7, kSquareOfNineDecimalsMessage},
    };
    for (const Case& c : cases) {
        const SquareOfNineLevels outcome = squareOfNineLevels(
            QString::fromUtf8(c.pivot), QString::fromUtf8(c.angle), c.steps, c.decimals);
        // Both halves matter: the right message is set, and no table is handed out along with it.
        EXPECT_EQ(outcome.message, c.message) << c.what;
        EXPECT_FALSE(outcome.hasValues()) << c.what;
    }
    // The bounds themselves are taken.
    EXPECT_EQ(levels("999999999.999999", "360", 64, 0).size(), 64u);
    // The smallest pivot and angle together: the root is 0.001 and the step about 5.6·10^-9, so
    // one row still comes out.
    EXPECT_EQ(levels("0.000001", "0.000001", 1, 6).size(), 1u);
    // Eleven decimals are accepted here because those after the sixth are zeros; the limit
    // concerns the value and not the typed length.
    EXPECT_EQ(levels("1.08500000000", "45", 1, 6).size(), 1u);
}

// Text that cannot be read as a number throws an AppError, unlike a number out of range. The
// message quotes the input as typed, so a lone degree sign appears in it even though "45°" is
// accepted as an angle. With both texts unreadable, the pivot is the one named.
TEST(SquareOfNineLevels, TextsThatAreNoNumberThrowTheConversionMessage) {
    struct Case {
        const char* what;
        const char* pivot;
        const char* angle;
        const char* message;
    };
    const Case cases[] = {
        {"an empty pivot", "", "45", "'' is not a valid floating point value"},
        {"a pivot with a comma", "1,085", "45", "'1,085' is not a valid floating point value"},
        {"two points", "1.0.5", "45", "'1.0.5' is not a valid floating point value"},
        {"a bare exponent", "1e", "45", "'1e' is not a valid floating point value"},
        {"the pivot before the angle", "x", "y", "'x' is not a valid floating point value"},
        {"a word for the angle", "100", "四十五", "'四十五' is not a valid floating point value"},
        {"a degree sign alone", "100", "°", "'°' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        try {
            // The result is ignored on purpose, since this call is expected to throw.
            squareOfNineLevels(QString::fromUtf8(c.pivot), QString::fromUtf8(c.angle), 8, 2);
            // Reached only when nothing was thrown; without it such a case would pass unnoticed.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message)) << c.what;
        }
    }
}

// A typed number is held as a whole count of millionths, so 1.0850 becomes 1085000 and is shown as
// 1.085, without trailing zeros. Reading is exact: a value that would need rounding is refused.
TEST(FixedDecimal, ReadsTypedDecimalsExactly) {
    struct Case {
        const char* text;
        // Empty when the text must be refused; the shown text is then not compared.
        std::optional<std::int64_t> micros;
        const char* shown;
    };
    // What counts is the value after the exponent is applied: 10e-7 is one millionth and is taken,
    // while 1.5E-6 is one and a half and is refused. The largest value is just below 10^12,
    // eighteen nines in millionths, which fits a signed 64-bit integer. Exponents of twelve digits
    // must be refused without overflowing.
    const Case cases[] = {
        {"1.0850", 1'085'000, "1.085"},
        {" +22.5 ", 22'500'000, "22.5"},
        {"-3", -3'000'000, "-3"},
        {".5", 500'000, "0.5"},
        {"5.", 5'000'000, "5"},
        {"1e3", 1'000'000'000, "1000"},
        {"1.5E-6", std::nullopt, ""},
        {"10e-7", 1, "0.000001"},
        {"0.0000010", 1, "0.000001"},
        {"0.0000001", std::nullopt, ""},
        {"000", 0, "0"},
        {"999999999999.999999", 999'999'999'999'999'999, "999999999999.999999"},
        {"1000000000000", std::nullopt, ""},
        {"1e999999999999", std::nullopt, ""},
        {"1e-999999999999", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const std::optional<FixedDecimal> read = readFixedDecimal(QString::fromUtf8(c.text));
        // Once both sides agree on presence, neither dereference below can meet an empty optional.
        ASSERT_EQ(read.has_value(), c.micros.has_value()) << c.text;
        // A refusal was expected and found, so there is nothing more to compare.
        if (!read) continue;
        EXPECT_EQ(read->micros, *c.micros) << c.text;
        EXPECT_EQ(read->text(), QString::fromUtf8(c.shown)) << c.text;
    }
}

// Conversion from a computed number rounds to the closest millionth, where reading a typed text
// would refuse the extra digits. Values that are not finite or reach 10^12 give an empty optional.
TEST(FixedDecimal, NearestToAComputedValue) {
    struct Case {
        const char* what;
        long double value;
        std::optional<std::int64_t> micros;
    };
    // The halves are true ties because 1/128 and 3/128 are exact in binary: they are 7812.5 and
    // 23437.5 millionths, and go to the even neighbours 7812 and 23438.
    const Case cases[] = {
        {"a chart price", 1.085L, 1'085'000},
        {"a float's digits beyond the sixth decimal", 1.0850000381469727L, 1'085'000},
        {"half a micro goes down to the even one", 1.0L / 128, 7812},
        {"and up to the even one", 3.0L / 128, 23438},
        {"negative values too", -22.5L, -22'500'000},
        {"10^12 is too large", 1e12L, std::nullopt},
        {"no number", std::numeric_limits<long double>::quiet_NaN(), std::nullopt},
        {"an infinity", std::numeric_limits<long double>::infinity(), std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<FixedDecimal> nearest = FixedDecimal::nearest(c.value);
        ASSERT_EQ(nearest.has_value(), c.micros.has_value()) << c.what;
        if (nearest) {
            EXPECT_EQ(nearest->micros, *c.micros) << c.what;
        }
    }
    // Levels from a computed pivot are those of the typed one.
    const auto fromChart = squareOfNineLevels(*FixedDecimal::nearest(100.0000001L),
                                              *readFixedDecimal(QStringLiteral("45")), 1, 2);
    // 100.0000001 has become exactly 100 by now, so the first resistance is 10.25² = 105.0625.
    ASSERT_TRUE(fromChart.hasValues());
    EXPECT_EQ(fromChart.values->front().resistance.level.text, QStringLiteral("105.06"));
}

// The time table from 21 March 2017 with N = 90 days, by 45 degrees.
TEST(SquareOfNineMoments, DayCountsAndMomentsFromTheSpringEquinox) {
    // "Later" marks the count from the larger root and "earlier" the one from the smaller;
    // "forward" adds the count to the pivot and "backward" takes it away. As k grows, the later
    // dates move away from the pivot and the earlier ones move towards it.
    struct Row {
        int step;
        std::int64_t laterDays;
        const char* laterForward;
        const char* laterBackward;
        std::int64_t earlierDays;
        const char* earlierForward;
        const char* earlierBackward;
    };
    // √90 = 9.4868…; worked out with 60 significant digits.
    const Row rows[] = {
        {1, 95, "2017-06-24 星期六", "2016-12-16 星期五", 85, "2017-06-14 星期三",
         "2016-12-26 星期一"},
        {2, 100, "2017-06-29 星期四", "2016-12-11 星期日", 81, "2017-06-10 星期六",
         "2016-12-30 星期五"},
        {3, 105, "2017-07-04 星期二", "2016-12-06 星期二", 76, "2017-06-05 星期一",
         "2017-01-04 星期三"},
        {4, 110, "2017-07-09 星期日", "2016-12-01 星期四", 72, "2017-06-01 星期四",
         "2017-01-08 星期日"},
        {5, 115, "2017-07-14 星期五", "2016-11-26 星期六", 68, "2017-05-28 星期日",
         "2017-01-12 星期四"},
        {6, 121, "2017-07-20 星期四", "2016-11-20 星期日", 64, "2017-05-24 星期三",
         "2017-01-16 星期一"},
        {7, 126, "2017-07-25 星期二", "2016-11-15 星期二", 60, "2017-05-20 星期六",
         "2017-01-20 星期五"},
        {8, 132, "2017-07-31 星期一", "2016-11-09 星期三", 56, "2017-05-16 星期二",
         "2017-01-24 星期二"},
    };
    // Turns an absent moment into the word "none", so that presence and date are compared in one
    // step. The text leaves out the time of day, which is why the loop compares that separately.
    const auto shown = [](const std::optional<DateTime>& moment) {
        if (!moment) return QStringLiteral("none");
        return formatDateTime(u"yyyy-mm-dd ", *moment) + chineseWeekday(*moment);
    };
    const DateTime pivot = DateTime::fromParts(2017, 3, 21, 9, 30);
    // The same rows serve both runs: the day counts and forward dates must not depend on the flag,
    // while the backward dates must be absent when it is off.
    for (const bool backward : {true, false}) {
        const auto outcome =
            squareOfNineMoments(pivot, QStringLiteral("90"), QStringLiteral("45°"), 8, backward);
        ASSERT_TRUE(outcome.hasValues());
        const SquareOfNineMoments& table = *outcome.values;
        // An empty end message says that the table was not cut short, in line with the full row
        // count checked next.
        EXPECT_EQ(table.endMessage, QString());
        ASSERT_EQ(table.rows.size(), std::size(rows));
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            const SquareOfNineMomentRow& got = table.rows[i];
            const Row& want = rows[i];
            EXPECT_EQ(got.step, want.step);
            EXPECT_EQ(got.laterDays, want.laterDays) << want.step;
            EXPECT_EQ(got.earlierDays, want.earlierDays) << want.step;
            EXPECT_EQ(shown(got.laterForward), QString::fromUtf8(want.laterForward)) << want.step;
            EXPECT_EQ(shown(got.earlierForward), QString::fromUtf8(want.earlierForward))
                << want.step;
            EXPECT_EQ(shown(got.laterBackward),
                      backward ? QString::fromUtf8(want.laterBackward) : QStringLiteral("none"))
                << want.step;
            EXPECT_EQ(shown(got.earlierBackward),
                      backward ? QString::fromUtf8(want.earlierBackward) : QStringLiteral("none"))
                << want.step;
            // The time of day is the pivot's.
            EXPECT_EQ(got.laterForward.time(), pivot.time()) << want.step;
        }
    }
}

// Leaving the calendar is not a refusal: the outcome still has values, namely the rows completed
// before the edge, and the end message tells which edge was met. Even a table with no rows at all
// counts as having values.
TEST(SquareOfNineMoments, EndsAtTheCalendarsEdgeWithItsMessage) {
    struct Case {
        const char* what;
        DateTime pivot;
        const char* days;
        bool backward;
        std::size_t rows;
        QString message;
    };
    // From 20 December 9999, 4 and 9 days lead to the 24th and 29th, but 16 days would pass the
    // year's end, so two rows remain. Going back from 10 January of year 1, 9 days reach 1 January
    // exactly, which still counts, and 16 days do not fit.
    const Case cases[] = {
        // Counts 4, 9, 16, 25 days by 180 degrees from N = 1.
        {"past 31 December 9999 after two rows", DateTime::fromParts(9999, 12, 20), "1", false, 2,
         calendarEndMessage(CalendarEnd::Last)},
        {"before 1 January 1 going back", DateTime::fromParts(1, 1, 10), "1", true, 2,
         calendarEndMessage(CalendarEnd::First)},
        {"going back is not asked for", DateTime::fromParts(1, 1, 10), "1", false, 4, QString()},
        {"a count beyond every calendar", DateTime::fromParts(2017, 3, 21), "999999999", false, 0,
         calendarEndMessage(CalendarEnd::Last)},
    };
    for (const Case& c : cases) {
        const auto outcome = squareOfNineMoments(c.pivot, QString::fromUtf8(c.days),
                                                 QStringLiteral("180"), 4, c.backward);
        ASSERT_TRUE(outcome.hasValues()) << c.what;
        EXPECT_EQ(outcome.values->rows.size(), c.rows) << c.what;
        EXPECT_EQ(outcome.values->endMessage, c.message) << c.what;
    }
}

// The day count N has its own message, while the angle and the steps share theirs with the level
// table. Such a refusal leaves no values, unlike a table cut short by the calendar.
TEST(SquareOfNineMoments, RefusesInputsOutOfRangeWithTheirMessage) {
    const DateTime pivot = DateTime::fromParts(2017, 3, 21);
    struct Case {
        const char* what;
        const char* days;
        const char* angle;
        int steps;
        const QString& message;
    };
    const Case cases[] = {
        {"no days", "0", "45", 8, kSquareOfNineDaysMessage},
        {"negative days", "-90", "45", 8, kSquareOfNineDaysMessage},
        {"days with seven decimals", "90.0000001", "45", 8, kSquareOfNineDaysMessage},
        {"an angle past a turn", "90", "361", 8, kSquareOfNineAngleMessage},
        {"65 steps", "90", "45", 65, kSquareOfNineStepsMessage},
    };
    for (const Case& c : cases) {
        const auto outcome = squareOfNineMoments(pivot, QString::fromUtf8(c.days),
                                                 QString::fromUtf8(c.angle), c.steps, true);
        EXPECT_EQ(outcome.message, c.message) << c.what;
        EXPECT_FALSE(outcome.hasValues()) << c.what;
    }
}

// The moments lie before, on and after 30 December 1899, some of them late in the day. The weekday
// must follow the calendar date whatever the time: 29 December 1899 at 23:59 is still a Friday and
// must not slip to the Saturday that follows.
TEST(SquareOfNineMoments, WeekdaysOnBothSidesOfTheDateZero) {
    struct Case {
        DateTime moment;
        const char* name;
    };
    const Case cases[] = {
        {DateTime::fromParts(1899, 12, 30), "星期六"},
        {DateTime::fromParts(1899, 12, 29, 23, 59), "星期五"},
        {DateTime::fromParts(1899, 12, 25, 12), "星期一"},
        {DateTime::fromParts(1, 1, 1), "星期一"},
        {DateTime::fromParts(2017, 3, 21, 23, 59), "星期二"},
        {DateTime::fromParts(9999, 12, 31), "星期五"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chineseWeekday(c.moment), QString::fromUtf8(c.name))
            << formatDateTime(u"yyyy-m-d hh:mm", c.moment).toStdString();
}

}  // namespace
