/*
 * Writes result tables as tab-separated text or as CSV bytes. Both go through joined(), and differ
 * in separator, line end and the characters that force a field into quotes.
 */
#include "core/files/CsvTable.h"

#include <QStringView>
#include <algorithm>

namespace {

QString field(const QString& text, QStringView specials) {
    // The specials hold the separator in use, so a comma is quoted in CSV but not in tab text. A
    // field 5" becomes "5""" in both.
    const bool quoted =
        std::any_of(text.begin(), text.end(), [&](QChar c) { return specials.contains(c); });
    if (!quoted) return text;
    QString doubled = text;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

QString joined(const CsvTable& table, QChar separator, QStringView specials,
               const QString& lineEnd) {
    QString out;
    auto append = [&](const QStringList& row) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0) out += separator;
            out += field(row[i], specials);
        }
        out += lineEnd;
    };
    if (!table.caption.isEmpty()) append(table.caption);
    append(table.header);
    for (const QStringList& row : table.rows) append(row);
    return out;
}

}  // namespace

QString tabText(const CsvTable& table) {
    return joined(table, u'\t', u"\t\r\n\"", QStringLiteral("\n"));
}

QString tabText(const QList<CsvTable>& tables) {
    QStringList parts;
    for (const CsvTable& table : tables) parts << tabText(table);
    // Each part already ends in LF, so one more makes the empty line between tables.
    return parts.join(u'\n');
}

QByteArray csvBytes(const CsvTable& table) {
    return QByteArray("\xEF\xBB\xBF") +
           joined(table, u',', u",\r\n\"", QStringLiteral("\r\n")).toUtf8();
}
