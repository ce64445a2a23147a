/*
 * Checks the tooltip tables of the hexagon figures: moments stepped by a calendar unit or by a
 * share of a period, and plain integers counted up or down from a start. The table tests turn
 * NodeTips, pairs of number and text, into file text with tableFileText and compare it with lines
 * built by fileOf. Others go below the table, to the rounding of hours, the parsing of a period,
 * the calendar limits and the error messages. The last test puts tips on a figure's labels, where
 * number n sits at index n - 1.
 */
#include <gtest/gtest.h>

#include "support/Printers.h"

#include "core/base/AppError.h"
#include "core/figures/BoardFill.h"
#include "core/hexagon/HexagonFigure.h"
#include "core/hexagon/HexagonTables.h"
#include "support/Errors.h"
#include "support/Moments.h"

namespace {

using namespace hexagon;
using namespace Qt::StringLiterals;

// The time of day counts in the period tables: a step of 1460 hours is 60 days and 20 hours, so
// from 9:30 the first date is 21 May, not 20 May.
const DateTime kExampleStart = at(2017, 3, 21, 9, 30);

// The file text of these lines: CR LF after each, the last one too.
QString fileOf(std::initializer_list<const char*> lines) {
    QString text;
    for (const char* line : lines) text += QString::fromUtf8(line) + u"\r\n"_s;
    return text;
}

int lineCount(const QString& text) {
    return static_cast<int>(text.count(u"\r\n"_s));
}

// The order gives each unit its position, 0 to 5, which unitNodeTips takes as an int. Reordering
// the names would make the rows ask for other units.
enum Unit { FourMinutes, Hour, Day, Week, Month, Year };

// The texts fix the format too: two-digit years, unpadded months and days, a blank after a date,
// two blanks before a padded time, four digits for a bare year. Ring 3 holds 19 to 36 but lists
// every third number, so the month rows jump from 18 to 21.
TEST(TimeHexagonTable, UnitExamplesFromHalfPastNine) {
    struct Row {
        const char* what;
        int unit;
        int rings;
        QString file;
    };
    const Row rows[] = {
        {"four minutes, two rings", FourMinutes, 2,
         fileOf({"1=17-3-21  09:34:00", "2=17-3-21  09:38:00", "3=17-3-21  09:42:00",
                 "4=17-3-21  09:46:00", "5=17-3-21  09:50:00", "6=17-3-21  09:54:00",
                 "7=17-3-21  09:58:00", "8=17-3-21  10:02:00", "9=17-3-21  10:06:00",
                 "10=17-3-21  10:10:00", "11=17-3-21  10:14:00", "12=17-3-21  10:18:00",
                 "13=17-3-21  10:22:00", "14=17-3-21  10:26:00", "15=17-3-21  10:30:00",
                 "16=17-3-21  10:34:00", "17=17-3-21  10:38:00", "18=17-3-21  10:42:00"})},
        {"a day, one ring", Day, 1,
         fileOf(
             {"1=17-3-22 ", "2=17-3-23 ", "3=17-3-24 ", "4=17-3-25 ", "5=17-3-26 ", "6=17-3-27 "})},
        {"a month, three rings", Month, 3,
         fileOf({"1=17-4-21 ",  "2=17-5-21 ",  "3=17-6-21 ",   "4=17-7-21 ",   "5=17-8-21 ",
                 "6=17-9-21 ",  "7=17-10-21 ", "8=17-11-21 ",  "9=17-12-21 ",  "10=18-1-21 ",
                 "11=18-2-21 ", "12=18-3-21 ", "13=18-4-21 ",  "14=18-5-21 ",  "15=18-6-21 ",
                 "16=18-7-21 ", "17=18-8-21 ", "18=18-9-21 ",  "21=18-12-21 ", "24=19-3-21 ",
                 "27=19-6-21 ", "30=19-9-21 ", "33=19-12-21 ", "36=20-3-21 "})},
        {"a year, two rings", Year, 2,
         fileOf({"1=2018", "2=2019", "3=2020", "4=2021", "5=2022", "6=2023", "7=2024", "8=2025",
                 "9=2026", "10=2027", "11=2028", "12=2029", "13=2030", "14=2031", "15=2032",
                 "16=2033", "17=2034", "18=2035"})},
    };
    for (const Row& row : rows)
        EXPECT_EQ(tableFileText(unitNodeTips(row.unit, row.rings, kExampleStart)), row.file)
            << row.what;
}

TEST(TimeHexagonTable, OneYearPeriodOverOneRing) {
    // 8760 / 6 = 1460 hours a number.
    EXPECT_EQ(tableFileText(periodNodeTips(u"1"_s, 1, kExampleStart)),
              fileOf({"1=17-5-21 ", "2=17-7-21 ", "3=17-9-19 ", "4=17-11-19 ", "5=18-1-19 ",
                      "6=18-3-21 "}));
}

// Takes the period as typed text, not as a double, so its decimal digits reach periodHours
// exactly; 0.3 has no exact binary form.
std::int64_t hoursOf(const QString& period, int rings, int number) {
    return periodHours(parsePeriodYears(period), rings, number);
}

TEST(TimeHexagonTable, PeriodsOverEightRings) {
    // round(8760 / 216 * 6) = 243 hours after 21 March 2017 18:46:27.
    const NodeTips year = periodNodeTips(u"1"_s, 8, at(2017, 3, 21, 18, 46, 27));
    ASSERT_EQ(year.size(), 72u);
    EXPECT_EQ(year[5], (NodeTip{6, u"17-3-31 "_s}));
    // The date alone cannot prove the rounding: 243 and 244 hours after 18:46:27 both fall on 31
    // March.
    EXPECT_EQ(hoursOf(u"1"_s, 8, 6), 243);

    // round(65700 / 216 * m): 304 hours for number 1.
    EXPECT_EQ(hoursOf(u"7.5"_s, 8, 1), 304);
    // The last number gets the whole period, 7.5 * 8760 hours. Adding the rounded 304 hours 216
    // times would end at 65664 instead.
    EXPECT_EQ(hoursOf(u"7.5"_s, 8, 216), 65700);
    const NodeTips sevenAndAHalf = periodNodeTips(u"7.5"_s, 8, kExampleStart);
    EXPECT_EQ(sevenAndAHalf.front(), (NodeTip{1, u"17-4-3 "_s}));
    EXPECT_EQ(lineCount(tableFileText(sevenAndAHalf)), 72);
}

// The hours are period * 8760 * number / count, where n rings hold 3n(n + 1) numbers, 216 for 8
// rings. A result exactly halfway goes to the even neighbour: 36.5 gives 36, but 109.5 gives 110.
// The tie has to be found in decimal, since a double near 0.3 or 0.1 can tip it the wrong way.
TEST(TimeHexagonTable, PeriodHoursRoundHalvesToEven) {
    struct Row {
        const char* period;
        int rings;
        int number;
        std::int64_t hours;
    };
    const Row rows[] = {
        {"1", 1, 1, 1460},
        {"2.5", 1, 1, 3650},
        {"0.1", 8, 1, 4},  // 876 / 216 = 4.06
        // An eighth of a year over 6 numbers: 182.5 hours a number, exactly.
        {"0.125", 1, 1, 182},
        {"0.125", 1, 2, 365},
        {"0.125", 1, 3, 548},
        {"0.125", 1, 5, 912},
        // Exact halves that a binary fraction puts a hair off the tie.
        {"0.3", 8, 3, 36},         // 36.5
        {"0.3", 8, 15, 182},       // 182.5
        {"7.5", 8, 105, 31938},    // 31937.5, a node of a listed period
        {"0.1", 7, 21, 110},       // 109.5
        {"0.1", 23, 69, 36},       // 36.5
        {"0.2", 16, 51, 110},      // 109.5
        {"0.125", 30, 1209, 474},  // 474.5
        {"3E-1", 8, 3, 36},
        {"0.30", 8, 3, 36},
        // A negative period rounds its halves the same way, away from the start.
        {"-0.3", 8, 3, -36},
        {"-0.1", 7, 21, -110},
        // Digits far behind the point still decide a near tie.
        {"0.30000000000000000000001", 8, 3, 37},
        {"0.09999999999999999999999", 7, 21, 109},
        {"0.10000000000000000000000", 7, 21, 110},
        // Zero, and a period too short for even the last number to reach half an hour.
        {"0", 8, 216, 0},
        {"-0.000", 8, 216, 0},
        {"1e-40", 30, 2790, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(hoursOf(QString::fromLatin1(row.period), row.rings, row.number), row.hours)
            << row.period << " years, " << row.rings << " rings, number " << row.number;
}

TEST(TimeHexagonTable, AHalfHourTieGoesToTheEvenHourInTheTable) {
    // 0.3 years over 8 rings put number 3 exactly 36.5 hours on: 36 hours.
    const NodeTips tips = periodNodeTips(u"0.3"_s, 8, at(2017, 3, 21, 11));
    ASSERT_GE(tips.size(), 3u);
    // The start at 11:00 makes the rounding visible: 36 hours on is 22 March 23:00, while 37 would
    // reach midnight and show 23 March.
    EXPECT_EQ(tips[2], (NodeTip{3, u"17-3-22 "_s}));
}

TEST(TimeHexagonTable, MonthsComeFromTheStartSoAClampDoesNotCarry) {
    const DateTime start = at(2017, 1, 31, 8);
    EXPECT_EQ(unitMoment(Month, start, 1), at(2017, 2, 28, 8));
    // Two months from 31 January, not one month from the clamped 28 February, which would give 28
    // March.
    EXPECT_EQ(unitMoment(Month, start, 2), at(2017, 3, 31, 8));
    EXPECT_EQ(unitMoment(Month, at(2016, 1, 31), 1), at(2016, 2, 29));
    EXPECT_EQ(unitMoment(Week, start, 2), at(2017, 2, 14, 8));
    EXPECT_EQ(unitMoment(Hour, start, 17), at(2017, 2, 1, 1));
    EXPECT_EQ(unitMomentText(Hour, at(2017, 2, 1, 1)), u"17-2-1  01:00:00"_s);
}

TEST(TimeHexagonTable, NoUnitSelectedSaysSoAndGivesNoTable) {
    for (int position : {-1, 6})
        EXPECT_EQ(errorOf([&] { unitNodeTips(position, 3, kExampleStart); }),
                  u"请先选择循环单位。"_s)
            << position;
    EXPECT_EQ(tableFileText({}), QString());
}

TEST(TimeHexagonTable, APeriodThatIsNoNumberIsAConversionError) {
    for (const QString& text : {u"abc"_s, u"7,5"_s, u""_s, u"1e"_s, u"1e99999"_s}) {
        try {
            periodNodeTips(text, 8, kExampleStart);
            ADD_FAILURE() << "no error for " << text.toStdString();
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), u"'%1' is not a valid floating point value"_s.arg(text));
        }
    }
    struct Row {
        QString text;
        PeriodYears years;
    };
    // A period is kept as sign, digits and power of ten: 22.5 is 225 * 10^-1. Outer zeros are
    // dropped from the digits, so 0.3, 0.30 and 3E-1 become the same value, and zero is the
    // default one.
    const Row rows[] = {
        {u" 22.5 "_s, {false, "225", -1}},
        {u"+1E1"_s, {false, "1", 1}},
        {u"0.1"_s, {false, "1", -1}},
        {u".5"_s, {false, "5", -1}},
        {u"-0.0300"_s, {true, "3", -2}},
        {u"1200"_s, {false, "12", 2}},
        {u"0"_s, {}},
        {u"5."_s, {false, "5", 0}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(parsePeriodYears(row.text), row.years) << row.text.toStdString();
}

// One number off the calendar is enough to lose the table: yearly numbers from 9990 fit up to
// number 9, but number 10 would be the year 10000, so the call throws. The message names the end
// that was crossed, the last day for a positive period and the first for a negative one.
TEST(TimeHexagonTable, AMomentPastTheCalendarFailsTheWholeTable) {
    struct Row {
        const char* what;
        bool period;
        QString periodText;
        int unit;
        int rings;
        DateTime start;
        QString message;
    };
    const QString pastTheLastDay = u"计算结果超出日历范围（最晚为9999年12月31日），请减小间隔。"_s;
    const QString beforeTheFirstDay = u"计算结果超出日历范围（最早为0001年1月1日），请减小间隔。"_s;
    const Row rows[] = {
        {"yearly numbers from 9990 over two rings",
         false,
         {},
         Year,
         2,
         at(9990, 1, 1),
         pastTheLastDay},
        {"monthly numbers from mid 9999", false, {}, Month, 2, at(9999, 6, 1), pastTheLastDay},
        {"daily numbers from the last days", false, {}, Day, 1, at(9999, 12, 28), pastTheLastDay},
        {"a 90-year period from 9950", true, u"90"_s, 0, 8, at(9950, 1, 1), pastTheLastDay},
        {"an enormous period", true, u"1e30"_s, 0, 1, at(2017, 3, 21), pastTheLastDay},
        {"a negative period reaching before year 1", true, u"-3000"_s, 0, 1, at(2017, 3, 21),
         beforeTheFirstDay},
        {"a negative 90-year period from the year 50", true, u"-90"_s, 0, 8, at(50, 1, 1),
         beforeTheFirstDay},
        {"an enormous negative period", true, u"-1e30"_s, 0, 1, at(2017, 3, 21), beforeTheFirstDay},
    };
    for (const Row& row : rows) {
        const QString message = errorOf([&] {
            if (row.period)
                periodNodeTips(row.periodText, row.rings, row.start);
            else
                unitNodeTips(row.unit, row.rings, row.start);
        });
        EXPECT_EQ(message, row.message) << row.what;
    }
    EXPECT_EQ(calendarEndMessage(CalendarEnd::First), beforeTheFirstDay);
    EXPECT_EQ(calendarEndMessage(CalendarEnd::Last), pastTheLastDay);
    // The last moment still on the calendar is fine.
    EXPECT_EQ(unitNodeTips(Month, 1, at(9999, 6, 1)).back(), (NodeTip{6, u"99-12-1 "_s}));
}

// Number m shows start + m, or start - m when falling, and may pass below zero: from 5, number 36
// gives -31. Numbers left out of ring 3 leave gaps in the values as well, so -13 at 18 is followed
// by -16 at 21.
TEST(TimePriceHexagonTable, Examples) {
    struct Row {
        const char* what;
        int start;
        bool falling;
        int rings;
        QString file;
    };
    const Row rows[] = {
        {"rising from 2023, one ring", 2023, false, 1,
         fileOf({"1=2024", "2=2025", "3=2026", "4=2027", "5=2028", "6=2029"})},
        {"falling from 2023, one ring", 2023, true, 1,
         fileOf({"1=2022", "2=2021", "3=2020", "4=2019", "5=2018", "6=2017"})},
        {"rising from 0, two rings", 0, false, 2,
         fileOf({"1=1", "2=2", "3=3", "4=4", "5=5", "6=6", "7=7", "8=8", "9=9", "10=10", "11=11",
                 "12=12", "13=13", "14=14", "15=15", "16=16", "17=17", "18=18"})},
        {"falling from 5, three rings", 5, true, 3,
         fileOf({"1=4",    "2=3",    "3=2",    "4=1",    "5=0",    "6=-1",   "7=-2",   "8=-3",
                 "9=-4",   "10=-5",  "11=-6",  "12=-7",  "13=-8",  "14=-9",  "15=-10", "16=-11",
                 "17=-12", "18=-13", "21=-16", "24=-19", "27=-22", "30=-25", "33=-28", "36=-31"})},
    };
    for (const Row& row : rows) {
        const QString file = tableFileText(timePriceNodeTips(row.rings, row.start, row.falling));
        EXPECT_EQ(file, row.file) << row.what;
    }
    EXPECT_EQ(lineCount(tableFileText(timePriceNodeTips(1, 2023, false))), 6);
    EXPECT_EQ(lineCount(tableFileText(timePriceNodeTips(2, 0, false))), 18);
    EXPECT_EQ(lineCount(tableFileText(timePriceNodeTips(3, 5, true))), 24);
}

TEST(TimePriceHexagonTable, EightRingsGiveSeventyTwoLines) {
    // 6 for ring 1, 12 for each even ring, 6 for each odd ring from 3 on.
    std::vector<int> nodes;
    // Adds the nodes of neighbouring rings that share a step. Rings 1 and 2 both step by 1; from
    // ring 3 on an odd ring steps by its own number and an even one by half of it, so ring 5 gives
    // 65, 70 up to 90 and ring 8 gives 172, 176 up to 216.
    auto add = [&](int first, int last, int step) {
        for (int m = first; m <= last; m += step) nodes.push_back(m);
    };
    add(1, 18, 1);
    add(21, 36, 3);
    add(38, 60, 2);
    add(65, 90, 5);
    add(93, 126, 3);
    add(133, 168, 7);
    add(172, 216, 4);
    QString expected;
    for (int m : nodes) expected += u"%1=%2\r\n"_s.arg(m).arg(2023 + m);
    const QString file = tableFileText(timePriceNodeTips(8, 2023, false));
    EXPECT_EQ(lineCount(file), 72);
    EXPECT_EQ(file, expected);
    EXPECT_TRUE(file.endsWith(u"216=2239\r\n"_s));
}

TEST(NodeTips, WorkerGivesTheLabelsTheirTooltips) {
    HexagonFigure figure = hexagonFigure(Variant::TimePrice, 3, QPoint(238, 207));
    // The count covers the 36 numbers of three rings. Their labels get the flag whether or not
    // they are nodes, as 6 and 19 show, while the text comes from the tips.
    applyTips(figure.labels, numberCount(3), timePriceNodeTips(3, 5, true));
    const FigureLabel& six = figure.labels[5];
    EXPECT_EQ(six.tooltip, u"-1"_s);
    EXPECT_TRUE(six.showTooltip);
    const FigureLabel& nineteen = figure.labels[18];  // no node: flag set, no text
    EXPECT_TRUE(nineteen.tooltip.isEmpty());
    EXPECT_TRUE(nineteen.showTooltip);
    EXPECT_EQ(figure.labels[35].tooltip, u"-31"_s);
    for (std::size_t t = 36; t < figure.labels.size(); ++t) {  // the outer labels
        EXPECT_TRUE(figure.labels[t].tooltip.isEmpty());
        EXPECT_FALSE(figure.labels[t].showTooltip);
    }
    // A worker that counts more numbers than the figure has leaves the rest alone.
    HexagonFigure small = hexagonFigure(Variant::Time, 1, QPoint(238, 207));
    applyTips(small.labels, numberCount(2), unitNodeTips(Day, 2, kExampleStart));
    // The tips run to number 18 but the figure has six labels, so the surplus must be dropped
    // without growing the list or writing past its end.
    EXPECT_EQ(small.labels.size(), 6u);
    EXPECT_EQ(small.labels[5].tooltip, u"17-3-27 "_s);
}

}  // namespace
