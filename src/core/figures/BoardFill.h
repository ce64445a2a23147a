#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/base/DateTime.h"
#include "core/base/Hints.h"
#include "core/base/Outcome.h"

// Filling a numbered board (the Gann square, the nine-by-nine grid) with price
// levels or moments. Every text is formed before any cell is written, so a
// refused input or an error leaves the board as it was.

// What a filling reports when one of its moments would fall beyond an end of the
// calendar: it names that end.
inline QString calendarEndMessage(CalendarEnd crossed = CalendarEnd::Last) {
    return crossed == CalendarEnd::First
               ? QStringLiteral("计算结果超出日历范围（最早为0001年1月1日），请减小间隔。")
               : QStringLiteral("计算结果超出日历范围（最晚为9999年12月31日），请减小间隔。");
}

// The texts of cells 1 .. n and, for a filling with moments, the moment behind
// each text (moments[n - 1] for cell n), kept whole where the text shows only
// some of its fields. A filling with price levels has no moments.
struct BoardFilling {
    QStringList texts;
    std::vector<DateTime> moments;
};

// What a filling decided: the filling, a message, or a silent stop. A text that
// is no number throws AppError with its conversion message.
using BoardOutcome = Outcome<BoardFilling>;

// Price levels: cell n shows start + (n - 1) * step to the hundredth. An empty
// `startShown` (the text that stands for the start) or step asks for a price;
// the start is converted before the step; start and step are floats, and a start
// outside (0, 1000000) stops silently; any step is taken.
BoardOutcome priceBoardFill(const QString& startShown, const QString& startText,
                            const QString& stepText, int cellCount);

// A typed interval of a time board: a whole number from 1 to 999999, else
// nullopt (a silent stop). Text that is no whole number throws AppError.
std::optional<std::int32_t> acceptedInterval(const QString& text);

// Cells 1 .. count with moments: cell n holds the moment of step n - 1, shown in
// `pattern`. Each moment comes from the start, never from its neighbour. When any
// would fall beyond an end of the calendar, throws
// AppError(calendarEndMessage(that end)).
BoardFilling momentFilling(int count, QStringView pattern,
                           const std::function<DateTime(std::int64_t step)>& momentOfStep);
