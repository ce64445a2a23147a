#include <gtest/gtest.h>

#include "core/squareofnine/SquareOfNine.h"
#include "core/squareofnine/SquareOfNineTable.h"

namespace {

TEST(SquareOfNineLevelTable, OneRowPerStepWithBlanksOnceTheSupportEnds) {
    // √4 = 2: by 180 degrees the support roots are 1, 0, so only k = 1 has one.
    const SquareOfNineLevels levels =
        squareOfNineLevels(QStringLiteral("4"), QStringLiteral("180°"), 3, 2);
    ASSERT_TRUE(levels.hasValues());
    const CsvTable table = squareOfNineLevelTable(*levels.values);
    EXPECT_EQ(table.header,
              (QStringList{"k", "角度", "阻力位", "距离", "幅度(%)", "支撑位", "距离", "幅度(%)"}));
    const QList<QStringList> rows = {
        {"1", "180", "9", "5", "125", "1", "-3", "-75"},
        {"2", "360", "16", "12", "300", "", "", ""},
        {"3", "540", "25", "21", "525", "", "", ""},
    };
    EXPECT_EQ(table.rows, rows);
    EXPECT_EQ(tabText(table).section(u'\n', 0, 1),
              QStringLiteral("k\t角度\t阻力位\t距离\t幅度(%)\t支撑位\t距离\t幅度(%)\n"
                             "1\t180\t9\t5\t125\t1\t-3\t-75"));
}

TEST(SquareOfNineMomentTable, BeforeThePivotOnlyWhenAskedFor) {
    const DateTime pivot = DateTime::fromParts(2017, 3, 21, 9, 30);
    struct Case {
        bool backward;
        QStringList header;
        QStringList first;
    };
    const Case cases[] = {
        {false,
         {"k", "角度", "增天数", "基点之后", "减天数", "基点之后"},
         {"1", "45", "95", "2017-06-24 09:30 星期六", "85", "2017-06-14 09:30 星期三"}},
        {true,
         {"k", "角度", "增天数", "基点之后", "基点之前", "减天数", "基点之后", "基点之前"},
         {"1", "45", "95", "2017-06-24 09:30 星期六", "2016-12-16 09:30 星期五", "85",
          "2017-06-14 09:30 星期三", "2016-12-26 09:30 星期一"}},
    };
    for (const Case& c : cases) {
        const auto outcome =
            squareOfNineMoments(pivot, QStringLiteral("90"), QStringLiteral("45"), 8, c.backward);
        ASSERT_TRUE(outcome.hasValues());
        const CsvTable table = squareOfNineMomentTable(outcome.values->rows, c.backward);
        EXPECT_EQ(table.header, c.header) << c.backward;
        ASSERT_EQ(table.rows.size(), 8);
        EXPECT_EQ(table.rows.front(), c.first) << c.backward;
    }
}

TEST(SquareOfNineMomentTable, AnEndedCountLeavesItsCellsBlank) {
    // √1 by 360 degrees: the count 1 − 2 is below zero from k = 1 on.
    const auto outcome = squareOfNineMoments(DateTime::fromParts(2000, 1, 1), QStringLiteral("1"),
                                             QStringLiteral("360"), 1, true);
    ASSERT_TRUE(outcome.hasValues());
    const CsvTable table = squareOfNineMomentTable(outcome.values->rows, true);
    EXPECT_EQ(table.rows, (QList<QStringList>{{"1", "360", "9", "2000-01-10 00:00 星期一",
                                               "1999-12-23 00:00 星期四", "", "", ""}}));
}

}  // namespace
