#pragma once

#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>

#include "core/base/AppError.h"

class QDateTime;

// The end of the calendar a moment would lie beyond.
enum class CalendarEnd { First, Last };

// The end a step of this sign heads for.
constexpr CalendarEnd calendarEndTowards(std::int64_t step) {
    return step < 0 ? CalendarEnd::First : CalendarEnd::Last;
}

// A moment that cannot be formed: before 1 January 1 or after 31 December 9999,
// or a date or time that does not exist. It names the end that was crossed, so
// a message can say which one.
class DateRangeError : public AppError {
public:
    explicit DateRangeError(CalendarEnd crossed)
        : AppError(QStringLiteral("Invalid argument to date encode")), m_crossed(crossed) {}

    CalendarEnd crossed() const { return m_crossed; }

private:
    CalendarEnd m_crossed;
};

// A naive calendar moment (no time zone, no daylight saving) to the millisecond,
// from 1 January 1 00:00 to 31 December 9999 23:59:59.999. It is held as whole
// milliseconds since 30 December 1899 00:00, the zero of the platform's date
// values, so adding seconds, minutes, hours and days is exact integer
// arithmetic. Every operation that would leave the range throws DateRangeError.
class DateTime {
public:
    struct Date {
        int year = 1899;
        int month = 12;
        int day = 30;
        friend bool operator==(const Date&, const Date&) = default;
    };
    struct Time {
        int hour = 0;
        int minute = 0;
        int second = 0;
        int msec = 0;
        friend bool operator==(const Time&, const Time&) = default;
    };

    static constexpr std::int64_t kMsPerSecond = 1000;
    static constexpr std::int64_t kMsPerMinute = 60 * kMsPerSecond;
    static constexpr std::int64_t kMsPerHour = 60 * kMsPerMinute;
    static constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;

    constexpr DateTime() = default;

    static DateTime fromMs(std::int64_t msSinceEpoch);
    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, int msec = 0);
    static bool isValidDate(int year, int month, int day);
    static int daysInMonth(int year, int month);

    std::int64_t ms() const { return m_ms; }
    Date date() const;
    Time time() const;
    std::int64_t msOfDay() const;

    // This moment's date with the time of day of `other`, and the reverse.
    DateTime withTimeOf(const DateTime& other) const;
    DateTime withDateOf(const DateTime& other) const;

    DateTime addMs(std::int64_t amount) const;
    DateTime addSeconds(std::int64_t amount) const;
    DateTime addMinutes(std::int64_t amount) const;
    DateTime addHours(std::int64_t amount) const;
    DateTime addDays(std::int64_t amount) const;
    // Calendar months: the day is kept, clamped to the last day of the target
    // month (31 January + 1 month = 28 or 29 February); the time is kept.
    DateTime addMonths(std::int64_t amount) const;

    // As a QDateTime in UTC (the pickers' value), and back.
    QDateTime toQDateTime() const;
    static DateTime fromQDateTime(const QDateTime& value);

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

    static const DateTime kMin;  // 1 January 1, 00:00
    static const DateTime kMax;  // 31 December 9999, 23:59:59.999

private:
    explicit constexpr DateTime(std::int64_t ms) : m_ms(ms) {}

    std::int64_t m_ms = 0;
};

// Formats a moment with a date-time pattern: "yyyy" four-digit year, "yy" two-
// digit year, "m"/"mm" month (minutes right after an hour field), "d"/"dd" day,
// "h"/"hh" hour, "n"/"nn" minutes, "s"/"ss" seconds, "zzz" milliseconds; letters
// in either case; "/" and ":" are the date and time separators ("/" and ":");
// every other character, blanks included, stands for itself.
QString formatDateTime(QStringView pattern, const DateTime& moment);

// The day of the week in Chinese: "星期一" .. "星期日".
QString chineseWeekday(const DateTime& moment);
