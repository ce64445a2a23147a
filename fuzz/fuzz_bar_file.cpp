// A market's file of bars, any bytes. The reader settles the separator, the
// columns and the order of day and month from the file; given what it settled,
// every line must read as a plain reference reader written here reads it (one
// regular expression per way of writing a date, a QString per field), with the
// bars sorted and the last line of a repeated moment kept. Further: every bar
// is possible, a file in doubt holds no bar, the bars written back read back
// the same, the progress rises to 100 in at most 101 calls, and the message is
// one line.

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <vector>

#include "FuzzCheck.h"
#include "core/prices/PriceBars.h"

using namespace Qt::StringLiterals;

namespace {

using prices::PriceBar;

// Lines end at CR CR LF, CR LF, LF or CR.
QStringList referenceLines(const QByteArray& bytes) {
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF")) body.remove(0, 3);
    static const QRegularExpression end(QStringLiteral("\r\r\n|\r\n|\r|\n"));
    // Latin-1 turns each byte into one character, so bytes of any encoding survive and can be
    // compared. The pattern tries the longest line end first; with CR ahead of CR CR LF, one line
    // end would split into several and add empty lines.
    QStringList lines = QString::fromLatin1(body).split(end);
    // A text that ends with a line end splits off one empty string, which is not a line. Just that
    // one goes; blank lines before it stay, and an empty input gives no lines.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// Blanks outside the quotes go first, then one pair of quotes; blanks inside the quotes and
// doubled quotes stay. The size test keeps a field that is a lone quote from being taken for a
// pair.
QString stripped(QString field) {
    while (field.startsWith(u' ') || field.startsWith(u'\t')) field.remove(0, 1);
    while (field.endsWith(u' ') || field.endsWith(u'\t')) field.chop(1);
    if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
        field = field.mid(1, field.size() - 2);
    return field;
}

// Fields by the separator; a quoted field runs to its closing quote (a doubled
// quote stays inside); blanks separate as runs.
QStringList fieldsOf(const QString& line, char separator) {
    // Runs of blanks and tabs count as one separator here and quotes do not hold a field together.
    // Leading blanks are cut before the split and an empty last field after it, so neither end of
    // the line adds a column; a blank line still gives one empty field.
    if (separator == ' ') {
        static const QRegularExpression blanks(QStringLiteral("[ \t]+"));
        QString text = line;
        while (text.startsWith(u' ') || text.startsWith(u'\t')) text.remove(0, 1);
        QStringList fields = text.split(blanks);
        if (fields.size() > 1 && fields.back().isEmpty()) fields.removeLast();
        for (QString& field : fields) field = stripped(field);
        return fields;
    }
    QStringList fields;
    qsizetype i = 0;
    for (;;) {
        qsizetype start = i;
        // Blanks may stand before an opening quote. A tab that is itself the separator must not be
        // skipped, or an empty field would swallow the next one.
        while (start < line.size() && (line[start] == u' ' || line[start] == u'\t') &&
               line[start] != QChar::fromLatin1(separator))
            ++start;
        qsizetype end = start;
        if (start < line.size() && line[start] == u'"') {
            end = start + 1;
            // A doubled quote is stepped over as a pair; a quote followed by anything else closes
            // the field. Without a closing quote, end reaches the line's end and the rest of the
            // line is one field.
            while (end < line.size() &&
                   !(line[end] == u'"' && (end + 1 >= line.size() || line[end + 1] != u'"')))
                end += line[end] == u'"' ? 2 : 1;
            if (end < line.size()) ++end;
        }
        // The search starts behind the quoted part, so separators inside the quotes do not split.
        // Text between the closing quote and the separator remains in the field.
        end = line.indexOf(QChar::fromLatin1(separator), end);
        // The last field is added even when nothing is left, so "1;2;" split at ';' gives three
        // fields, the third empty.
        if (end < 0) {
            fields << stripped(line.mid(i));
            return fields;
        }
        fields << stripped(line.mid(i, end - i));
        i = end + 1;
    }
}

std::optional<double> plainNumber(const QString& text) {
    static const QRegularExpression grammar(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?\\z"));
    if (!grammar.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);  // Qt's own conversion, no locale
    if (!ok || !std::isfinite(value)) return std::nullopt;
    // Values too small for a normal double are refused, not kept with lost digits.
    if (value != 0 && std::fabs(value) < DBL_MIN) return std::nullopt;
    // A zero result is real only if the part before the exponent holds no digit from 1 to 9: "0e5"
    // is zero, while "1e-400" is too small for a double and is refused.
    if (value == 0 &&
        text.section(QRegularExpression(u"[eE]"_s), 0, 0).contains(QRegularExpression(u"[1-9]"_s)))
        return std::nullopt;
    return value;
}

// Tells whether the whole part is cut into threes: one to three digits, then at least one group of
// exactly three. "1,234,567" passes, "12,34" does not.
bool grouped(const QString& whole, QChar mark) {
    const QRegularExpression groups(u"^[+-]?[0-9]{1,3}(\\"_s + mark + u"[0-9]{3})+\\z"_s);
    return groups.match(whole).hasMatch();
}

// Thousands separators and decimal marks as the reader's rules say.
std::optional<double> number(const QString& field, bool decimalComma) {
    if (field.isEmpty() || field.size() > 48) return std::nullopt;
    const qsizetype point = field.lastIndexOf(u'.');
    const qsizetype comma = field.lastIndexOf(u',');
    if (point < 0 && comma < 0) return plainNumber(field);
    QChar decimal;
    QChar thousands;
    // With both marks present, the one further right is the decimal mark: "1.234,5" is 1234.5 and
    // "1,234.5" is the same number, whatever decimalComma says.
    if (point >= 0 && comma >= 0) {
        decimal = point > comma ? u'.' : u',';
        thousands = point > comma ? u',' : u'.';
    } else if (comma >= 0) {
        (decimalComma ? decimal : thousands) = u',';
    } else if (decimalComma && field.contains(u'.') &&
               grouped(field.left(field.indexOf(u'.')) + field.mid(field.indexOf(u'.')), u'.')) {
        // In a decimal-comma file, points alone are thousands marks if the digits group in threes,
        // so "1.234" is 1234; "1.23" does not group and falls through to a decimal point.
        thousands = u'.';
    } else {
        decimal = u'.';
    }
    const qsizetype decimalAt = decimal.isNull() ? field.size() : field.lastIndexOf(decimal);
    // Two decimal marks make no number: "1.2.3" is refused.
    if (!decimal.isNull() && field.indexOf(decimal) != decimalAt) return std::nullopt;
    const QString whole = field.left(decimalAt);
    if (!thousands.isNull() && whole.contains(thousands) && !grouped(whole, thousands))
        return std::nullopt;
    QString plain = field;
    // Thousands marks must go before the decimal mark becomes a point. The other way round,
    // "1.234,5" would lose its new point as well and read as 12345.
    if (!thousands.isNull()) plain.remove(thousands);
    if (!decimal.isNull()) plain.replace(decimal, u'.');
    return plainNumber(plain);
}

struct Clock {
    int hour = 0, minute = 0, second = 0, msec = 0;
};

// Five capture groups: hour, minute, second and fraction, or one run of digits. clockOf and
// momentOf reach them by offset, so a group added or removed here shifts their indexes.
const QString kClock =
    QStringLiteral("(?:([0-9]{1,2}):([0-9]{2})(?::([0-9]{2})(?:[.,]([0-9]{1,9}))?)?|([0-9]{3,6}))");

// Here first is the index of the hour group in the caller's pattern: 1 for a time column, clockAt
// for a date with a time.
std::optional<Clock> clockOf(const QRegularExpressionMatch& match, int first) {
    Clock clock;
    if (match.hasCaptured(first + 4)) {
        const int value = match.captured(first + 4).toInt();
        // Five or six digits include seconds, three or four do not: "93015" is 9:30:15 and "930"
        // is 9:30.
        const bool seconds = match.captured(first + 4).size() >= 5;
        clock.second = seconds ? value % 100 : 0;
        const int hhmm = seconds ? value / 100 : value;
        clock.minute = hhmm % 100;
        clock.hour = hhmm / 100;
    } else {
        // Groups that took no part in the match are empty and convert to 0, so "9:30" gets second
        // 0 and no milliseconds.
        clock.hour = match.captured(first).toInt();
        clock.minute = match.captured(first + 1).toInt();
        clock.second = match.captured(first + 2).toInt();
        // The fraction is padded to three digits and cut there, not rounded: "5" gives 500 ms and
        // "123999" gives 123.
        clock.msec = (match.captured(first + 3).left(3) + u"00"_s).left(3).toInt();
    }
    if (clock.hour > 23 || clock.minute > 59 || clock.second > 59) return std::nullopt;
    return clock;
}

// Takes any beginning of an English month name in any case and returns 1 to 12, or 0 for other
// words. The patterns that call it ask for at least three letters, which is enough to tell all
// twelve apart.
int monthOf(const QString& word) {
    static const QStringList months = {u"january"_s,   u"february"_s, u"march"_s,    u"april"_s,
                                       u"may"_s,       u"june"_s,     u"july"_s,     u"august"_s,
                                       u"september"_s, u"october"_s,  u"november"_s, u"december"_s};
    const QString lower = word.toLower();
    for (int i = 0; i < 12; ++i)
        if (months[i].startsWith(lower) || (i == 8 && lower == u"sept"_s)) return i + 1;
    return 0;
}

struct Moment {
    DateTime moment;
    // Set when the date field itself carried a time; referenceRead then refuses a line that also
    // has a time column.
    bool hasTime = false;
};

// Tries each way of writing a date in turn and returns nothing if none fits the whole field. The
// order settles only numeric dates with the year last.
std::optional<Moment> momentOf(const QString& field, prices::DateOrder order) {
    if (field.isEmpty() || field.size() > 64) return std::nullopt;
    static const QRegularExpression unix(QStringLiteral("^[0-9]{9,10}\\z|^[0-9]{12,13}\\z"));
    if (unix.match(field).hasMatch()) {
        // Nine or ten digits are seconds, twelve or thirteen are milliseconds. Adding to the
        // moment of 1 January 1970 keeps this right whatever moment DateTime counts from.
        const qint64 value = field.toLongLong() * (field.size() <= 10 ? 1000 : 1);
        return Moment{DateTime::fromMs(DateTime::fromParts(1970, 1, 1).ms() + value), true};
    }
    const QString month = QStringLiteral("([A-Za-z]{3,9})");
    // The zone is matched without a capture group and its offset is not applied: the moment keeps
    // the clock as written.
    const QString zone = QStringLiteral(
        "(?:[ \t]*(?:[Zz]|(?:UTC|GMT)(?:[+-](?:[0-9]{1,2}(?::[0-9]{2})?|[0-9]{4}))?|"
        "[+-](?:[0-9]{1,2}(?::[0-9]{2})?|[0-9]{4})))?");
    const QString rest = u"(?:(?:[Tt]|[ \t]+)"_s + kClock + zone + u")?\\z"_s;
    static const QRegularExpression compact(u"^([0-9]{4})([0-9]{2})([0-9]{2})"_s + rest);
    // The \2 demands the same separator twice, so "2024-01/02" fails. The month word adds a group
    // of its own inside group 3, which is why the day is group 5 and the clock starts at 6.
    static const QRegularExpression yearFirst(u"^([0-9]{4})([-/.])([0-9]{1,2}|"_s + month +
                                              u")\\2([0-9]{1,2})"_s + rest);
    static const QRegularExpression yearLast(u"^([0-9]{1,2})([-/. ])([0-9]{1,2}|"_s + month +
                                             u")\\2([0-9]{4})"_s + rest);
    // The look-ahead stops a day from running into the year: "Jan 122024" is not taken as 12
    // January 2024.
    static const QRegularExpression named(
        u"^"_s + month + u"[ \t]*([0-9]{1,2})(?![0-9]),?[ \t]*([0-9]{4})"_s + rest);
    int year = 0, monthNumber = 0, day = 0, clockAt = 0;
    QRegularExpressionMatch match;
    auto monthIn = [](const QString& text) {
        return text.front().isDigit() ? text.toInt() : monthOf(text);
    };
    if ((match = compact.match(field)).hasMatch()) {
        year = match.captured(1).toInt();
        monthNumber = match.captured(2).toInt();
        day = match.captured(3).toInt();
        clockAt = 4;
    } else if ((match = yearFirst.match(field)).hasMatch()) {
        year = match.captured(1).toInt();
        monthNumber = monthIn(match.captured(3));
        day = match.captured(5).toInt();
        clockAt = 6;
    } else if ((match = yearLast.match(field)).hasMatch()) {
        const int first = match.captured(1).toInt();
        const QString second = match.captured(3);
        year = match.captured(5).toInt();
        // A month word or dots put the day first under any order. Otherwise "03/04/2024" is 3
        // April for DayFirst and 4 March if not, and an undecided order puts the day first only
        // for a number above 12, as in "25/12/2024".
        const bool dayFirst = !second.front().isDigit() || match.captured(2) == u"."_s ||
                              order == prices::DateOrder::DayFirst ||
                              (order == prices::DateOrder::Undecided && first > 12);
        day = dayFirst ? first : second.toInt();
        monthNumber = dayFirst ? monthIn(second) : first;
        clockAt = 6;
    } else if ((match = named.match(field)).hasMatch()) {
        monthNumber = monthOf(match.captured(1));
        day = match.captured(2).toInt();
        year = match.captured(3).toInt();
        clockAt = 4;
    } else {
        return std::nullopt;
    }
    // A word that names no month arrives here as 0.
    if (monthNumber == 0 || !DateTime::isValidDate(year, monthNumber, day)) return std::nullopt;
    Moment moment{DateTime::fromParts(year, monthNumber, day), false};
    // The time may sit in the hour group or in the run of digits four groups on, so both are
    // looked at. A time that matches but is impossible, such as 25:00, refuses the whole field.
    if (match.hasCaptured(clockAt) || match.hasCaptured(clockAt + 4)) {
        const auto clock = clockOf(match, clockAt);
        if (!clock) return std::nullopt;
        moment.moment = DateTime::fromParts(year, monthNumber, day, clock->hour, clock->minute,
                                            clock->second, clock->msec);
        moment.hasTime = true;
    }
    return moment;
}

// A line with a Missing volume is kept with volume 0; a Bad one drops the line.
enum class Volume { Value, Missing, Bad };

Volume volumeOf(QString field, bool decimalComma, double& value) {
    value = 0;
    static const QStringList missing = {u""_s, u"-"_s, u"--"_s, u"N/A"_s, u"n/a"_s};
    if (missing.contains(field) || field.compare(u"null"_s, Qt::CaseInsensitive) == 0 ||
        field.compare(u"none"_s, Qt::CaseInsensitive) == 0)
        return Volume::Missing;
    double scale = 1;
    const QChar last = field.back().toLower();
    // A suffix scales the number: "1.5M" is 1500000. A suffix alone leaves nothing to read and is
    // Bad.
    if (last == u'k') scale = 1e3;
    if (last == u'm') scale = 1e6;
    if (last == u'b') scale = 1e9;
    if (scale != 1) field.chop(1);
    const auto read = number(field, decimalComma);
    if (!read || *read < 0) return Volume::Bad;
    value = *read * scale;
    // A finite number can still overflow once scaled.
    return std::isfinite(value) ? Volume::Value : Volume::Bad;
}

struct Read {
    std::vector<PriceBar> bars;
    bool hasVolume = false;
};

// Takes separator, columns and date order from the reader's own result, so it checks how lines are
// read under those choices, not the choices themselves. Each line either passes every test and
// adds a bar, or is skipped whole.
Read referenceRead(const QByteArray& bytes, const prices::ReadChoice& found, bool decimalComma) {
    const prices::ColumnRoles& c = found.columns;
    const bool both = c.volume >= 0 && c.tickVolume >= 0;
    const int volumeColumn = c.volume >= 0 ? c.volume : c.tickVolume;
    static const QRegularExpression clockOnly(u"^"_s + kClock + u"\\z"_s);
    Read read;
    // Runs parallel to read.bars, one entry for each bar, until the tick volumes are used or
    // dropped.
    std::vector<double> ticks;
    bool realSeen = false;
    bool tickSeen = false;
    for (const QString& line : referenceLines(bytes)) {
        const QStringList fields = fieldsOf(line, found.separator);
        // Volume columns are left out of this test: a line that ends before them can still give a
        // bar.
        if (std::max({c.date, c.time, c.open, c.high, c.low, c.close}) >= fields.size()) continue;
        auto moment = momentOf(fields[c.date], found.dateOrder);
        if (!moment) continue;
        if (c.time >= 0) {
            const auto match = clockOnly.match(fields[c.time]);
            const auto clock =
                match.hasMatch() && fields[c.time].size() <= 16 ? clockOf(match, 1) : std::nullopt;
            // A time in both the date field and the time column is a contradiction, and an
            // unreadable time column leaves no moment; both skip the line.
            if (moment->hasTime || !clock) continue;
            moment->moment =
                moment->moment.addMs(clock->hour * 3600000LL + clock->minute * 60000LL +
                                     clock->second * 1000LL + clock->msec);
        }
        PriceBar bar;
        bar.moment = moment->moment;
        const auto open = number(fields[c.open], decimalComma);
        const auto high = number(fields[c.high], decimalComma);
        const auto low = number(fields[c.low], decimalComma);
        const auto close = number(fields[c.close], decimalComma);
        if (!open || !high || !low || !close) continue;
        bar.open = *open;
        bar.high = *high;
        bar.low = *low;
        bar.close = *close;
        if (!(bar.low > 0 && bar.low <= bar.high && bar.low <= bar.open && bar.open <= bar.high &&
              bar.low <= bar.close && bar.close <= bar.high))
            continue;
        bool hasVolume = false;
        if (volumeColumn >= 0) {
            const Volume v =
                volumeOf(volumeColumn < fields.size() ? fields[volumeColumn] : QString(),
                         decimalComma, bar.volume);
            if (v == Volume::Bad) continue;
            hasVolume = v == Volume::Value;
        }
        double tick = 0;
        // The tick volume is tested even if the real volume ends up being used, so an unreadable
        // one drops the line.
        if (both && volumeOf(c.tickVolume < fields.size() ? fields[c.tickVolume] : QString(),
                             decimalComma, tick) == Volume::Bad)
            continue;
        // Noted only now, after the last test, so skipped lines have no say. A line later replaced
        // by one of the same moment still counts.
        read.hasVolume = read.hasVolume || hasVolume;
        realSeen = realSeen || bar.volume != 0;
        tickSeen = tickSeen || tick != 0;
        read.bars.push_back(bar);
        ticks.push_back(tick);
    }
    // If every real volume is zero and some tick volume is not, the tick volumes stand in for all
    // bars. This must come before the sort, since ticks follows the order of the file.
    if (both && !realSeen && tickSeen) {
        for (std::size_t i = 0; i < read.bars.size(); ++i) read.bars[i].volume = ticks[i];
        read.hasVolume = true;
    }
    // Sorted, the last line of each moment kept.
    std::ranges::stable_sort(read.bars, {}, [](const PriceBar& b) { return b.moment.ms(); });
    // The sort is stable, so bars of one moment are still in file order and the later line
    // overwrites the earlier one.
    std::vector<PriceBar> kept;
    for (const PriceBar& bar : read.bars) {
        if (!kept.empty() && kept.back().moment == bar.moment)
            kept.back() = bar;
        else
            kept.push_back(bar);
    }
    read.bars = std::move(kept);
    return read;
}

// Shows at most five bars. Seventeen significant digits tell any two different doubles apart, so a
// difference in the last bit is visible in the message.
QString described(const std::vector<PriceBar>& bars, bool hasVolume) {
    QString text = QStringLiteral("%1 bars, volume %2:").arg(bars.size()).arg(int(hasVolume));
    for (std::size_t i = 0; i < std::min<std::size_t>(bars.size(), 5); ++i) {
        const PriceBar& b = bars[i];
        text += QStringLiteral("\n  %1 %2 %3 %4 %5 %6")
                    .arg(b.moment.ms())
                    .arg(b.open, 0, 'g', 17)
                    .arg(b.high, 0, 'g', 17)
                    .arg(b.low, 0, 'g', 17)
                    .arg(b.close, 0, 'g', 17)
                    .arg(b.volume, 0, 'g', 17);
    }
    return text;
}

}  // namespace

// Reads the input once, checks what must hold for any bytes, then for a file without doubt checks
// the bars, the way through barsCsv and back, and last the agreement with the reference. A failed
// check aborts; a return means that all checks reached have passed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<int> percents;
    const prices::BarFile file =
        prices::readBars(bytes, [&percents](int percent) { percents.push_back(percent); });
    FUZZ_CHECK(!percents.empty() && percents.size() <= 101 && std::ranges::is_sorted(percents) &&
                   percents.front() >= 0 && percents.back() == 100,
               QString::number(percents.size()));
    const QString message = prices::loadMessage(file);
    FUZZ_CHECK(message.endsWith(u'。') && !message.contains(u'\n'), message);
    FUZZ_CHECK(std::ranges::is_sorted(file.firstSkipped) && file.firstSkipped.size() <= 5 &&
                   int(file.firstSkipped.size()) <= file.skippedLines,
               QString::number(file.skippedLines));
    if (file.doubt != prices::ReadDoubt::None) {
        FUZZ_CHECK(file.bars.empty() && file.skippedLines == 0, message);
        return 0;
    }
    for (std::size_t i = 0; i < file.bars.size(); ++i) {
        const PriceBar& b = file.bars[i];
        // With low above 0 and high finite, this ordering bounds open and close too, so they need
        // no test of their own.
        FUZZ_CHECK(b.low > 0 && b.low <= std::min(b.open, b.close) &&
                       std::max(b.open, b.close) <= b.high && std::isfinite(b.high) &&
                       b.volume >= 0,
                   described({b}, true));
        // Strictly less, so a repeated moment fails as well as a wrong order.
        FUZZ_CHECK(i == 0 || file.bars[i - 1].moment < b.moment, described(file.bars, true));
    }
    const prices::BarFile again = prices::readBars(prices::barsCsv(file.bars, file.hasVolume));
    FUZZ_CHECK(again.bars == file.bars && again.skippedLines == 0,
               described(again.bars, again.hasVolume));

    // UTF-16 is decoded as a whole; the reference reads byte texts only.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.contains('\0'))
        return 0;
    // The reader's number style: decimal commas in a file not split by commas
    // that writes them; both styles are tried and one must agree.
    const Read point = referenceRead(bytes, file.found, false);
    const Read comma = referenceRead(bytes, file.found, true);
    // Bars and hasVolume must both come from the same reading. The decimal-comma reading counts
    // only if commas do not already separate the fields.
    const bool agrees = (file.bars == point.bars && file.hasVolume == point.hasVolume) ||
                        (file.found.separator != ',' && file.bars == comma.bars &&
                         file.hasVolume == comma.hasVolume);
    // The message prints the decimal-point reading as expected, even for a file in the
    // decimal-comma style.
    FUZZ_CHECK(agrees, QStringLiteral("read ") + described(file.bars, file.hasVolume) +
                           QStringLiteral("\nexpected ") + described(point.bars, point.hasVolume));
    return 0;
}
