#pragma once

#include <QString>
#include <array>

#include "core/base/Colors.h"
#include "core/files/CsvTable.h"

// The 13 x 13 board of the Gann square. Its cells are numbered 1 .. 169 along a
// counter-clockwise square spiral: 1 in the centre, each ring k (1 .. 6) starting
// one cell above its bottom-right corner, going up the right side, left along the
// top, down the left side and right along the bottom to (2k + 1)^2 in that corner.
// Rows run 0 (top) .. 12, columns 0 (left) .. 12. The numbering itself is the
// shared spiral arithmetic of core/figures/SquareSpiral.h; this is the board on top.

namespace square {

inline constexpr int kBoardSide = 13;
inline constexpr int kBoardCells = kBoardSide * kBoardSide;
inline constexpr int kBoardCentre = kBoardSide / 2;

struct BoardPosition {
    int row = 0;
    int column = 0;
    friend bool operator==(const BoardPosition&, const BoardPosition&) = default;
};

// Where cell n (1 .. 169) stands.
BoardPosition SpiralPosition(int n);

// The number of the cell at a position; the inverse of SpiralPosition.
int spiralNumberAt(BoardPosition position);

// The object name of the cell at a position: "rdt1" in the centre, "rzdt5" ..
// "rzdt173" elsewhere. The only table of these names.
QString boardCellName(BoardPosition position);

// Top-left corner of a cell within the page. Columns are 128/3 px apart, so
// neighbours overlap by a pixel or two; rows are 24 px apart.
int boardCellLeft(int column);
int boardCellTop(int row);

// Marks the start (red), the cross and the diagonals (yellow, the important
// support and resistance levels); every other cell has the window colour.
TColor boardBaseColour(int n);

// The cells whose numbers are Fibonacci numbers, 2 .. 144; the centre is not one.
inline constexpr std::array<int, 10> kFibonacciCells = {2, 3, 5, 8, 13, 21, 34, 55, 89, 144};

bool isFibonacciCell(int n);

// The colour cell n shows: fuchsia for a Fibonacci cell while the option is on,
// else its base colour.
TColor boardCellColour(int n, bool fibonacciOn);

// The board as a results table, in spiral order: each cell's number, its row
// and column counted from 1 at the top-left, and the text it shows
// (texts[n - 1] for cell n).
CsvTable boardTable(const QStringList& texts);

}  // namespace square
