/*
 * Turns typed board inputs into finished texts or a refusal, without touching a cell itself. Price
 * levels take one call, while for moments acceptedInterval checks the interval and momentFilling
 * asks the caller's function for the moment of each step.
 */
#include "core/figures/BoardFill.h"

#include "core/base/NumberText.h"

BoardOutcome priceBoardFill(const QString& startShown, const QString& startText,
                            const QString& stepText, int cellCount) {
    if (startShown.isEmpty() || stepText.isEmpty())
        return BoardOutcome::withMessage(kPriceInputMessage);
    const float start = parseSingle(startText);
    const float step = parseSingle(stepText);
    // Compared as floats: a typed 999999.99 is the float 1000000 and is refused.
    if (start <= 0.0f || start >= 1000000.0f) return BoardOutcome::silentStop();
    return BoardOutcome::of({.texts = priceLevelTexts(start, step, cellCount), .moments = {}});
}

std::optional<std::int32_t> acceptedInterval(const QString& text) {
    const std::int32_t interval = parseInteger(text);
    if (interval <= 0 || interval >= 1000000) return std::nullopt;
    return interval;
}

BoardFilling momentFilling(int count, QStringView pattern,
                           const std::function<DateTime(std::int64_t step)>& momentOfStep) {
    BoardFilling filling;
    filling.texts.reserve(count);
    filling.moments.reserve(count);
    try {
        // Steps count from 0, so cell 1 shows the moment of step 0 and cell 9 that of step 8.
        for (int n = 1; n <= count; ++n) {
            filling.moments.push_back(momentOfStep(n - 1));
            filling.texts << formatDateTime(pattern, filling.moments.back());
        }
    } catch (const DateRangeError& error) {
        // The partly built filling is dropped here; exceptions other than DateRangeError pass
        // through unchanged.
        throw AppError(calendarEndMessage(error.crossed()));
    }
    return filling;
}
