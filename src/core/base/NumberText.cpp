#include "core/base/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "core/base/AppError.h"
#include "core/base/Rounding.h"

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Accepts [blanks][sign]digits[.digits][(e|E)[sign]digits][blanks] with at least
// one digit in the mantissa.
bool isDecimalNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto digits = [&] {
        const qsizetype start = i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') ++i;
        return i - start;
    };
    while (i < n && isBlank(text[i])) ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    qsizetype mantissaDigits = digits();
    if (i < n && text[i] == u'.') {
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0) return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
        if (digits() == 0) return false;
    }
    while (i < n && isBlank(text[i])) ++i;
    return i == n;
}

// The power of ten of the leading digit of a checked decimal number
// ("0.05" -> -2, "12e3" -> 4), saturated far beyond any type's range.
long long decimalMagnitude(const QByteArray& number) {
    constexpr long long kFar = 1'000'000'000LL;
    long long position = 0;  // power of ten of the current mantissa digit, once known
    bool seenPoint = false;
    bool seenDigit = false;
    long long digitsBeforePoint = 0;
    long long zerosAfterPoint = 0;
    qsizetype i = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (c == '.') {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            if (!seenDigit && c == '0') {
                if (seenPoint) ++zerosAfterPoint;
                continue;
            }
            if (!seenDigit) {
                seenDigit = true;
                position = seenPoint ? -zerosAfterPoint - 1 : 0;
            }
            if (!seenPoint) ++digitsBeforePoint;
        }
    }
    if (!seenDigit) return -kFar;  // zero itself
    if (digitsBeforePoint > 0) position = std::min(digitsBeforePoint - 1, kFar);
    long long exponent = 0;
    bool negativeExponent = false;
    if (i < number.size()) {
        ++i;
        if (i < number.size() && (number[i] == '+' || number[i] == '-'))
            negativeExponent = number[i++] == '-';
        for (; i < number.size(); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), kFar);
    }
    return position + (negativeExponent ? -exponent : exponent);
}

}  // namespace

float parseSingle(const QString& text) {
    const auto invalid = [&] { return conversionError(text, u"floating point value"); };
    if (!isDecimalNumber(text)) throw invalid();
    // std::from_chars reads with a point whatever the C library's locale says;
    // it takes neither blanks nor a plus sign, which the check above allows.
    QByteArray latin = text.trimmed().toLatin1();
    if (latin.startsWith('+')) latin.remove(0, 1);
    const char* const first = latin.constData();
    const char* const last = first + latin.size();
    // Read in extended precision and then narrowed, as typed prices always were.
    long double extended = 0;
    const auto [end, error] = std::from_chars(first, last, extended, std::chars_format::general);
    if (end != last) throw invalid();
    if (error == std::errc::result_out_of_range) {
        // Too small for any type reads as zero, as a float holds it; too large
        // is no float at all.
        if (decimalMagnitude(latin) >= 0) throw invalid();
        return latin.startsWith('-') ? -0.0f : 0.0f;
    }
    if (error != std::errc()) throw invalid();
    const float single = static_cast<float>(extended);
    // Beyond the largest float the narrowing gives an infinity, never a price.
    if (std::isinf(single)) throw invalid();
    return single;
}

std::int32_t parseInteger(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    const qsizetype firstDigit = i;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1) break;
    }
    const std::int64_t signedValue = negative ? -value : value;
    if (i == firstDigit || i != text.size() ||
        signedValue > std::numeric_limits<std::int32_t>::max() ||
        signedValue < std::numeric_limits<std::int32_t>::min())
        throw conversionError(text, u"integer value");
    return static_cast<std::int32_t>(signedValue);
}

std::optional<int> spinFieldWholeNumber(const QString& text, int minimum, int maximum) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    const qsizetype firstDigit = i;
    // Saturates well beyond any int, so a long number still knows its side.
    constexpr std::int64_t kFar = std::int64_t(1) << 40;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(value * 10 + (text[i].unicode() - u'0'), kFar);
    if (i == firstDigit || i != text.size()) return std::nullopt;
    return static_cast<int>(std::clamp<std::int64_t>(negative ? -value : value, minimum, maximum));
}

int spinFieldValue(const QString& text, int minimum, int maximum) {
    return spinFieldWholeNumber(text, minimum, maximum).value_or(minimum);
}

int checkedSpinFieldValue(const QString& text, int minimum, int maximum) {
    if (const std::optional<int> value = spinFieldWholeNumber(text, minimum, maximum))
        return *value;
    // A text that is no whole number is no integer either: parseInteger throws
    // the conversion message, worded in one place.
    parseInteger(text);
    throw std::logic_error("a text that is no whole number read as an integer");
}

QString formatGeneral(long double value) {
    constexpr int kDigits = 15;
    if (value == 0 || std::isnan(value)) return QStringLiteral("0");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    // Scientific text with exactly 15 significant digits: "-d.dddddddddddddde+XX".
    // std::to_chars writes a point whatever the C library's locale says.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, kDigits - 1);
    QString text = QString::fromLatin1(buffer, written.ptr - buffer);
    const bool negative = text.startsWith(u'-');
    if (negative) text.remove(0, 1);
    const qsizetype ePos = text.indexOf(u'e');
    const int exponent = text.mid(ePos + 1).toInt();
    QString digits = text.left(ePos).remove(u'.');
    while (digits.size() > 1 && digits.endsWith(u'0')) digits.chop(1);

    QString result;
    if (exponent >= kDigits || exponent < -5) {
        result = digits.left(1);
        if (digits.size() > 1) result += u'.' + digits.mid(1);
        result += u'E' + QString::number(exponent);
    } else if (exponent < 0) {
        result = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    } else if (digits.size() <= exponent + 1) {
        result = digits + QString(exponent + 1 - digits.size(), u'0');
    } else {
        result = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
    }
    return negative ? u'-' + result : result;
}

long double roundToHundredths(long double x) {
    const long double rounded = roundHalfEven(x * 100.0L) * 0.01L;
    return rounded == 0 ? 0.0L : rounded;  // never "-0"
}

QString FormatPriceLevel(long double x) {
    return formatGeneral(roundToHundredths(x));
}

QStringList priceLevelTexts(float start, float step, int count) {
    QStringList texts;
    texts.reserve(count);
    for (int n = 1; n <= count; ++n)
        texts << FormatPriceLevel(static_cast<long double>(start) +
                                  static_cast<long double>(n - 1) * static_cast<long double>(step));
    return texts;
}
