/*
 * Runs computed square-of-nine results through the table builders and compares headers, cells and
 * tab-separated text with literal strings. The numbers come from the real calculations, so a
 * failure here can start in the calculation as well as in the table builder. For moments, the same
 * backward flag goes to both the calculation and the builder, because it decides which dates exist
 * and which columns are shown.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "core/squareofnine/SquareOfNine.h"
#include "core/squareofnine/SquareOfNineTable.h"

namespace {

TEST(SquareOfNineLevelTable, OneRowPerStepWithBlanksOnceTheSupportEnds) {
    // √4 = 2: by 180 degrees the support roots are 1, 0, so only k = 1 has one.
    const SquareOfNineLevels levels =
        squareOfNineLevels(QStringLiteral("4"), QStringLiteral("180°"), 3, 2);
    // Stops the test on a refusal, because the next statement dereferences the optional values.
    ASSERT_TRUE(levels.hasValues());
    const CsvTable table = squareOfNineLevelTable(
        *levels.values,
        {QStringLiteral("基点价格：4"), QStringLiteral("角度：180°"), QStringLiteral("步数：3")});
    EXPECT_EQ(table.header, (QStringList{"k", "角度", "阻力位", "阻力距离", "阻力幅度(%)", "支撑位",
                                         "支撑距离", "支撑幅度(%)"}));
    // For k = 1 the roots are 2 ± 1, giving 9 and 1; the distances 5 and −3 over the pivot 4 are
    // 125% and −75%. Blank cells keep the later rows at eight columns.
    const QList<QStringList> rows = {
        {"1", "180", "9.00", "5.00", "125.00", "1.00", "-3.00", "-75.00"},
        {"2", "360", "16.00", "12.00", "300.00", "", "", ""},
        {"3", "540", "25.00", "21.00", "525.00", "", "", ""},
    };
    EXPECT_EQ(table.rows, rows);
    // The inputs first, then the header, each header once.
    EXPECT_EQ(
        tabText(table).section(u'\n', 0, 2),
        QStringLiteral("基点价格：4\t角度：180°\t步数：3\n"
                       "k\t角度\t阻力位\t阻力距离\t阻力幅度(%)\t支撑位\t支撑距离\t支撑幅度(%)\n"
                       "1\t180\t9.00\t5.00\t125.00\t1.00\t-3.00\t-75.00"));
}

TEST(SquareOfNineMomentTable, BeforeThePivotOnlyWhenAskedFor) {
    const DateTime pivot = DateTime::fromParts(2017, 3, 21, 9, 30);
    struct Case {
        bool backward;
        QStringList header;
        QStringList first;
    };
    // √90 ≈ 9.487, so k = 1 by 45 degrees gives 9.737² ≈ 95 days and 9.237² ≈ 85 days.
    const Case cases[] = {
        {false,
         {"k", "角度", "增天数", "增·基点之后", "减天数", "减·基点之后"},
         {"1", "45", "95", "2017-06-24 09:30 星期六", "85", "2017-06-14 09:30 星期三"}},
        {true,
         {"k", "角度", "增天数", "增·基点之后", "增·基点之前", "减天数", "减·基点之后",
          "减·基点之前"},
         {"1", "45", "95", "2017-06-24 09:30 星期六", "2016-12-16 09:30 星期五", "85",
          "2017-06-14 09:30 星期三", "2016-12-26 09:30 星期一"}},
    };
    for (const Case& c : cases) {
        const auto outcome =
            squareOfNineMoments(pivot, QStringLiteral("90"), QStringLiteral("45"), 8, c.backward);
        ASSERT_TRUE(outcome.hasValues());
        const CsvTable table = squareOfNineMomentTable(outcome.values->rows, c.backward);
        EXPECT_EQ(table.header, c.header) << c.backward;
        // A set drops duplicates, so equal sizes prove that no header repeats.
        EXPECT_EQ(QSet<QString>(table.header.begin(), table.header.end()).size(),
                  table.header.size())
            << "each header once";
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
    // (1 + 2)² = 9 days on either side of 1 January 2000; the last three cells belong to the ended
    // count.
    EXPECT_EQ(table.rows, (QList<QStringList>{{"1", "360", "9", "2000-01-10 00:00 星期一",
                                               "1999-12-23 00:00 星期四", "", "", ""}}));
}

}  // namespace
