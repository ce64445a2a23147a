#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/base/DateTime.h"
#include "core/base/TimeUnits.h"
#include "core/figures/BoardCell.h"
#include "core/figures/BoardFill.h"

// The two fillings of the Gann square board, all 169 texts at once, and the
// board's cells as the board builder takes them.
namespace square {

// Cell n (1 .. 169) of the spiral board: its name, corner and base colour.
BoardCell boardCell(int n);

// The price square: cell n shows start + (n - 1) * step to the hundredth.
// `centreText` is the centre cell's text; it stands for the start in the empty
// check because it mirrors every edit of the start field, yet the start itself
// is converted from `startText`. Start and step are held as floats; a start not
// inside (0, 1000000) stops silently; any step is accepted.
BoardOutcome priceFill(const QString& centreText, const QString& startText,
                       const QString& stepText);

// The unit of the time square: the unit named exactly by the box text, else the
// selected entry (-1 for none); nullopt when neither names a unit.
std::optional<TimeUnit> resolveTimeUnit(const QString& text, int selectedIndex);

// The pattern a unit's moments are written in: the fields that change along the
// board, and no more.
QString timePattern(TimeUnit unit);

// The time square: cell n holds the moment start + (n - 1) * interval units,
// shown in the unit's pattern. An empty interval asks for one; an unknown unit
// or an interval outside 1 .. 999999 stops silently. When any cell would fall
// past 31 December 9999 it throws AppError(calendarEndMessage()), so no cell is
// written.
BoardOutcome timeFill(const DateTime& start, const QString& intervalText,
                      std::optional<TimeUnit> unit);

}  // namespace square
