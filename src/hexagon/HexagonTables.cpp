/*
 * Produces the texts for the numbered nodes of the hexagon figure: dates spread over a period,
 * dates stepped by a chosen unit, or price levels. For a period the typed text is parsed once,
 * then periodHours turns each node number into an offset from the start; for a unit, unitMoment
 * and unitMomentText work from a position in unitEntries. Both date tables go through nodeTips,
 * which turns a DateRangeError into an AppError. Price levels need no calendar and are plain sums.
 */
#include "hexagon/HexagonTables.h"

#include <cmath>
#include <limits>
#include <optional>

#include "common/AppError.h"
#include "common/BoardFill.h"
#include "hexagon/HexagonFigure.h"

namespace hexagon {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// [blanks][sign]digits[.digits][(e|E)[sign]digits][blanks], read with a point
// whatever the locale. The digits are gathered as a whole number and scaled
// by one power of ten, so a short decimal comes out correctly rounded.
std::optional<long double> readDecimal(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    // The bounds test lets this be asked at the end of the text. Digits are ASCII only, unlike
    // QChar::isDigit, which takes other scripts too.
    auto isDigit = [&](qsizetype at) { return at < n && text[at] >= u'0' && text[at] <= u'9'; };
    while (i < n && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    std::uint64_t mantissa = 0;
    int scale = 0;  // power of ten to apply to the mantissa
    int digits = 0;
    auto take = [&](bool fraction) {
        for (; isDigit(i); ++i, ++digits) {
            // Below 10^18 one more digit gives at most 10^19 - 1, which still fits in 64 unsigned
            // bits. Each fraction digit taken lowers the scale, so "12.50e1" becomes 1250 with
            // scale -2 + 1 = -1, that is 125.
            if (mantissa < 1000000000000000000ULL) {
                mantissa = mantissa * 10 + (text[i].unicode() - u'0');
                if (fraction) --scale;
            } else if (!fraction) {
                ++scale;  // digits beyond the 19th only count for the magnitude
            }
        }
    };
    take(false);
    if (i < n && text[i] == u'.') {
        ++i;
        take(true);
    }
    // "5." and ".5" pass; an empty text, a lone sign or a lone point does not.
    if (digits == 0) return std::nullopt;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) negativeExponent = text[i++] == u'-';
        if (!isDigit(i)) return std::nullopt;
        int exponent = 0;
        // Reads on to the last digit but stops adding to the value after six, so a long exponent
        // cannot overflow the int.
        for (; isDigit(i); ++i)
            if (exponent < 100000) exponent = exponent * 10 + (text[i].unicode() - u'0');
        scale += negativeExponent ? -exponent : exponent;
    }
    while (i < n && isBlank(text[i])) ++i;
    if (i != n) return std::nullopt;
    const long double power = std::pow(10.0L, static_cast<long double>(std::abs(scale)));
    long double value = static_cast<long double>(mantissa);
    value = scale < 0 ? value / power : value * power;
    // A huge positive exponent makes the power infinite and the text is refused; a huge negative
    // one divides down to zero and is accepted.
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

const QString kDatePattern = QStringLiteral("yy-m-d ");
// The date pattern, then a blank, then the time: two blanks between them.
const QString kDateTimePattern = QStringLiteral("yy-m-d  hh:mm:ss");
const QString kYearPattern = QStringLiteral("yyyy");

// Forms every tip first; a moment off the calendar fails the whole table.
template <typename TipOf>
NodeTips nodeTips(int rings, TipOf tipOf) {
    NodeTips tips;
    try {
        for (int m : nodeNumbers(rings)) tips.push_back({m, tipOf(m)});
    } catch (const DateRangeError&) {
        throw AppError(calendarEndMessage());
    }
    return tips;
}

}  // namespace

const QStringList& unitEntries() {
    static const QStringList entries = {QStringLiteral("4分钟"), QStringLiteral("1小时"),
                                        QStringLiteral("1天"),   QStringLiteral("1周"),
                                        QStringLiteral("1月"),   QStringLiteral("1年")};
    return entries;
}

long double parsePeriodYears(const QString& text) {
    const std::optional<long double> years = readDecimal(text);
    if (!years) throw conversionError(text, u"floating point value");
    return *years;
}

// A year counts as 365 days, split evenly over numberCount(rings). With 1 year and a count of 60,
// number 6 lies 8760 / 60 * 6 = 876 hours from the start. The negated comparison refuses NaN as
// well as large values.
std::int64_t periodHours(long double years, int rings, int number) {
    const long double hours = years * 365 * 24 / numberCount(rings) * number;
    // Far beyond the calendar's ten thousand years; also keeps the cast defined.
    if (!(std::fabs(hours) < 1e15L)) throw DateRangeError();
    return static_cast<std::int64_t>(roundHalfEven(hours));
}

// The cases follow the order of unitEntries, so the two must change together. At position 3,
// number 5 lies 35 days after the start. A position outside 0 to 4 counts as years; unitNodeTips
// checks the range beforehand.
DateTime unitMoment(int unitPosition, const DateTime& start, int number) {
    switch (unitPosition) {
        case 0:
            return start.addSeconds(240LL * number);
        case 1:
            return start.addMinutes(60LL * number);
        case 2:
            return start.addHours(24LL * number);
        case 3:
            return start.addDays(7LL * number);
        case 4:
            return start.addMonths(number);
        default:
            return start.addMonths(12LL * number);
    }
}

QString unitMomentText(int unitPosition, const DateTime& moment) {
    if (unitPosition <= 1) return formatDateTime(kDateTimePattern, moment);
    if (unitPosition == 5) return formatDateTime(kYearPattern, moment);
    return formatDateTime(kDatePattern, moment);
}

NodeTips periodNodeTips(const QString& periodText, int rings, const DateTime& start) {
    const long double years = parsePeriodYears(periodText);
    return nodeTips(rings, [&](int m) {
        return formatDateTime(kDatePattern, start.addHours(periodHours(years, rings, m)));
    });
}

NodeTips unitNodeTips(int unitPosition, int rings, const DateTime& start) {
    if (unitPosition < 0 || unitPosition >= kUnitCount) return {};
    return nodeTips(rings, [&](int m) {
        return unitMomentText(unitPosition, unitMoment(unitPosition, start, m));
    });
}

QString levelText(int start, bool falling, int number) {
    // Widened to 64 bits first, so a start near the limits of int cannot overflow.
    return QString::number(falling ? static_cast<qint64>(start) - number
                                   : static_cast<qint64>(start) + number);
}

NodeTips timePriceNodeTips(int rings, int start, bool falling) {
    NodeTips tips;
    for (int m : nodeNumbers(rings)) tips.push_back({m, levelText(start, falling, m)});
    return tips;
}

}  // namespace hexagon
