/*
 * Parses stored dates and times with strict patterns. dateOf() and timeOf() return nullopt for
 * text of the wrong shape or with fields out of range; the public functions trim the text, call
 * them, and turn nullopt into an AppError that quotes the text as it was given.
 */
#include "core/base/DateTimeText.h"

#include <QDate>
#include <QRegularExpression>
#include <optional>

#include "core/base/AppError.h"

namespace {

int fullYear(const QString& digits) {
    const int year = digits.toInt();
    // The number of digits decides, not the value: "0099" stays the year 99.
    if (digits.size() > 2) return year;
    // Two-digit years fall in the 100-year window centred on this year.
    const int windowStart = QDate::currentDate().year() - 50;
    // If this year is 2025 the window starts at 1975: "75" gives 1975, while "74" gives 1974,
    // which is too early and becomes 2074.
    int candidate = windowStart - windowStart % 100 + year;
    if (candidate < windowStart) candidate += 100;
    return candidate;
}

std::optional<DateTime> dateOf(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(^(\d{1,4})/(\d{1,2})/(\d{1,2})$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const int year = fullYear(match.captured(1));
    const int month = match.captured(2).toInt();
    const int day = match.captured(3).toInt();
    // Checked first, so that a date such as 2017/2/30 ends in the caller's conversion error and
    // not in a DateRangeError.
    if (!DateTime::isValidDate(year, month, day)) return std::nullopt;
    return DateTime::fromParts(year, month, day);
}

std::optional<DateTime> timeOf(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.(\d{1,3}))?)?$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    // Seconds and milliseconds left out are captured as empty text, which toInt() reads as 0.
    const int second = match.captured(3).toInt();
    const int msec = match.captured(4).toInt();
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return DateTime::fromParts(1899, 12, 30, hour, minute, second, msec);
}

}  // namespace

DateTime parseDate(const QString& text) {
    if (const auto date = dateOf(text.trimmed())) return *date;
    throw conversionError(text, u"date");
}

DateTime parseTime(const QString& text) {
    if (const auto time = timeOf(text.trimmed())) return *time;
    throw conversionError(text, u"time");
}

DateTime parseDateTime(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    const auto date = dateOf(blank < 0 ? trimmed : trimmed.left(blank));
    // A date alone means midnight.
    const auto time =
        blank < 0 ? timeOf(QStringLiteral("0:00")) : timeOf(trimmed.mid(blank + 1).trimmed());
    if (date && time) return date->withTimeOf(*time);
    throw conversionError(text, u"date and time");
}
