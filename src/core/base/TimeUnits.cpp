/*
 * Turns the words of the unit boxes into TimeUnit values and steps a moment by a count of them. A
 * word is looked up by its position in the list, and that position is the enum value, so list and
 * enum must keep the same order. Weeks are stepped as 7 days and years as 12 months.
 */
#include "core/base/TimeUnits.h"

const QStringList& timeUnitWords() {
    static const QStringList words = {QStringLiteral("分钟"), QStringLiteral("小时"),
                                      QStringLiteral("天"),   QStringLiteral("周"),
                                      QStringLiteral("月"),   QStringLiteral("年")};
    return words;
}

std::optional<TimeUnit> timeUnitFromWord(const QString& word) {
    const qsizetype index = timeUnitWords().indexOf(word);
    // indexOf gives -1 for an unlisted word; this test keeps it from being cast to a unit.
    if (index < 0) return std::nullopt;
    return static_cast<TimeUnit>(index);
}

DateTime addTimeUnits(const DateTime& start, TimeUnit unit, std::int64_t count) {
    std::int64_t product = 0;
    switch (unit) {
        case TimeUnit::Minute:
            return start.addMinutes(count);
        case TimeUnit::Hour:
            return start.addHours(count);
        case TimeUnit::Day:
            return start.addDays(count);
        case TimeUnit::Week:
            // For a huge count the product would leave 64 bits, so it is checked before use and
            // reported as a date range error.
            if (__builtin_mul_overflow(count, 7, &product))
                throw DateRangeError(calendarEndTowards(count));
            return start.addDays(product);
        case TimeUnit::Month:
            return start.addMonths(count);
        case TimeUnit::Year:
            if (__builtin_mul_overflow(count, 12, &product))
                throw DateRangeError(calendarEndTowards(count));
            return start.addMonths(product);
    }
    // Reached only by a value outside the six enumerators, which leaves the moment unchanged.
    return start;
}

const QStringList& cyclePeriodWords() {
    static const QStringList entries = {
        QStringLiteral("1"),  QStringLiteral("2"),   QStringLiteral("3"),    QStringLiteral("5"),
        QStringLiteral("7"),  QStringLiteral("7.5"), QStringLiteral("10"),   QStringLiteral("13"),
        QStringLiteral("15"), QStringLiteral("20"),  QStringLiteral("22.5"), QStringLiteral("30"),
        QStringLiteral("45"), QStringLiteral("49"),  QStringLiteral("50"),   QStringLiteral("60"),
        QStringLiteral("82"), QStringLiteral("83"),  QStringLiteral("84"),   QStringLiteral("90")};
    return entries;
}
