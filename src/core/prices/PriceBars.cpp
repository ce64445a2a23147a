#include "core/prices/PriceBars.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <stop_token>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/AppError.h"
#include "core/files/TextFile.h"

namespace prices {

namespace {

// Bar lines are ASCII in every encoding the reader meets (UTF-8, GBK, UTF-16
// once turned into UTF-8), so they are read as bytes; only a line holding
// letters (a header, a title, a source line) is decoded into text.
using Bytes = std::string_view;

constexpr std::size_t kFirstSkippedKept = 5;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

Bytes trimmed(Bytes field) {
    while (!field.empty() && isBlank(field.front())) field.remove_prefix(1);
    while (!field.empty() && isBlank(field.back())) field.remove_suffix(1);
    // Some exports quote every field.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        field = field.substr(1, field.size() - 2);
    return field;
}

// The fields of a line, at most `maxFields` of them, blanks and one pair of
// quotes around each taken off; a separator inside quotes belongs to the field
// ("1,234.50"). A blank separator stands for any run of blanks and tabs.
void splitFields(Bytes line, char separator, std::vector<Bytes>& fields, std::size_t maxFields) {
    fields.clear();
    const bool blanks = separator == ' ';
    auto isSeparator = [&](char c) { return blanks ? isBlank(c) : c == separator; };
    std::size_t i = 0;
    const std::size_t n = line.size();
    if (blanks)
        while (i < n && isBlank(line[i])) ++i;
    while (fields.size() < maxFields) {
        std::size_t start = i;
        while (start < n && isBlank(line[start]) && !isSeparator(line[start])) ++start;
        std::size_t end = start;
        if (start < n && line[start] == '"') {
            // To the closing quote; a doubled quote stays inside.
            end = start + 1;
            while (end < n && !(line[end] == '"' && (end + 1 >= n || line[end + 1] != '"')))
                end += line[end] == '"' ? 2 : 1;
            if (end < n) ++end;
        }
        while (end < n && !isSeparator(line[end])) ++end;
        fields.push_back(trimmed(line.substr(i, end - i)));
        if (end >= n) return;
        i = end + 1;
        if (blanks) {
            while (i < n && isBlank(line[i])) ++i;
            if (i >= n) return;
        }
    }
}

// The common price, [-]digits[.digits] of at most 15 digits, at once: the
// digits are a whole number below 2^53 and 10^k is exact, so one division
// rounds correctly, as from_chars would.
bool readShortDecimal(Bytes field, double& value) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = field.front() == '-';
    if (negative) field.remove_prefix(1);
    std::uint64_t whole = 0;
    int digits = 0;
    int fraction = -1;  // digits after the point; -1 before one
    for (const char c : field) {
        if (isDigit(c)) {
            if (++digits > 15) return false;
            whole = whole * 10 + std::uint64_t(c - '0');
            if (fraction >= 0) ++fraction;
        } else if (c == '.' && fraction < 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    value = double(whole) / kPowersOfTen[std::max(fraction, 0)];
    if (negative) value = -value;
    return true;
}

// A decimal number with a point, never through the C library's locale:
// [sign] digits [. digits] [exponent]; no infinity, no NaN, no hexadecimal.
bool readNumber(Bytes field, double& value) {
    if (field.size() >= 2 && field.front() == '+' && field[1] != '-' && field[1] != '+')
        field.remove_prefix(1);
    if (field.empty()) return false;
    if (readShortDecimal(field, value)) return true;
    // from_chars also takes "inf" and "nan"; a price is neither.
    for (const char c : field)
        if (!isDigit(c) && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return false;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(value))
        return false;
    if (value != 0) return std::fabs(value) >= std::numeric_limits<double>::min();
    // A zero only when its digits are: 1e-400 is too small to keep, not zero.
    const Bytes digits = field.substr(0, field.find_first_of("eE"));
    return digits.find_first_of("123456789") == Bytes::npos;
}

bool isLetter(char c) {
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

std::size_t leadingDigits(Bytes text) {
    std::size_t count = 0;
    while (count < text.size() && isDigit(text[count])) ++count;
    return count;
}

// Reads `count` digits at the front of `text` into `value`.
bool takeDigits(Bytes& text, std::size_t count, int& value) {
    if (count == 0 || text.size() < count) return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!isDigit(text[i])) return false;
        value = value * 10 + (text[i] - '0');
    }
    text.remove_prefix(count);
    return true;
}

// One or two digits.
bool takeShortNumber(Bytes& text, int& value) {
    const std::size_t digits = leadingDigits(text);
    return (digits == 1 || digits == 2) && takeDigits(text, digits, value);
}

void skipBlanks(Bytes& text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
}

// An English month name or its first three letters (Sept too), any case.
bool takeMonthName(Bytes& text, int& month) {
    static constexpr std::string_view kMonths[] = {"january",   "february", "march",    "april",
                                                   "may",       "june",     "july",     "august",
                                                   "september", "october",  "november", "december"};
    std::size_t length = 0;
    while (length < text.size() && isLetter(text[length])) ++length;
    if (length < 3 || length > 9) return false;
    char word[10] = {};
    for (std::size_t i = 0; i < length; ++i) word[i] = char(text[i] | 0x20);
    const std::string_view name(word, length);
    for (int i = 0; i < 12; ++i) {
        if (kMonths[i].starts_with(name) || (i == 8 && name == "sept")) {
            month = i + 1;
            text.remove_prefix(length);
            return true;
        }
    }
    return false;
}

// What the dates of a file say about the order of day and month.
struct OrderEvidence {
    bool dayFirst = false;    // a first number above 12
    bool monthFirst = false;  // a second number above 12
    bool ambiguous = false;   // both at most 12 and different
};

// A date with the year last and numbers for day and month: 07/14/2023,
// 14-07-2023; a point between them always means day first.
bool takeYearLastDate(Bytes& text, DateTime::Date& date, DateOrder order, OrderEvidence* evidence) {
    int first = 0;
    if (!takeShortNumber(text, first) || text.empty()) return false;
    const char separator = text.front();
    if (separator != '/' && separator != '-' && separator != '.' && separator != ' ') return false;
    text.remove_prefix(1);
    int second = 0;
    bool named = false;
    if (takeMonthName(text, second))
        named = true;
    else if (!takeShortNumber(text, second))
        return false;
    if (text.empty() || text.front() != separator) return false;
    text.remove_prefix(1);
    if (leadingDigits(text) != 4 || !takeDigits(text, 4, date.year)) return false;
    if (named || separator == '.') {
        date.day = first;
        date.month = second;
        return true;
    }
    if (evidence) {
        evidence->dayFirst = evidence->dayFirst || first > 12;
        evidence->monthFirst = evidence->monthFirst || second > 12;
        evidence->ambiguous =
            evidence->ambiguous || (first <= 12 && second <= 12 && first != second);
    }
    const bool dayFirst =
        order == DateOrder::DayFirst || (order == DateOrder::Undecided && first > 12);
    date.day = dayFirst ? first : second;
    date.month = dayFirst ? second : first;
    return true;
}

// h:mm[:ss[.f]], or hhmmss / hhmm as a run of digits of the given lengths.
bool takeClock(Bytes& text, DateTime::Time& time, bool digitRuns) {
    time = {};
    const std::size_t digits = leadingDigits(text);
    if (digits >= 1 && digits <= 2 && text.size() > digits && text[digits] == ':') {
        takeDigits(text, digits, time.hour);
        text.remove_prefix(1);
        if (leadingDigits(text) != 2 || !takeDigits(text, 2, time.minute)) return false;
        if (text.empty() || text.front() != ':') return true;
        text.remove_prefix(1);
        if (leadingDigits(text) != 2 || !takeDigits(text, 2, time.second)) return false;
        if (text.empty() || (text.front() != '.' && text.front() != ',')) return true;
        text.remove_prefix(1);
        const std::size_t fraction = leadingDigits(text);
        if (fraction < 1 || fraction > 9) return false;
        // Milliseconds are kept; finer digits are dropped.
        Bytes millis = text.substr(0, std::min<std::size_t>(fraction, 3));
        takeDigits(millis, millis.size(), time.msec);
        for (std::size_t i = std::min<std::size_t>(fraction, 3); i < 3; ++i) time.msec *= 10;
        text.remove_prefix(fraction);
        return true;
    }
    if (!digitRuns || digits < 3 || digits > 6) return false;
    // Unpadded as trading software writes it: 935 is 09:35, 93500 is 09:35:00.
    int value = 0;
    takeDigits(text, digits, value);
    if (digits >= 5) {
        time.second = value % 100;
        value /= 100;
    }
    time.minute = value % 100;
    time.hour = value / 100;
    return true;
}

bool isValidTime(const DateTime::Time& time) {
    return time.hour <= 23 && time.minute <= 59 && time.second <= 59;
}

// A time zone after a time: Z, UTC, GMT or an offset such as +08:00 or -0500.
bool takeZone(Bytes& text) {
    skipBlanks(text);
    if (text.empty()) return false;
    if (text.front() == 'Z' || text.front() == 'z') {
        text.remove_prefix(1);
        return true;
    }
    if (text.starts_with("UTC") || text.starts_with("GMT")) text.remove_prefix(3);
    if (text.empty()) return true;
    if (text.front() != '+' && text.front() != '-') return false;
    text.remove_prefix(1);
    int hours = 0;
    int minutes = 0;
    if (!takeShortNumber(text, hours)) {
        return takeDigits(text, 4, hours);
    }
    if (text.empty()) return true;
    if (text.front() != ':') return false;
    text.remove_prefix(1);
    return leadingDigits(text) == 2 && takeDigits(text, 2, minutes);
}

struct MomentRead {
    DateTime moment;
    bool hasTime = false;
    bool zone = false;
};

const std::int64_t kUnixEpochMs = DateTime::fromParts(1970, 1, 1).ms();

// A moment as traders' files write it: a date (yyyy-mm-dd, yyyy/m/d, yyyy.mm.dd,
// yyyymmdd, dd.mm.yyyy, m/d/yyyy or d/m/yyyy, Jul 14, 2023, 14-Jul-2023)
// with an optional time after blanks or a T (h:mm[:ss[.fff]], hhmmss) and an
// optional zone, which is not applied; or unix seconds or milliseconds (UTC).
bool readMoment(Bytes text, DateOrder order, MomentRead& out, OrderEvidence* evidence) {
    out = {};
    if (text.empty() || text.size() > 64) return false;
    DateTime::Date date;
    DateTime::Time time;
    const std::size_t digits = leadingDigits(text);
    if (digits == text.size() && (digits == 9 || digits == 10 || digits == 12 || digits == 13)) {
        std::int64_t value = 0;
        for (const char c : text) value = value * 10 + (c - '0');
        if (digits <= 10) value *= 1000;
        out.moment = DateTime::fromMs(kUnixEpochMs + value);
        out.hasTime = true;
        return true;
    }
    if (digits == 8) {
        takeDigits(text, 4, date.year);
        takeDigits(text, 2, date.month);
        takeDigits(text, 2, date.day);
    } else if (digits == 4) {
        takeDigits(text, 4, date.year);
        if (text.empty()) return false;
        const char separator = text.front();
        if (separator != '-' && separator != '/' && separator != '.') return false;
        text.remove_prefix(1);
        if (!takeShortNumber(text, date.month) && !takeMonthName(text, date.month)) return false;
        if (text.empty() || text.front() != separator) return false;
        text.remove_prefix(1);
        if (!takeShortNumber(text, date.day)) return false;
    } else if (digits == 1 || digits == 2) {
        if (!takeYearLastDate(text, date, order, evidence)) return false;
    } else if (digits == 0 && takeMonthName(text, date.month)) {
        // Jul 14, 2023
        skipBlanks(text);
        if (!takeShortNumber(text, date.day)) return false;
        if (!text.empty() && text.front() == ',') text.remove_prefix(1);
        skipBlanks(text);
        if (leadingDigits(text) != 4 || !takeDigits(text, 4, date.year)) return false;
    } else {
        return false;
    }
    if (!text.empty()) {
        // A time after a T or blanks, and a zone only after a time.
        if (text.front() == 'T' || text.front() == 't')
            text.remove_prefix(1);
        else if (isBlank(text.front()))
            skipBlanks(text);
        else
            return false;
        if (!takeClock(text, time, true)) return false;
        out.hasTime = true;
        if (!text.empty()) {
            if (!takeZone(text) || !text.empty()) return false;
            out.zone = true;
        }
    }
    if (!DateTime::isValidDate(date.year, date.month, date.day) || !isValidTime(time)) return false;
    out.moment = DateTime::fromParts(date.year, date.month, date.day, time.hour, time.minute,
                                     time.second, time.msec);
    return true;
}

// A time column: h:mm[:ss[.fff]] or digits (935, 0935, 093500).
bool readClock(Bytes text, DateTime::Time& time) {
    if (text.size() > 16) return false;
    return takeClock(text, time, true) && text.empty() && isValidTime(time);
}

// Whether the digits before a decimal mark are grouped by `mark` in threes: 1,234,567.
bool groupedInThrees(Bytes whole, char mark) {
    if (!whole.empty() && (whole.front() == '-' || whole.front() == '+')) whole.remove_prefix(1);
    const std::size_t first = whole.find(mark);
    if (first == Bytes::npos || first == 0 || first > 3) return false;
    for (std::size_t i = 0; i < first; ++i)
        if (!isDigit(whole[i])) return false;
    for (std::size_t i = first; i < whole.size(); i += 4) {
        if (whole[i] != mark || whole.size() - i < 4) return false;
        for (std::size_t k = 1; k <= 3; ++k)
            if (!isDigit(whole[i + k])) return false;
    }
    return true;
}

// A number with thousands separators and a decimal point or (in files that
// write them) a decimal comma: 1,234.50, 1.234,50, 10,5. `decimalComma` says
// how a lone comma reads.
bool readValue(Bytes field, bool decimalComma, double& value) {
    if (field.empty() || field.size() > 48) return false;
    const std::size_t point = field.rfind('.');
    const std::size_t comma = field.rfind(',');
    if (point == Bytes::npos && comma == Bytes::npos) return readNumber(field, value);
    char decimal = 0;
    char thousands = 0;
    if (point != Bytes::npos && comma != Bytes::npos) {
        decimal = point > comma ? '.' : ',';
        thousands = point > comma ? ',' : '.';
    } else if (comma != Bytes::npos) {
        decimal = decimalComma ? ',' : 0;
        thousands = decimalComma ? 0 : ',';
    } else {
        const bool grouped = decimalComma && groupedInThrees(field, '.');
        decimal = grouped ? 0 : '.';
        thousands = grouped ? '.' : 0;
    }
    const std::size_t decimalAt = decimal ? field.rfind(decimal) : field.size();
    if (thousands && field.substr(0, decimalAt).find(thousands) != Bytes::npos &&
        !groupedInThrees(field.substr(0, decimalAt), thousands))
        return false;
    if (decimal && field.find(decimal) != decimalAt) return false;
    char buffer[64];
    std::size_t length = 0;
    for (const char c : field) {
        if (c == thousands) continue;
        buffer[length++] = c == decimal ? '.' : c;
    }
    return readNumber(Bytes(buffer, length), value);
}

// A volume: a number, with K, M or B for thousands, millions and billions;
// "-", "null", "N/A" or nothing for a bar whose volume is not known.
enum class VolumeRead { Value, Missing, Bad };

VolumeRead readVolume(Bytes field, bool decimalComma, double& value) {
    value = 0;
    if (field.empty() || field == "-" || field == "--" || field == "N/A" || field == "n/a")
        return VolumeRead::Missing;
    if (field.size() == 4) {
        char lower[4];
        for (int i = 0; i < 4; ++i) lower[i] = char(field[std::size_t(i)] | 0x20);
        if (Bytes(lower, 4) == "null" || Bytes(lower, 4) == "none") return VolumeRead::Missing;
    }
    double scale = 1;
    switch (field.back() | 0x20) {
        case 'k':
            scale = 1e3;
            break;
        case 'm':
            scale = 1e6;
            break;
        case 'b':
            scale = 1e9;
            break;
        default:
            break;
    }
    if (scale != 1) field.remove_suffix(1);
    if (!readValue(field, decimalComma, value) || value < 0) return VolumeRead::Bad;
    value *= scale;
    return std::isfinite(value) ? VolumeRead::Value : VolumeRead::Bad;
}

// The meaning of a column name in a header.
enum class Role : std::uint8_t {
    None,
    Date,
    Time,
    Open,
    High,
    Low,
    Close,
    Settle,  // stands for the close when there is none; settle before last before price
    Last,
    Price,
    Volume,
    TickVolume,
};

struct RoleName {
    QStringView name;
    Role role;
};
constexpr RoleName kRoleNames[] = {
    {u"date", Role::Date},
    {u"day", Role::Date},
    {u"datetime", Role::Date},
    {u"date time", Role::Date},
    {u"timestamp", Role::Date},
    {u"trade date", Role::Date},
    {u"tradedate", Role::Date},
    {u"open time", Role::Date},
    {u"opentime", Role::Date},
    {u"gmt time", Role::Date},
    {u"local time", Role::Date},
    {u"日期", Role::Date},
    {u"交易日期", Role::Date},
    {u"日期时间", Role::Date},
    {u"交易日", Role::Date},
    {u"time", Role::Time},
    {u"时间", Role::Time},
    {u"open", Role::Open},
    {u"开盘", Role::Open},
    {u"开盘价", Role::Open},
    {u"今开", Role::Open},
    {u"high", Role::High},
    {u"最高", Role::High},
    {u"最高价", Role::High},
    {u"low", Role::Low},
    {u"最低", Role::Low},
    {u"最低价", Role::Low},
    {u"close", Role::Close},
    {u"收盘", Role::Close},
    {u"收盘价", Role::Close},
    {u"今收", Role::Close},
    {u"settle", Role::Settle},
    {u"settlement", Role::Settle},
    {u"settle price", Role::Settle},
    {u"结算价", Role::Settle},
    {u"last", Role::Last},
    {u"last price", Role::Last},
    {u"最新价", Role::Last},
    {u"price", Role::Price},
    {u"现价", Role::Price},
    {u"volume", Role::Volume},
    {u"vol", Role::Volume},
    {u"vol.", Role::Volume},
    {u"real volume", Role::Volume},
    {u"成交量", Role::Volume},
    {u"总手", Role::Volume},
    {u"tickvol", Role::TickVolume},
    {u"tick volume", Role::TickVolume},
    {u"tickvolume", Role::TickVolume},
};

// Names compare without case in ASCII only, so no other script's letter
// stands for one of them.
QString asciiLower(QString name) {
    for (QChar& c : name)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return name;
}

// A name without blanks, quotes, angle brackets (MetaTrader writes <DATE>), a
// unit in brackets at its end ("成交量(手)"), and with "_" read as a blank.
QString cleanedName(QString name) {
    name = name.trimmed();
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2).trimmed();
    if (name.size() >= 2 && name.startsWith(u'<') && name.endsWith(u'>'))
        name = name.mid(1, name.size() - 2).trimmed();
    if (name.endsWith(u')') || name.endsWith(u'）')) {
        qsizetype bracket = 0;
        while (bracket < name.size() && name[bracket] != u'(' && name[bracket] != u'（') ++bracket;
        if (bracket > 0 && bracket < name.size()) name = name.left(bracket).trimmed();
    }
    name.replace(u'_', u' ');
    return asciiLower(name);
}

Role roleOf(Bytes field) {
    // Only the start of a long field can be a name.
    if (field.size() > 64) return Role::None;
    const QString name = cleanedName(
        decodeText(QByteArray(field.data(), qsizetype(field.size()))).lines.value(0).text);
    for (const RoleName& known : kRoleNames)
        if (name == known.name) return known.role;
    return Role::None;
}

// The roles a block of header lines names, the lowest line's name winning for
// each column: a data library writes "Price,Close,High,…", then "Ticker,…",
// then "Date,,,…", and the first column is the date.
ColumnRoles rolesOf(const std::vector<std::vector<Role>>& headerLines) {
    std::vector<Role> roles;
    for (const std::vector<Role>& line : headerLines) {
        if (roles.size() < line.size()) roles.resize(line.size(), Role::None);
        for (std::size_t i = 0; i < line.size(); ++i)
            if (line[i] != Role::None) roles[i] = line[i];
    }
    ColumnRoles columns;
    int closeStandIn = -1;
    Role standInRole = Role::None;
    for (std::size_t i = 0; i < roles.size(); ++i) {
        const int index = int(i);
        auto take = [index](int& slot) {
            if (slot < 0) slot = index;
        };
        switch (roles[i]) {
            case Role::None:
                break;
            case Role::Date:
                take(columns.date);
                break;
            case Role::Time:
                take(columns.time);
                break;
            case Role::Open:
                take(columns.open);
                break;
            case Role::High:
                take(columns.high);
                break;
            case Role::Low:
                take(columns.low);
                break;
            case Role::Close:
                take(columns.close);
                break;
            case Role::Settle:
            case Role::Last:
            case Role::Price:
                if (closeStandIn < 0 || roles[i] < standInRole) {
                    closeStandIn = index;
                    standInRole = roles[i];
                }
                break;
            case Role::Volume:
                take(columns.volume);
                break;
            case Role::TickVolume:
                take(columns.tickVolume);
                break;
        }
    }
    if (columns.close < 0) columns.close = closeStandIn;
    // A lone time column holds the whole moment.
    if (columns.date < 0) std::swap(columns.date, columns.time);
    return columns;
}

int lastColumn(const ColumnRoles& roles) {
    return std::max({roles.date, roles.time, roles.open, roles.high, roles.low, roles.close,
                     roles.volume, roles.tickVolume});
}

// How a file is read, as settled from its first lines (and, for the order of
// day and month, from all its dates).
struct Format {
    char separator = ',';
    bool decimalComma = false;
    DateOrder order = DateOrder::Undecided;
    ColumnRoles roles;
    int firstDataLine = 1;  // lines above are titles and header lines
    ReadDoubt doubt = ReadDoubt::None;
};

// A bar read from a line, with its volumes.
struct LineBar {
    PriceBar bar;
    bool hasVolume = false;
    double tickVolume = 0;
    bool zone = false;
};

bool isPossibleBar(const PriceBar& bar) {
    for (const double price : {bar.open, bar.high, bar.low, bar.close})
        if (!std::isfinite(price) || price <= 0) return false;
    return bar.low <= bar.high && bar.low <= bar.open && bar.open <= bar.high &&
           bar.low <= bar.close && bar.close <= bar.high;
}

bool readLineBar(const std::vector<Bytes>& fields, const Format& format, LineBar& out) {
    const ColumnRoles& roles = format.roles;
    if (int(fields.size()) <=
        std::max({roles.date, roles.time, roles.open, roles.high, roles.low, roles.close}))
        return false;
    MomentRead moment;
    if (!readMoment(fields[std::size_t(roles.date)], format.order, moment, nullptr)) return false;
    out.zone = moment.zone;
    out.bar.moment = moment.moment;
    if (roles.time >= 0) {
        DateTime::Time time;
        if (moment.hasTime || !readClock(fields[std::size_t(roles.time)], time)) return false;
        out.bar.moment = out.bar.moment.addMs(time.hour * DateTime::kMsPerHour +
                                              time.minute * DateTime::kMsPerMinute +
                                              time.second * DateTime::kMsPerSecond + time.msec);
    }
    PriceBar& bar = out.bar;
    if (!readValue(fields[std::size_t(roles.open)], format.decimalComma, bar.open) ||
        !readValue(fields[std::size_t(roles.high)], format.decimalComma, bar.high) ||
        !readValue(fields[std::size_t(roles.low)], format.decimalComma, bar.low) ||
        !readValue(fields[std::size_t(roles.close)], format.decimalComma, bar.close) ||
        !isPossibleBar(bar))
        return false;
    bar.volume = 0;
    out.hasVolume = false;
    out.tickVolume = 0;
    const Bytes none;
    if (roles.volume >= 0) {
        const Bytes field =
            std::size_t(roles.volume) < fields.size() ? fields[std::size_t(roles.volume)] : none;
        const VolumeRead read = readVolume(field, format.decimalComma, bar.volume);
        if (read == VolumeRead::Bad) return false;
        out.hasVolume = read == VolumeRead::Value;
    }
    if (roles.tickVolume >= 0) {
        const Bytes field = std::size_t(roles.tickVolume) < fields.size()
                                ? fields[std::size_t(roles.tickVolume)]
                                : none;
        if (readVolume(field, format.decimalComma, out.tickVolume) == VolumeRead::Bad) return false;
    }
    return true;
}

// Bar lines are ASCII in every encoding the reader meets (UTF-8, GBK, UTF-16
// once turned into UTF-8); its line ends are kept, so line numbers stay an
// editor's.
struct LineBytes {
    QByteArray owner;
    Bytes text;
};

LineBytes lineBytesOf(const QByteArray& bytes) {
    std::optional<QStringConverter::Encoding> utf16;
    if (bytes.startsWith("\xFF\xFE"))
        utf16 = QStringConverter::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        utf16 = QStringConverter::Utf16BE;
    else if (bytes.size() >= 4) {
        // Unmarked UTF-16: zero bytes on one side of most ASCII characters.
        const qsizetype probe = std::min<qsizetype>(bytes.size() & ~qsizetype(1), 4096);
        qsizetype evenZeros = 0;
        qsizetype oddZeros = 0;
        for (qsizetype i = 0; i < probe; ++i)
            if (bytes[i] == 0) ++(i % 2 ? oddZeros : evenZeros);
        if (oddZeros * 4 > probe && evenZeros * 20 < probe) utf16 = QStringConverter::Utf16LE;
        if (evenZeros * 4 > probe && oddZeros * 20 < probe) utf16 = QStringConverter::Utf16BE;
    }
    if (utf16) {
        QStringDecoder decoder(*utf16);
        LineBytes utf8;
        utf8.owner = QString(decoder.decode(bytes)).toUtf8();
        utf8.text = Bytes(utf8.owner.constData(), std::size_t(utf8.owner.size()));
        if (utf8.text.starts_with("\xEF\xBB\xBF")) utf8.text.remove_prefix(3);
        return utf8;
    }
    LineBytes plain{bytes, Bytes(bytes.constData(), std::size_t(bytes.size()))};
    if (plain.text.starts_with("\xEF\xBB\xBF")) plain.text.remove_prefix(3);
    return plain;
}

// The lines of a text one by one, numbered as an editor numbers them: LF, CR LF
// and CR end a line, and so does CR CR LF, which a file gets when its CR LF went
// through a second translation.
class LineCursor {
public:
    explicit LineCursor(Bytes text) : m_text(text) {}

    bool next(Bytes& line) {
        const std::size_t size = m_text.size();
        if (m_pos >= size) return false;
        const char* data = m_text.data();
        std::size_t end = m_pos;
        while (end < size && data[end] != '\n' && data[end] != '\r') ++end;
        line = m_text.substr(m_pos, end - m_pos);
        ++m_number;
        if (end >= size)
            m_pos = size;
        else if (data[end] == '\n')
            m_pos = end + 1;
        else if (end + 1 < size && data[end + 1] == '\n')
            m_pos = end + 2;
        else if (end + 2 < size && data[end + 1] == '\r' && data[end + 2] == '\n')
            m_pos = end + 3;
        else
            m_pos = end + 1;
        return true;
    }
    int number() const { return m_number; }
    std::size_t position() const { return m_pos; }

private:
    Bytes m_text;
    std::size_t m_pos = 0;
    int m_number = 0;
};

// Calls `onLine(line, number)` for each line of `text` that is complete; at the
// end of the input (`atEnd`) the last line too. A CR at the end of a block
// waits for the next one, which may bring its LF. `scan` is where the search
// for the next line end goes on, so a line that spans many blocks is looked at
// once. Returns the bytes consumed.
template <typename OnLine>
std::size_t emitLines(Bytes text, bool atEnd, int& number, std::size_t& scan, OnLine&& onLine) {
    const char* data = text.data();
    const std::size_t size = text.size();
    std::size_t lineStart = 0;
    for (;;) {
        std::size_t end = std::max(scan, lineStart);
        while (end < size && data[end] != '\n' && data[end] != '\r') ++end;
        if (end >= size) {
            scan = size;
            if (atEnd && lineStart < size) {
                onLine(text.substr(lineStart), ++number);
                lineStart = size;
            }
            return lineStart;
        }
        std::size_t next = end + 1;
        if (data[end] == '\r') {
            if (!atEnd && (end + 1 >= size || (data[end + 1] == '\r' && end + 2 >= size))) {
                scan = end;
                return lineStart;
            }
            if (end + 1 < size && data[end + 1] == '\n')
                next = end + 2;
            else if (end + 2 < size && data[end + 1] == '\r' && data[end + 2] == '\n')
                next = end + 3;
        }
        onLine(text.substr(lineStart, end - lineStart), ++number);
        lineStart = scan = next;
    }
}

// Every line of the input in order, with its number and the input read so far.
using LineVisitor = std::function<void(Bytes line, int number, std::size_t position)>;
using LinePass = std::function<void(const LineVisitor&)>;

// A whole text in memory.
LinePass passOver(Bytes text) {
    return [text](const LineVisitor& visit) {
        int number = 0;
        std::size_t scan = 0;
        emitLines(text, true, number, scan, [&](Bytes line, int lineNumber) {
            visit(line, lineNumber, std::size_t(line.data() - text.data()));
        });
    };
}

bool hasContent(Bytes line, char separator) {
    for (const char c : line)
        if (!isBlank(c) && c != separator && c != '"') return true;
    return false;
}

bool hasLetters(Bytes line) {
    for (const char c : line)
        if (isLetter(c) || static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// A line a source note closes a Chinese export with ("数据来源:通达信").
bool isSourceNote(Bytes line) {
    static const QByteArray note = QStringLiteral("数据来源").toUtf8();
    static const QByteArray noteGbk = QByteArray("\xCA\xFD\xBE\xDD\xC0\xB4\xD4\xB4");
    skipBlanks(line);
    return line.starts_with(Bytes(note.constData(), std::size_t(note.size()))) ||
           line.starts_with(Bytes(noteGbk.constData(), std::size_t(noteGbk.size())));
}

constexpr std::size_t kSampleLines = 64;
constexpr std::size_t kSampleLineBytes = 64 * 1024;
constexpr std::size_t kSampleFields = 64;
constexpr char kSeparators[] = {'\t', ';', ',', ' '};

// The first non-blank lines of a text, each cut to a bounded length, with their numbers.
struct Sample {
    std::vector<Bytes> lines;
    std::vector<int> numbers;
};

Sample sampleOf(Bytes text) {
    Sample sample;
    LineCursor cursor(text);
    Bytes line;
    while (sample.lines.size() < kSampleLines && cursor.next(line)) {
        if (!hasContent(line, ',')) continue;
        sample.lines.push_back(line.substr(0, kSampleLineBytes));
        sample.numbers.push_back(cursor.number());
    }
    return sample;
}

// Whether a line's fields look like a bar: a moment and at least four numbers.
bool looksLikeBar(const std::vector<Bytes>& fields) {
    if (fields.size() < 5) return false;
    int values = 0;
    bool moment = false;
    for (const Bytes& field : fields) {
        double value = 0;
        MomentRead read;
        if (readValue(field, false, value) || readValue(field, true, value))
            ++values;
        else if (!moment && readMoment(field, DateOrder::Undecided, read, nullptr))
            moment = true;
    }
    // A moment of digits only (yyyymmdd, unix time) counts among the numbers.
    return values >= 5 || (moment && values >= 4);
}

char separatorOf(const Sample& sample) {
    std::vector<Bytes> fields;
    char best = ',';
    std::size_t bestCount = 0;
    for (const char separator : kSeparators) {
        std::size_t count = 0;
        for (const Bytes line : sample.lines) {
            splitFields(line, separator, fields, kSampleFields);
            if (looksLikeBar(fields)) ++count;
        }
        if (count > bestCount) {
            best = separator;
            bestCount = count;
        }
    }
    if (bestCount > 0) return best;
    // No bar at all: the separator of the first line that holds one.
    for (const Bytes line : sample.lines)
        for (const char separator : kSeparators)
            if (line.find(separator) != Bytes::npos) return separator;
    return ',';
}

// Without a header: a moment column, then a time column when its values are
// times of day (with a colon, or a 3–4 digit whole number that yields possible
// bars where reading it as a price does not), then open, high, low, close and
// a volume when one follows.
std::optional<ColumnRoles> rolesFromValues(const std::vector<std::vector<Bytes>>& rows,
                                           const Format& format) {
    if (rows.empty()) return std::nullopt;
    std::size_t columns = rows.front().size();
    for (const auto& row : rows) columns = std::min(columns, row.size());
    int date = -1;
    bool dateHasTime = false;
    for (std::size_t column = 0; column < columns && date < 0; ++column) {
        bool all = true;
        bool withTime = false;
        for (const auto& row : rows) {
            MomentRead read;
            all = all && readMoment(row[column], DateOrder::Undecided, read, nullptr);
            withTime = withTime || read.hasTime;
        }
        if (all) {
            date = int(column);
            dateHasTime = withTime;
        }
    }
    if (date < 0) return std::nullopt;
    std::vector<ColumnRoles> candidates;
    auto withPricesFrom = [&](int first, int time) {
        if (std::size_t(first + 4) > columns) return;
        ColumnRoles roles;
        roles.date = date;
        roles.time = time;
        roles.open = first;
        roles.high = first + 1;
        roles.low = first + 2;
        roles.close = first + 3;
        if (std::size_t(first + 4) < columns) roles.volume = first + 4;
        candidates.push_back(roles);
    };
    bool clockColumn = !dateHasTime && std::size_t(date + 1) < columns;
    bool colon = false;
    for (const auto& row : rows) {
        if (!clockColumn) break;
        DateTime::Time time;
        const Bytes field = row[std::size_t(date + 1)];
        colon = colon || field.find(':') != Bytes::npos;
        clockColumn =
            readClock(field, time) && (field.find(':') != Bytes::npos || field.size() <= 4);
    }
    if (clockColumn) withPricesFrom(date + 2, date + 1);
    if (!(clockColumn && colon)) withPricesFrom(date + 1, -1);
    // The layout under which most lines of the sample are possible bars, when
    // no other does as well.
    std::optional<ColumnRoles> best;
    std::size_t bestBars = 0;
    bool tied = false;
    for (ColumnRoles roles : candidates) {
        Format trial = format;
        for (const auto& row : rows) {
            double volume = 0;
            if (roles.volume >= 0 && readVolume(row[std::size_t(roles.volume)], format.decimalComma,
                                                volume) == VolumeRead::Bad)
                roles.volume = -1;
        }
        trial.roles = roles;
        std::size_t bars = 0;
        for (const auto& row : rows) {
            LineBar bar;
            if (readLineBar(row, trial, bar)) ++bars;
        }
        if (bars == 0 || bars < bestBars) continue;
        tied = bars == bestBars;
        bestBars = bars;
        best = roles;
    }
    // Most lines: a few damaged ones among the first are no reason to ask.
    if (!best || tied || bestBars * 5 < rows.size() * 4) return std::nullopt;
    return best;
}

// Settles separator, header, columns and number style from the first lines,
// and the order of day and month from every date when the first cannot.
Format formatOf(Bytes text, const LinePass& pass, const ReadChoice& choice) {
    const Sample sample = sampleOf(text);
    Format format;
    format.separator = choice.separator ? choice.separator : separatorOf(sample);
    format.order = choice.dateOrder;

    std::vector<Bytes> fields;
    std::vector<std::vector<Bytes>> rows;
    std::vector<std::vector<Role>> header;
    std::size_t firstBar = sample.lines.size();
    for (std::size_t i = 0; i < sample.lines.size(); ++i) {
        splitFields(sample.lines[i], format.separator, fields, kSampleFields);
        if (firstBar == sample.lines.size()) {
            if (looksLikeBar(fields)) {
                firstBar = i;
            } else {
                // A header names several columns; a title line does not.
                if (fields.size() >= 3 && hasLetters(sample.lines[i])) {
                    std::vector<Role> roles;
                    for (const Bytes& field : fields) roles.push_back(roleOf(field));
                    header.push_back(std::move(roles));
                }
                continue;
            }
        }
        if (looksLikeBar(fields)) rows.push_back(fields);
    }
    format.firstDataLine = firstBar < sample.lines.size() ? sample.numbers[firstBar] : 1;
    if (rows.empty() && !header.empty()) {
        // A header and no bar: only the columns can be told.
        format.firstDataLine = sample.numbers.back() + 1;
    }

    for (const auto& row : rows)
        for (const Bytes& field : row)
            // 10,5 or 1.234,5: the file writes decimal commas.
            if (format.separator != ',' && field.find(',') != Bytes::npos &&
                (field.find('.') == Bytes::npos || field.rfind(',') > field.rfind('.')))
                format.decimalComma = true;

    if (choice.hasColumns) {
        format.roles = choice.columns;
    } else if (!header.empty()) {
        format.roles = rolesOf(header);
        if (!format.roles.isComplete()) format.doubt = ReadDoubt::Columns;
    } else if (!rows.empty()) {
        if (const auto roles = rolesFromValues(rows, format))
            format.roles = *roles;
        else
            format.doubt = ReadDoubt::Columns;
    } else {
        // Nothing that looks like a bar: read by position, so every line is
        // counted as the damaged line it is.
        format.roles = {0, -1, 1, 2, 3, 4, -1, -1};
    }
    if (format.doubt != ReadDoubt::None || format.order != DateOrder::Undecided) return format;

    // The order of day and month: the first lines, else every line.
    OrderEvidence evidence;
    MomentRead read;
    for (const auto& row : rows)
        if (std::size_t(format.roles.date) < row.size())
            readMoment(row[std::size_t(format.roles.date)], DateOrder::Undecided, read, &evidence);
    if (evidence.ambiguous && evidence.dayFirst == evidence.monthFirst) {
        const std::size_t needed = std::size_t(format.roles.date + 1);
        pass([&](Bytes line, int number, std::size_t) {
            if (number < format.firstDataLine || evidence.dayFirst != evidence.monthFirst) return;
            splitFields(line, format.separator, fields, needed);
            if (std::size_t(format.roles.date) < fields.size())
                readMoment(fields[std::size_t(format.roles.date)], DateOrder::Undecided, read,
                           &evidence);
        });
    }
    if (evidence.dayFirst != evidence.monthFirst)
        format.order = evidence.dayFirst ? DateOrder::DayFirst : DateOrder::MonthFirst;
    else if (evidence.ambiguous || evidence.dayFirst)
        format.doubt = ReadDoubt::DateOrder;
    return format;
}

// Thrown out of a read whose stop was requested; never leaves this file.
struct ReadStopped {};

void throwIfStopped(const std::stop_token& stop) {
    if (stop.stop_requested()) throw ReadStopped{};
}

// Reports the share read at most once per percent, and looks for a stop as
// often: a cancelled read ends within a percent of the file.
class Progress {
public:
    Progress(const ReadProgress& report, std::size_t total, const std::stop_token& stop)
        : m_report(report), m_total(total), m_stop(stop) {}

    void at(std::size_t done) {
        if (done < m_next || done >= m_total) return;
        const int percent = int(done * 100 / m_total);
        throwIfStopped(m_stop);
        if (m_report) m_report(percent);
        // The first share that reads as the next percent.
        m_next = (m_total * std::size_t(percent + 1) + 99) / 100;
    }
    void done() {
        throwIfStopped(m_stop);
        if (m_report) m_report(100);
    }
    void checkStop() const { throwIfStopped(m_stop); }

private:
    const ReadProgress& m_report;
    std::size_t m_total;
    const std::stop_token& m_stop;
    std::size_t m_next = 0;
};

// Keeps the last bar of each run of equal moments of sorted bars; returns the
// moments that repeated and are not among `counted` (sorted).
int keepLastOfEqualMoments(std::vector<PriceBar>& bars, const std::vector<DateTime>& counted) {
    int repeated = 0;
    std::size_t kept = 0;
    bool inRun = false;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (kept > 0 && bars[kept - 1].moment == bars[i].moment) {
            if (!inRun && !std::ranges::binary_search(counted, bars[i].moment)) ++repeated;
            inRun = true;
            bars[kept - 1] = bars[i];
            continue;
        }
        inRun = false;
        bars[kept++] = bars[i];
    }
    bars.resize(kept);
    return repeated;
}

}  // namespace

BarFile readBars(const QByteArray& bytes, const ReadProgress& progress) {
    return readBars(bytes, ReadChoice{}, progress);
}

namespace {

// Reads the bars of an input: `sample` its first block, `pass` its lines,
// `size` its length and `lineEnds` an upper bound of its lines, so the bars
// never move once read.
BarFile readLines(Bytes sample, const LinePass& pass, std::size_t size, std::size_t lineEnds,
                  const ReadChoice& choice, const ReadProgress& progress,
                  const std::stop_token& stop) {
    Progress report(progress, std::max<std::size_t>(size, 1), stop);

    BarFile file;
    const Format format = formatOf(sample, pass, choice);
    file.found.separator = format.separator;
    file.found.dateOrder = format.order;
    file.found.columns = format.roles;
    file.found.hasColumns = format.roles.isComplete();
    if (format.doubt != ReadDoubt::None) {
        file.doubt = format.doubt;
        report.done();
        return file;
    }

    auto skip = [&file](int lineNumber) {
        ++file.skippedLines;
        if (file.firstSkipped.size() < kFirstSkippedKept) file.firstSkipped.push_back(lineNumber);
    };
    // Tick volumes beside the bars, while the real volume may still turn out zero throughout.
    const bool bothVolumes = format.roles.volume >= 0 && format.roles.tickVolume >= 0;
    Format reading = format;
    if (format.roles.volume < 0) std::swap(reading.roles.volume, reading.roles.tickVolume);
    std::vector<double> tickVolumes;
    bool realVolumeSeen = false;
    bool tickVolumeSeen = false;
    bool sorted = true;
    bool descending = true;  // newest first, as many downloads are
    // Moments repeated on neighbouring lines, each once.
    std::vector<DateTime> repeatedHere;
    bool lastRepeated = false;
    const std::size_t fieldsNeeded = std::size_t(lastColumn(reading.roles) + 1);

    file.bars.reserve(lineEnds + 1);
    if (bothVolumes) tickVolumes.reserve(lineEnds + 1);
    std::vector<Bytes> fields;
    LineBar read;
    pass([&](Bytes line, int number, std::size_t position) {
        report.at(position);
        if (number < format.firstDataLine) {
            // Titles and header lines; a line of figures up there is damaged.
            if (hasContent(line, format.separator) && !hasLetters(line)) skip(number);
            return;
        }
        splitFields(line, reading.separator, fields, fieldsNeeded);
        if (!readLineBar(fields, reading, read)) {
            if (hasContent(line, reading.separator) && !isSourceNote(line)) skip(number);
            return;
        }
        file.zoneIgnored = file.zoneIgnored || read.zone;
        file.hasVolume = file.hasVolume || read.hasVolume;
        realVolumeSeen = realVolumeSeen || read.bar.volume != 0;
        tickVolumeSeen = tickVolumeSeen || read.tickVolume != 0;
        if (!file.bars.empty()) {
            const DateTime last = file.bars.back().moment;
            if (last == read.bar.moment) {
                // The later line of a moment is its correction.
                file.bars.back() = read.bar;
                if (bothVolumes) tickVolumes.back() = read.tickVolume;
                if (!lastRepeated) repeatedHere.push_back(last);
                lastRepeated = true;
                return;
            }
            sorted = sorted && last < read.bar.moment;
            descending = descending && read.bar.moment < last;
        }
        lastRepeated = false;
        file.bars.push_back(read.bar);
        if (bothVolumes) tickVolumes.push_back(read.tickVolume);
    });
    // Sorting a million bars is worth skipping once nobody waits for them.
    report.checkStop();

    if (bothVolumes && !realVolumeSeen && tickVolumeSeen) {
        for (std::size_t i = 0; i < file.bars.size(); ++i) file.bars[i].volume = tickVolumes[i];
        file.tickVolumeUsed = true;
        file.hasVolume = true;
    }
    file.repeatedMoments = int(repeatedHere.size());
    if (!sorted && descending) {
        std::ranges::reverse(file.bars);
    } else if (!sorted) {
        std::ranges::stable_sort(file.bars, {}, &PriceBar::moment);
        std::ranges::sort(repeatedHere);
        file.repeatedMoments += keepLastOfEqualMoments(file.bars, repeatedHere);
    }
    if (file.bars.capacity() > 2 * file.bars.size() + 1024) file.bars.shrink_to_fit();
    report.done();
    return file;
}

// Blocks in which a file is read: big enough to cost nothing per block.
constexpr qint64 kBlockBytes = 1 << 20;

bool looksLikeUtf16(Bytes start) {
    if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) return true;
    return start.find('\0') != Bytes::npos;
}

std::size_t lineEndsIn(Bytes text) {
    return std::size_t(std::count(text.begin(), text.end(), '\n') +
                       std::count(text.begin(), text.end(), '\r'));
}

BarFile readBytes(const QByteArray& bytes, const ReadChoice& choice, const ReadProgress& progress,
                  const std::stop_token& stop) {
    const LineBytes lines = lineBytesOf(bytes);
    return readLines(lines.text, passOver(lines.text), lines.text.size(), lineEndsIn(lines.text),
                     choice, progress, stop);
}

BarFile readFile(const QString& path, const ReadChoice& choice, const ReadProgress& progress,
                 const std::stop_token& stop) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    QByteArray first = file.read(kBlockBytes);
    // UTF-16 is turned into UTF-8 whole; every other file is read block by
    // block, so a file never stands in memory beside its bars.
    if (first.size() < kBlockBytes ||
        looksLikeUtf16(Bytes(first.constData(), std::size_t(first.size()))))
        return readBytes(first + file.readAll(), choice, progress, stop);
    const std::size_t bom = first.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const Bytes sample(first.constData() + bom, std::size_t(first.size()) - bom);

    QByteArray buffer;
    auto readBlock = [&](QByteArray& into) {
        const qsizetype had = into.size();
        into.resize(had + kBlockBytes);
        const qint64 got = file.read(into.data() + had, kBlockBytes);
        if (got < 0)
            throw AppError(
                QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()));
        into.resize(had + qsizetype(got));
        return got > 0;
    };
    auto rewind = [&] {
        if (!file.seek(qint64(bom)))
            throw AppError(
                QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()));
    };
    std::size_t lineEnds = 0;
    rewind();
    while (readBlock(buffer)) {
        throwIfStopped(stop);
        lineEnds += lineEndsIn(Bytes(buffer.constData(), std::size_t(buffer.size())));
        buffer.clear();
    }
    const LinePass pass = [&](const LineVisitor& visit) {
        rewind();
        buffer.clear();
        std::size_t consumedBefore = 0;  // bytes of the file before the buffer
        int number = 0;
        std::size_t scan = 0;
        bool atEnd = false;
        while (!atEnd) {
            atEnd = !readBlock(buffer);
            const Bytes text(buffer.constData(), std::size_t(buffer.size()));
            const std::size_t used =
                emitLines(text, atEnd, number, scan, [&](Bytes line, int lineNumber) {
                    visit(line, lineNumber,
                          consumedBefore + std::size_t(line.data() - text.data()));
                });
            buffer.remove(0, qsizetype(used));
            scan -= used;
            consumedBefore += used;
        }
    };
    return readLines(sample, pass, std::size_t(file.size()), lineEnds, choice, progress, stop);
}

}  // namespace

BarFile readBars(const QByteArray& bytes, const ReadChoice& choice, const ReadProgress& progress) {
    return readBytes(bytes, choice, progress, {});
}

BarFile readBarFile(const QString& path, const ReadProgress& progress) {
    return readFile(path, ReadChoice{}, progress, {});
}

BarFile readBarFile(const QString& path, const ReadChoice& choice, const ReadProgress& progress) {
    return readFile(path, choice, progress, {});
}

std::optional<BarFile> readBarFile(const QString& path, const ReadChoice& choice,
                                   const ReadProgress& progress, std::stop_token stop) {
    try {
        return readFile(path, choice, progress, stop);
    } catch (const ReadStopped&) {
        return std::nullopt;
    }
}

QString loadMessage(const BarFile& file) {
    switch (file.doubt) {
        case ReadDoubt::None:
            break;
        case ReadDoubt::Columns:
            return QStringLiteral(
                "无法从文件确定各列是什么（日期、开盘、最高、最低、收盘），"
                "请在导入预览中指定。");
        case ReadDoubt::DateOrder:
            return QStringLiteral("无法从文件确定日期是月在前还是日在前，请在导入预览中指定。");
    }
    QString message = file.bars.empty() ? QStringLiteral("文件中没有可读的K线")
                                        : QStringLiteral("已读入 %1 根K线").arg(file.bars.size());
    if (file.skippedLines > 0) {
        QStringList numbers;
        for (const int lineNumber : file.firstSkipped) numbers << QString::number(lineNumber);
        const bool more = file.skippedLines > int(file.firstSkipped.size());
        message += QStringLiteral("，跳过 %1 行（第 %2 行%3）")
                       .arg(QString::number(file.skippedLines), numbers.join(QChar(u'、')),
                            more ? QStringLiteral("等") : QString());
    }
    if (file.repeatedMoments > 0)
        message += QStringLiteral("，重复 %1 个时刻（各取最后一行）").arg(file.repeatedMoments);
    message += QChar(u'。');
    if (file.zoneIgnored)
        message += QStringLiteral("时间后的时区标记未换算，按文件所写的钟点读入。");
    if (file.tickVolumeUsed) message += QStringLiteral("成交量全为 0，以跳动量（TICKVOL）代之。");
    return message;
}

PreviewRows previewRows(const QByteArray& bytes, char separator, int count) {
    const LineBytes lines = lineBytesOf(bytes);
    const Sample sample = sampleOf(lines.text);
    PreviewRows preview;
    preview.separator = separator ? separator : separatorOf(sample);
    std::vector<Bytes> fields;
    for (std::size_t i = 0; i < sample.lines.size() && int(i) < count; ++i) {
        splitFields(sample.lines[i], preview.separator, fields, kSampleFields);
        QStringList row;
        for (const Bytes& field : fields)
            row << decodeText(QByteArray(field.data(), qsizetype(field.size())))
                       .lines.value(0)
                       .text;
        preview.rows.push_back(row);
        preview.lineNumbers.push_back(sample.numbers[i]);
    }
    return preview;
}

QString dateReading(const QString& field, DateOrder order) {
    const QByteArray bytes = field.trimmed().toUtf8();
    MomentRead read;
    if (!readMoment(Bytes(bytes.constData(), std::size_t(bytes.size())), order, read, nullptr))
        return {};
    return formatDateTime(read.hasTime ? u"yyyy-mm-dd hh:nn" : u"yyyy-mm-dd", read.moment);
}

QString choiceText(const ReadChoice& choice) {
    const ColumnRoles& c = choice.columns;
    QStringList columns;
    for (const int column :
         {c.date, c.time, c.open, c.high, c.low, c.close, c.volume, c.tickVolume})
        columns << QString::number(column);
    const int order = choice.dateOrder == DateOrder::MonthFirst ? 1
                      : choice.dateOrder == DateOrder::DayFirst ? 2
                                                                : 0;
    return QStringLiteral("%1|%2|%3|%4")
        .arg(int(static_cast<unsigned char>(choice.separator)))
        .arg(order)
        .arg(choice.hasColumns ? 1 : 0)
        .arg(columns.join(u','));
}

std::optional<ReadChoice> choiceFromText(const QString& text) {
    const QStringList parts = text.split(u'|');
    if (parts.size() != 4) return std::nullopt;
    bool ok = false;
    ReadChoice choice;
    const int separator = parts[0].toInt(&ok);
    if (!ok || !(separator == 0 || separator == ',' || separator == ';' || separator == '\t' ||
                 separator == ' '))
        return std::nullopt;
    choice.separator = char(separator);
    const int order = parts[1].toInt(&ok);
    if (!ok || order < 0 || order > 2) return std::nullopt;
    choice.dateOrder = order == 1   ? DateOrder::MonthFirst
                       : order == 2 ? DateOrder::DayFirst
                                    : DateOrder::Undecided;
    choice.hasColumns = parts[2] == u"1";
    const QStringList columns = parts[3].split(u',');
    if (columns.size() != 8) return std::nullopt;
    int values[8];
    for (int i = 0; i < 8; ++i) {
        values[i] = columns[i].toInt(&ok);
        if (!ok || values[i] < -1 || values[i] > 1000) return std::nullopt;
    }
    choice.columns = {values[0], values[1], values[2], values[3],
                      values[4], values[5], values[6], values[7]};
    if (choice.hasColumns && !choice.columns.isComplete()) return std::nullopt;
    return choice;
}

namespace {

void appendNumber(QByteArray& out, double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end - buffer);
}

void appendDigits(QByteArray& out, int value, int width) {
    char buffer[8];
    for (int i = width - 1; i >= 0; --i, value /= 10) buffer[i] = char('0' + value % 10);
    out.append(buffer, width);
}

}  // namespace

QByteArray barsCsv(const std::vector<PriceBar>& bars, bool withVolume) {
    const bool withTime =
        std::ranges::any_of(bars, [](const PriceBar& bar) { return bar.moment.msOfDay() != 0; });
    QByteArray out = QStringLiteral("日期,开盘,最高,最低,收盘").toUtf8();
    if (withVolume) out += QStringLiteral(",成交量").toUtf8();
    out += "\r\n";
    out.reserve(qsizetype(bars.size()) * 64 + out.size());
    for (const PriceBar& bar : bars) {
        const DateTime::Date date = bar.moment.date();
        appendDigits(out, date.year, 4);
        out += '-';
        appendDigits(out, date.month, 2);
        out += '-';
        appendDigits(out, date.day, 2);
        if (withTime) {
            const DateTime::Time time = bar.moment.time();
            out += ' ';
            appendDigits(out, time.hour, 2);
            out += ':';
            appendDigits(out, time.minute, 2);
            out += ':';
            appendDigits(out, time.second, 2);
            if (time.msec != 0) {
                out += '.';
                appendDigits(out, time.msec, 3);
            }
        }
        for (const double value : {bar.open, bar.high, bar.low, bar.close}) {
            out += ',';
            appendNumber(out, value);
        }
        if (withVolume) {
            out += ',';
            appendNumber(out, bar.volume);
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace prices
