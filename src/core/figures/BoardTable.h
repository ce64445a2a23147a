#pragma once

#include <QStringList>
#include <functional>

#include "core/files/CsvTable.h"

// Where a numbered board's cell stands, counted from 1 at the top-left.
struct BoardPlace {
    int row = 1;
    int column = 1;
};

// A numbered board as a table: one row per cell in number order with its
// number, row, column and the text it shows (texts[n - 1] for cell n).
CsvTable boardTable(const QStringList& texts, const std::function<BoardPlace(int number)>& placeOf);
