// Price text and whole numbers: any text reads as the number it spells or as
// the conversion error, never as anything else, and a formatted level reads
// back as the value it was formed from.

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "FuzzCheck.h"
#include "core/base/AppError.h"
#include "core/base/NumberText.h"

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// [blanks][sign]digits[blanks]... with trailing blanks refused: the whole-number
// grammar, read with a wide type that cannot overflow for the lengths used.
std::optional<long long> wholeNumber(const QString& text, bool* tooLong) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    const qsizetype first = i;
    long long value = 0;
    *tooLong = false;
    for (; i < text.size() && text[i].isDigit() && text[i] <= u'9' && text[i] >= u'0'; ++i) {
        if (value > 1'000'000'000'000LL)
            *tooLong = true;
        else
            value = value * 10 + (text[i].unicode() - u'0');
    }
    if (i == first || i != text.size()) return std::nullopt;
    return negative ? -value : value;
}

// Whether a conversion message names `text` as "'<text>' is not a valid
// <what>": whole, or by its first 32 characters (33 code units when the 32nd
// starts a pair) and "…".
bool namesText(const QString& message, const QString& text, const QString& what) {
    const QString tail = QStringLiteral("' is not a valid ") + what;
    if (!message.startsWith(u'\'') || !message.endsWith(tail)) return false;
    const QString quoted = message.mid(1, message.size() - 1 - tail.size());
    if (quoted == text)
        return text.size() <= 32 || (text.size() == 33 && text[31].isHighSurrogate());
    const QString start = quoted.chopped(1);
    return quoted.endsWith(QChar(0x2026)) && text.startsWith(start) && start.size() < text.size() &&
           (start.size() == 32 || (start.size() == 33 && text[31].isHighSurrogate()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = QString::fromUtf8(bytes);

    // Whole numbers, and the spin field reading the same text.
    bool tooLong = false;
    const auto expected = wholeNumber(text, &tooLong);
    const bool fits = expected && !tooLong && *expected >= std::numeric_limits<int>::min() &&
                      *expected <= std::numeric_limits<int>::max();
    try {
        const int value = parseInteger(text);
        FUZZ_CHECK(fits && value == *expected, text);
    } catch (const AppError& error) {
        FUZZ_CHECK(!fits, text);
        FUZZ_CHECK(namesText(error.message(), text, QStringLiteral("integer value")),
                   error.message());
    }
    const int minimum = -1000;
    const int maximum = 1000;
    const int spin = spinFieldValue(text, minimum, maximum);
    if (!expected)
        FUZZ_CHECK(spin == minimum, text);
    else if (!tooLong)
        FUZZ_CHECK(spin == std::clamp<long long>(*expected, minimum, maximum), text);
    else
        FUZZ_CHECK(spin == (*expected < 0 ? minimum : maximum), text);

    // Prices: compared with the C library's reading in the "C" locale, which this
    // process never leaves.
    try {
        const float price = parseSingle(text);
        FUZZ_CHECK(std::isfinite(price), text);
        const QByteArray latin = text.trimmed().toLatin1();
        const long double reference = std::strtold(latin.constData(), nullptr);
        FUZZ_CHECK(
            price == static_cast<float>(reference) ||
                (std::fabs(reference) < std::numeric_limits<float>::denorm_min() && price == 0),
            text);
        // A formatted level reads back as the same single.
        const QString formatted = formatGeneral(price);
        FUZZ_CHECK(parseSingle(formatted) == price, text + QStringLiteral(" -> ") + formatted);
        const QString level = FormatPriceLevel(price);
        FUZZ_CHECK(
            std::fabs(std::strtold(level.toLatin1().constData(), nullptr) -
                      roundToHundredths(price)) <= std::fabs(roundToHundredths(price)) * 1e-14L,
            text + QStringLiteral(" -> ") + level);
    } catch (const AppError& error) {
        FUZZ_CHECK(namesText(error.message(), text, QStringLiteral("floating point value")),
                   error.message());
    }

    // Any long double formats as a number the C library reads back closely:
    // a double scaled over the whole extended range.
    if (size >= sizeof(double) + 2) {
        double base = 0;
        std::memcpy(&base, data, sizeof base);
        std::int16_t shift = 0;
        std::memcpy(&shift, data + sizeof base, sizeof shift);
        const long double raw = std::ldexp(static_cast<long double>(base), shift % 16000);
        if (std::isfinite(raw)) {
            const QString formatted = formatGeneral(raw);
            const long double back = std::strtold(formatted.toLatin1().constData(), nullptr);
            FUZZ_CHECK(std::fabs(back - raw) <=
                           std::fabs(raw) * 1e-14L + std::numeric_limits<long double>::denorm_min(),
                       formatted);
            (void)FormatPriceLevel(raw);
        }
    }
    return 0;
}
