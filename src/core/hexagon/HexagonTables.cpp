#include "core/hexagon/HexagonTables.h"

#include <algorithm>
#include <optional>

#include "core/base/AppError.h"
#include "core/figures/BoardFill.h"
#include "core/hexagon/HexagonFigure.h"

namespace hexagon {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Beyond this power of ten not even an extended value holds a period.
constexpr std::int64_t kLargestPower = 4931;
// Far enough beyond any power of ten a text can spell to keep sums exact.
constexpr std::int64_t kFarPower = 1'000'000'000;

// [blanks][sign]digits[.digits][(e|E)[sign]digits][blanks], read with a point
// whatever the locale, every digit kept.
std::optional<PeriodYears> readPeriod(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isDigit = [&](qsizetype at) { return at < n && text[at] >= u'0' && text[at] <= u'9'; };
    while (i < n && isBlank(text[i])) ++i;
    PeriodYears period;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) period.negative = text[i++] == u'-';
    int mantissaDigits = 0;
    std::int64_t fractionDigits = 0;
    auto take = [&](bool fraction) {
        for (; isDigit(i); ++i, ++mantissaDigits) {
            const char digit = char(text[i].unicode());
            if (!period.digits.isEmpty() || digit != '0') period.digits += digit;
            if (fraction) ++fractionDigits;
        }
    };
    take(false);
    if (i < n && text[i] == u'.') {
        ++i;
        take(true);
    }
    if (mantissaDigits == 0) return std::nullopt;
    std::int64_t exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) negativeExponent = text[i++] == u'-';
        if (!isDigit(i)) return std::nullopt;
        for (; isDigit(i); ++i)
            exponent = std::min(exponent * 10 + (text[i].unicode() - u'0'), kFarPower);
        if (negativeExponent) exponent = -exponent;
    }
    while (i < n && isBlank(text[i])) ++i;
    if (i != n) return std::nullopt;
    period.exponent = exponent - fractionDigits;
    while (period.digits.endsWith('0')) {
        period.digits.chop(1);
        ++period.exponent;
    }
    if (period.digits.isEmpty()) return PeriodYears{};
    if (period.exponent + period.digits.size() - 1 > kLargestPower) return std::nullopt;
    return period;
}

const QString kDatePattern = QStringLiteral("yy-m-d ");
// The date pattern, then a blank, then the time: two blanks between them.
const QString kDateTimePattern = QStringLiteral("yy-m-d  hh:mm:ss");
const QString kYearPattern = QStringLiteral("yyyy");

// Forms every moment first; a moment off the calendar fails the whole table.
template <typename MomentOf>
std::vector<NodeMoment> nodeMoments(int rings, MomentOf momentOf) {
    std::vector<NodeMoment> moments;
    try {
        for (int m : nodeNumbers(rings)) moments.push_back({m, momentOf(m)});
    } catch (const DateRangeError& error) {
        throw AppError(calendarEndMessage(error.crossed()));
    }
    return moments;
}

template <typename TextOf>
NodeTips tipsOf(const std::vector<NodeMoment>& moments, TextOf textOf) {
    NodeTips tips;
    for (const NodeMoment& node : moments) tips.push_back({node.number, textOf(node.moment)});
    return tips;
}

}  // namespace

const QStringList& unitEntries() {
    static const QStringList entries = {QStringLiteral("4分钟"), QStringLiteral("1小时"),
                                        QStringLiteral("1天"),   QStringLiteral("1周"),
                                        QStringLiteral("1月"),   QStringLiteral("1年")};
    return entries;
}

PeriodYears parsePeriodYears(const QString& text) {
    const std::optional<PeriodYears> years = readPeriod(text);
    if (!years) throw conversionError(text, u"floating point value");
    return *years;
}

std::int64_t periodHours(const PeriodYears& years, int rings, int number) {
    if (years.digits.isEmpty()) return 0;
    // hours = years x 8760 x m / count, as whole numbers: the period's integer
    // part I and fraction digits F give (I x a + F x a) / b.
    const std::int64_t a = std::int64_t(365 * 24) * number;
    const std::int64_t b = numberCount(rings);
    const std::int64_t leadingPower = years.exponent + years.digits.size() - 1;
    // Ten billion years and more lie far beyond the calendar's ten thousand.
    if (leadingPower >= 10)
        throw DateRangeError(years.negative ? CalendarEnd::First : CalendarEnd::Last);
    // Below 1e-30 years even the last number lies less than half an hour on.
    if (leadingPower < -30) return 0;

    QByteArray integerDigits = years.digits;
    QByteArray fraction;
    if (years.exponent >= 0) {
        integerDigits += QByteArray(years.exponent, '0');
    } else {
        const qsizetype fractionLength = -years.exponent;
        const qsizetype split = integerDigits.size() - fractionLength;
        fraction = split >= 0 ? integerDigits.mid(split) : QByteArray(-split, '0') + integerDigits;
        integerDigits = split > 0 ? integerDigits.left(split) : QByteArray();
    }
    std::int64_t integer = 0;  // below 1e10
    for (char digit : integerDigits) integer = integer * 10 + (digit - '0');

    // F x a digit by digit from the right: the carry out of the top is its
    // integer part, the digits left behind its fraction.
    std::int64_t carry = 0;
    for (qsizetype j = fraction.size() - 1; j >= 0; --j) {
        const std::int64_t product = (fraction[j] - '0') * a + carry;
        fraction[j] = char('0' + product % 10);
        carry = product / 10;
    }
    const std::int64_t numerator = integer * a + carry;  // below 2.5e17
    const std::int64_t quotient = numerator / b;
    const std::int64_t remainder = numerator % b;

    // The part left over, (remainder + r) / b with r the fraction of F x a,
    // against a half: compare 2 x remainder + 2r with b.
    const bool restZero = fraction.count('0') == fraction.size();
    const bool restHalf = !fraction.isEmpty() && fraction[0] == '5' &&
                          fraction.mid(1).count('0') == fraction.size() - 1;
    const bool restAboveHalf = !restZero && !restHalf && !fraction.isEmpty() && fraction[0] >= '5';
    int sideOfHalf = 0;  // -1 below, 0 a tie, 1 above
    if (2 * remainder > b)
        sideOfHalf = 1;
    else if (2 * remainder == b)
        sideOfHalf = restZero ? 0 : 1;
    else if (2 * remainder == b - 1)
        sideOfHalf = restAboveHalf ? 1 : restHalf ? 0 : -1;
    else
        sideOfHalf = -1;
    const bool up = sideOfHalf > 0 || (sideOfHalf == 0 && quotient % 2 == 1);
    const std::int64_t hours = quotient + (up ? 1 : 0);
    return years.negative ? -hours : hours;
}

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

std::vector<NodeMoment> periodNodeMoments(const QString& periodText, int rings,
                                          const DateTime& start) {
    const PeriodYears years = parsePeriodYears(periodText);
    return nodeMoments(rings, [&](int m) { return start.addHours(periodHours(years, rings, m)); });
}

std::vector<NodeMoment> unitNodeMoments(int unitPosition, int rings, const DateTime& start) {
    if (!isUnitPosition(unitPosition)) throw AppError(kNoUnitMessage);
    return nodeMoments(rings, [&](int m) { return unitMoment(unitPosition, start, m); });
}

NodeTips periodNodeTips(const QString& periodText, int rings, const DateTime& start) {
    return tipsOf(periodNodeMoments(periodText, rings, start),
                  [](const DateTime& moment) { return formatDateTime(kDatePattern, moment); });
}

NodeTips unitNodeTips(int unitPosition, int rings, const DateTime& start) {
    return tipsOf(unitNodeMoments(unitPosition, rings, start),
                  [&](const DateTime& moment) { return unitMomentText(unitPosition, moment); });
}

NodeTips timePriceNodeTips(int rings, int start, bool falling) {
    NodeTips tips;
    for (int m : nodeNumbers(rings)) tips.push_back({m, levelText(start, falling, m)});
    return tips;
}

}  // namespace hexagon
