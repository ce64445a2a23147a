#pragma once

#include <QString>

#include "common/Colors.h"

// The nine-by-nine board of the page "九九格". Cell 1 is the bottom-left cell;
// the numbers run up each column and continue at the bottom of the next column,
// so the first column holds 1-9 and the top right cell is 81. The cells of the
// middle row, the middle column and both diagonals mark the important support
// and resistance levels (or times).
namespace grid9 {

inline constexpr int kSide = 9;
inline constexpr int kCellCount = kSide * kSide;

// Where a cell lies: 0-based, row 0 at the bottom, column 0 at the left.
struct CellPlace {
    int row = 0;
    int column = 0;
    friend bool operator==(const CellPlace&, const CellPlace&) = default;
};

// The place of cell `number` (1-81), and the number of the cell at a place.
CellPlace placeOfCell(int number);
int cellNumberAt(CellPlace place);

// The control name of cell `number`. The names came from the form's history
// and follow no pattern, so they are read from the one table of the board.
QString cellName(int number);

// Top-left corner of cell `number` relative to the board's group box. Every cell
// is kCellWidth x kCellHeight.
struct CellCorner {
    int left = 0;
    int top = 0;
    friend bool operator==(const CellCorner&, const CellCorner&) = default;
};
CellCorner cellCorner(int number);
inline constexpr int kCellWidth = 44;
inline constexpr int kCellHeight = 21;

// Whether cell `number` lies on the middle row, the middle column or a diagonal.
bool isKeyCell(int number);

// The fixed background of cell `number`: the start red, the key cells yellow,
// the rest the plain edit colour. No filling changes it.
TColor cellColour(int number);

}  // namespace grid9
