#include "core/square/SquareFill.h"

#include "core/square/Spiral.h"

namespace square {

BoardCell boardCell(int n) {
    const BoardPosition position = SpiralPosition(n);
    return {.name = boardCellName(position),
            .corner = {boardCellLeft(position.column), boardCellTop(position.row)},
            .colour = boardBaseColour(n)};
}

BoardTexts priceFill(const QString& centreText, const QString& startText, const QString& stepText) {
    return priceBoardFill(centreText, startText, stepText, kBoardCells);
}

std::optional<TimeUnit> resolveTimeUnit(const QString& text, int selectedIndex) {
    if (const std::optional<TimeUnit> named = timeUnitFromWord(text)) return named;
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

BoardTexts timeFill(const DateTime& start, const QString& intervalText,
                    std::optional<TimeUnit> unit) {
    if (intervalText.isEmpty()) return BoardTexts::withMessage(kIntervalInputMessage);
    if (!unit) return BoardTexts::silentStop();
    // There is no descending time square: only forward intervals are taken.
    const std::optional<std::int32_t> interval = acceptedInterval(intervalText);
    if (!interval) return BoardTexts::silentStop();
    return BoardTexts::of(momentTexts(kBoardCells, timePattern(*unit), [&](std::int64_t step) {
        return timeCellMoment(start, *interval, *unit, int(step) + 1);
    }));
}

DateTime timeCellMoment(const DateTime& start, std::int32_t interval, TimeUnit unit, int n) {
    return addTimeUnits(start, unit, std::int64_t(n - 1) * interval);
}

}  // namespace square
