/*
 * Prepares the texts of the square board for prices and for times. A time filling needs a unit,
 * found by resolveSquareTimeUnit, which then decides both the step between cells and the date
 * pattern.
 */
#include "square/SquareFill.h"

#include "square/Spiral.h"

BoardFill priceSquareTexts(const QString& centreText, const QString& startText,
                           const QString& stepText) {
    return priceBoardFill(centreText, startText, stepText, kBoardCells);
}

std::optional<TimeUnit> resolveSquareTimeUnit(const QString& text, int selectedIndex) {
    // A recognised word wins over the selected index. The index is cast directly, so TimeUnit must
    // keep the order of timeUnitWords.
    if (const std::optional<TimeUnit> named = timeUnitFromWord(text)) return named;
    if (selectedIndex >= 0 && selectedIndex < timeUnitWords().size())
        return static_cast<TimeUnit>(selectedIndex);
    return std::nullopt;
}

QString timeSquarePattern(TimeUnit unit) {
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

BoardFill timeSquareTexts(const DateTime& start, const QString& intervalText,
                          std::optional<TimeUnit> unit) {
    // The order of the checks matters: an empty interval gives the message even when the unit is
    // missing too, while the later failures stop silently.
    if (intervalText.isEmpty()) return BoardFill::withMessage(kIntervalInputMessage);
    if (!unit) return BoardFill::silentStop();
    // There is no descending time square: only forward intervals are taken.
    const std::optional<std::int32_t> interval = acceptedInterval(intervalText);
    if (!interval) return BoardFill::silentStop();
    return BoardFill::withTexts(
        momentTexts(kBoardCells, timeSquarePattern(*unit), [&](std::int64_t step) {
            // The step is 64 bits wide, so the product is not limited to the interval's 32 bits.
            return addTimeUnits(start, *unit, step * *interval);
        }));
}
