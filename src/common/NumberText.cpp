/*
 * Turns typed text into numbers and numbers into display text. The parsers check the whole text
 * against a fixed grammar and throw AppError on a mismatch, so a partly read number is never
 * returned. Price levels go the other way: each is computed in long double, rounded to hundredths
 * and written with at most 15 significant digits, which drops the binary noise of the float
 * inputs.
 */
#include "common/NumberText.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/AppError.h"

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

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
    // "5." and ".5" pass, while "." and an empty text stop here.
    if (mantissaDigits == 0) return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
        if (digits() == 0) return false;
    }
    while (i < n && isBlank(text[i])) ++i;
    return i == n;
}

}  // namespace

float parseSingle(const QString& text) {
    if (!isDecimalNumber(text))
        throw AppError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    // The check above has already ruled out other forms that strtold would take, such as "inf",
    // "nan" and "0x1F".
    const QByteArray latin = text.trimmed().toLatin1();
    return static_cast<float>(std::strtold(latin.constData(), nullptr));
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
        // Stops once past 2147483648, the largest magnitude a negative value may have, so a long
        // run of digits can't overflow the 64-bit value.
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1) break;
    }
    const std::int64_t signedValue = negative ? -value : value;
    // Catches a text without digits, trailing characters (blanks too), and 2147483648 without a
    // minus sign.
    if (i == firstDigit || i != text.size() ||
        signedValue > std::numeric_limits<std::int32_t>::max() ||
        signedValue < std::numeric_limits<std::int32_t>::min())
        throw AppError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return static_cast<std::int32_t>(signedValue);
}

QString formatGeneral(long double value) {
    constexpr int kDigits = 15;
    if (value == 0 || std::isnan(value)) return QStringLiteral("0");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    // Scientific text with exactly 15 significant digits: "-d.dddddddddddddde+XX".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", kDigits - 1, value);
    QString text = QString::fromLatin1(buffer);
    const bool negative = text.startsWith(u'-');
    if (negative) text.remove(0, 1);
    const qsizetype ePos = text.indexOf(u'e');
    // Read after the rounding to 15 digits, so a value just below 10 that rounds up to it has
    // exponent 1, in step with its digits.
    const int exponent = text.mid(ePos + 1).toInt();
    QString digits = text.left(ePos).remove(u'.');
    while (digits.size() > 1 && digits.endsWith(u'0')) digits.chop(1);

    QString result;
    // Exponent 15 gives "1E15" and -6 gives "1E-6"; those between are written without an exponent.
    if (exponent >= kDigits || exponent < -5) {
        result = digits.left(1);
        if (digits.size() > 1) result += u'.' + digits.mid(1);
        result += u'E' + QString::number(exponent);
    } else if (exponent < 0) {
        // 0.05 has digits "5" and exponent -2, so one zero goes between the point and the 5.
        result = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    } else if (digits.size() <= exponent + 1) {
        result = digits + QString(exponent + 1 - digits.size(), u'0');
    } else {
        // 1234.5 has digits "12345" and exponent 3, so the point follows the fourth digit.
        result = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
    }
    return negative ? u'-' + result : result;
}

long double roundToHundredths(long double x) {
    // nearbyintl follows the current rounding mode, which is round-half-even by
    // default; set it explicitly so no caller's mode leaks in.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // Ties go to the even hundredth: 0.125 becomes 12.5, then 12, then 0.12.
    const long double rounded = std::nearbyintl(x * 100.0L) * 0.01L;
    std::fesetround(previous);
    return rounded == 0 ? 0.0L : rounded;  // never "-0"
}

QString FormatPriceLevel(long double x) { return formatGeneral(roundToHundredths(x)); }

// Multiplies the step instead of adding it up, so rounding errors don't accumulate; 10, 0.5 and 3
// give "10", "10.5" and "11".
QStringList priceLevelTexts(float start, float step, int count) {
    QStringList texts;
    texts.reserve(count);
    for (int n = 1; n <= count; ++n)
        texts << FormatPriceLevel(static_cast<long double>(start) +
                                  static_cast<long double>(n - 1) * static_cast<long double>(step));
    return texts;
}
