/*
 * Checks the number spiral on two levels: a 13 by 13 board holding 1 to 169, and the ring
 * arithmetic on signed offsets that reaches far beyond it. Expected values come from hand-written
 * tables, from a step-by-step walk and from running each conversion back through its inverse. The
 * board tests also cover colours, control names, pixel positions and the exported table. Board
 * positions are row and column counted from the top left, while spiral offsets count right and up
 * from the centre, so the vertical sense flips between the two groups.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <array>

#include "core/base/AppError.h"
#include "core/figures/SquareSpiral.h"
#include "core/square/Spiral.h"
#include "support/Printers.h"

namespace {

using namespace square;

// The default board as it is meant to look, row by row.
constexpr std::array<std::array<int, 13>, 13> kBoard = {{
    {145, 144, 143, 142, 141, 140, 139, 138, 137, 136, 135, 134, 133},
    {146, 101, 100, 99, 98, 97, 96, 95, 94, 93, 92, 91, 132},
    {147, 102, 65, 64, 63, 62, 61, 60, 59, 58, 57, 90, 131},
    {148, 103, 66, 37, 36, 35, 34, 33, 32, 31, 56, 89, 130},
    {149, 104, 67, 38, 17, 16, 15, 14, 13, 30, 55, 88, 129},
    {150, 105, 68, 39, 18, 5, 4, 3, 12, 29, 54, 87, 128},
    {151, 106, 69, 40, 19, 6, 1, 2, 11, 28, 53, 86, 127},
    {152, 107, 70, 41, 20, 7, 8, 9, 10, 27, 52, 85, 126},
    {153, 108, 71, 42, 21, 22, 23, 24, 25, 26, 51, 84, 125},
    {154, 109, 72, 43, 44, 45, 46, 47, 48, 49, 50, 83, 124},
    {155, 110, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 123},
    {156, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122},
    {157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 169},
}};

// The cross and the diagonals, listed arm by arm.
const QSet<int> kYellow = {2, 11, 28, 53, 86,  127, 4, 15, 34, 61, 96,  139,
                           6, 19, 40, 69, 106, 151, 8, 23, 46, 77, 116, 163,
                           3, 13, 31, 57, 91,  133, 5, 17, 37, 65, 101, 145,
                           7, 21, 43, 73, 111, 157, 9, 25, 49, 81, 121, 169};

TEST(Spiral, PlacesTheNumbersOfTheRings) {
    struct Row {
        const char* what;
        int n;
        BoardPosition expected;
    };
    // Positions are zero-based {row, column}, so the centre of 13 cells is {6, 6}. Going up lowers
    // the row: 3 sits above 2 at {5, 7}, not {7, 7}.
    const Row rows[] = {
        {"the centre", 1, {6, 6}},
        {"2 right of the centre", 2, {6, 7}},
        {"3 above 2", 3, {5, 7}},
        {"9 in the first ring's bottom-right corner", 9, {7, 7}},
        {"10 starts ring 2 right of 9", 10, {7, 8}},
        {"133 in the top-right corner", 133, {0, 12}},
        {"145 in the top-left corner", 145, {0, 0}},
        {"157 in the bottom-left corner", 157, {12, 0}},
        {"169 in the bottom-right corner", 169, {12, 12}},
    };
    for (const Row& row : rows) EXPECT_EQ(SpiralPosition(row.n), row.expected) << row.what;
}

// Both directions are compared with the same literal table, so an error shared by the two
// functions cannot cancel itself out as it could in a plain round trip.
TEST(Spiral, MatchesTheWholeBoardBothWays) {
    for (int row = 0; row < 13; ++row) {
        for (int column = 0; column < 13; ++column) {
            const int n = kBoard[row][column];
            EXPECT_EQ(spiralNumberAt({row, column}), n) << "row " << row << ", column " << column;
            EXPECT_EQ(SpiralPosition(n), (BoardPosition{row, column})) << "cell " << n;
        }
    }
}

// The inputs lie just outside the limits: numbers run from 1 to 169, rows and columns from 0 to
// 12. A bad coordinate must throw even when the other one is valid.
TEST(Spiral, RejectsNumbersAndPositionsOffTheBoard) {
    EXPECT_THROW(SpiralPosition(0), AppError);
    EXPECT_THROW(SpiralPosition(170), AppError);
    EXPECT_THROW(spiralNumberAt({13, 0}), AppError);
    EXPECT_THROW(spiralNumberAt({0, -1}), AppError);
}

TEST(Spiral, ColoursTheStartRedAndTheCrossAndDiagonalsYellow) {
    // Eight arms with one cell on each of six rings give 48. A set drops repeats, so a number
    // entered twice in the list would show up here before the colours are compared.
    ASSERT_EQ(kYellow.size(), 48);
    for (int n = 1; n <= 169; ++n) {
        const TColor expected = n == 1                ? colors::clRed
                                : kYellow.contains(n) ? colors::clYellow
                                                      : colors::clWindow;
        EXPECT_EQ(boardBaseColour(n), expected) << "cell " << n;
    }
}

TEST(Spiral, FibonacciOptionTurnsExactlyTheTenCellsFuchsia) {
    // 1 is left out although it is a Fibonacci number, because the centre must stay red with the
    // option on. Seven of the ten cells are yellow without it, and 55, 89 and 144 have the window
    // colour.
    const QSet<int> fibonacci = {2, 3, 5, 8, 13, 21, 34, 55, 89, 144};
    for (int n = 1; n <= 169; ++n) {
        EXPECT_EQ(boardCellColour(n, true),
                  fibonacci.contains(n) ? colors::clFuchsia : boardBaseColour(n))
            << "cell " << n;
        EXPECT_EQ(boardCellColour(n, false), boardBaseColour(n)) << "cell " << n;
    }
    // The three off the yellow lines go back to the window colour, not yellow.
    EXPECT_EQ(boardCellColour(55, false), colors::clWindow);
    EXPECT_EQ(boardCellColour(89, false), colors::clWindow);
    EXPECT_EQ(boardCellColour(144, false), colors::clWindow);
}

TEST(Spiral, NamesEveryCellOnceWithTheFormNames) {
    // The first two rows share the names rzdt5 to rzdt30 in an irregular order, so they need
    // literal lists. From the third row on, the checked names follow 5 + 13 * row + column: {2, 0}
    // gives 31 and {12, 12} gives 173.
    const QStringList topRow = {"rzdt5",  "rzdt6",  "rzdt8",  "rzdt7",  "rzdt12", "rzdt11", "rzdt9",
                                "rzdt10", "rzdt20", "rzdt19", "rzdt18", "rzdt17", "rzdt13"};
    const QStringList secondRow = {"rzdt14", "rzdt15", "rzdt16", "rzdt21", "rzdt22",
                                   "rzdt23", "rzdt24", "rzdt25", "rzdt26", "rzdt27",
                                   "rzdt28", "rzdt29", "rzdt30"};
    for (int column = 0; column < 13; ++column) {
        EXPECT_EQ(boardCellName({0, column}), topRow[column]);
        EXPECT_EQ(boardCellName({1, column}), secondRow[column]);
    }
    EXPECT_EQ(boardCellName({2, 0}), "rzdt31");
    EXPECT_EQ(boardCellName({6, 5}), "rzdt88");
    // The running formula would give 5 + 78 + 6 = 89 here. The centre has its own name instead,
    // and its right neighbour continues with 90.
    EXPECT_EQ(boardCellName({6, 6}), "rdt1");
    EXPECT_EQ(boardCellName({6, 7}), "rzdt90");
    EXPECT_EQ(boardCellName({12, 12}), "rzdt173");

    QSet<QString> names;
    for (int row = 0; row < 13; ++row)
        for (int column = 0; column < 13; ++column) names.insert(boardCellName({row, column}));
    // One centre name plus 5 to 173 without 89 makes 169 names, as many as there are cells. Equal
    // sets therefore prove that no name is used twice and none is missing.
    QSet<QString> expected = {"rdt1"};
    for (int k = 5; k <= 173; ++k)
        if (k != 89) expected.insert(QStringLiteral("rzdt%1").arg(k));
    EXPECT_EQ(names, expected);
}

TEST(Spiral, LaysTheCellsOutOnTheirPixelGrid) {
    // The gaps alternate between 42 and 43 because 512 pixels are spread over 12 steps. Each value
    // matches 8 + column * 512 / 12 rounded to the nearest pixel, for example 50.67 to 51 for
    // column 1; adding a fixed rounded width would drift.
    const int lefts[] = {8, 51, 93, 136, 179, 221, 264, 307, 349, 392, 435, 477, 520};
    for (int column = 0; column < 13; ++column)
        EXPECT_EQ(boardCellLeft(column), lefts[column]) << "column " << column;
    EXPECT_EQ(boardCellTop(0), 96);
    EXPECT_EQ(boardCellTop(12), 384);
}

// The spiral arithmetic itself, beyond the board's six rings.
TEST(SquareSpiral, PlacesCellsByOffsetAndRing) {
    struct Row {
        const char* what;
        std::int64_t n;
        std::int64_t ring;
        SpiralOffset offset;
    };
    // Offsets are {dx, dy} with dy positive upwards. Ring r starts at {r, 1 - r}, one cell above
    // its lower-right corner, and ends on that corner. On the top side numbers grow leftwards, so
    // 7 past the upper-right corner of ring 300000 gives dx = 300000 - 7 = 299993.
    const Row rows[] = {
        {"the centre", 1, 0, {0, 0}},
        {"2 right of the centre", 2, 1, {1, 0}},
        {"3 upper right", 3, 1, {1, 1}},
        {"4 above", 4, 1, {0, 1}},
        {"5 upper left", 5, 1, {-1, 1}},
        {"6 left", 6, 1, {-1, 0}},
        {"7 lower left", 7, 1, {-1, -1}},
        {"8 below", 8, 1, {0, -1}},
        {"9 lower right, the last of ring 1", 9, 1, {1, -1}},
        {"10 starts ring 2 right of 9", 10, 2, {2, -1}},
        {"13 ring 2's upper-right corner", 13, 2, {2, 2}},
        {"17 ring 2's upper-left corner", 17, 2, {-2, 2}},
        {"21 ring 2's lower-left corner", 21, 2, {-2, -2}},
        {"25 ring 2's lower-right corner", 25, 2, {2, -2}},
        {"26 starts ring 3", 26, 3, {3, -2}},
        // Ring 300000: first cell 599999^2 + 1, its corners at 4r^2 - 2r + 1,
        // 4r^2 + 1, 4r^2 + 2r + 1 and 600001^2.
        {"first cell of ring 300000", 359998800002, 300000, {300000, -299999}},
        {"ring 300000's upper-right corner", 359999400001, 300000, {300000, 300000}},
        {"ring 300000's upper-left corner", 360000000001, 300000, {-300000, 300000}},
        {"ring 300000's lower-left corner", 360000600001, 300000, {-300000, -300000}},
        {"last cell of ring 300000", 360001200001, 300000, {300000, -300000}},
        {"a cell on ring 300000's top side", 359999400001 + 7, 300000, {299993, 300000}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(spiralRing(row.n), row.ring) << row.what;
        EXPECT_EQ(spiralOffset(row.n), row.offset) << row.what;
        EXPECT_EQ(spiralNumberAtOffset(row.offset), row.n) << row.what;
    }
}

// Every ring boundary, where a rounding slip in the square root would show:
// the last cell of ring r and the first of ring r + 1 sit side by side.
TEST(SquareSpiral, RingBoundariesMeetSideBySide) {
    // For the largest rings the squares exceed 2^53, where a double can no longer hold every
    // integer, so a square root taken in floating point may land on the wrong side of a boundary.
    // The last value still keeps (2r + 1)^2, about 4e18, within a signed 64-bit integer.
    for (std::int64_t r : {1LL, 2LL, 6LL, 94906265LL, 299999LL, 300000LL, 1000000000LL - 1}) {
        // Rings 0 to r together fill a square of side 2r + 1, so its area is the last number on
        // ring r: 9 for r = 1, 25 for r = 2.
        const std::int64_t last = (2 * r + 1) * (2 * r + 1);
        EXPECT_EQ(spiralRing(last), r) << "ring " << r;
        EXPECT_EQ(spiralRing(last + 1), r + 1) << "ring " << r;
        EXPECT_EQ(spiralOffset(last), (SpiralOffset{r, -r})) << "ring " << r;
        EXPECT_EQ(spiralOffset(last + 1), (SpiralOffset{r + 1, -r})) << "ring " << r;
        EXPECT_EQ(spiralNumberAtOffset({r + 1, -r}), last + 1) << "ring " << r;
    }
}

// The run chart lays its cells one after another: the p-th cell of ring r
// (q = p / 2r) steps right when q = 0, up while q < 1, left while q < 2, down
// while q < 3 and right after that. The closed form must agree cell by cell.
TEST(SquareSpiral, AgreesWithTheStepwiseWalk) {
    SpiralOffset at;
    std::int64_t n = 1;
    // The walk only adds steps to its starting point, so that point must first be shown to be the
    // offset of cell 1.
    ASSERT_EQ(spiralOffset(n), at);
    for (std::int64_t r = 1; r <= 60; ++r) {
        for (std::int64_t p = 0; p < 8 * r; ++p) {
            // Each side is 2r steps long, so q counts sides completed. Ring 1 has p from 0 to 7:
            // one step right, one up, two left, two down and two right, which ends at {1, -1}, the
            // cell numbered 9.
            const double q = double(p) / double(2 * r);
            // The q == 0 case has to come before q < 1, otherwise the step out of the previous
            // ring would go up instead of right.
            if (q == 0 || q >= 3)
                ++at.dx;
            else if (q < 1)
                ++at.dy;
            else if (q < 2)
                --at.dx;
            else
                --at.dy;
            ++n;
            ASSERT_EQ(spiralOffset(n), at) << "cell " << n;
            ASSERT_EQ(spiralRing(n), r) << "cell " << n;
        }
    }
}

TEST(SquareSpiral, InverseRoundTripsEveryCellOfTheFirstRings) {
    // The count includes the centre as ring 0, so 40 rings end at ring 39 and fill a square of
    // side 79, or 6241 cells.
    const std::int64_t cells = spiralCellCount(40);
    ASSERT_EQ(cells, 79 * 79);
    for (std::int64_t n = 1; n <= cells; ++n)
        ASSERT_EQ(spiralNumberAtOffset(spiralOffset(n)), n) << "cell " << n;
    // The second pass starts from offsets over the same square. Together the loops show that
    // numbers and offsets pair up one to one, with no offset left unreached.
    for (std::int64_t dx = -39; dx <= 39; ++dx)
        for (std::int64_t dy = -39; dy <= 39; ++dy)
            ASSERT_EQ(spiralOffset(spiralNumberAtOffset({dx, dy})), (SpiralOffset{dx, dy}))
                << dx << ", " << dy;
}

TEST(SquareSpiral, RejectsCellsOffTheSpiral) {
    EXPECT_THROW(spiralOffset(0), AppError);
    EXPECT_THROW(spiralRing(-5), AppError);
    EXPECT_THROW(spiralNumberAtOffset({kSpiralMaxRing + 1, 0}), AppError);
}

}  // namespace

namespace {

TEST(Spiral, BoardTableGivesEachCellItsPlaceFromTheTopLeft) {
    QStringList texts;
    // Each text carries its own cell number, so a value placed in the wrong table row is visible
    // at once.
    for (int n = 1; n <= square::kBoardCells; ++n) texts << QStringLiteral("v%1").arg(n);
    const CsvTable table = square::boardTable(texts);
    EXPECT_EQ(table.header, (QStringList{QStringLiteral("序号"), QStringLiteral("行"),
                                         QStringLiteral("列"), QStringLiteral("数值")}));
    // This has to stop the test on a mismatch, because the checks below index rows directly, up to
    // 168.
    ASSERT_EQ(table.rows.size(), square::kBoardCells);
    const struct {
        int number;
        QStringList row;
    } cells[] = {
        {1, {"1", "7", "7", "v1"}},        // the centre
        {2, {"2", "7", "8", "v2"}},        // right of it
        {9, {"9", "8", "8", "v9"}},        // ring 1 ends bottom right
        {145, {"145", "1", "1", "v145"}},  // top-left corner
        {169, {"169", "13", "13", "v169"}},
    };
    // Table rows are ordered by cell number, so cell n is at index n - 1. The written row and
    // column count from 1: cell 2 at {6, 7} appears as 7 and 8.
    for (const auto& cell : cells) EXPECT_EQ(table.rows[cell.number - 1], cell.row);
    QSet<QString> places;
    // The comma keeps places apart: without it, row 1 column 11 and row 11 column 1 would both
    // become 111.
    for (const QStringList& row : table.rows) places.insert(row[1] + u',' + row[2]);
    EXPECT_EQ(places.size(), square::kBoardCells) << "every cell has a place of its own";
}

}  // namespace
