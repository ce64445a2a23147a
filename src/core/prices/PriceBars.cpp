#include "core/prices/PriceBars.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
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

// The fields of a line, blanks and one pair of quotes around each taken off.
void splitFields(Bytes line, char separator, std::vector<Bytes>& fields) {
    fields.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        if (end == Bytes::npos) {
            fields.push_back(trimmed(line.substr(start)));
            return;
        }
        fields.push_back(trimmed(line.substr(start, end - start)));
        start = end + 1;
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

// Reads `count` digits at the front of `text` into `value`.
bool takeDigits(Bytes& text, std::size_t count, int& value) {
    if (text.size() < count) return false;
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
    const std::size_t count = text.size() >= 2 && isDigit(text[1]) ? 2 : 1;
    return takeDigits(text, count, value);
}

std::size_t leadingDigits(Bytes text) {
    std::size_t count = 0;
    while (count < text.size() && isDigit(text[count])) ++count;
    return count;
}

// yyyymmdd, or yyyy-m-d with "-", "/" or "." between, months and days of one
// or two digits.
bool takeDate(Bytes& text, DateTime::Date& date) {
    const std::size_t digits = leadingDigits(text);
    if (digits == 8)
        return takeDigits(text, 4, date.year) && takeDigits(text, 2, date.month) &&
               takeDigits(text, 2, date.day);
    if (digits != 4 || text.size() < 5) return false;
    const char separator = text[4];
    if (separator != '-' && separator != '/' && separator != '.') return false;
    if (!takeDigits(text, 4, date.year)) return false;
    text.remove_prefix(1);
    if (!takeShortNumber(text, date.month) || text.empty() || text.front() != separator)
        return false;
    text.remove_prefix(1);
    return takeShortNumber(text, date.day);
}

// h:mm, hh:mm, hh:mm:ss and hh:mm:ss.fff; with `digitsOnly` also hhmm and
// hhmmss, as trading software writes its time column. The whole text.
bool readTime(Bytes text, DateTime::Time& time, bool digitsOnly) {
    time = {};
    const std::size_t digits = leadingDigits(text);
    if (digitsOnly && digits == text.size() && (digits == 4 || digits == 6)) {
        return takeDigits(text, 2, time.hour) && takeDigits(text, 2, time.minute) &&
               (text.empty() || takeDigits(text, 2, time.second));
    }
    if (digits < 1 || digits > 2 || !takeDigits(text, digits, time.hour)) return false;
    if (text.empty() || text.front() != ':') return false;
    text.remove_prefix(1);
    if (!takeDigits(text, 2, time.minute) || leadingDigits(text) != 0) return false;
    if (text.empty()) return true;
    if (text.front() != ':') return false;
    text.remove_prefix(1);
    if (!takeDigits(text, 2, time.second)) return false;
    if (text.empty()) return true;
    if (text.front() != '.') return false;
    text.remove_prefix(1);
    const std::size_t fraction = leadingDigits(text);
    if (fraction < 1 || fraction > 3 || fraction != text.size()) return false;
    takeDigits(text, fraction, time.msec);
    for (std::size_t i = fraction; i < 3; ++i) time.msec *= 10;
    return true;
}

bool isValidTime(const DateTime::Time& time) {
    return time.hour <= 23 && time.minute <= 59 && time.second <= 59;
}

// A date, or a date and a time after blanks or a "T".
bool readDateTime(Bytes text, DateTime::Date& date, DateTime::Time& time, bool& hasTime) {
    if (!takeDate(text, date)) return false;
    time = {};
    hasTime = !text.empty();
    if (!hasTime) return true;
    if (text.front() == 'T') {
        text.remove_prefix(1);
    } else {
        if (!isBlank(text.front())) return false;
        while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    }
    return readTime(text, time, false);
}

enum class Column { Date, Time, Open, High, Low, Close, Volume };

// The names of the columns in a header line.
struct ColumnName {
    QStringView name;
    Column column;
};
constexpr ColumnName kColumnNames[] = {
    {u"date", Column::Date},       {u"day", Column::Date},       {u"datetime", Column::Date},
    {u"date time", Column::Date},  {u"date_time", Column::Date}, {u"timestamp", Column::Date},
    {u"trade_date", Column::Date}, {u"日期", Column::Date},      {u"交易日期", Column::Date},
    {u"日期时间", Column::Date},   {u"time", Column::Time},      {u"时间", Column::Time},
    {u"open", Column::Open},       {u"开盘", Column::Open},      {u"开盘价", Column::Open},
    {u"high", Column::High},       {u"最高", Column::High},      {u"最高价", Column::High},
    {u"low", Column::Low},         {u"最低", Column::Low},       {u"最低价", Column::Low},
    {u"close", Column::Close},     {u"收盘", Column::Close},     {u"收盘价", Column::Close},
    {u"volume", Column::Volume},   {u"vol", Column::Volume},     {u"成交量", Column::Volume},
};

// Where the values of a bar stand in a line; -1 for a column the file lacks.
struct Layout {
    int date = 0;
    int time = -1;
    int open = 1;
    int high = 2;
    int low = 3;
    int close = 4;
    int volume = -1;
    // Whether a time column may be written as bare digits (hhmm).
    bool namedTime = false;

    int& at(Column column) {
        switch (column) {
            case Column::Date:
                return date;
            case Column::Time:
                return time;
            case Column::Open:
                return open;
            case Column::High:
                return high;
            case Column::Low:
                return low;
            case Column::Close:
                return close;
            case Column::Volume:
                break;
        }
        return volume;
    }
    int lastColumn() const { return std::max({date, time, open, high, low, close, volume}); }
};

// Names compare without case in ASCII only, so no other script's letter
// stands for one of them.
QString asciiLower(QString name) {
    for (QChar& c : name)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return name;
}

// A name without blanks, quotes, angle brackets (MetaTrader writes <DATE>) and
// a unit in brackets at its end ("成交量(手)").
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
    return name;
}

// The layout a header line names, or none when it lacks a date (or time),
// open, high, low or close column. Unknown columns are left aside.
std::optional<Layout> headerLayout(const QString& line, char separator) {
    Layout layout;
    for (const Column column : {Column::Date, Column::Time, Column::Open, Column::High, Column::Low,
                                Column::Close, Column::Volume})
        layout.at(column) = -1;
    const QStringList names = line.split(QLatin1Char(separator));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString name = asciiLower(cleanedName(names[i]));
        for (const ColumnName& known : kColumnNames) {
            if (name != known.name) continue;
            int& index = layout.at(known.column);
            if (index < 0) index = int(i);
            break;
        }
    }
    // A lone time column holds the whole moment.
    if (layout.date < 0) std::swap(layout.date, layout.time);
    if (layout.date < 0 || layout.open < 0 || layout.high < 0 || layout.low < 0 || layout.close < 0)
        return std::nullopt;
    layout.namedTime = layout.time >= 0;
    return layout;
}

// Without a header: date[, time], open, high, low, close[, volume], further
// fields left aside; a second field holding a colon is the time.
Layout guessedLayout(const std::vector<Bytes>& fields) {
    Layout layout;
    if (fields.size() >= 6 && fields[1].find(':') != Bytes::npos) {
        layout = {0, 1, 2, 3, 4, 5, -1, false};
        if (fields.size() >= 7) layout.volume = 6;
    } else if (fields.size() >= 6) {
        layout.volume = 5;
    }
    return layout;
}

std::optional<PriceBar> readBar(const std::vector<Bytes>& fields, const Layout& layout) {
    if (int(fields.size()) <= layout.lastColumn()) return std::nullopt;
    DateTime::Date date;
    DateTime::Time time;
    bool hasTime = false;
    if (!readDateTime(fields[layout.date], date, time, hasTime)) return std::nullopt;
    if (layout.time >= 0 && (hasTime || !readTime(fields[layout.time], time, layout.namedTime)))
        return std::nullopt;
    if (!DateTime::isValidDate(date.year, date.month, date.day) || !isValidTime(time))
        return std::nullopt;
    PriceBar bar;
    if (!readNumber(fields[layout.open], bar.open) || !readNumber(fields[layout.high], bar.high) ||
        !readNumber(fields[layout.low], bar.low) || !readNumber(fields[layout.close], bar.close))
        return std::nullopt;
    if (bar.high < bar.low) return std::nullopt;
    if (layout.volume >= 0 && (!readNumber(fields[layout.volume], bar.volume) || bar.volume < 0))
        return std::nullopt;
    bar.moment = DateTime::fromParts(date.year, date.month, date.day, time.hour, time.minute,
                                     time.second, time.msec);
    return bar;
}

// Byte classes, gathered over a line in the same pass that finds its end.
enum ByteClass : std::uint8_t {
    kTab = 1,
    kSemicolon = 2,
    kLineEnd = 4,
    kContent = 8,  // anything but blanks and separators
    kText = 16,    // a letter or a non-ASCII byte: a header, title or source line
};

constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int byte = 0; byte < 256; ++byte) {
        const bool letter = (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z';
        if (byte == '\t')
            classes[byte] = kTab;
        else if (byte == ';')
            classes[byte] = kSemicolon;
        else if (byte == '\n' || byte == '\r')
            classes[byte] = kLineEnd;
        else if (byte != ',' && byte != ' ')
            classes[byte] = kContent | (letter || byte >= 0x80 ? kText : 0);
    }
    return classes;
}();

// Tab first, then semicolon, then comma: a semicolon file may write decimal
// commas, which then read as bad numbers rather than as more columns.
char separatorOf(unsigned classes) {
    return classes & kTab ? '\t' : classes & kSemicolon ? ';' : ',';
}

QString decodedLine(Bytes line) {
    const DecodedText decoded = decodeText(QByteArray(line.data(), qsizetype(line.size())));
    return decoded.lines.isEmpty() ? QString() : decoded.lines.first().text;
}

// The bytes of the lines: UTF-16 (with or without a byte-order mark) turned
// into UTF-8, so its bars read as bytes too; every other text as it is, after
// its UTF-8 mark.
struct LineBytes {
    QByteArray owner;
    Bytes text;
};

LineBytes lineBytesOf(const QByteArray& bytes) {
    const bool maybeUtf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
                            std::memchr(bytes.constData(), 0, std::size_t(bytes.size()));
    const DecodedText decoded = maybeUtf16 ? decodeText(bytes) : DecodedText{};
    switch (decoded.encoding) {
        case TextEncoding::Utf16LE:
        case TextEncoding::Utf16BE:
        case TextEncoding::Utf16LENoBom:
        case TextEncoding::Utf16BENoBom: {
            LineBytes utf8;
            utf8.owner.reserve(bytes.size() / 2 + decoded.lines.size());
            for (const TextLine& line : decoded.lines) utf8.owner += line.text.toUtf8() + '\n';
            utf8.text = Bytes(utf8.owner.constData(), std::size_t(utf8.owner.size()));
            return utf8;
        }
        case TextEncoding::Utf8:
        case TextEncoding::Utf8WithBom:
        case TextEncoding::Gbk:
            break;
    }
    LineBytes plain{bytes, Bytes(bytes.constData(), std::size_t(bytes.size()))};
    if (plain.text.starts_with("\xEF\xBB\xBF")) plain.text.remove_prefix(3);
    return plain;
}

// Reports the share read at most once per percent.
class Progress {
public:
    Progress(const ReadProgress& report, std::size_t total) : m_report(report), m_total(total) {}

    void at(std::size_t done) {
        if (!m_report || done < m_next) return;
        const int percent = int(done * 100 / m_total);
        m_report(percent);
        // The first share that reads as the next percent.
        m_next = (m_total * std::size_t(percent + 1) + 99) / 100;
    }
    void done() {
        if (m_report) m_report(100);
    }

private:
    const ReadProgress& m_report;
    std::size_t m_total;
    std::size_t m_next = 0;
};

}  // namespace

BarFile readBars(const QByteArray& bytes, const ReadProgress& progress) {
    const LineBytes lines = lineBytesOf(bytes);
    const Bytes text = lines.text;

    BarFile file;
    file.bars.reserve(std::size_t(std::count(text.begin(), text.end(), '\n')) + 1);
    Progress report(progress, text.size());
    std::optional<Layout> header;
    // Text lines since the last bar: a closing source line when no bar follows,
    // skipped lines when one does.
    std::vector<int> pendingText;
    bool seenBarOrHeader = false;
    std::vector<Bytes> fields;
    auto skip = [&file](int lineNumber) {
        ++file.skippedLines;
        if (file.firstSkipped.size() < kFirstSkippedKept) file.firstSkipped.push_back(lineNumber);
    };
    auto skipPending = [&]() {
        for (const int lineNumber : pendingText) skip(lineNumber);
        pendingText.clear();
    };

    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        report.at(pos);
        unsigned classes = 0;
        std::size_t end = pos;
        for (; end < text.size(); ++end) {
            const std::uint8_t byteClass = kByteClasses[static_cast<unsigned char>(text[end])];
            if (byteClass & kLineEnd) break;
            classes |= byteClass;
        }
        const Bytes line = text.substr(pos, end - pos);
        pos = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++pos;
        ++lineNumber;

        if (!(classes & kContent)) continue;  // blank
        const char separator = separatorOf(classes);
        splitFields(line, separator, fields);
        if (!header)
            while (fields.size() > 1 && fields.back().empty()) fields.pop_back();
        const Layout layout = header ? *header : guessedLayout(fields);
        if (const auto bar = readBar(fields, layout)) {
            skipPending();
            file.hasVolume = file.hasVolume || layout.volume >= 0;
            file.bars.push_back(*bar);
            seenBarOrHeader = true;
            continue;
        }
        if (!(classes & kText)) {
            skipPending();
            skip(lineNumber);
            continue;
        }
        if (auto named = headerLayout(decodedLine(line), separator)) {
            // Text just above a header is its title.
            pendingText.clear();
            header = named;
            seenBarOrHeader = true;
            continue;
        }
        // A title before the first header or bar is no damaged line.
        if (seenBarOrHeader) pendingText.push_back(lineNumber);
    }

    if (!std::ranges::is_sorted(file.bars, {}, &PriceBar::moment))
        std::ranges::stable_sort(file.bars, {}, &PriceBar::moment);
    report.done();
    return file;
}

BarFile readBarFile(const QString& path, const ReadProgress& progress) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    return readBars(file.readAll(), progress);
}

QString loadMessage(const BarFile& file) {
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
    return message + QChar(u'。');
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
