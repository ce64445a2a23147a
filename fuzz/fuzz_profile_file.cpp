// Profile files: whatever a file holds, damaged lines included, a series of
// writes (each value any text at all) saved and read again gives back every
// written key with its value as one line holds it, and every key nobody wrote
// with the value it had.

#include <fuzzer/FuzzedDataProvider.h>

#include <QStringList>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzFiles.h"
#include "core/base/AppError.h"
#include "core/files/ProfileFile.h"

namespace {

struct Entry {
    QString section;
    QString key;
};

bool sameName(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A section or key name: one of the workbench's own, or a short text without the
// characters that shape the format (brackets, equals sign, line breaks, other
// control characters).
QString name(FuzzedDataProvider& input, const QStringList& known) {
    if (input.ConsumeBool()) return known[input.ConsumeIntegralInRange<int>(0, known.size() - 1)];
    QString text = QString::fromUtf8(input.ConsumeRandomLengthString(12));
    for (QChar& c : text)
        if (c == u'[' || c == u']' || c == u'=' || c.unicode() < 0x20 || c == QChar(0x2028) ||
            c == QChar(0x2029))
            c = u'_';
    return text;
}

// The (section, key) pairs a file's text seems to hold; what the document itself
// answers for them is compared, so a rough reading is enough.
std::vector<Entry> entriesOf(const QList<TextLine>& lines) {
    std::vector<Entry> entries;
    QString section;
    for (const TextLine& textLine : lines) {
        const QString& line = textLine.text;
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[')) {
            section = trimmed.mid(1, trimmed.indexOf(u']') < 0 ? -1 : trimmed.indexOf(u']') - 1);
        } else if (const qsizetype equals = line.indexOf(u'='); equals >= 0) {
            entries.push_back({section, line.left(equals)});
        }
    }
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QStringList sections = {QStringLiteral("江恩四方形"), QStringLiteral("99格"),
                                         QStringLiteral("Settings"), QStringLiteral("settings")};
    static const QStringList keys = {QStringLiteral("0点位"), QStringLiteral("-1起点date"),
                                     QStringLiteral("Width"), QStringLiteral("width")};
    static const QString path = scratchFolder().filePath(QStringLiteral("profile.ini"));

    FuzzedDataProvider input(data, size);
    const QByteArray original = QByteArray::fromStdString(input.ConsumeRandomLengthString(4096));
    writeBytes(path, original);

    // A damaged line is no reason not to rewrite; where a rewrite cannot give
    // the lines back (see rewriteKeepsLines) there is nothing to compare.
    const DecodedText decoded = decodeText(original);
    if (!rewriteKeepsLines(decoded)) return 0;
    ProfileDocument document;
    try {
        document = ProfileDocument::loadForRewrite(path);
    } catch (const AppError& error) {
        FUZZ_CHECK(false, error.message());
    }
    const std::vector<Entry> before = entriesOf(decoded.lines);
    std::vector<std::optional<QString>> beforeValues;
    for (const Entry& e : before) beforeValues.push_back(document.rawValue(e.section, e.key));

    struct Write {
        QString section;
        QString key;
        QString value;
    };
    std::vector<Write> writes;
    const int count = input.ConsumeIntegralInRange(1, 8);
    for (int i = 0; i < count && input.remaining_bytes() > 0; ++i) {
        Write w{name(input, sections), name(input, keys),
                QString::fromUtf8(input.ConsumeRandomLengthString(64))};
        document.setValue(w.section, w.key, w.value);
        writes.push_back(w);
    }
    try {
        document.save(path);
    } catch (const AppError& error) {
        FUZZ_CHECK(false, error.message());
    }

    ProfileDocument reread;
    try {
        reread = ProfileDocument::loadForRewrite(path);
    } catch (const AppError& error) {
        FUZZ_CHECK(false, QStringLiteral("the written file reads back as %1").arg(error.message()));
    }
    for (size_t i = 0; i < writes.size(); ++i) {
        bool overwritten = false;
        for (size_t j = i + 1; j < writes.size(); ++j)
            overwritten = overwritten || (sameName(writes[j].section, writes[i].section) &&
                                          sameName(writes[j].key, writes[i].key));
        if (overwritten) continue;
        const auto raw = reread.rawValue(writes[i].section, writes[i].key);
        FUZZ_CHECK(raw && *raw == singleLineText(writes[i].value),
                   QStringLiteral("[%1] %2 = %3, read %4")
                       .arg(writes[i].section, writes[i].key, codeUnits(writes[i].value),
                            raw ? codeUnits(*raw) : QStringLiteral("nothing")));
    }
    for (size_t i = 0; i < before.size(); ++i) {
        bool written = false;
        for (const Write& w : writes)
            written = written ||
                      (sameName(w.section, before[i].section) && sameName(w.key, before[i].key));
        if (written) continue;
        const auto raw = reread.rawValue(before[i].section, before[i].key);
        FUZZ_CHECK(raw == beforeValues[i],
                   QStringLiteral("untouched [%1] %2: %3 became %4")
                       .arg(before[i].section, before[i].key,
                            beforeValues[i] ? codeUnits(*beforeValues[i]) : QStringLiteral("-"),
                            raw ? codeUnits(*raw) : QStringLiteral("-")));
    }
    return 0;
}
