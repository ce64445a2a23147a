#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/base/DateTime.h"
#include "core/figures/BoardFill.h"

// The two fillings of the nine-by-nine board, all 81 texts at once: price
// levels from a start price and a step, and dates from a start date and an
// interval in days.
namespace grid9 {

// The typed start price and step -> the board's filling. Either text empty: the
// message; a text that is not a number: AppError with the conversion error, the
// start price checked first; a start outside the open range 0 .. 1000000:
// nothing. The step may be zero or negative.
BoardOutcome priceFill(const QString& startText, const QString& stepText);

// Cells 1-81 with dates: cell n holds the moment (n - 1) * interval days after
// the start, stepped in whole hours so the time of day is kept and never moves
// the date, shown "YY/m/d". Throws AppError with calendarEndMessage() when any
// date would fall past 31 December 9999.
BoardFilling dateCells(const DateTime& start, std::int32_t intervalDays);

// The typed interval and the picker's moment -> the board's filling. Empty:
// the message; not a whole number: AppError with the conversion error; an
// interval outside the open range 0 .. 1000000: nothing.
BoardOutcome dateFill(const QString& intervalText, const DateTime& start);

// The start cell's text when the user picks a start date: "yy/m/d " (with the
// trailing blank).
QString startDateCellText(const DateTime& start);

}  // namespace grid9
