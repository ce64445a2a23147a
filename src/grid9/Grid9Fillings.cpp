/*
 * Turns the typed inputs of the board into 81 cell texts, a message, or nothing. Both fillings
 * check in the same order: empty text, conversion, then range, and the texts are formed last.
 */
#include "grid9/Grid9Fillings.h"

#include "common/AppError.h"
#include "common/NumberText.h"
#include "common/TimeUnits.h"
#include "grid9/Grid9Board.h"

namespace grid9 {

namespace {

// Inputs are accepted strictly between these bounds; both fillings share them.
constexpr long double kUpperBound = 1000000;

}  // namespace

QStringList priceCellTexts(float start, float step) {
    return priceLevelTexts(start, step, kCellCount);
}

Filling priceFilling(const QString& startText, const QString& stepText) {
    if (startText.isEmpty() || stepText.isEmpty()) return Filling::ofMessage(kPriceInputMessage);
    const float start = parseSingle(startText);
    const float step = parseSingle(stepText);
    // Checked on the single value: a typed 999999.99 is held as 1000000 and stops.
    if (start <= 0 || start >= kUpperBound) return Filling::nothing();
    // The step has no range check of its own; zero gives 81 equal prices.
    return Filling::ofCells(priceCellTexts(start, step));
}

QStringList dateCellTexts(const DateTime& start, std::int32_t intervalDays) {
    QStringList texts;
    texts.reserve(kCellCount);
    try {
        for (int n = 1; n <= kCellCount; ++n) {
            // Cell 81 with an interval of 7 lies 7 * 24 * 80 = 13440 hours, or 560 days, after the
            // start. Widening first keeps large intervals from overflowing 32 bits.
            const std::int64_t hours = std::int64_t(intervalDays) * 24 * (n - 1);
            texts << formatDateTime(u"YY/m/d", start.addHours(hours));
        }
    } catch (const DateRangeError&) {
        // The texts gathered so far are dropped with the exception.
        throw AppError(calendarEndMessage());
    }
    return texts;
}

Filling dateFilling(const QString& intervalText, const DateTime& start) {
    if (intervalText.isEmpty()) return Filling::ofMessage(kIntervalInputMessage);
    const std::int32_t interval = parseInteger(intervalText);
    if (interval <= 0 || interval >= kUpperBound) return Filling::nothing();
    return Filling::ofCells(dateCellTexts(start, interval));
}

QString startDateCellText(const DateTime& start) {
    return formatDateTime(u"yy/m/d ", start);
}

}  // namespace grid9
