/*
 * Pins down DateTime as a linear count of milliseconds from 30 December 1899, limited to the years
 * 1 to 9999. The tests build moments from parts, move them by fixed amounts or by calendar months,
 * and compare the result with another moment built from parts. Steps that leave the calendar must
 * raise DateRangeError with the end they crossed. The later tests cover what is built on the
 * count: conversion to QDateTime, pattern formatting, steps by time unit and Chinese weekday
 * names.
 */
#include <gtest/gtest.h>

#include "support/Printers.h"

#include <QDateTime>
#include <functional>

#include "core/base/DateTime.h"
#include "core/base/TimeUnits.h"
#include "support/Moments.h"

namespace {

TEST(DateTime, ZeroIsThirtiethOfDecember1899AndPartsRoundTrip) {
    EXPECT_EQ(DateTime().date(), (DateTime::Date{1899, 12, 30}));
    struct Row {
        int y, mo, d, h, mi, s, ms;
    };
    // The rows sit where a conversion is likely to slip: a time of day before day zero, both ends
    // of the calendar, the leap day of 2000, and 1 March 1900, which follows 28 February directly.
    for (const Row r : {Row{1899, 12, 30, 0, 0, 0, 0}, Row{1899, 12, 29, 6, 0, 0, 0},
                        Row{1, 1, 1, 0, 0, 0, 0}, Row{9999, 12, 31, 23, 59, 59, 999},
                        Row{2000, 2, 29, 12, 34, 56, 789}, Row{1900, 3, 1, 0, 0, 0, 1}}) {
        const DateTime m = at(r.y, r.mo, r.d, r.h, r.mi, r.s, r.ms);
        EXPECT_EQ(m.date(), (DateTime::Date{r.y, r.mo, r.d})) << r.y << "-" << r.mo << "-" << r.d;
        EXPECT_EQ(m.time(), (DateTime::Time{r.h, r.mi, r.s, r.ms}));
    }
    EXPECT_EQ(at(1900, 1, 1).ms(), 2 * DateTime::kMsPerDay);
    // 6:00 on the day before day zero is -24 h + 6 h = -18 h. The time of day runs forward from
    // midnight even where the count is negative.
    EXPECT_EQ(at(1899, 12, 29, 6).ms(), -DateTime::kMsPerDay + 6 * DateTime::kMsPerHour);
}

TEST(DateTime, RejectsDatesThatDoNotExist) {
    // 1900 is divisible by 100 but not by 400, so it has no 29 February; 2000 has one. Years 0 and
    // 10000 lie just outside the calendar.
    for (auto [y, m, d] : {std::tuple{1900, 2, 29},
                           {2001, 2, 29},
                           {2017, 4, 31},
                           {0, 12, 31},
                           {10000, 1, 1},
                           {2017, 13, 1},
                           {2017, 1, 0}})
        EXPECT_THROW(at(y, m, d), DateRangeError) << y << "-" << m << "-" << d;
    EXPECT_NO_THROW(at(2000, 2, 29));
    // Hour 24 is refused, not carried over to midnight of the next day.
    EXPECT_THROW(at(2017, 1, 1, 24), DateRangeError);
}

TEST(DateTime, AddingMonthsClampsTheDayAndKeepsTheTime) {
    struct Row {
        const char* name;
        DateTime start;
        int months;
        DateTime expected;
    };
    // The day is clamped once, against the target month: 31 January plus two months is 31 March,
    // although one month gives 28 February. 29 February plus 12 months falls to the 28th, while
    // plus 48 months lands in a leap year and keeps the 29th.
    const Row rows[] = {
        {"31 January plus one month", at(2017, 1, 31, 9, 30), 1, at(2017, 2, 28, 9, 30)},
        {"31 January plus one month in a leap year", at(2016, 1, 31), 1, at(2016, 2, 29)},
        {"31 January plus two months", at(2017, 1, 31), 2, at(2017, 3, 31)},
        {"29 February plus twelve months", at(2016, 2, 29), 12, at(2017, 2, 28)},
        {"29 February plus 48 months", at(2016, 2, 29), 48, at(2020, 2, 29)},
        {"31 January 1900 plus one month (1900 not leap)", at(1900, 1, 31), 1, at(1900, 2, 28)},
        {"31 January 2000 plus one month (2000 leap)", at(2000, 1, 31), 1, at(2000, 2, 29)},
        {"31 March minus one month", at(2017, 3, 31, 18), -1, at(2017, 2, 28, 18)},
        {"December to January of the next year", at(2017, 12, 15), 1, at(2018, 1, 15)},
        {"Year 1 January minus nothing", at(1, 1, 1), 0, at(1, 1, 1)},
    };
    for (const Row& r : rows) EXPECT_EQ(r.start.addMonths(r.months), r.expected) << r.name;
}

TEST(DateTime, FixedAmountsAreExactAcrossDayBoundaries) {
    EXPECT_EQ(at(2017, 3, 21, 23, 59, 30).addSeconds(60), at(2017, 3, 22, 0, 0, 30));
    EXPECT_EQ(at(2017, 3, 21, 23, 59, 30).addMinutes(1), at(2017, 3, 22, 0, 0, 30));
    EXPECT_EQ(at(2017, 3, 21, 18).addHours(6), at(2017, 3, 22, 0));
    // 21 March is day 80 of 2017 (31 + 28 + 21), so 80 days back is the last day of 2016.
    EXPECT_EQ(at(2017, 3, 21).addDays(-80), at(2016, 12, 31));
    // 240000 * 514 / 10 is 12,336,000 ms, or 12,336 s: 3 h 25 min 36 s. Multiplying before
    // dividing keeps the amount whole.
    EXPECT_EQ(at(2017, 3, 21).addMs(240000 * 514 / 10), at(2017, 3, 21, 3, 25, 36));
    // Crossing day zero needs no special case: +1 h less 2 h is -1 h, which reads as 23:00 of the
    // day before.
    EXPECT_EQ(at(1899, 12, 30, 1).addHours(-2), at(1899, 12, 29, 23));
}

TEST(DateTime, LeavingTheCalendarIsAnErrorNeverAWrappedDate) {
    const DateTime last = at(9999, 12, 31, 23, 59, 59, 999);
    EXPECT_EQ(last, DateTime::kMax);
    // The error names the end crossed, also when the step itself overflows.
    struct Row {
        const char* what;
        std::function<void()> step;
        // The end of the calendar that the step must report, given by the direction of the step.
        CalendarEnd crossed;
    };
    // The huge counts do not fit 64 bits once they are turned into milliseconds or added to a
    // month number. A wrapped product could change its sign and name the wrong end, or even land
    // on a valid date, so both directions are tried for days and months.
    const Row rows[] = {
        {"a millisecond past the last", [&] { last.addMs(1); }, CalendarEnd::Last},
        {"a day past the last", [] { at(9999, 12, 31).addDays(1); }, CalendarEnd::Last},
        {"a month past the last", [] { at(9999, 12, 1).addMonths(1); }, CalendarEnd::Last},
        {"a millisecond before the first", [] { at(1, 1, 1).addMs(-1); }, CalendarEnd::First},
        {"a month before the first", [] { at(1, 1, 1).addMonths(-1); }, CalendarEnd::First},
        {"days beyond any count", [] { at(2017, 1, 1).addDays(INT64_MAX / 2); }, CalendarEnd::Last},
        {"days back beyond any count", [] { at(2017, 1, 1).addDays(INT64_MIN / 2); },
         CalendarEnd::First},
        {"months beyond any count", [] { at(2017, 1, 1).addMonths(INT64_MAX); }, CalendarEnd::Last},
        {"months back beyond any count", [] { at(2017, 1, 1).addMonths(INT64_MIN); },
         CalendarEnd::First},
        {"years back beyond any count",
         [] { addTimeUnits(at(2017, 1, 1), TimeUnit::Year, INT64_MIN / 2); }, CalendarEnd::First},
        {"weeks beyond any count", [] { addTimeUnits(at(2017, 1, 1), TimeUnit::Week, INT64_MAX); },
         CalendarEnd::Last},
    };
    // A step that returns normally is recorded as a failure, and the loop goes on to the next row.
    // An exception of another type leaves the loop and fails the test.
    for (const Row& row : rows) {
        try {
            row.step();
            ADD_FAILURE() << "no error: " << row.what;
        } catch (const DateRangeError& error) {
            EXPECT_EQ(error.crossed(), row.crossed) << row.what;
        }
    }
    // The range error must also be catchable as the general AppError and carry this text.
    try {
        last.addDays(1);
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), "Invalid argument to date encode");
    }
}

TEST(DateTime, CombinesTheDateOfOneMomentWithTheTimeOfAnother) {
    const DateTime date = at(2017, 3, 21, 18, 46, 27);
    const DateTime time = at(2017, 3, 22, 9, 30);
    EXPECT_EQ(date.withTimeOf(time), at(2017, 3, 21, 9, 30));
    EXPECT_EQ(date.withDateOf(time), at(2017, 3, 22, 18, 46, 27));
    // The time is taken from a moment with a negative count, -18 h. A plain remainder would give
    // -18 h again; rounding the day downwards gives 6:00.
    EXPECT_EQ(at(1, 1, 1, 5).withTimeOf(at(1899, 12, 29, 6)), at(1, 1, 1, 6));
}

TEST(DateTime, ConvertsToAndFromUtcQDateTime) {
    // Central European clocks jump from 2:00 to 3:00 on this date, so 2:30 does not exist there as
    // local time. A conversion through local time would shift it; UTC has no gap.
    const DateTime m = at(2017, 3, 26, 2, 30, 0, 5);  // a daylight-saving gap in Europe
    EXPECT_EQ(m.toQDateTime().timeSpec(), Qt::UTC);
    EXPECT_EQ(DateTime::fromQDateTime(m.toQDateTime()), m);
    EXPECT_EQ(DateTime::fromQDateTime(DateTime::kMin.toQDateTime()), DateTime::kMin);
}

TEST(DatePatterns, WriteEachFieldAsThePatternSays) {
    // Month 3 and minute 4 differ on purpose, so a row shows which of the two an m was read as.
    const DateTime m = at(2005, 3, 7, 9, 4, 5, 60);
    struct Row {
        const char* pattern;
        const char* expected;
    };
    // An m right after an hour field means minutes, whatever stands between them: "hh-mm" gives
    // 09-04. Elsewhere it is the month, so in "d-hh:mm m" the mm gives 04 and the last m gives 3.
    // An n means minutes in any place, and capitals read like small letters.
    const Row rows[] = {
        {"yyyy-m-d ", "2005-3-7 "}, {"yy-m-d", "05-3-7"},     {"YY/m/d", "05/3/7"},
        {"yyyy/m/d ", "2005/3/7 "}, {"m-d-hh", "3-7-09"},     {"d-hh:mm", "7-09:04"},
        {"hh:mm:ss", "09:04:05"},   {"m-d hh", "3-7 09"},     {"yyyy-m", "2005-3"},
        {"yyyy", "2005"},           {"HH:MM:SS", "09:04:05"}, {"yyyy/mm/dd", "2005/03/07"},
        {"h:n:s.zzz", "9:4:5.060"}, {"hh-mm", "09-04"},       {"mm", "03"},
        {"d-hh:mm m", "7-09:04 3"}, {"yy年m月", "05年3月"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(formatDateTime(QString::fromUtf8(r.pattern), m), QString::fromUtf8(r.expected))
            << r.pattern;
    // yyyy pads the year to four digits, while a single m or d is not padded.
    EXPECT_EQ(formatDateTime(u"yyyy-m-d", at(1, 1, 1)), "0001-1-1");
    EXPECT_EQ(formatDateTime(u"yy", at(2000, 1, 1)), "00");
}

TEST(TimeUnits, EachUnitStepsFromTheStart) {
    const DateTime start = at(2017, 1, 31, 9, 30);
    struct Row {
        TimeUnit unit;
        std::int64_t count;
        DateTime expected;
    };
    // Months are counted from the start and not from the previous result, so one month gives 28
    // February and two give 31 March. Day 29 after 31 January is 1 March, as February 2017 has 28
    // days.
    const Row rows[] = {
        {TimeUnit::Minute, 4, at(2017, 1, 31, 9, 34)}, {TimeUnit::Hour, 15, at(2017, 2, 1, 0, 30)},
        {TimeUnit::Day, 29, at(2017, 3, 1, 9, 30)},    {TimeUnit::Week, 2, at(2017, 2, 14, 9, 30)},
        {TimeUnit::Month, 1, at(2017, 2, 28, 9, 30)},  {TimeUnit::Month, 2, at(2017, 3, 31, 9, 30)},
        {TimeUnit::Year, 3, at(2020, 1, 31, 9, 30)},
    };
    for (const Row& r : rows) EXPECT_EQ(addTimeUnits(start, r.unit, r.count), r.expected);
    EXPECT_EQ(timeUnitFromWord("周"), TimeUnit::Week);
    // Only the bare unit word is recognised; a number in front of it gives no unit and no error.
    EXPECT_EQ(timeUnitFromWord("4分钟"), std::nullopt);
    // 999999 * 168 is nearly 168 million days, some 460,000 years, far past the year 9999.
    EXPECT_THROW(addTimeUnits(start, TimeUnit::Day, 999999LL * 168), DateRangeError);
}

}  // namespace

namespace {

// One minute before day zero must count as day -1, a Friday. Dividing towards zero would give day
// 0 and wrongly Saturday. 24 December 1899 lies six days before that Saturday and is a Sunday.
TEST(DateTime, WeekdaysInChineseOnBothSidesOfDayZero) {
    const struct {
        DateTime moment;
        const char* weekday;
    } rows[] = {
        {DateTime::fromParts(1899, 12, 30), "星期六"},
        {DateTime::fromParts(1899, 12, 29, 23, 59), "星期五"},
        {DateTime::fromParts(1899, 12, 24), "星期日"},
        {DateTime::fromParts(2017, 3, 21, 12), "星期二"},
        {DateTime::fromParts(2024, 1, 1), "星期一"},
        {DateTime::fromParts(1, 1, 1), "星期一"},
        {DateTime::fromParts(9999, 12, 31, 23, 59, 59, 999), "星期五"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(chineseWeekday(row.moment), QString::fromUtf8(row.weekday))
            << formatDateTime(u"yyyy-mm-dd hh:nn", row.moment).toStdString();
}

}  // namespace
