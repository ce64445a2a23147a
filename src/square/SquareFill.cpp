#include "square/SquareFill.h"

#include "common/NumberText.h"
#include "square/Spiral.h"

SquareFill priceSquareTexts(const QString& centreText, const QString& startText,
                            const QString& stepText) {
    if (centreText.isEmpty() || stepText.isEmpty())
        return SquareFill::withMessage(QStringLiteral("请输入正确的价格"));
    // The start is converted first, so a bad start is the one reported.
    const float start = parseSingle(startText);
    const float step = parseSingle(stepText);
    // Compared as floats: a typed 999999.99 is the float 1000000 and is refused.
    if (start <= 0.0f || start >= 1000000.0f) return SquareFill::silentStop();
    return {priceLevelTexts(start, step, kBoardCells), {}};
}

std::optional<TimeUnit> resolveSquareTimeUnit(const QString& text, int selectedIndex) {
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

SquareFill timeSquareTexts(const DateTime& start, const QString& intervalText,
                           std::optional<TimeUnit> unit) {
    if (intervalText.isEmpty())
        return SquareFill::withMessage(QStringLiteral("请输入正确的时间间隔"));
    if (!unit) return SquareFill::silentStop();
    const std::int32_t interval = parseInteger(intervalText);
    // There is no descending time square: only forward intervals are taken.
    if (interval <= 0 || interval >= 1000000) return SquareFill::silentStop();

    const QString pattern = timeSquarePattern(*unit);
    QStringList texts;
    texts.reserve(kBoardCells);
    try {
        for (int n = 1; n <= kBoardCells; ++n) {
            // Each cell from the start itself, so a day clamped to a short month
            // never carries over to the next cell.
            const DateTime moment = addTimeUnits(start, *unit, std::int64_t(n - 1) * interval);
            texts << formatDateTime(pattern, moment);
        }
    } catch (const DateRangeError&) {
        throw AppError(calendarEndMessage());
    }
    return {texts, {}};
}
