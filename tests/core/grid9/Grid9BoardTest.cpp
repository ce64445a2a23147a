/*
 * Checks the numbering, names, corners, colours and table form of a board of 9 by 9 cells. Cell
 * numbers run from 1 to 81, up each column from the bottom and then on to the next column to the
 * right. A parameterized test reads chosen cells both through the single lookups and through the
 * combined cell, while loops sweep the whole range for names and colours. The table test passes in
 * one text per cell and checks how a cell number turns into a row and a column.
 */
#include "core/grid9/Grid9Board.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QSet>

#include "core/base/AppError.h"

#include "support/Printers.h"

namespace {

struct CellRow {
    const char* what;
    int number;
    const char* name;
    QPoint corner;
};

class GridCell : public testing::TestWithParam<CellRow> {};

TEST_P(GridCell, HasItsNameAndCorner) {
    const CellRow& row = GetParam();
    EXPECT_EQ(grid9::cellName(row.number), row.name);
    EXPECT_EQ(grid9::cellCorner(row.number), row.corner);
    // The combined cell must agree with the single lookups, so a change made to only one of the
    // two paths fails here.
    const BoardCell cell = grid9::boardCell(row.number);
    EXPECT_EQ(cell.name, row.name);
    EXPECT_EQ(cell.corner, row.corner);
    EXPECT_EQ(cell.colour, grid9::cellColour(row.number));
}

INSTANTIATE_TEST_SUITE_P(
    NineByNine, GridCell,
    testing::Values(CellRow{"start at the bottom left", 1, "rzdt189", {5, 200}},
                    CellRow{"top of the first column", 9, "rzdt185", {5, 8}},
                    CellRow{"second column starts at the bottom", 10, "rzdt190", {48, 200}},
                    CellRow{"centre", 41, "rzdt177", {176, 104}},
                    CellRow{"middle row, sixth column", 50, "rzdt254", {219, 104}},
                    CellRow{"middle row, eighth column", 68, "rzdt89", {304, 104}},
                    CellRow{"bottom right", 73, "rzdt253", {347, 200}},
                    CellRow{"top right", 81, "rzdt246", {347, 8}}),
    [](const testing::TestParamInfo<CellRow>& info) {
        // GoogleTest allows only letters, digits and underscores in a test name; the descriptions
        // contain spaces, so the unique cell number names the case.
        return "cell" + std::to_string(info.param.number);
    });

TEST(Board, NumbersOutsideTheBoardAreErrors) {
    for (int number : {0, 82, -1}) {
        EXPECT_THROW(grid9::cellName(number), AppError) << number;
        EXPECT_THROW(grid9::cellCorner(number), AppError) << number;
    }
}

TEST(Board, NamesEveryCellOnce) {
    QSet<QString> names;
    for (int n = 1; n <= grid9::kCellCount; ++n) {
        const QString name = grid9::cellName(n);
        EXPECT_TRUE(name.startsWith("rzdt")) << n;
        names.insert(name);
    }
    // The set drops duplicates, so a name used for two cells would leave it smaller than the
    // board.
    EXPECT_EQ(names.size(), grid9::kCellCount);
}

// The 32 key cells on the middle row, the middle column and the two diagonals.
const QSet<int> kYellowCells = {5,  9,  11, 14, 17, 21, 23, 25, 31, 32, 33, 37, 38, 39, 40, 41,
                                42, 43, 44, 45, 49, 50, 51, 57, 59, 61, 65, 68, 71, 73, 77, 81};

TEST(Board, ColoursTheStartRedTheKeyCellsYellowAndTheRestWhite) {
    // Four lines of nine cells cross at cell 41, which leaves 33 different cells. Cell 1 lies on a
    // diagonal too but is red, hence 32.
    ASSERT_EQ(kYellowCells.size(), 32);
    for (int n = 1; n <= grid9::kCellCount; ++n) {
        const TColor expected = n == 1                     ? colors::clRed
                                : kYellowCells.contains(n) ? colors::clYellow
                                                           : colors::clWindow;
        EXPECT_EQ(grid9::cellColour(n), expected) << "cell " << n;
    }
}

}  // namespace

namespace {

TEST(Grid9Board, BoardTableCountsRowsFromTheTopAndColumnsFromTheLeft) {
    QStringList texts;
    for (int n = 1; n <= grid9::kCellCount; ++n) texts << QString::number(3000 + 10 * (n - 1));
    // Rows hold number, row, column and text. For cell 41, 40 / 9 = 4 gives column 5 and 40 % 9 =
    // 4 gives row 9 - 4 = 5.
    const CsvTable table = grid9::boardTable(texts);
    ASSERT_EQ(table.rows.size(), grid9::kCellCount);
    const struct {
        int number;
        QStringList row;
    } cells[] = {
        {1, {"1", "9", "1", "3000"}},                                    // bottom left
        {9, {"9", "1", "1", "3080"}},                                    // the first column runs up
        {10, {"10", "9", "2", "3090"}}, {41, {"41", "5", "5", "3400"}},  // the middle
        {81, {"81", "1", "9", "3800"}},
    };
    for (const auto& cell : cells) EXPECT_EQ(table.rows[cell.number - 1], cell.row);
}

}  // namespace
