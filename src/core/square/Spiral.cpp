/*
 * Turns cell numbers into places on the board, and places back into numbers, names, pixel corners
 * and colours. The shared spiral arithmetic works in offsets from the centre; the code here shifts
 * them into rows and columns. Nothing is stored between calls, so they may come in any order.
 */
#include "core/square/Spiral.h"

#include <algorithm>
#include <cmath>

#include "core/base/AppError.h"
#include "core/base/Rounding.h"
#include "core/figures/BoardTable.h"
#include "core/figures/SquareSpiral.h"

namespace square {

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

// Offsets count dy upwards while rows count downwards, so dy is subtracted: cell 2, at offset (1,
// 0), lands on row 6, column 7.
BoardPosition fromOffset(SpiralOffset offset) {
    return {kBoardCentre - int(offset.dy), kBoardCentre + int(offset.dx)};
}

}  // namespace

BoardPosition SpiralPosition(int n) {
    requireCellNumber(n);
    return fromOffset(spiralOffset(n));
}

int spiralNumberAt(BoardPosition position) {
    requirePosition(position);
    return int(spiralNumberAtOffset({position.column - kBoardCentre, kBoardCentre - position.row}));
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
    // The formula carries on from 30, the last suffix of row 1: row 2 starts at 5 + 26 = 31.
    const int suffix = row < 2 ? kTopRows[row][column] : 5 + kBoardSide * row + column;
    return QStringLiteral("rzdt%1").arg(suffix);
}

int boardCellLeft(int column) {
    // Scaling the column number, not adding up rounded widths, keeps rounding from accumulating:
    // column 3 lies exactly 128 px after column 0.
    return 8 + roundPixel(column * 128.0L / 3.0L);
}

int boardCellTop(int row) {
    return 96 + 24 * row;
}

TColor boardBaseColour(int n) {
    // The centre's offset (0, 0) would pass the cross test below and come out yellow, so it is
    // settled first.
    if (n == 1) return colors::clRed;
    requireCellNumber(n);
    const auto [dx, dy] = spiralOffset(n);
    if (dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy)) return colors::clYellow;
    return colors::clWindow;
}

bool isFibonacciCell(int n) {
    return std::find(kFibonacciCells.begin(), kFibonacciCells.end(), n) != kFibonacciCells.end();
}

TColor boardCellColour(int n, bool fibonacciOn) {
    if (fibonacciOn && isFibonacciCell(n)) return colors::clFuchsia;
    return boardBaseColour(n);
}

CsvTable boardTable(const QStringList& texts) {
    return ::boardTable(texts, [](int n) {
        const BoardPosition at = SpiralPosition(n);
        return BoardPlace{at.row + 1, at.column + 1};
    });
}

}  // namespace square
