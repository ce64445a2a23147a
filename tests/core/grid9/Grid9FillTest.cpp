/*
 * Checks how the 81 cells are filled with price levels or with dates, each cell lying one step
 * beyond the cell before it. Both fills take typed text and can end in four ways: values, a
 * message for an empty field, no values and no message for a number out of range, or an exception
 * for text that cannot be converted. A date fill also throws when a cell would pass the end of the
 * calendar. Values hold the shown texts and, for dates only, the full moments behind them. Lists
 * start at index 0, so cell n is read at n - 1.
 */
#include "core/grid9/Grid9Fill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "core/base/TimeUnits.h"
#include "support/Errors.h"
#include "support/Moments.h"
#include "support/Printers.h"

namespace {

struct PriceRow {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    const char* start;
    const char* step;
    std::vector<std::pair<int, const char*>> cells;  // cell number, shown text
};

class PriceGrid : public testing::TestWithParam<PriceRow> {};

TEST_P(PriceGrid, FillsTheCellsWithRoundedLevels) {
    const PriceRow& row = GetParam();
    const BoardOutcome filling = grid9::priceFill(row.start, row.step);
    ASSERT_TRUE(filling.hasValues());
    // A wrong count has to stop the test here, because the lookups below index the list directly.
    ASSERT_EQ(filling.values->texts.size(), 81);
    for (const auto& [number, text] : row.cells)
        EXPECT_EQ(filling.values->texts[number - 1], text) << "cell " << number;
    EXPECT_TRUE(filling.values->moments.empty()) << "price levels carry no moments";
}

INSTANTIATE_TEST_SUITE_P(
    Examples, PriceGrid,
    testing::Values(
        PriceRow{
            "WholeSteps", "3000", "10", {{1, "3000"}, {2, "3010"}, {41, "3400"}, {81, "3800"}}},
        PriceRow{"StartRoundedToHundredths", "1234.567", "0.1", {{1, "1234.57"}, {81, "1242.57"}}},
        PriceRow{
            "HalfGoesToTheEvenHundredth", "0.125", "0", {{1, "0.12"}, {41, "0.12"}, {81, "0.12"}}},
        PriceRow{"StartHeldInSinglePrecision", "999999.9", "0", {{1, "999999.88"}}},
        PriceRow{"NegativeStepFallsBelowZero", "5", "-10", {{1, "5"}, {2, "-5"}, {81, "-795"}}}),
    [](const testing::TestParamInfo<PriceRow>& info) { return std::string(info.param.what); });

TEST(PriceGrid, ZeroStepFillsEveryCellWithTheStart) {
    const BoardOutcome filling = grid9::priceFill("0.125", "0");
    ASSERT_TRUE(filling.hasValues());
    EXPECT_EQ(filling.values->texts, QStringList(81, "0.12"));
}

TEST(PriceGrid, EitherFieldEmptyAsksForAPrice) {
    // The pair of abc and an empty step shows that emptiness is tested before any conversion,
    // since otherwise it would raise an error. Only the first element has to spell out std::pair,
    // as the loop's element type is deduced from it.
    for (const auto& [start, step] : {std::pair{"", "10"}, {"3000", ""}, {"", ""}, {"abc", ""}}) {
        const BoardOutcome filling = grid9::priceFill(start, step);
        EXPECT_FALSE(filling.message.isEmpty()) << start << " / " << step;
        EXPECT_EQ(filling.message, "请输入正确的价格");
    }
}

TEST(PriceGrid, TextThatIsNoNumberRaisesTheConversionErrorStartFirst) {
    EXPECT_EQ(errorOf([] { grid9::priceFill("3000a", "10"); }),
              "'3000a' is not a valid floating point value");
    EXPECT_EQ(errorOf([] { grid9::priceFill("3000", "1,5"); }),
              "'1,5' is not a valid floating point value");
    // With both texts invalid, the error names the start, which fixes the order of reading.
    EXPECT_EQ(errorOf([] { grid9::priceFill("x", "y"); }),
              "'x' is not a valid floating point value");
    // The start is checked for its range only after the step has been read.
    EXPECT_EQ(errorOf([] { grid9::priceFill("-1", "y"); }),
              "'y' is not a valid floating point value");
}

TEST(PriceGrid, StartOutsideTheOpenRangeStopsSilently) {
    // Both limits are excluded. 999999.99 looks as if it were inside, but the nearest
    // single-precision value is 1000000, so it is refused as well.
    for (const char* start : {"0", "-3000", "1000000", "999999.99", "1e7"}) {
        const BoardOutcome filling = grid9::priceFill(start, "10");
        EXPECT_FALSE(filling.hasValues()) << start;
        EXPECT_TRUE(filling.message.isEmpty());
    }
    EXPECT_TRUE(grid9::priceFill("0.01", "10").hasValues());
}

TEST(TimeGrid, StepsByWholeDaysFromTheStart) {
    struct Row {
        const char* what;
        DateTime start;
        std::int32_t interval;
        std::vector<std::pair<int, const char*>> cells;  // cell number, shown text
    };
    // Cell n lies (n - 1) * interval days after the start: cell 41 at ten days is 400 days on, 11
    // March 2018. Years show two digits, while months and days carry no leading zero.
    const Row rows[] = {
        {"ten days",
         DateTime::fromParts(2017, 2, 4),
         10,
         {{1, "17/2/4"},
          {2, "17/2/14"},
          {3, "17/2/24"},
          {4, "17/3/6"},
          {41, "18/3/11"},
          {81, "19/4/15"}}},
        {"consecutive days over a month end",
         DateTime::fromParts(2017, 3, 21),
         1,
         {{1, "17/3/21"}, {10, "17/3/30"}, {11, "17/3/31"}, {12, "17/4/1"}}},
        {"two-digit years", DateTime::fromParts(2005, 1, 9), 3, {{1, "05/1/9"}, {81, "05/9/6"}}},
    };
    for (const Row& row : rows) {
        const QStringList texts = grid9::dateCells(row.start, row.interval).texts;
        ASSERT_EQ(texts.size(), 81) << row.what;
        for (const auto& [number, text] : row.cells)
            EXPECT_EQ(texts[number - 1], text) << row.what << ", cell " << number;
    }
}

TEST(TimeGrid, TheTimeOfDayNeverShiftsTheDates) {
    const QStringList midnight = grid9::dateCells(DateTime::fromParts(2017, 2, 4), 10).texts;
    // One millisecond before midnight is the hardest case, as rounding the moment up would show
    // every date a day late.
    EXPECT_EQ(grid9::dateCells(DateTime::fromParts(2017, 2, 4, 23, 59, 59, 999), 10).texts,
              midnight);
    EXPECT_EQ(grid9::dateCells(DateTime::fromParts(2017, 2, 4, 18, 46, 27), 10).texts, midnight);
}

TEST(TimeGrid, EachCellKeepsItsWholeMoment) {
    // The cells show the date alone; the price chart draws the moments themselves.
    struct Row {
        const char* what;
        DateTime start;
        std::int32_t interval;
        std::vector<std::pair<int, DateTime>> cells;  // cell number, its moment
    };
    // Adding days must leave the time of day exact to the millisecond. From 28 February 2016, cell
    // 3 is already 1 March because cell 2 takes the leap day.
    const Row rows[] = {
        {"ten days, the time of day kept",
         at(2017, 2, 4, 18, 46, 27),
         10,
         {{1, at(2017, 2, 4, 18, 46, 27)},
          {2, at(2017, 2, 14, 18, 46, 27)},
          {4, at(2017, 3, 6, 18, 46, 27)},
          {41, at(2018, 3, 11, 18, 46, 27)},
          {81, at(2019, 4, 15, 18, 46, 27)}}},
        {"the last millisecond of a day stays on its day",
         at(2017, 2, 4, 23, 59, 59, 999),
         10,
         {{2, at(2017, 2, 14, 23, 59, 59, 999)}, {81, at(2019, 4, 15, 23, 59, 59, 999)}}},
        {"over a leap day",
         at(2016, 2, 28),
         1,
         {{2, at(2016, 2, 29)}, {3, at(2016, 3, 1)}, {81, at(2016, 5, 18)}}},
        {"up to the calendar's last day",
         at(9999, 10, 12, 23, 59, 59),
         1,
         {{81, at(9999, 12, 31, 23, 59, 59)}}},
    };
    for (const Row& row : rows) {
        const BoardOutcome filling = grid9::dateFill(QString::number(row.interval), row.start);
        ASSERT_TRUE(filling.hasValues()) << row.what;
        ASSERT_EQ(filling.values->moments.size(), 81u) << row.what;
        for (const auto& [number, moment] : row.cells)
            EXPECT_EQ(filling.values->moments[number - 1], moment)
                << row.what << ", cell " << number;
    }
}

TEST(TimeGrid, ReadsTheIntervalBeforeFilling) {
    const DateTime start = DateTime::fromParts(2017, 2, 4, 18, 46, 27);
    const BoardOutcome filled = grid9::dateFill("10", start);
    ASSERT_TRUE(filled.hasValues());
    // Index 40 is cell 41, 400 days after the start.
    EXPECT_EQ(filled.values->texts[40], "18/3/11");

    const BoardOutcome empty = grid9::dateFill("", start);
    EXPECT_FALSE(empty.message.isEmpty());
    EXPECT_EQ(empty.message, "请输入正确的时间间隔");

    EXPECT_EQ(errorOf([&] { grid9::dateFill("1.5", start); }),
              "'1.5' is not a valid integer value");
    EXPECT_EQ(errorOf([&] { grid9::dateFill("ten", start); }),
              "'ten' is not a valid integer value");

    // These are whole numbers outside the accepted range, so they stop without an exception. An
    // interval of 1 is accepted above, and 999999 gets past this check below, which puts the
    // limits right beside 0 and 1000000.
    for (const char* interval : {"0", "-10", "1000000", "2147483647"})
        EXPECT_FALSE(grid9::dateFill(interval, start).hasValues()) << interval;
}

TEST(TimeGrid, ADatePastTheCalendarsEndStopsTheWholeFilling) {
    // From 12 October 9999, 80 days reach 31 December 9999 exactly.
    const QStringList lastDay =
        grid9::dateCells(DateTime::fromParts(9999, 10, 12, 23, 59, 59), 1).texts;
    EXPECT_EQ(lastDay[80], "99/12/31");

    // Starting one day later puts cell 81 on 1 January 10000. The call throws and returns no
    // partial list, although the first 80 cells would fit.
    EXPECT_EQ(errorOf([] { grid9::dateCells(DateTime::fromParts(9999, 10, 13), 1); }),
              calendarEndMessage());
    // 999999 passes the interval's own range check, so the error comes from the calendar.
    EXPECT_EQ(errorOf([] { grid9::dateFill("999999", DateTime::fromParts(2017, 2, 4)); }),
              calendarEndMessage());
    // The largest interval that still fits from 2017.
    EXPECT_EQ(errorOf([] { grid9::dateFill("36000", DateTime::fromParts(2017, 2, 4)); }), "");
}

TEST(TimeGrid, StartCellShowsThePickedDateWithATrailingBlank) {
    // The ordinary date cells show the same day without the blank, so the two texts are not
    // interchangeable.
    EXPECT_EQ(grid9::startDateCellText(DateTime::fromParts(2017, 3, 21, 18, 46, 27)), "17/3/21 ");
    EXPECT_EQ(grid9::startDateCellText(DateTime::fromParts(2005, 12, 1)), "05/12/1 ");
}

}  // namespace
