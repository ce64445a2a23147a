// Date-time arithmetic and patterns over the whole calendar, 1 January 1 to
// 31 December 9999: every result is the moment the calendar gives or the range
// error, never a wrapped date; patterns write the moment's own fields; stored
// texts read back as the moment they were written from.

#include <fuzzer/FuzzedDataProvider.h>

#include <QDate>

#include "FuzzCheck.h"
#include "core/base/AppError.h"
#include "core/base/DateTime.h"
#include "core/base/DateTimeText.h"

namespace {

const QDate kEpoch(1899, 12, 30);

// The moment's day count and time of day checked against QDate's calendar.
void checkFields(const DateTime& moment) {
    FUZZ_CHECK(moment >= DateTime::kMin && moment <= DateTime::kMax, QString::number(moment.ms()));
    const DateTime::Date d = moment.date();
    const DateTime::Time t = moment.time();
    const QDate date(d.year, d.month, d.day);
    FUZZ_CHECK(date.isValid(), QString::number(moment.ms()));
    const std::int64_t days = kEpoch.daysTo(date);
    const std::int64_t ms = moment.ms() - days * DateTime::kMsPerDay;
    FUZZ_CHECK(ms >= 0 && ms < DateTime::kMsPerDay && ms == moment.msOfDay() &&
                   ms == t.hour * DateTime::kMsPerHour + t.minute * DateTime::kMsPerMinute +
                             t.second * DateTime::kMsPerSecond + t.msec,
               QString::number(moment.ms()));
    FUZZ_CHECK(
        DateTime::fromParts(d.year, d.month, d.day, t.hour, t.minute, t.second, t.msec) == moment,
        QString::number(moment.ms()));
    FUZZ_CHECK(DateTime::fromQDateTime(moment.toQDateTime()) == moment,
               QString::number(moment.ms()));
}

// `moment` plus `amount` units, or nullopt where the result leaves the calendar.
template <typename Add>
std::optional<DateTime> tryAdd(const DateTime& moment, Add add) {
    try {
        return add(moment);
    } catch (const DateRangeError&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const DateTime moment = DateTime::fromMs(
        input.ConsumeIntegralInRange<std::int64_t>(DateTime::kMin.ms(), DateTime::kMax.ms()));
    checkFields(moment);

    // Fixed units: exact integer arithmetic, error exactly when out of range.
    static constexpr std::int64_t kUnits[] = {1, DateTime::kMsPerSecond, DateTime::kMsPerMinute,
                                              DateTime::kMsPerHour, DateTime::kMsPerDay};
    const int unit = input.ConsumeIntegralInRange(0, 4);
    const std::int64_t amount =
        input.ConsumeBool() ? input.ConsumeIntegral<std::int64_t>()
                            : input.ConsumeIntegralInRange<std::int64_t>(-4'000'000, 4'000'000);
    const auto added = tryAdd(moment, [&](const DateTime& m) {
        switch (unit) {
            case 0:
                return m.addMs(amount);
            case 1:
                return m.addSeconds(amount);
            case 2:
                return m.addMinutes(amount);
            case 3:
                return m.addHours(amount);
            default:
                return m.addDays(amount);
        }
    });
    const __int128 exact =
        static_cast<__int128>(moment.ms()) + static_cast<__int128>(amount) * kUnits[unit];
    const bool inRange = exact >= DateTime::kMin.ms() && exact <= DateTime::kMax.ms();
    FUZZ_CHECK(added.has_value() == inRange, QString::number(amount));
    if (added) {
        FUZZ_CHECK(added->ms() == static_cast<std::int64_t>(exact), QString::number(amount));
        checkFields(*added);
    }

    // Calendar months: the day held to the target month's length, the time kept.
    const std::int64_t months = input.ConsumeBool()
                                    ? input.ConsumeIntegral<std::int64_t>()
                                    : input.ConsumeIntegralInRange<std::int64_t>(-120'000, 120'000);
    const auto shifted = tryAdd(moment, [&](const DateTime& m) { return m.addMonths(months); });
    const DateTime::Date d = moment.date();
    const __int128 monthIndex = static_cast<__int128>(d.year) * 12 + (d.month - 1) + months;
    const bool monthInRange = monthIndex >= 12 && monthIndex < 10000 * 12;
    FUZZ_CHECK(shifted.has_value() == monthInRange, QString::number(months));
    if (shifted) {
        checkFields(*shifted);
        const DateTime::Date s = shifted->date();
        FUZZ_CHECK(static_cast<__int128>(s.year) * 12 + (s.month - 1) == monthIndex &&
                       s.day == std::min(d.day, DateTime::daysInMonth(s.year, s.month)) &&
                       shifted->msOfDay() == moment.msOfDay(),
                   QString::number(months));
    }

    // The stored forms read back as the moment, to the second or the day.
    const DateTime::Time t = moment.time();
    const DateTime day = DateTime::fromParts(d.year, d.month, d.day);
    const DateTime second =
        day.withTimeOf(DateTime::fromParts(1899, 12, 30, t.hour, t.minute, t.second));
    FUZZ_CHECK(parseDate(formatDateTime(u"yyyy/m/d ", moment)) == day,
               QString::number(moment.ms()));
    FUZZ_CHECK(parseDate(formatDateTime(u"yyyy/mm/dd", moment)) == day,
               QString::number(moment.ms()));
    FUZZ_CHECK(parseTime(formatDateTime(u"h:nn:ss", moment)).msOfDay() == second.msOfDay(),
               QString::number(moment.ms()));
    FUZZ_CHECK(parseDateTime(formatDateTime(u"yyyy/m/d hh:mm:ss", moment)) == second,
               QString::number(moment.ms()));
    FUZZ_CHECK(formatDateTime(u"YYYY-MM-DD HH:MM:SS.ZZZ", moment) ==
                   moment.toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
               QString::number(moment.ms()));

    // Any pattern formats without a fault; any text parses or gives the error.
    const QString pattern = QString::fromUtf8(input.ConsumeRandomLengthString(40));
    const QString formatted = formatDateTime(pattern, moment);
    FUZZ_CHECK(pattern.isEmpty() == formatted.isEmpty(), pattern);
    const QString text = QString::fromUtf8(input.ConsumeRemainingBytesAsString());
    for (auto parse : {&parseDate, &parseTime, &parseDateTime}) {
        try {
            checkFields(parse(text));
        } catch (const AppError&) {
        }
    }
    return 0;
}
