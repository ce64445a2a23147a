/*
 * Pins the layout of a nine by nine board. A table of sample cells feeds one parameterised test of
 * number, place, name and corner, and two loops over the whole board check that names are distinct
 * and colours right.
 */
#include "grid9/Grid9Board.h"

#include <gtest/gtest.h>

#include <QSet>

#include "support/Printers.h"

namespace {

using grid9::CellCorner;
using grid9::CellPlace;

struct CellRow {
    const char* what;
    int number;
    // Row 0 is the bottom row and numbers climb a column before moving right: {4, 7} is 7 * 9 + 4
    // + 1 = 68.
    CellPlace place;
    const char* name;
    // y falls 24 per row (200 - 4 * 24 = 104), but columns are not exactly 43 apart: column 4 is
    // at 176, not 5 + 4 * 43 = 177.
    CellCorner corner;
};

class BoardCell : public testing::TestWithParam<CellRow> {};

TEST_P(BoardCell, HasItsPlaceNameAndCorner) {
    const CellRow& row = GetParam();
    EXPECT_EQ(grid9::placeOfCell(row.number), row.place);
    EXPECT_EQ(grid9::cellNumberAt(row.place), row.number);
    EXPECT_EQ(grid9::cellName(row.number), row.name);
    EXPECT_EQ(grid9::cellCorner(row.number), row.corner);
}

INSTANTIATE_TEST_SUITE_P(
    NineByNine, BoardCell,
    testing::Values(CellRow{"start at the bottom left", 1, {0, 0}, "rzdt189", {5, 200}},
                    CellRow{"top of the first column", 9, {8, 0}, "rzdt185", {5, 8}},
                    CellRow{"second column starts at the bottom", 10, {0, 1}, "rzdt190", {48, 200}},
                    CellRow{"centre", 41, {4, 4}, "rzdt177", {176, 104}},
                    CellRow{"middle row, sixth column", 50, {4, 5}, "rzdt254", {219, 104}},
                    CellRow{"middle row, eighth column", 68, {4, 7}, "rzdt89", {304, 104}},
                    CellRow{"bottom right", 73, {0, 8}, "rzdt253", {347, 200}},
                    CellRow{"top right", 81, {8, 8}, "rzdt246", {347, 8}}),
    [](const testing::TestParamInfo<CellRow>& info) {
        // gtest names must be unique and without spaces, which rules out the descriptive text.
        return "cell" + std::to_string(info.param.number);
    });

TEST(Board, NamesEveryCellOnce) {
    QSet<QString> names;
    for (int n = 1; n <= grid9::kCellCount; ++n) {
        const QString name = grid9::cellName(n);
        EXPECT_TRUE(name.startsWith("rzdt")) << n;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), grid9::kCellCount);
}

// The 32 key cells on the middle row, the middle column and the two diagonals.
const QSet<int> kYellowCells = {5,  9,  11, 14, 17, 21, 23, 25, 31, 32, 33, 37, 38, 39, 40, 41,
                                42, 43, 44, 45, 49, 50, 51, 57, 59, 61, 65, 68, 71, 73, 77, 81};

TEST(Board, ColoursTheStartRedTheKeyCellsYellowAndTheRestWhite) {
    // Four lines of 9 cells, less 3 repeats of the centre and less cell 1, which is on a diagonal
    // but red: 36 - 3 - 1 = 32.
    ASSERT_EQ(kYellowCells.size(), 32);
    for (int n = 1; n <= grid9::kCellCount; ++n) {
        const TColor expected = n == 1                     ? colors::clRed
                                : kYellowCells.contains(n) ? colors::clYellow
                                                           : colors::clWindow;
        EXPECT_EQ(grid9::cellColour(n), expected) << "cell " << n;
    }
}

}  // namespace
