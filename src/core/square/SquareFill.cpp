/*
 * Builds what the board shows: a cell's name, corner and colour, and the texts of a price or time
 * filling. Prices go to the shared fill with this board's size. The time filling checks its inputs
 * here, then writes each moment in the pattern of the given unit.
 */
#include "core/square/SquareFill.h"

#include "core/square/Spiral.h"

namespace square {

BoardCell boardCell(int n) {
    const BoardPosition position = SpiralPosition(n);
    return {.name = boardCellName(position),
            .corner = {boardCellLeft(position.column), boardCellTop(position.row)},
            .colour = boardBaseColour(n)};
}

BoardOutcome priceFill(const QString& centreText, const QString& startText,
                       const QString& stepText) {
    return priceBoardFill(centreText, startText, stepText, kBoardCells);
}

std::optional<TimeUnit> resolveTimeUnit(const QString& text, int selectedIndex) {
    if (const std::optional<TimeUnit> named = timeUnitFromWord(text)) return named;
    // The cast relies on the word list standing in the same order as the enum's values; -1 fails
    // the range test and gives no unit.
    if (selectedIndex >= 0 && selectedIndex < timeUnitWords().size())
        return static_cast<TimeUnit>(selectedIndex);
    return std::nullopt;
}

QString timePattern(TimeUnit unit) {
    switch (unit) {
        case TimeUnit::Minute:
            return QStringLiteral("d-hh:mm");
        case TimeUnit::Hour:
            return QStringLiteral("m-d-hh");
        case TimeUnit::Day:
        case TimeUnit::Week:
            return QStringLiteral("yy-m-d");
        case TimeUnit::Month:
            return QStringLiteral("yyyy-m");
        case TimeUnit::Year:
            return QStringLiteral("yyyy");
    }
    return {};
}

BoardOutcome timeFill(const DateTime& start, const QString& intervalText,
                      std::optional<TimeUnit> unit) {
    // Tested before the unit, so an empty interval gets its message even when the unit is unknown
    // too.
    if (intervalText.isEmpty()) return BoardOutcome::withMessage(kIntervalInputMessage);
    if (!unit) return BoardOutcome::silentStop();
    // There is no descending time square: only forward intervals are taken.
    const std::optional<std::int32_t> interval = acceptedInterval(intervalText);
    if (!interval) return BoardOutcome::silentStop();
    return BoardOutcome::of(momentFilling(kBoardCells, timePattern(*unit), [&](std::int64_t step) {
        // Counted from the start, so no cell depends on the one before it.
        return addTimeUnits(start, *unit, step * *interval);
    }));
}

}  // namespace square
