#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "core/files/ProfileFile.h"
#include "core/files/TextFile.h"

// A market store: the list of market names of one market box and the input sets
// kept per market. A set is found by the market's position in the list, never by
// its name: each key is the position in decimal (-1: no market selected) followed
// directly by a field word, e.g. "0点位", "2步长", "-1起始时间".

struct MarketStoreFiles {
    QString listFile;  // opened by its bare name in the current directory
    QString setFile;   // in the current directory
    QString section;
};

const MarketStoreFiles& squareStore();     // 江恩四方形
const MarketStoreFiles& gridPriceStore();  // 九九格, prices
const MarketStoreFiles& gridTimeStore();   // 九九格, dates

// The list every market box starts with.
const QStringList& builtInMarkets();

QString marketSetKey(int marketIndex, const QString& fieldWord);

// The values stored for one market, as the set file held them when it was read.
class MarketSet {
public:
    MarketSet(ProfileDocument document, QString section, int marketIndex)
        : m_document(std::move(document)), m_section(std::move(section)), m_market(marketIndex) {}

    // The stored value, nullopt when the file or the key is missing.
    std::optional<QString> find(const QString& fieldWord) const;
    QString value(const QString& fieldWord, const QString& defaultValue) const {
        return find(fieldWord).value_or(defaultValue);
    }

private:
    ProfileDocument m_document;
    QString m_section;
    int m_market;
};

// Field word and value of each field of a set, in the order they are written.
using MarketSetValues = QList<std::pair<QString, QString>>;

// The set file of one store.
class MarketSets {
public:
    explicit MarketSets(const MarketStoreFiles& files);

    QString path() const;
    // One market's set, with one reading of the file.
    MarketSet read(int marketIndex) const;
    // Stores one market's set with one atomic rewrite of the file, so a set is
    // never half of one computation and half of another. Throws AppError
    // "Unable to write to <path>", the file as it was.
    void write(int marketIndex, const MarketSetValues& values) const;

    // The file's bytes once the market at `removed` (-1: none) has left the
    // list: every later market's set moves down one position with it, its
    // values byte for byte, and no set stays at or beyond `countAfter` (the
    // first free position), where a market added later would find it. nullopt when
    // nothing changes. Throws AppError when the file exists but cannot be read,
    // or when a value that has to move lies on a damaged line (whose bytes are
    // no text that could move).
    std::optional<QByteArray> contentAfter(int removed, int countAfter,
                                           const QStringList& fieldWords) const;

private:
    QString m_path;
    QString m_section;
};

// A list file as read: its lines are the market names. A damaged line is a
// market all the same: it keeps its position, so every later market keeps its
// set, it shows what could be decoded of it, and it is written back byte for byte.
using MarketList = DecodedText;

// The names of a list file, one per line, empty names and order kept; nullopt
// when the file does not exist (a first start). Throws AppError when it exists
// but cannot be read.
std::optional<MarketList> readMarketList(const QString& fileName);

// Deletes the market at `removed` from the store whose list is `list`: its set
// goes and the later sets move down (MarketSets::contentAfter), and the list is
// written without it. Both files change or neither, across a crash too (see
// replaceFilesTogether), since a list and sets that disagree would hand every
// later market another market's set. Throws the AppError of the file that failed.
void removeMarket(const MarketStoreFiles& files, int removed, const MarketList& list,
                  const QStringList& fieldWords);

// Adds a market named `name` at the end of `list`: the list is written with it
// and any set left at its position goes, both together as for a delete.
void addMarket(const MarketStoreFiles& files, const MarketList& list, const TextLine& name,
               const QStringList& fieldWords);

// The journal of the market changes, in the working folder; a start finishes
// the change it holds (see recoverFileChange).
QString marketJournalPath();

// Writes the names, each line ended by CR LF, in `encoding` (a list read with a
// byte-order mark keeps it); a name is written as one line (see singleLineText), a
// damaged line as its bytes. Throws AppError "Cannot create file "<name>". <reason>".
void writeMarketList(const QString& fileName, const MarketList& list);
