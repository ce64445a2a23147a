/*
 * Remembers per bar file how the user said it should be read, in a small text store. Both
 * functions find an entry by the file's absolute path; saving rewrites the whole store with the
 * new entry last.
 */
#include "core/prices/ImportChoices.h"

#include <QDir>
#include <QFileInfo>

#include "core/base/AppError.h"
#include "core/files/TextFile.h"

namespace prices {

namespace {

QString keyOf(const QString& barFile) {
    return QFileInfo(barFile).absoluteFilePath();
}

QList<TextLine> storedLines(const QString& store) {
    try {
        if (const auto text = readTextFile(store)) return text->lines;
    } catch (const AppError&) {
        // An unreadable store is as good as none: the reader asks again.
    }
    return {};
}

}  // namespace

QString importChoicesPath() {
    return QDir::current().filePath(QStringLiteral("行情导入.txt"));
}

std::optional<ReadChoice> rememberedChoice(const QString& store, const QString& barFile) {
    const QString key = keyOf(barFile);
    for (const TextLine& line : storedLines(store)) {
        const qsizetype tab = line.text.indexOf(u'\t');
        // Splits at the first tab, so a tab within the path stays part of the key. A matching
        // entry whose choice does not parse gives nullopt, and no later line is tried.
        if (tab > 0 && line.text.mid(tab + 1) == key) return choiceFromText(line.text.left(tab));
    }
    return std::nullopt;
}

bool rememberChoice(const QString& store, const QString& barFile, const ReadChoice& choice,
                    QString* reason) {
    const QString key = keyOf(barFile);
    QList<TextLine> lines;
    for (const TextLine& line : storedLines(store)) {
        const qsizetype tab = line.text.indexOf(u'\t');
        // Besides the old entry for this file, lines without a tab or with nothing before it are
        // dropped too.
        if (tab > 0 && line.text.mid(tab + 1) != key) lines << line;
    }
    lines << TextLine(choiceText(choice) + u'\t' + singleLineText(key));
    return writeFileAtomically(store, encodeText(lines, TextEncoding::Utf8), reason);
}

}  // namespace prices
