// A market's file of bars: any bytes read as the same bars, the same volume
// flag and the same skipped lines as a plain reference reader written here,
// one regular expression per rule and a QString per field; the progress
// rises to 100 in at most 101 calls, and the message is one line.

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "FuzzCheck.h"
#include "core/files/TextFile.h"
#include "core/prices/PriceBars.h"

using namespace Qt::StringLiterals;

namespace {

using prices::PriceBar;

// The lines as bytes: UTF-16 becomes UTF-8; a UTF-8 mark at the start goes.
QList<QByteArray> referenceLines(const QByteArray& bytes) {
    QByteArray body = bytes;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.contains('\0')) {
        const DecodedText decoded = decodeText(bytes);
        const TextEncoding e = decoded.encoding;
        if (e == TextEncoding::Utf16LE || e == TextEncoding::Utf16BE ||
            e == TextEncoding::Utf16LENoBom || e == TextEncoding::Utf16BENoBom) {
            QList<QByteArray> lines;
            for (const TextLine& line : decoded.lines) lines << line.text.toUtf8();
            return lines;
        }
    }
    if (body.startsWith("\xEF\xBB\xBF")) body.remove(0, 3);
    QList<QByteArray> lines;
    QByteArray line;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] == '\r' || body[i] == '\n') {
            lines << line;
            line.clear();
            if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
        } else {
            line += body[i];
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

QString stripBlanks(QString field) {
    while (field.startsWith(u' ') || field.startsWith(u'\t')) field.remove(0, 1);
    while (field.endsWith(u' ') || field.endsWith(u'\t')) field.chop(1);
    if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
        field = field.mid(1, field.size() - 2);
    return field;
}

std::optional<double> number(const QString& field) {
    static const QRegularExpression grammar(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?\\z"));
    if (!grammar.match(field).hasMatch()) return std::nullopt;
    const QByteArray latin = field.toLatin1();
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(latin.constData(), &end);
    if (errno == ERANGE || *end != 0 || !std::isfinite(value)) return std::nullopt;
    if (value != 0 && std::fabs(value) < DBL_MIN) return std::nullopt;
    return value;
}

struct Moment {
    int year, month, day, hour = 0, minute = 0, second = 0, msec = 0;
    bool hasTime = false;
};

const QString kTime = QStringLiteral("([0-9]{1,2}):([0-9]{2})(?::([0-9]{2})(?:\\.([0-9]{1,3}))?)?");

bool timeInto(const QRegularExpressionMatch& match, int first, Moment& moment) {
    moment.hour = match.captured(first).toInt();
    moment.minute = match.captured(first + 1).toInt();
    moment.second = match.captured(first + 2).toInt();
    const QString fraction = match.captured(first + 3);
    moment.msec = fraction.isEmpty() ? 0 : (fraction + QStringLiteral("00")).left(3).toInt();
    return moment.hour <= 23 && moment.minute <= 59 && moment.second <= 59;
}

std::optional<Moment> dateField(const QString& field) {
    static const QRegularExpression compact(
        QStringLiteral("^([0-9]{4})([0-9]{2})([0-9]{2})(?:(?:[ \\t]+|T)%1)?\\z").arg(kTime));
    static const QRegularExpression separated(
        QStringLiteral("^([0-9]{4})([-/.])([0-9]{1,2})\\2([0-9]{1,2})(?:(?:[ \\t]+|T)%1)?\\z")
            .arg(kTime));
    Moment moment{};
    QRegularExpressionMatch match = compact.match(field);
    int timeAt = 4;
    if (match.hasMatch()) {
        moment.year = match.captured(1).toInt();
        moment.month = match.captured(2).toInt();
        moment.day = match.captured(3).toInt();
    } else {
        match = separated.match(field);
        if (!match.hasMatch()) return std::nullopt;
        moment.year = match.captured(1).toInt();
        moment.month = match.captured(3).toInt();
        moment.day = match.captured(4).toInt();
        timeAt = 5;
    }
    moment.hasTime = match.hasCaptured(timeAt);
    if (moment.hasTime && !timeInto(match, timeAt, moment)) return std::nullopt;
    if (!DateTime::isValidDate(moment.year, moment.month, moment.day)) return std::nullopt;
    return moment;
}

bool timeField(const QString& field, bool digitsToo, Moment& moment) {
    static const QRegularExpression colons(QStringLiteral("^%1\\z").arg(kTime));
    static const QRegularExpression digits(QStringLiteral("^([0-9]{2})([0-9]{2})([0-9]{2})?\\z"));
    QRegularExpressionMatch match = colons.match(field);
    if (match.hasMatch()) return timeInto(match, 1, moment);
    match = digits.match(field);
    if (!digitsToo || !match.hasMatch()) return false;
    moment.hour = match.captured(1).toInt();
    moment.minute = match.captured(2).toInt();
    moment.second = match.captured(3).toInt();
    moment.msec = 0;
    return moment.hour <= 23 && moment.minute <= 59 && moment.second <= 59;
}

// Column of each value, -1 for none.
struct Columns {
    int date = 0, time = -1, open = 1, high = 2, low = 3, close = 4, volume = -1;
    bool digitTimes = false;
};

std::optional<Columns> header(const QString& text, QChar separator) {
    const QList<std::pair<QStringList, int Columns::*>> roles = {
        {{u"date"_s, u"day"_s, u"datetime"_s, u"date time"_s, u"date_time"_s, u"timestamp"_s,
          u"trade_date"_s, u"日期"_s, u"交易日期"_s, u"日期时间"_s},
         &Columns::date},
        {{u"time"_s, u"时间"_s}, &Columns::time},
        {{u"open"_s, u"开盘"_s, u"开盘价"_s}, &Columns::open},
        {{u"high"_s, u"最高"_s, u"最高价"_s}, &Columns::high},
        {{u"low"_s, u"最低"_s, u"最低价"_s}, &Columns::low},
        {{u"close"_s, u"收盘"_s, u"收盘价"_s}, &Columns::close},
        {{u"volume"_s, u"vol"_s, u"成交量"_s}, &Columns::volume},
    };
    static const QRegularExpression unit(QStringLiteral("^(.+?)[(（].*[)）]\\z"),
                                         QRegularExpression::DotMatchesEverythingOption);
    Columns columns{-1, -1, -1, -1, -1, -1, -1, false};
    const QStringList names = text.split(separator);
    for (int i = 0; i < names.size(); ++i) {
        QString name = names[i].trimmed();
        if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"')
            name = name.sliced(1, name.size() - 2).trimmed();
        if (name.size() >= 2 && name.front() == u'<' && name.back() == u'>')
            name = name.sliced(1, name.size() - 2).trimmed();
        const QRegularExpressionMatch match = unit.match(name);
        if (match.hasMatch()) name = match.captured(1).trimmed();
        QString lower;
        for (const QChar c : name)
            lower += c >= u'A' && c <= u'Z' ? QChar(c.unicode() - u'A' + u'a') : c;
        for (const auto& [spellings, role] : roles)
            if (spellings.contains(lower) && columns.*role < 0) columns.*role = i;
    }
    if (columns.date < 0) std::swap(columns.date, columns.time);
    if (columns.date < 0 || columns.open < 0 || columns.high < 0 || columns.low < 0 ||
        columns.close < 0)
        return std::nullopt;
    columns.digitTimes = columns.time >= 0;
    return columns;
}

std::optional<PriceBar> bar(const QStringList& fields, const Columns& c) {
    const int needed = std::max({c.date, c.time, c.open, c.high, c.low, c.close, c.volume});
    if (fields.size() <= needed) return std::nullopt;
    std::optional<Moment> moment = dateField(fields[c.date]);
    if (!moment) return std::nullopt;
    if (c.time >= 0 && (moment->hasTime || !timeField(fields[c.time], c.digitTimes, *moment)))
        return std::nullopt;
    const auto open = number(fields[c.open]);
    const auto high = number(fields[c.high]);
    const auto low = number(fields[c.low]);
    const auto close = number(fields[c.close]);
    if (!open || !high || !low || !close || *high < *low) return std::nullopt;
    double volume = 0;
    if (c.volume >= 0) {
        const auto read = number(fields[c.volume]);
        if (!read || *read < 0) return std::nullopt;
        volume = *read;
    }
    return PriceBar{DateTime::fromParts(moment->year, moment->month, moment->day, moment->hour,
                                        moment->minute, moment->second, moment->msec),
                    *open,
                    *high,
                    *low,
                    *close,
                    volume};
}

enum class Kind { Blank, Bar, Header, Failed, FailedText };

prices::BarFile referenceRead(const QByteArray& bytes) {
    static const QRegularExpression blank(QStringLiteral("^[ ,\\t;]*\\z"));
    static const QRegularExpression letter(QStringLiteral("[A-Za-z\\x{80}-\\x{FF}]"));
    prices::BarFile file;
    std::vector<Kind> kinds;
    std::optional<Columns> named;
    for (const QByteArray& bytesOfLine : referenceLines(bytes)) {
        const QString line = QString::fromLatin1(bytesOfLine);
        if (blank.match(line).hasMatch()) {
            kinds.push_back(Kind::Blank);
            continue;
        }
        const QChar separator = line.contains(u'\t') ? u'\t' : line.contains(u';') ? u';' : u',';
        QStringList fields;
        for (const QString& field : line.split(separator)) fields << stripBlanks(field);
        if (!named)
            while (fields.size() > 1 && fields.back().isEmpty()) fields.removeLast();
        Columns columns;
        if (named) {
            columns = *named;
        } else if (fields.size() >= 6 && fields[1].contains(u':')) {
            columns = {0, 1, 2, 3, 4, 5, fields.size() >= 7 ? 6 : -1, false};
        } else if (fields.size() >= 6) {
            columns.volume = 5;
        }
        if (const auto read = bar(fields, columns)) {
            file.bars.push_back(*read);
            file.hasVolume = file.hasVolume || columns.volume >= 0;
            kinds.push_back(Kind::Bar);
            continue;
        }
        if (!letter.match(line).hasMatch()) {
            kinds.push_back(Kind::Failed);
            continue;
        }
        const DecodedText decoded = decodeText(bytesOfLine);
        const QString text = decoded.lines.isEmpty() ? QString() : decoded.lines.first().text;
        if (const auto columnsNamed = header(text, separator)) {
            named = columnsNamed;
            kinds.push_back(Kind::Header);
            continue;
        }
        kinds.push_back(Kind::FailedText);
    }
    // A text line is a title before the first bar or header, a header's title
    // when a header comes before the next bar or damaged line, and a source
    // line when nothing but text follows it.
    bool seen = false;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        bool counts = kinds[i] == Kind::Failed;
        if (kinds[i] == Kind::FailedText && seen) {
            for (std::size_t j = i + 1; j < kinds.size(); ++j) {
                if (kinds[j] == Kind::Header) break;
                if (kinds[j] == Kind::Bar || kinds[j] == Kind::Failed) {
                    counts = true;
                    break;
                }
            }
        }
        if (kinds[i] == Kind::Bar || kinds[i] == Kind::Header) seen = true;
        if (!counts) continue;
        ++file.skippedLines;
        if (file.firstSkipped.size() < 5) file.firstSkipped.push_back(int(i) + 1);
    }
    std::ranges::stable_sort(file.bars, [](const PriceBar& a, const PriceBar& b) {
        return a.moment.ms() < b.moment.ms();
    });
    return file;
}

QString described(const prices::BarFile& file) {
    QString text = QStringLiteral("%1 bars, volume %2, %3 skipped:")
                       .arg(file.bars.size())
                       .arg(int(file.hasVolume))
                       .arg(file.skippedLines);
    for (const int line : file.firstSkipped) text += u' ' + QString::number(line);
    for (std::size_t i = 0; i < std::min<std::size_t>(file.bars.size(), 5); ++i) {
        const PriceBar& b = file.bars[i];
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<int> percents;
    const prices::BarFile file =
        prices::readBars(bytes, [&percents](int percent) { percents.push_back(percent); });
    const prices::BarFile expected = referenceRead(bytes);
    FUZZ_CHECK(file.bars == expected.bars && file.hasVolume == expected.hasVolume &&
                   file.skippedLines == expected.skippedLines &&
                   file.firstSkipped == expected.firstSkipped,
               QStringLiteral("read ") + described(file) + QStringLiteral("\nexpected ") +
                   described(expected));
    FUZZ_CHECK(!percents.empty() && percents.size() <= 101 && std::ranges::is_sorted(percents) &&
                   percents.front() >= 0 && percents.back() == 100,
               QString::number(percents.size()));
    const QString message = prices::loadMessage(file);
    FUZZ_CHECK(message.endsWith(u'。') && !message.contains(u'\n'), message);
    return 0;
}
