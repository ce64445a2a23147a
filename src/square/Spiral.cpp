/*
 * Converts between the numbers of a square spiral and board positions, and derives each cell's
 * control name, place and colour from them. SpiralPosition computes a position directly from the
 * number; the reverse lookup uses a table that numberTable fills from it once, so the two cannot
 * disagree. Numbers and positions off the board throw an AppError before they are used as an
 * index.
 */
#include "square/Spiral.h"

#include <algorithm>
#include <cmath>

#include "common/AppError.h"

namespace {

void requireCellNumber(int n) {
    if (n < 1 || n > kBoardCells)
        throw AppError(QStringLiteral("cell number %1 is not on the board").arg(n));
}

void requirePosition(BoardPosition p) {
    if (p.row < 0 || p.row >= kBoardSide || p.column < 0 || p.column >= kBoardSide)
        throw AppError(
            QStringLiteral("row %1, column %2 is not on the board").arg(p.row).arg(p.column));
}

// Offsets from the centre, x to the right and y upwards.
BoardPosition fromOffsets(int x, int y) {
    return {kBoardCentre - y, kBoardCentre + x};
}

// The spiral walked once, position -> number.
const std::array<std::array<int, kBoardSide>, kBoardSide>& numberTable() {
    static const auto table = [] {
        std::array<std::array<int, kBoardSide>, kBoardSide> numbers{};
        for (int n = 1; n <= kBoardCells; ++n) {
            const BoardPosition p = SpiralPosition(n);
            numbers[p.row][p.column] = n;
        }
        return numbers;
    }();
    return table;
}

}  // namespace

BoardPosition SpiralPosition(int n) {
    requireCellNumber(n);
    if (n == 1) return {kBoardCentre, kBoardCentre};

    // Ring k holds the numbers after (2k - 1)^2 up to (2k + 1)^2. It runs up the right side, left
    // along the top, down the left side and right along the bottom. For k = 1 the corners are 3, 5
    // and 7, so 2 lies right of the centre, 4 above it and 9 at the bottom right.
    int k = 1;  // the ring: the smallest k with (2k + 1)^2 >= n
    while ((2 * k + 1) * (2 * k + 1) < n) ++k;
    const int topRight = 4 * k * k - 2 * k + 1;
    const int topLeft = 4 * k * k + 1;
    const int bottomLeft = 4 * k * k + 2 * k + 1;

    if (n <= topRight) return fromOffsets(k, k - (topRight - n));
    if (n <= topLeft) return fromOffsets(k - (n - topRight), k);
    if (n <= bottomLeft) return fromOffsets(-k, k - (n - topLeft));
    return fromOffsets(-k + (n - bottomLeft), -k);
}

int spiralNumberAt(BoardPosition position) {
    requirePosition(position);
    return numberTable()[position.row][position.column];
}

QString boardCellName(BoardPosition position) {
    requirePosition(position);
    // The first two rows were named in the order the cells were laid down; from
    // row 2 on the names run row by row.
    static constexpr std::array<std::array<int, kBoardSide>, 2> kTopRows = {{
        {5, 6, 8, 7, 12, 11, 9, 10, 20, 19, 18, 17, 13},
        {14, 15, 16, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30},
    }};
    const auto [row, column] = position;
    if (row == kBoardCentre && column == kBoardCentre) return QStringLiteral("rdt1");
    // The top rows use up 5 to 30, so row 2, column 0 continues with 5 + 13 * 2 = 31.
    const int suffix = row < 2 ? kTopRows[row][column] : 5 + kBoardSide * row + column;
    return QStringLiteral("rzdt%1").arg(suffix);
}

int boardCellLeft(int column) {
    // Rounded from the column each time, so errors do not add up: columns 0 to 3 start at 8, 51,
    // 93 and 136.
    return 8 + int(std::lround(column * 128.0 / 3.0));
}

int boardCellTop(int row) {
    return 96 + 24 * row;
}

TColor boardBaseColour(int n) {
    if (n == 1) return colors::clRed;
    const BoardPosition p = SpiralPosition(n);
    const int x = p.column - kBoardCentre;
    const int y = kBoardCentre - p.row;
    // Yellow marks the centre row, the centre column and both diagonals.
    if (x == 0 || y == 0 || std::abs(x) == std::abs(y)) return colors::clYellow;
    return colors::clWindow;
}

bool isFibonacciCell(int n) {
    return std::find(kFibonacciCells.begin(), kFibonacciCells.end(), n) != kFibonacciCells.end();
}

TColor boardCellColour(int n, bool fibonacciOn) {
    // Tested first, so the highlight wins over the base colour.
    if (fibonacciOn && isFibonacciCell(n)) return colors::clFuchsia;
    return boardBaseColour(n);
}
