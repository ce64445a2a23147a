/*
 * Exercises filling the 169 spiral cells with prices or times, each computed from a start and a
 * step. A fill ends in one of four ways: values, a message asking for input, a silent stop with
 * neither, or a thrown error, and the tests fix which check comes first when several could apply.
 * Time fills also keep the full moment behind each shortened text. The last test covers how a unit
 * is chosen from a text and a selected entry before a time fill can use it.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/base/TimeUnits.h"
#include "core/square/SquareFill.h"
#include "support/Errors.h"
#include "support/Moments.h"
#include "support/Printers.h"

namespace {

using namespace square;

// Passes the same text as both the centre and the start field, the usual case. Tests where the two
// differ call priceFill directly.
BoardOutcome price(const QString& start, const QString& step) {
    return priceFill(start, start, step);
}

// ---- price square ----

TEST(PriceSquare, FillsTheSpiralFromStartAndStep) {
    struct Row {
        const char* start;
        const char* step;
        QStringList cells;  // cells 1, 2, 3, 9, 10, 25, 169
    };
    // Cell n holds start + (n - 1) * step, so cell 169 is 168 steps away: 2638.88 + 168 * 8.88 =
    // 4130.72. Values may fall below zero, as 10 - 168 = -158 shows.
    const Row rows[] = {
        {"3000", "10", {"3000", "3010", "3020", "3080", "3090", "3240", "4680"}},
        {"3000", "-10", {"3000", "2990", "2980", "2920", "2910", "2760", "1320"}},
        {"1.5", "0.25", {"1.5", "1.75", "2", "3.5", "3.75", "7.5", "43.5"}},
        {"2638.88",
         "8.88",
         {"2638.88", "2647.76", "2656.64", "2709.92", "2718.8", "2852", "4130.72"}},
        {"10", "-1", {"10", "9", "8", "2", "1", "-14", "-158"}},
    };
    // The order must match the cells column of every row above, since both are read with the same
    // index i.
    const int numbers[] = {1, 2, 3, 9, 10, 25, 169};
    for (const Row& row : rows) {
        const BoardOutcome fill = price(row.start, row.step);
        ASSERT_EQ(fill.values->texts.size(), 169) << row.start << " / " << row.step;
        EXPECT_TRUE(fill.message.isEmpty());
        EXPECT_TRUE(fill.values->moments.empty()) << "price levels carry no moments";
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(fill.values->texts[numbers[i] - 1], row.cells[i])
                << row.start << " / " << row.step << ", cell " << numbers[i];
    }
}

TEST(PriceSquare, HoldsTheStartAsASingleFirst) {
    // 999999.9 is the float 999999.875, whose hundredths tie goes to the even 88.
    const BoardOutcome nearTop = price("999999.9", "1");
    ASSERT_TRUE(nearTop.hasValues());
    EXPECT_EQ(nearTop.values->texts[0], "999999.88");
    // The range limits the start only, so the second cell may pass 1000000. It is built from the
    // stored single, 999999.875 + 1, which is why it also ends in .88.
    EXPECT_EQ(nearTop.values->texts[1], "1000000.88");
    // A start typed with a trailing zero is shown as a number after the fill.
    EXPECT_EQ(price("3000.0", "10").values->texts.at(0), "3000");
}

TEST(PriceSquare, StopsSilentlyForAStartOutsideTheRange) {
    // The range excludes both ends. 999999.99 is refused because the nearest single-precision
    // value is 1000000 itself, so the limit applies after that conversion.
    for (const char* start : {"0", "-5", "1000000", "999999.99", "1e7"}) {
        const BoardOutcome fill = price(start, "10");
        EXPECT_FALSE(fill.hasValues()) << start;
        EXPECT_TRUE(fill.message.isEmpty()) << start;
    }
}

TEST(PriceSquare, TakesAnyStep) {
    const BoardOutcome flat = price("3000", "0");
    ASSERT_TRUE(flat.hasValues());
    // This list constructor makes 169 copies of the text: a zero step is accepted and repeats the
    // start in each cell.
    EXPECT_EQ(flat.values->texts, QStringList(169, "3000"));

    const BoardOutcome falling = price("10", "-1");
    EXPECT_EQ(falling.values->texts[10], "0");
    EXPECT_EQ(falling.values->texts[11], "-1");

    // 1E13 is the float 9999999827968; the exponent form starts at 1e15.
    const BoardOutcome huge = price("1", "1E13");
    // Cell 101 is 1 + 100 * 9999999827968 = 999999982796801, whose 15 digits are still written
    // out. The next cell passes 1e15 and changes to an exponent with 15 significant digits.
    EXPECT_EQ(huge.values->texts[100], "999999982796801");
    EXPECT_EQ(huge.values->texts[101], "1.00999998262477E15");
}

// The emptiness check looks at the centre text and the step. It gives a message rather than an
// error, and no values.
TEST(PriceSquare, AsksForAPriceWhenTheCentreOrTheStepIsEmpty) {
    const QString ask = QStringLiteral("请输入正确的价格");
    EXPECT_EQ(priceFill("", "", "10").message, ask);
    EXPECT_EQ(priceFill("3000", "3000", "").message, ask);
    // The empty check comes before any conversion.
    EXPECT_EQ(priceFill("", "abc", "10").message, ask);
    EXPECT_FALSE(priceFill("", "", "10").hasValues());
}

// The number is converted from the start field, not from the centre, which only has to be
// non-empty. The start is converted before the step, so when both are bad the start is the one
// reported.
TEST(PriceSquare, ReportsTextsThatAreNotNumbersStartFirst) {
    // The centre still shows an earlier result while the start field is empty.
    EXPECT_EQ(errorOf([] { priceFill("17-3-21", "", "10"); }),
              "'' is not a valid floating point value");
    EXPECT_EQ(errorOf([] { price("abc", "x"); }), "'abc' is not a valid floating point value");
    EXPECT_EQ(errorOf([] { price("3000", "x"); }), "'x' is not a valid floating point value");
    // A bad step is reported even for a start that would be refused silently.
    EXPECT_EQ(errorOf([] { price("0", "x"); }), "'x' is not a valid floating point value");
}

// ---- the board's cells ----

TEST(SquareBoard, EachCellHasItsNameCornerAndBaseColour) {
    struct Row {
        const char* what;
        int n;
        BoardCell cell;
    };
    // The corner is {left, top}. Cell 12 lies at row 5, column 8, which gives left 349, top 96 + 5
    // * 24 = 216 and name number 5 + 65 + 8 = 78.
    const Row rows[] = {
        {"the centre", 1, {"rdt1", {264, 240}, colors::clRed}},
        {"right of the centre, on the cross", 2, {"rzdt90", {307, 240}, colors::clYellow}},
        {"off the cross and the diagonals", 12, {"rzdt78", {349, 216}, colors::clWindow}},
        {"top-left corner", 145, {"rzdt5", {8, 96}, colors::clYellow}},
        {"bottom-right corner", 169, {"rzdt173", {520, 384}, colors::clYellow}},
    };
    for (const Row& row : rows) EXPECT_EQ(boardCell(row.n), row.cell) << row.what;
}

// ---- time square ----

const DateTime kStart = DateTime::fromParts(2017, 3, 21, 9, 30);

QStringList timeCells(const DateTime& start, const QString& interval, TimeUnit unit,
                      std::initializer_list<int> numbers) {
    const BoardOutcome fill = timeFill(start, interval, unit);
    QStringList texts;
    // Returning a marker text makes an unfilled board fail as an ordinary list mismatch instead of
    // reading values that are not there.
    if (!fill.hasValues()) return {"(not filled)"};
    for (int n : numbers) texts << fill.values->texts[n - 1];
    return texts;
}

TEST(TimeSquare, WritesEachUnitInItsPattern) {
    struct Row {
        const char* what;
        TimeUnit unit;
        const char* interval;
        QStringList cells;  // cells 1, 2, 3, 169
    };
    // Cell 169 is 168 intervals after the start: 168 * 4 minutes is 11 hours 12 minutes, so 09:30
    // becomes 20:42, and 168 months is exactly 14 years. Months, days of the month and hours-only
    // patterns differ in padding: 3-21-09 pads the hour but not the month.
    const Row rows[] = {
        {"4 minutes", TimeUnit::Minute, "4", {"21-09:30", "21-09:34", "21-09:38", "21-20:42"}},
        {"1 hour", TimeUnit::Hour, "1", {"3-21-09", "3-21-10", "3-21-11", "3-28-09"}},
        {"1 day", TimeUnit::Day, "1", {"17-3-21", "17-3-22", "17-3-23", "17-9-5"}},
        {"10 days", TimeUnit::Day, "10", {"17-3-21", "17-3-31", "17-4-10", "21-10-26"}},
        {"1 week", TimeUnit::Week, "1", {"17-3-21", "17-3-28", "17-4-4", "20-6-9"}},
        {"1 month", TimeUnit::Month, "1", {"2017-3", "2017-4", "2017-5", "2031-3"}},
        {"5 months", TimeUnit::Month, "5", {"2017-3", "2017-8", "2018-1", "2087-3"}},
        {"1 year", TimeUnit::Year, "1", {"2017", "2018", "2019", "2185"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(timeCells(kStart, row.interval, row.unit, {1, 2, 3, 169}), row.cells) << row.what;
}

TEST(TimeSquare, KeepsTheWholeMomentOfEveryCell) {
    // The cells show only the unit's fields; the price chart draws the moments themselves.
    struct Row {
        const char* what;
        DateTime start;
        TimeUnit unit;
        const char* interval;
        std::vector<std::pair<int, DateTime>> cells;  // cell number, its moment
    };
    // Leap-day starts return to 29 February whenever the target year has one: cell 5 is 2020 and
    // cell 169 is 2016 + 168 = 2184. The years between clamp to 28 February without affecting
    // later cells.
    const Row rows[] = {
        {"4 minutes",
         kStart,
         TimeUnit::Minute,
         "4",
         {{1, at(2017, 3, 21, 9, 30)},
          {2, at(2017, 3, 21, 9, 34)},
          {169, at(2017, 3, 21, 20, 42)}}},
        {"seconds kept though never shown",
         at(2017, 3, 21, 23, 59, 30),
         TimeUnit::Minute,
         "1",
         {{2, at(2017, 3, 22, 0, 0, 30)}}},
        {"1 hour",
         kStart,
         TimeUnit::Hour,
         "1",
         {{2, at(2017, 3, 21, 10, 30)}, {169, at(2017, 3, 28, 9, 30)}}},
        {"10 days",
         kStart,
         TimeUnit::Day,
         "10",
         {{2, at(2017, 3, 31, 9, 30)}, {169, at(2021, 10, 26, 9, 30)}}},
        {"1 week",
         kStart,
         TimeUnit::Week,
         "1",
         {{3, at(2017, 4, 4, 9, 30)}, {169, at(2020, 6, 9, 9, 30)}}},
        {"a month from 31 January, clamped cell by cell",
         at(2017, 1, 31, 12),
         TimeUnit::Month,
         "1",
         {{2, at(2017, 2, 28, 12)}, {3, at(2017, 3, 31, 12)}, {4, at(2017, 4, 30, 12)}}},
        {"5 months",
         kStart,
         TimeUnit::Month,
         "5",
         {{3, at(2018, 1, 21, 9, 30)}, {169, at(2087, 3, 21, 9, 30)}}},
        {"a year from a leap day",
         at(2016, 2, 29),
         TimeUnit::Year,
         "1",
         {{2, at(2017, 2, 28)}, {5, at(2020, 2, 29)}, {169, at(2184, 2, 29)}}},
    };
    for (const Row& row : rows) {
        const BoardOutcome fill = timeFill(row.start, row.interval, row.unit);
        ASSERT_TRUE(fill.hasValues()) << row.what;
        ASSERT_EQ(fill.values->moments.size(), 169u) << row.what;
        // Only the listed cells are compared, and the size check above guarantees that the index n
        // - 1 exists.
        for (const auto& [n, moment] : row.cells)
            EXPECT_EQ(fill.values->moments[n - 1], moment) << row.what << ", cell " << n;
    }
}

TEST(TimeSquare, ComputesEveryCellFromTheStart) {
    // 31 January plus one month is clamped to 28 February for that cell only.
    EXPECT_EQ(timeCells(DateTime::fromParts(2017, 1, 31), "1", TimeUnit::Month, {1, 2, 3, 4}),
              (QStringList{"2017-1", "2017-2", "2017-3", "2017-4"}));
    // Day steps cross the month end normally, giving 1 February, so clamping concerns month and
    // year steps only.
    EXPECT_EQ(timeCells(DateTime::fromParts(2017, 1, 31), "1", TimeUnit::Day, {2}),
              QStringList{"17-2-1"});
    // Seconds are not shown and never round the minute up.
    EXPECT_EQ(
        timeCells(DateTime::fromParts(2017, 3, 21, 23, 59, 30), "1", TimeUnit::Minute, {1, 2}),
        (QStringList{"21-23:59", "22-00:00"}));
}

TEST(TimeSquare, AcceptsOnlyIntervalsFromOneTo999999) {
    // The largest interval is still accepted. Its time of day follows from 09:30 + 10:39 = 20:09,
    // and 694 days after 21 March 2017 is 13 February 2019, of which this pattern shows only the
    // day.
    EXPECT_EQ(timeCells(kStart, "999999", TimeUnit::Minute, {2}), QStringList{"13-20:09"})
        << "999999 minutes is 694 days, 10 hours and 39 minutes";
    // Zero, negative and too large intervals are valid integers, so they stop silently, unlike a
    // text that cannot be converted.
    for (const char* interval : {"0", "-10", "1000000"}) {
        const BoardOutcome fill = timeFill(kStart, interval, TimeUnit::Day);
        EXPECT_FALSE(fill.hasValues()) << interval;
        EXPECT_TRUE(fill.message.isEmpty()) << interval;
    }
}

// Three checks run in a fixed order: empty interval, then missing unit, then conversion to an
// integer. That is why "abc" without a unit raises no error, while "1.5" with a unit does.
TEST(TimeSquare, ChecksTheIntervalAndUnitInOrder) {
    const QString ask = QStringLiteral("请输入正确的时间间隔");
    EXPECT_EQ(timeFill(kStart, "", TimeUnit::Day).message, ask);
    EXPECT_EQ(timeFill(kStart, "", std::nullopt).message, ask) << "empty before unit";
    // An unknown unit stops before the interval is converted.
    const BoardOutcome noUnit = timeFill(kStart, "abc", std::nullopt);
    EXPECT_FALSE(noUnit.hasValues());
    EXPECT_TRUE(noUnit.message.isEmpty());
    EXPECT_EQ(errorOf([] { timeFill(kStart, "1.5", TimeUnit::Day); }),
              "'1.5' is not a valid integer value");
    EXPECT_EQ(errorOf([] { timeFill(kStart, "ten", TimeUnit::Day); }),
              "'ten' is not a valid integer value");
}

TEST(TimeSquare, StopsWithOneMessageWhenACellWouldPassTheCalendarEnd) {
    // Ending exactly on 31 December 9999 is fine; one day more is not.
    const DateTime lastStart = DateTime::fromParts(9999, 12, 31).addDays(-168);
    EXPECT_EQ(timeCells(lastStart, "1", TimeUnit::Day, {169}), QStringList{"99-12-31"});
    EXPECT_EQ(errorOf([&] { timeFill(lastStart.addDays(1), "1", TimeUnit::Day); }),
              calendarEndMessage());
    EXPECT_EQ(errorOf([] { timeFill(kStart, "999999", TimeUnit::Year); }), calendarEndMessage());
    // 47 is the largest yearly step that fits from 2017: 2017 + 168 * 47 = 9913, whereas 48 would
    // reach 10081.
    EXPECT_EQ(timeCells(kStart, "47", TimeUnit::Year, {169}), QStringList{"9913"});
    EXPECT_EQ(errorOf([] { timeFill(kStart, "48", TimeUnit::Year); }), calendarEndMessage());
}

// The arguments are the text and a zero-based selected index, with -1 for no selection. The index
// is consulted only when the text is not exactly a unit name, and index 6 is one past the six
// units.
TEST(TimeSquare, ResolvesTheUnitByTextFirstThenBySelection) {
    EXPECT_EQ(resolveTimeUnit("分钟", -1), TimeUnit::Minute) << "the start state of the box";
    EXPECT_EQ(resolveTimeUnit("年", 0), TimeUnit::Year) << "the text wins";
    EXPECT_EQ(resolveTimeUnit("两天", 2), TimeUnit::Day) << "else the selected entry";
    EXPECT_EQ(resolveTimeUnit("两天", -1), std::nullopt);
    EXPECT_EQ(resolveTimeUnit(" 天", -1), std::nullopt) << "only an exact text names a unit";
    EXPECT_EQ(resolveTimeUnit("", 6), std::nullopt);
}

}  // namespace
