#pragma once

#include <QPoint>
#include <QString>

#include "core/base/Colors.h"
#include "core/figures/BoardCell.h"
#include "core/files/CsvTable.h"

// The nine-by-nine board of the page "九九格". Cell 1 is the bottom-left cell;
// the numbers run up each column and continue at the bottom of the next column,
// so the first column holds 1-9 and the top right cell is 81. The cells of the
// middle row, the middle column and both diagonals mark the important support
// and resistance levels (or times).
namespace grid9 {

inline constexpr int kSide = 9;
inline constexpr int kCellCount = kSide * kSide;

// The control name of cell `number`. The names came from the form's history
// and follow no pattern, so they are read from the one table of the board.
QString cellName(int number);

// Top-left corner of cell `number` relative to the board's group box.
QPoint cellCorner(int number);

// Whether cell `number` lies on the middle row, the middle column or a diagonal.
bool isKeyCell(int number);

// The fixed background of cell `number`: the start red, the key cells yellow,
// the rest the plain edit colour. No filling changes it.
TColor cellColour(int number);

// Cell `number` as the board builder takes it: name, corner and colour.
BoardCell boardCell(int number);

// The board as a results table: each cell's number, its row (1 at the top),
// its column (1 at the left) and the text it shows (texts[n - 1] for cell n).
CsvTable boardTable(const QStringList& texts);

}  // namespace grid9
