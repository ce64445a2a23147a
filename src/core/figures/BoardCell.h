#pragma once

#include <QPoint>
#include <QString>

#include "core/base/Colors.h"

// One cell of a numbered board as its model describes it: the control's name,
// its top-left corner within the board's parent, and the colour it starts with.
// Every board model (the Gann square, the nine-by-nine grid) answers this for
// each of its numbers, and the one board builder reads it.
struct BoardCell {
    QString name;
    QPoint corner;
    TColor colour = colors::clWindow;
    friend bool operator==(const BoardCell&, const BoardCell&) = default;
};
