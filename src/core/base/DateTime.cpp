/*
 * Converts between one millisecond count and calendar fields, and does range-checked arithmetic
 * and formatting on it. Day numbers counted from 1970 are the middle step: daysFromCivil turns a
 * date into days, kEpochDays shifts them to the 1899 zero, and date() runs the same path
 * backwards. Steps of fixed length become milliseconds and meet in addMs() and fromMs(), which
 * check overflow and range, while month steps work on a month index. Negative counts are divided
 * rounding down, so moments before 1899 still have a time of day counted forward from midnight.
 */
#include "core/base/DateTime.h"

#include <QDateTime>
#include <array>

namespace {

// Days since 1 January 1970 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // The year is taken to start in March, so January and February belong to the year before and
    // the leap day comes last.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // (153 * n + 2) / 5 is the number of days before the n-th month after March: for April n is 1,
    // and 155 / 5 gives March's 31.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

DateTime::Date civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365: the last day of a 400-year era, 146096,
    // gives year 399, where a plain division would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (month <= 2)), month, day};
}

constexpr std::int64_t kEpochDays = daysFromCivil(1899, 12, 30);

// Plain division rounds towards zero; this rounds down, so -1 ms falls in day -1 (29 December
// 1899) and not in day 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The units are positive, so the sign of `amount` alone tells which end an overflowing step was
// heading for.
std::int64_t checkedProduct(std::int64_t amount, std::int64_t unit) {
    std::int64_t result = 0;
    if (__builtin_mul_overflow(amount, unit, &result))
        throw DateRangeError(calendarEndTowards(amount));
    return result;
}

}  // namespace

// Both limits are constant expressions, so they are set before any dynamic initializer runs.
const DateTime DateTime::kMin = DateTime((daysFromCivil(1, 1, 1) - kEpochDays) * kMsPerDay);
const DateTime DateTime::kMax =
    DateTime((daysFromCivil(9999, 12, 31) - kEpochDays + 1) * kMsPerDay - 1);

// The constructor checks nothing; a count that may lie outside the calendar has to come through
// here.
DateTime DateTime::fromMs(std::int64_t msSinceEpoch) {
    const DateTime moment(msSinceEpoch);
    if (moment < kMin) throw DateRangeError(CalendarEnd::First);
    if (moment > kMax) throw DateRangeError(CalendarEnd::Last);
    return moment;
}

// `month` must be 1 to 12, as it indexes the table unchecked.
int DateTime::daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool DateTime::isValidDate(int year, int month, int day) {
    // The month is tested before daysInMonth() uses it as an index.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                             int msec) {
    if (!isValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || msec < 0 || msec > 999)
        // A date that does not exist lies past neither end; it is reported as
        // past the end its year is nearer to.
        throw DateRangeError(year < 1 ? CalendarEnd::First : CalendarEnd::Last);
    // Fields that passed the check lie between kMin and kMax, so the unchecked constructor is
    // enough.
    const std::int64_t days = daysFromCivil(year, month, day) - kEpochDays;
    return DateTime(days * kMsPerDay + hour * kMsPerHour + minute * kMsPerMinute +
                    second * kMsPerSecond + msec);
}

DateTime::Date DateTime::date() const {
    return civilFromDays(floorDiv(m_ms, kMsPerDay) + kEpochDays);
}

std::int64_t DateTime::msOfDay() const {
    return m_ms - floorDiv(m_ms, kMsPerDay) * kMsPerDay;
}

DateTime::Time DateTime::time() const {
    const std::int64_t ms = msOfDay();
    return {int(ms / kMsPerHour), int(ms / kMsPerMinute % 60), int(ms / kMsPerSecond % 60),
            int(ms % kMsPerSecond)};
}

DateTime DateTime::withTimeOf(const DateTime& other) const {
    // Needs no range check: the calendar starts at a midnight and ends at the last millisecond of
    // a day, so changing the time of day cannot leave it.
    return DateTime(m_ms - msOfDay() + other.msOfDay());
}

DateTime DateTime::withDateOf(const DateTime& other) const {
    return other.withTimeOf(*this);
}

DateTime DateTime::addMs(std::int64_t amount) const {
    std::int64_t result = 0;
    if (__builtin_add_overflow(m_ms, amount, &result))
        throw DateRangeError(calendarEndTowards(amount));
    return fromMs(result);
}

DateTime DateTime::addSeconds(std::int64_t amount) const {
    return addMs(checkedProduct(amount, kMsPerSecond));
}
DateTime DateTime::addMinutes(std::int64_t amount) const {
    return addMs(checkedProduct(amount, kMsPerMinute));
}
DateTime DateTime::addHours(std::int64_t amount) const {
    return addMs(checkedProduct(amount, kMsPerHour));
}
DateTime DateTime::addDays(std::int64_t amount) const {
    return addMs(checkedProduct(amount, kMsPerDay));
}

DateTime DateTime::addMonths(std::int64_t amount) const {
    const Date d = date();
    std::int64_t monthIndex = 0;  // months since January of the year 0
    // 31 January 2024 plus 1 month: the index is 2024 * 12 + 0 + 1 = 24289, which gives year 2024,
    // month 2, and the day is clamped to 29.
    if (__builtin_add_overflow(std::int64_t(d.year) * 12 + (d.month - 1), amount, &monthIndex))
        throw DateRangeError(calendarEndTowards(amount));
    const std::int64_t year = floorDiv(monthIndex, 12);
    // The year is checked while still 64 bits wide, since narrowing a huge one to int could bring
    // it back into range.
    if (year < 1) throw DateRangeError(CalendarEnd::First);
    if (year > 9999) throw DateRangeError(CalendarEnd::Last);
    const int month = int(monthIndex - year * 12) + 1;
    const int day = std::min(d.day, daysInMonth(int(year), month));
    return fromParts(int(year), month, day).withTimeOf(*this);
}

QDateTime DateTime::toQDateTime() const {
    const Date d = date();
    const Time t = time();
    // UTC has no daylight-saving gaps, so each time of day exists on each date.
    return QDateTime(QDate(d.year, d.month, d.day), QTime(t.hour, t.minute, t.second, t.msec),
                     Qt::UTC);
}

DateTime DateTime::fromQDateTime(const QDateTime& value) {
    // The clock fields are taken as they stand, with no time zone conversion.
    const QDate d = value.date();
    const QTime t = value.time();
    return fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

QString formatDateTime(QStringView pattern, const DateTime& moment) {
    const DateTime::Date d = moment.date();
    const DateTime::Time t = moment.time();
    auto number = [](int value, int width) {
        return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
    };

    QString out;
    bool afterHour = false;  // an "m" right after an hour field means minutes
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar letter = pattern[i].toLower();
        // A run of one letter, in either case, is one field, and its length chooses the padding.
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == letter) ++run;
        switch (letter.unicode()) {
            case u'y':
                out += run >= 3 ? number(d.year, 4) : number(d.year % 100, 2);
                afterHour = false;
                break;
            case u'm':
                if (afterHour)
                    out += number(t.minute, run >= 2 ? 2 : 1);
                else
                    out += number(d.month, run >= 2 ? 2 : 1);
                afterHour = false;
                break;
            case u'd':
                out += number(d.day, run >= 2 ? 2 : 1);
                afterHour = false;
                break;
            case u'h':
                out += number(t.hour, run >= 2 ? 2 : 1);
                afterHour = true;
                break;
            case u'n':
                out += number(t.minute, run >= 2 ? 2 : 1);
                afterHour = false;
                break;
            case u's':
                out += number(t.second, run >= 2 ? 2 : 1);
                afterHour = false;
                break;
            case u'z':
                // The width is only a minimum: 7 ms is "007" for "zzz" and "7" for "z", while 123
                // is never cut.
                out += number(t.msec, run >= 3 ? 3 : 1);
                afterHour = false;
                break;
            // afterHour is left as it is, so the colon in "hh:mm" does not turn the minutes into a
            // month.
            default:
                // Separators and every other character stand for themselves.
                out += pattern.mid(i, run);
                break;
        }
        i += run;
    }
    return out;
}

QString chineseWeekday(const DateTime& moment) {
    // Day zero, 30 December 1899, was a Saturday; earlier days count down.
    static const std::array<QString, 7> names = {QStringLiteral("星期六"), QStringLiteral("星期日"),
                                                 QStringLiteral("星期一"), QStringLiteral("星期二"),
                                                 QStringLiteral("星期三"), QStringLiteral("星期四"),
                                                 QStringLiteral("星期五")};
    std::int64_t days = moment.ms() / DateTime::kMsPerDay;
    // The division rounded towards zero, so a moment before day zero with a time past midnight is
    // moved back one day.
    if (moment.ms() % DateTime::kMsPerDay < 0) --days;
    // The remainder may be negative, so 7 is added first: day -1 gives index 6, a Friday.
    return names[std::size_t(((days % 7) + 7) % 7)];
}
