/*
 * Checks the table that lists the circle's moments as degree, time and weekday texts. cycleTable
 * takes the same unit, period and start as the circle calculation, plus a shape that filters the
 * rows, and puts the start itself in as the 0° row.
 */
#include <gtest/gtest.h>

#include "core/cycle/CycleCircle.h"
#include "support/Moments.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

using namespace cycle;

struct TableRow {
    const char* name;
    int unitIndex;
    int periodIndex;
    int shapeIndex;
    qsizetype rowCount;  // the start included
    // Rows that must occur somewhere in the table; neither their position nor the remaining rows
    // are checked.
    QList<QStringList> some;
};

TEST(CycleTable, GivesDegreeMomentAndWeekdayOfWhatTheLabelsShow) {
    const DateTime start = at(2017, 3, 21);  // a Tuesday
    // All 29 labels and the start make 30 rows; the triangle keeps the start, 120° and 240°. With
    // both indexes set, 15° gives 05:00, the 365 hours of the one-year period, where the day unit
    // would give midnight.
    const TableRow rows[] = {
        {"a day a degree, every label",
         3,
         0,
         1,
         30,
         {{u"0°"_s, u"2017-03-21 00:00"_s, u"星期二"_s},
          {u"15°"_s, u"2017-04-05 00:00"_s, u"星期三"_s},
          {u"51.4°"_s, u"2017-05-11 09:36"_s, u"星期四"_s},
          {u"345°"_s, u"2018-03-01 00:00"_s, u"星期四"_s}}},
        {"the period wins over the unit, as on the labels",
         3,
         1,
         1,
         30,
         {{u"15°"_s, u"2017-04-05 05:00"_s, u"星期三"_s}}},
        {"4 minutes a degree", 1, 0, 1, 30, {{u"90°"_s, u"2017-03-21 06:00"_s, u"星期二"_s}}},
        {"the triangle keeps its corners only",
         3,
         0,
         2,
         3,
         {{u"0°"_s, u"2017-03-21 00:00"_s, u"星期二"_s},
          {u"120°"_s, u"2017-07-19 00:00"_s, u"星期三"_s},
          {u"240°"_s, u"2017-11-16 00:00"_s, u"星期四"_s}}},
    };
    for (const TableRow& row : rows) {
        const CsvTable table = cycleTable(row.unitIndex, row.periodIndex, row.shapeIndex, start);
        EXPECT_EQ(table.header, (QStringList{u"角度"_s, u"时间"_s, u"星期"_s})) << row.name;
        EXPECT_EQ(table.rows.size(), row.rowCount) << row.name;
        for (const QStringList& expected : row.some)
            EXPECT_TRUE(table.rows.contains(expected))
                << row.name << ": " << expected.join(u' ').toStdString();
    }
}

// Without a unit or period even the 0° row is absent.
TEST(CycleTable, NoIndexGivesNoRows) {
    EXPECT_TRUE(cycleTable(0, 0, 1, at(2017, 3, 21)).rows.isEmpty());
}

TEST(CycleTable, AMomentPastTheCalendarThrowsLikeTheCalculation) {
    // At a year a degree, 15° from 9990 is already the year 10005.
    EXPECT_THROW(cycleTable(6, 0, 1, at(9990, 1, 1)), DateRangeError);
}

}  // namespace
