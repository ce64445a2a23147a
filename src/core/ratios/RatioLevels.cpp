#include "core/ratios/RatioLevels.h"

#include "core/base/Hints.h"
#include "core/base/NumberText.h"

namespace ratios {

namespace {

// Prices are accepted strictly between these bounds; anything else is ignored.
bool inRange(float price) {
    return price > 0 && price < 10000;
}

template <std::size_t N>
LevelTexts<N> texts(const std::array<long double, N>& levels) {
    LevelTexts<N> out;
    for (std::size_t i = 0; i < N; ++i) out[i] = FormatPriceLevel(levels[i]);
    return out;
}

// A calculator of one typed price: empty asks for a price, out of range stops
// silently, else the levels.
template <std::size_t N>
LevelOutcome<N> onePriceOutcome(const QString& priceText, LevelTexts<N> (*levels)(float)) {
    if (priceText.isEmpty()) return LevelOutcome<N>::withMessage(kPriceInputMessage);
    const float price = parseSingle(priceText);
    if (!inRange(price)) return LevelOutcome<N>::silentStop();
    return LevelOutcome<N>::of(levels(price));
}

}  // namespace

LevelTexts<kLowStartCount> lowStartLevels(float low) {
    const long double l = low;
    return texts<kLowStartCount>({l, 1.25L * l, 1.5L * l, 1.5L * l, 1.75L * l, 2 * l, 2.25L * l,
                                  2.5L * l, 2.75L * l, 3 * l, 3 * l, 4 * l, 5 * l, 6 * l});
}

LevelTexts<kHighStartCount> highStartLevels(float high) {
    // 0.33, 0.67, 1.33 and 1.67 are those decimals, not thirds: the chart names them so.
    const long double h = high;
    return texts<kHighStartCount>({h, 0.25L * h, 0.33L * h, 0.5L * h, 0.67L * h, 0.75L * h,
                                   1.25L * h, 1.33L * h, 1.5L * h, 1.67L * h, 1.75L * h, 2 * h,
                                   2.5L * h, 3 * h});
}

LevelTexts<kRangeCount> rangeLevels(float high, float low) {
    // Only the 1/3 R level is an exact third; 2/3 R is the decimal 0.667.
    const long double h = high;
    const long double l = low;
    const long double r = h - l;
    return texts<kRangeCount>({h, l, l + 0.125L * r, l + 0.25L * r, l + 0.375L * r, l + r / 3,
                               l + 0.5L * r, l + 0.625L * r, l + 0.667L * r, l + 0.75L * r,
                               l + 0.875L * r});
}

LevelOutcome<kLowStartCount> lowStartFromText(const QString& lowText) {
    return onePriceOutcome(lowText, lowStartLevels);
}

LevelOutcome<kHighStartCount> highStartFromText(const QString& highText) {
    return onePriceOutcome(highText, highStartLevels);
}

LevelOutcome<kRangeCount> rangeFromText(const QString& highText, const QString& lowText) {
    using Result = LevelOutcome<kRangeCount>;
    if (highText.isEmpty() || lowText.isEmpty()) return Result::withMessage(kPriceInputMessage);
    const float high = parseSingle(highText);
    const float low = parseSingle(lowText);
    if (!inRange(high) || !inRange(low)) return Result::silentStop();
    if (!(high > low)) return Result::withMessage(kLowAboveHighMessage);
    return Result::of(rangeLevels(high, low));
}

bool PriceKeyFilter(QChar typed) {
    const char16_t c = typed.unicode();
    return c == 8 || c == 13 || c == 16 || c == u'.' || (c >= u'0' && c <= u'9');
}

}  // namespace ratios
