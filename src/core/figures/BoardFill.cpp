#include "core/figures/BoardFill.h"

#include "core/base/NumberText.h"

BoardTexts priceBoardFill(const QString& startShown, const QString& startText,
                          const QString& stepText, int cellCount) {
    if (startShown.isEmpty() || stepText.isEmpty())
        return BoardTexts::withMessage(kPriceInputMessage);
    const float start = parseSingle(startText);
    const float step = parseSingle(stepText);
    // Compared as floats: a typed 999999.99 is the float 1000000 and is refused.
    if (start <= 0.0f || start >= 1000000.0f) return BoardTexts::silentStop();
    return BoardTexts::of(priceLevelTexts(start, step, cellCount));
}

std::optional<std::int32_t> acceptedInterval(const QString& text) {
    const std::int32_t interval = parseInteger(text);
    if (interval <= 0 || interval >= 1000000) return std::nullopt;
    return interval;
}

QStringList momentTexts(int count, QStringView pattern,
                        const std::function<DateTime(std::int64_t step)>& momentOfStep) {
    QStringList texts;
    texts.reserve(count);
    try {
        for (int n = 1; n <= count; ++n) texts << formatDateTime(pattern, momentOfStep(n - 1));
    } catch (const DateRangeError& error) {
        throw AppError(calendarEndMessage(error.crossed()));
    }
    return texts;
}
