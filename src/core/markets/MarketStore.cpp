/*
 * Keeps each market box's list of names and its sets of input values on disk, where a set belongs
 * to a position in the list and not to a name. Plain reads and writes of one set go through
 * MarketSets to the set file. Deleting or adding a market takes the longer path: contentAfter
 * computes the renumbered set file in memory, then commitMarkets hands it and the new list to one
 * journaled replacement. Positions in the two files have to agree, so a change that shifts markets
 * must take this path.
 */
#include "core/markets/MarketStore.h"

#include <QDir>
#include <QFile>

#include "core/base/AppError.h"
#include "core/files/FileJournal.h"

const MarketStoreFiles& squareStore() {
    static const MarketStoreFiles files{QStringLiteral("shichang"),
                                        QStringLiteral("Saveshichangcans.ini"),
                                        QStringLiteral("江恩四方形")};
    return files;
}

const MarketStoreFiles& gridPriceStore() {
    static const MarketStoreFiles files{QStringLiteral("shichang99d"),
                                        QStringLiteral("Saveshichangcans99d.ini"),
                                        QStringLiteral("99格")};
    return files;
}

// The section name is the same as in gridPriceStore, so only the separate set file keeps the keys
// of the two stores apart.
const MarketStoreFiles& gridTimeStore() {
    static const MarketStoreFiles files{QStringLiteral("shichang99t"),
                                        QStringLiteral("Saveshichangcans99t.ini"),
                                        QStringLiteral("99格")};
    return files;
}

const QStringList& builtInMarkets() {
    static const QStringList names = {QStringLiteral("上证指数"), QStringLiteral("深证指数"),
                                      QStringLiteral("伦敦金")};
    return names;
}

QString marketSetKey(int marketIndex, const QString& fieldWord) {
    return QString::number(marketIndex) + fieldWord;
}

// The path is made absolute here, so a later change of the current directory does not move the
// file this object works on.
MarketSets::MarketSets(const MarketStoreFiles& files)
    : m_path(QDir::current().filePath(files.setFile)), m_section(files.section) {}

QString MarketSets::path() const {
    return m_path;
}

std::optional<QString> MarketSet::find(const QString& fieldWord) const {
    return m_document.find(m_section, marketSetKey(m_market, fieldWord));
}

MarketSet MarketSets::read(int marketIndex) const {
    return {ProfileDocument::load(m_path), m_section, marketIndex};
}

void MarketSets::write(int marketIndex, const MarketSetValues& values) const {
    ProfileDocument::rewrite(m_path, [&](ProfileDocument& document) {
        for (const auto& [word, value] : values)
            document.setValue(m_section, marketSetKey(marketIndex, word), value);
    });
}

std::optional<QByteArray> MarketSets::contentAfter(int removed, int countAfter,
                                                   const QStringList& fieldWords) const {
    // A file that exists but cannot be read throws here, before anything
    // changed: a shortened list over sets that did not move would hand every later
    // market another market's set.
    ProfileDocument document = ProfileDocument::loadForRewrite(m_path);
    // With no removal the shift starts at the end, so both shifting loops run zero times and only
    // the final sweep has work. Removing market 1 of four gives moved 1 and countAfter 3: set 2
    // goes to 1, set 3 goes to 2, and the sweep clears 3.
    const int moved = removed < 0 ? countAfter : removed;
    // Checks each value that is about to move before the first copy; a line number of 0 counts as
    // undamaged.
    for (int market = moved + 1; market <= countAfter; ++market)
        for (const QString& word : fieldWords)
            if (const int line = document.damagedLineOf(m_section, marketSetKey(market, word)))
                throw AppError(undecodableTextMessage(m_path, line));
    bool changed = false;
    // Runs upwards, so each set is copied down before its own place is overwritten by the next
    // one.
    for (int market = moved; market < countAfter; ++market) {
        for (const QString& word : fieldWords) {
            const QString key = marketSetKey(market, word);
            if (document.copyValue(m_section, marketSetKey(market + 1, word), key)) {
                changed = true;
            } else if (document.contains(m_section, key)) {
                // The next market has no value for this field, so the old one must go, or the
                // market moving in would inherit it from its predecessor.
                document.removeKey(m_section, key);
                changed = true;
            }
        }
    }
    // Whatever lies at or beyond the end, however far, belongs to no market.
    // A key is matched as a lookup matches it (blanks and case aside), since a
    // lookup would hand whatever it matches to a market added there later.
    for (const QString& written : document.keys(m_section)) {
        const QString key = written.trimmed();
        for (const QString& word : fieldWords) {
            if (!key.endsWith(word, Qt::CaseInsensitive)) continue;
            bool isNumber = false;
            const int market = key.chopped(word.size()).toInt(&isNumber);
            // The key is rebuilt from the number and compared, so "03点位" is left alone: it parses
            // as 3, but a lookup would ask for "3点位". Keys of position -1 also stay, since
            // countAfter is never below 0.
            if (isNumber && market >= countAfter &&
                marketSetKey(market, word).compare(key, Qt::CaseInsensitive) == 0) {
                document.removeKey(m_section, written);
                changed = true;
            }
        }
    }
    return changed ? std::optional(document.encoded()) : std::nullopt;
}

namespace {

QByteArray listBytes(const MarketList& list) {
    // One name, one line: a name with a line break would come back as two markets.
    QList<TextLine> lines;
    for (const TextLine& name : list.lines)
        lines << (name.isDamaged() ? name : TextLine(singleLineText(name.text)));
    return encodeText(lines, list.encoding);
}

const QString kUnableToWrite = QStringLiteral("Unable to write to %1. ");
const QString kCannotCreate = QStringLiteral("Cannot create file \"%1\". ");

// The list and the set file written together.
void commitMarkets(const MarketStoreFiles& files, const MarketList& list,
                   const std::optional<QByteArray>& sets) {
    // Without new set bytes only the list is replaced, still through the journal.
    QList<FileContent> changes;
    if (sets) changes << FileContent{MarketSets(files).path(), *sets, kUnableToWrite};
    changes << FileContent{QDir::current().filePath(files.listFile), listBytes(list),
                           kCannotCreate};
    replaceFilesTogether(marketJournalPath(), changes);
}

}  // namespace

QString marketJournalPath() {
    return QDir::current().filePath(QStringLiteral(".xuanshuce.journal"));
}

// The index must be valid in the list, because contentAfter takes a negative one to mean that
// nothing is removed. The caller's list is left as it was, so after a throw it still holds the
// market.
void removeMarket(const MarketStoreFiles& files, int removed, const MarketList& list,
                  const QStringList& fieldWords) {
    MarketList after = list;
    after.lines.removeAt(removed);
    // The new set bytes are computed as an argument, before commitMarkets runs, so an unreadable
    // or damaged set file throws while both files are still untouched.
    commitMarkets(files, after,
                  MarketSets(files).contentAfter(removed, int(after.lines.size()), fieldWords));
}

void addMarket(const MarketStoreFiles& files, const MarketList& list, const TextLine& name,
               const QStringList& fieldWords) {
    MarketList after = list;
    after.lines << name;
    // The new market's position is the first free one: any set left there goes.
    commitMarkets(files, after,
                  MarketSets(files).contentAfter(-1, int(list.lines.size()), fieldWords));
}

std::optional<MarketList> readMarketList(const QString& fileName) {
    return readTextFile(fileName);
}

// Replaces the list alone, with no journal and no change to the sets, so a name written at another
// position than before would meet another market's values.
void writeMarketList(const QString& fileName, const MarketList& list) {
    QString reason;
    if (!writeFileAtomically(fileName, listBytes(list), &reason))
        throw AppError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason));
}
