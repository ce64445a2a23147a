/*
 * Checks how the level texts of a ratio calculator become a two-column table of ratio names and
 * prices. Each case runs a real calculator, hands its texts to levelTable with the matching view,
 * and compares the two columns separately. The calculators put the entered price or prices first
 * and may repeat a level, whereas the expected table rises by price and names a level once.
 */
#include <gtest/gtest.h>

#include "core/ratios/RatioCharts.h"
#include "core/ratios/RatioLevels.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

using ratios::RatioView;

template <std::size_t N>
QStringList listOf(const ratios::LevelTexts<N>& texts) {
    return {texts.begin(), texts.end()};
}

QStringList column(const CsvTable& table, int index) {
    QStringList values;
    // row.at requires the index to exist, so a row must hold both cells before its second column
    // can be read.
    for (const QStringList& row : table.rows) values << row.at(index);
    return values;
}

TEST(LevelTable, ListsEachLevelOnceFromTheLowestLineUp) {
    const struct {
        const char* name;
        RatioView view;
        QStringList shown;
        QStringList names;
        QStringList prices;
    } rows[] = {
        {"low 10: 1.5 L and 3 L once each",
         RatioView::LowStart,
         listOf(ratios::lowStartLevels(10.0f)),
         {u"L"_s, u"1.25L"_s, u"1.5L"_s, u"1.75L"_s, u"2L"_s, u"2.25L"_s, u"2.5L"_s, u"2.75L"_s,
          u"3L"_s, u"4L"_s, u"5L"_s, u"6L"_s},
         {u"10"_s, u"12.5"_s, u"15"_s, u"17.5"_s, u"20"_s, u"22.5"_s, u"25"_s, u"27.5"_s, u"30"_s,
          u"40"_s, u"50"_s, u"60"_s}},
        {"high 10: the line without a label (0) is left out",
         RatioView::HighStart,
         listOf(ratios::highStartLevels(10.0f)),
         {u"0.25H"_s, u"0.33H"_s, u"0.5H"_s, u"0.67H"_s, u"0.75H"_s, u"H"_s, u"1.25H"_s, u"1.33H"_s,
          u"1.5H"_s, u"1.67H"_s, u"1.75H"_s, u"2H"_s, u"2.5H"_s, u"3H"_s},
         {u"2.5"_s, u"3.3"_s, u"5"_s, u"6.7"_s, u"7.5"_s, u"10"_s, u"12.5"_s, u"13.3"_s, u"15"_s,
          u"16.7"_s, u"17.5"_s, u"20"_s, u"25"_s, u"30"_s}},
        {"range 20 over 10: 1/3 R below 3/8 R, as on the chart",
         RatioView::Range,
         listOf(ratios::rangeLevels(20.0f, 10.0f)),
         {u"0"_s, u"1/8R"_s, u"1/4R"_s, u"1/3R"_s, u"3/8R"_s, u"1/2R"_s, u"5/8R"_s, u"2/3R"_s,
          u"3/4R"_s, u"7/8R"_s, u"R"_s},
         {u"10"_s, u"11.25"_s, u"12.5"_s, u"13.33"_s, u"13.75"_s, u"15"_s, u"16.25"_s, u"16.67"_s,
          u"17.5"_s, u"18.75"_s, u"20"_s}},
    };
    for (const auto& row : rows) {
        const std::optional<CsvTable> table = ratios::levelTable(row.view, row.shown);
        // ASSERT leaves the test here, because the lines below dereference the optional.
        ASSERT_TRUE(table) << row.name;
        EXPECT_EQ(table->header, (QStringList{u"比率"_s, u"价格"_s})) << row.name;
        EXPECT_EQ(column(*table, 0), row.names) << row.name;
        EXPECT_EQ(column(*table, 1), row.prices) << row.name;
    }
}

TEST(LevelTable, AChartNotYetCalculatedGivesNoTable) {
    QStringList shown = listOf(ratios::lowStartLevels(10.0f));
    // One null text among the fourteen is enough to withhold the table; the other thirteen are not
    // listed on their own.
    shown[5] = QString();
    EXPECT_FALSE(ratios::levelTable(RatioView::LowStart, shown));
    EXPECT_FALSE(ratios::levelTable(RatioView::LowStart, {}));
}

}  // namespace
