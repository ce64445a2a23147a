#include "core/squareofnine/SquareOfNine.h"

#include <algorithm>
#include <cmath>

#include "core/base/AppError.h"
#include "core/base/Rounding.h"
#include "core/figures/BoardFill.h"

namespace {

// Exact level numerators reach 10^34: beyond 64 bits, well within 128.
__extension__ typedef __int128 Int128;

constexpr std::int64_t kMicrosPerUnit = 1'000'000;
// θ / 180 in micros of a degree: a = k·t / kTurnDenominator.
constexpr std::int64_t kTurnDenominator = 180 * kMicrosPerUnit;
// √P = s / 1000 when P·10^6 = s², which is s·kRootScale / kTurnDenominator.
constexpr std::int64_t kRootScale = kTurnDenominator / 1000;

Int128 powerOfTen(int exponent) {
    Int128 power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

// numerator / denominator (denominator > 0) to the nearest integer, halves to even.
Int128 divideHalfEven(Int128 numerator, Int128 denominator) {
    Int128 quotient = numerator / denominator;
    Int128 remainder = numerator % denominator;
    if (remainder < 0) {
        --quotient;
        remainder += denominator;
    }
    const Int128 twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) ++quotient;
    return quotient;
}

// The text of scaled / 10^decimals: with all its decimals when `fixed`,
// otherwise without trailing zeros and without a point for whole values.
QString scaledText(Int128 scaled, int decimals, bool fixed = false) {
    const bool negative = scaled < 0;
    Int128 magnitude = negative ? -scaled : scaled;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    if (digits.size() <= decimals) digits.prepend(QString(decimals + 1 - digits.size(), u'0'));
    QString text = digits.left(digits.size() - decimals);
    QString fraction = digits.right(decimals);
    while (!fixed && fraction.endsWith(u'0')) fraction.chop(1);
    if (!fraction.isEmpty()) text += u'.' + fraction;
    return negative && text != u"0" ? u'-' + text : text;
}

RoundedFigure rounded(Int128 scaled, int decimals, bool fixed = false) {
    return {static_cast<long double>(scaled) / static_cast<long double>(powerOfTen(decimals)),
            scaledText(scaled, decimals, fixed)};
}

// The whole square root of n when n is a perfect square.
std::optional<std::int64_t> exactRoot(std::int64_t n) {
    auto root = std::int64_t(std::sqrt(static_cast<long double>(n)));
    while (root * root > n) --root;
    while ((root + 1) * (root + 1) <= n) ++root;
    if (root * root != n) return std::nullopt;
    return root;
}

// The three figures of (√P + sign·a)², scaled by 10^decimals and rounded, where
// P = pivot / 10^6 and a = turn / kTurnDenominator; nullopt when √P + sign·a ≤ 0.
struct ScaledLevel {
    Int128 level;
    Int128 distance;
    Int128 percent;
};

std::optional<ScaledLevel> scaledLevel(std::int64_t pivot, std::int64_t turn, int sign,
                                       int decimals) {
    // √P > a exactly when √pivot·kRootScale > turn, compared squared in integers.
    if (sign < 0 && Int128(pivot) * kRootScale * kRootScale <= Int128(turn) * turn)
        return std::nullopt;
    const Int128 scale = powerOfTen(decimals);
    if (const std::optional<std::int64_t> root = exactRoot(pivot)) {
        // Every figure is a fraction of integers: exact, and its ties are real ties.
        const Int128 base = Int128(*root) * kRootScale;
        const Int128 moved = base + sign * Int128(turn);
        const Int128 denominator = Int128(kTurnDenominator) * kTurnDenominator;
        const Int128 gain = moved * moved - base * base;
        return ScaledLevel{divideHalfEven(moved * moved * scale, denominator),
                           divideHalfEven(gain * scale, denominator),
                           divideHalfEven(gain * 100 * scale, base * base)};
    }
    // √P is irrational, so no figure lies on a tie; long double carries them.
    const long double rootP = std::sqrt(static_cast<long double>(pivot)) / 1000;
    const long double a = static_cast<long double>(turn) / kTurnDenominator;
    // The distance as a(a ± 2√P), not as a difference of near levels.
    const long double gain = a * (a + sign * 2 * rootP);
    const long double s = static_cast<long double>(scale);
    // The level is the pivot's exact decimal plus the gain: the pivot's whole
    // scaled part is added as an integer, so a pivot near 10^9 keeps all its
    // digits and only the small rest and the gain are carried in long double.
    const Int128 pivotScaled = Int128(pivot) * scale;
    const Int128 pivotWhole = pivotScaled / kMicrosPerUnit;
    const long double pivotRest =
        static_cast<long double>(pivotScaled % kMicrosPerUnit) / kMicrosPerUnit;
    const long double p = static_cast<long double>(pivot) / kMicrosPerUnit;
    return ScaledLevel{pivotWhole + Int128(roundHalfEven(pivotRest + gain * s)),
                       Int128(roundHalfEven(gain * s)), Int128(roundHalfEven(gain / p * 100 * s))};
}

SquareOfNineLevel levelFigures(const ScaledLevel& scaled, int decimals) {
    return {rounded(scaled.level, decimals, true), rounded(scaled.distance, decimals, true),
            rounded(scaled.percent, decimals, true)};
}

bool isAngleStep(FixedDecimal angleStep) {
    return angleStep.micros > 0 && angleStep.micros <= 360 * kMicrosPerUnit;
}

bool isPivot(FixedDecimal pivot) {
    return pivot.micros > 0 && pivot.micros <= kSquareOfNineLargestMicros;
}

// The first range message the inputs earn, or an empty text.
QString rangeMessage(FixedDecimal pivot, const QString& pivotMessage, FixedDecimal angleStep,
                     int steps) {
    if (!isPivot(pivot)) return pivotMessage;
    if (!isAngleStep(angleStep)) return kSquareOfNineAngleMessage;
    if (steps < 1 || steps > kSquareOfNineMaxSteps) return kSquareOfNineStepsMessage;
    return {};
}

// A typed value read for a table; a number out of range reads as zero, which
// every range refuses.
FixedDecimal typedOrZero(const std::optional<FixedDecimal>& value) {
    return value.value_or(FixedDecimal{});
}

}  // namespace

std::optional<FixedDecimal> FixedDecimal::nearest(long double value) {
    const long double micros = roundHalfEven(value * kMicrosPerUnit);
    if (!std::isfinite(micros) || std::fabs(micros) >= 1e18L) return std::nullopt;
    return FixedDecimal{std::int64_t(micros)};
}

long double FixedDecimal::value() const {
    return static_cast<long double>(micros) / kMicrosPerUnit;
}

QString FixedDecimal::text() const {
    return scaledText(micros, kDecimals);
}

std::optional<FixedDecimal> readFixedDecimal(const QString& text) {
    const auto invalid = [&] { return conversionError(text, u"floating point value"); };
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = trimmed.size();
    bool negative = false;
    if (i < n && (trimmed[i] == u'+' || trimmed[i] == u'-')) negative = trimmed[i++] == u'-';
    QString digits;
    qsizetype fractionDigits = 0;
    bool seenPoint = false;
    for (; i < n; ++i) {
        const QChar c = trimmed[i];
        if (c >= u'0' && c <= u'9') {
            digits += c;
            if (seenPoint) ++fractionDigits;
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (digits.isEmpty()) throw invalid();
    // The exponent saturates far beyond any decimal this type holds.
    constexpr qsizetype kFar = 1'000'000;
    qsizetype exponent = 0;
    if (i < n && (trimmed[i] == u'e' || trimmed[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (trimmed[i] == u'+' || trimmed[i] == u'-'))
            negativeExponent = trimmed[i++] == u'-';
        const qsizetype first = i;
        for (; i < n && trimmed[i] >= u'0' && trimmed[i] <= u'9'; ++i)
            exponent = std::min(exponent * 10 + (trimmed[i].unicode() - u'0'), kFar);
        if (i == first) throw invalid();
        if (negativeExponent) exponent = -exponent;
    }
    if (i != n) throw invalid();

    // value = digits · 10^power; zeros at either end carry no value.
    qsizetype power = exponent - fractionDigits;
    while (digits.size() > 1 && digits.endsWith(u'0')) {
        digits.chop(1);
        ++power;
    }
    while (digits.size() > 1 && digits.startsWith(u'0')) digits.remove(0, 1);
    if (digits == u"0") return FixedDecimal{};
    if (power < -FixedDecimal::kDecimals) return std::nullopt;
    // Micros below 10^18 keep the value below 10^12.
    if (digits.size() + power + FixedDecimal::kDecimals > 18) return std::nullopt;
    std::int64_t micros = digits.toLongLong();
    for (qsizetype z = 0; z < power + FixedDecimal::kDecimals; ++z) micros *= 10;
    return FixedDecimal{negative ? -micros : micros};
}

std::optional<FixedDecimal> readAngleStep(const QString& text) {
    QString number = text.trimmed();
    if (number.endsWith(u'°')) number.chop(1);
    // The conversion error quotes what was typed, degree sign and all.
    try {
        return readFixedDecimal(number);
    } catch (const AppError&) {
        throw conversionError(text, u"floating point value");
    }
}

SquareOfNineLevels squareOfNineLevels(FixedDecimal pivot, FixedDecimal angleStep, int steps,
                                      int decimals) {
    if (const QString message = rangeMessage(pivot, kSquareOfNinePriceMessage, angleStep, steps);
        !message.isEmpty())
        return SquareOfNineLevels::withMessage(message);
    if (decimals < 0 || decimals > kSquareOfNineMaxDecimals)
        return SquareOfNineLevels::withMessage(kSquareOfNineDecimalsMessage);
    std::vector<SquareOfNineLevelRow> rows;
    rows.reserve(steps);
    for (int k = 1; k <= steps; ++k) {
        const std::int64_t turn = k * angleStep.micros;
        SquareOfNineLevelRow row;
        row.step = k;
        row.angle = rounded(turn, FixedDecimal::kDecimals);
        row.resistance = levelFigures(*scaledLevel(pivot.micros, turn, +1, decimals), decimals);
        if (const auto support = scaledLevel(pivot.micros, turn, -1, decimals))
            row.support = levelFigures(*support, decimals);
        rows.push_back(std::move(row));
    }
    return SquareOfNineLevels::of(std::move(rows));
}

SquareOfNineLevels squareOfNineLevels(const QString& pivotText, const QString& angleStepText,
                                      int steps, int decimals) {
    const FixedDecimal pivot = typedOrZero(readFixedDecimal(pivotText));
    const FixedDecimal angleStep = typedOrZero(readAngleStep(angleStepText));
    return squareOfNineLevels(pivot, angleStep, steps, decimals);
}

Outcome<SquareOfNineMoments> squareOfNineMoments(const DateTime& pivot, FixedDecimal days,
                                                 FixedDecimal angleStep, int steps, bool backward) {
    if (const QString message = rangeMessage(days, kSquareOfNineDaysMessage, angleStep, steps);
        !message.isEmpty())
        return Outcome<SquareOfNineMoments>::withMessage(message);
    SquareOfNineMoments table;
    for (int k = 1; k <= steps; ++k) {
        const std::int64_t turn = k * angleStep.micros;
        SquareOfNineMomentRow row;
        row.step = k;
        row.angle = rounded(turn, FixedDecimal::kDecimals);
        row.laterDays = std::int64_t(scaledLevel(days.micros, turn, +1, 0)->level);
        if (const auto earlier = scaledLevel(days.micros, turn, -1, 0))
            row.earlierDays = std::int64_t(earlier->level);
        try {
            row.laterForward = pivot.addDays(row.laterDays);
            if (backward) row.laterBackward = pivot.addDays(-row.laterDays);
            if (row.earlierDays) {
                row.earlierForward = pivot.addDays(*row.earlierDays);
                if (backward) row.earlierBackward = pivot.addDays(-*row.earlierDays);
            }
        } catch (const DateRangeError& error) {
            table.endMessage = calendarEndMessage(error.crossed());
            break;
        }
        table.rows.push_back(std::move(row));
    }
    return Outcome<SquareOfNineMoments>::of(std::move(table));
}

Outcome<SquareOfNineMoments> squareOfNineMoments(const DateTime& pivot, const QString& daysText,
                                                 const QString& angleStepText, int steps,
                                                 bool backward) {
    const FixedDecimal days = typedOrZero(readFixedDecimal(daysText));
    const FixedDecimal angleStep = typedOrZero(readAngleStep(angleStepText));
    return squareOfNineMoments(pivot, days, angleStep, steps, backward);
}
