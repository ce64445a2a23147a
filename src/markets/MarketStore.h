#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "common/TextFile.h"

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

// The set file of one store.
class MarketSets {
public:
    explicit MarketSets(const MarketStoreFiles& files);

    QString path() const;
    QString read(int marketIndex, const QString& fieldWord, const QString& defaultValue) const;
    // The stored value, nullopt when the file or the key is missing.
    std::optional<QString> find(int marketIndex, const QString& fieldWord) const;
    // Throws AppError "Unable to write to <path>".
    void write(int marketIndex, const QString& fieldWord, const QString& value) const;

    // The market at `removed` has left a list of `countBefore` markets: every later
    // market's set moves down one position with it, its values byte for byte, and
    // the last position is cleared, so no market ever loads another's set. One
    // atomic write. Throws AppError, changing nothing, when the file exists but
    // cannot be read cleanly or cannot be written.
    void removeMarket(int removed, int countBefore, const QStringList& fieldWords) const;

private:
    QString m_path;
    QString m_section;
};

struct MarketList {
    QStringList names;
    TextEncoding encoding = TextEncoding::Utf8;
    // The first line that was no valid text (see DecodedText), 0 when none.
    int badLine = 0;
};

// The names of a list file, one per line, empty names and order kept; nullopt
// when the file does not exist (a first start). Throws AppError when it exists
// but cannot be read.
std::optional<MarketList> readMarketList(const QString& fileName);

// Deletes the market at `removed` from the store whose list is `list`: its set
// goes and the later sets move down (MarketSets::removeMarket), and the list is
// written without it. Both files change or neither: a list that cannot be
// written puts the set file back, since a list and sets that disagree would
// hand every later market another market's set. Throws the AppError of the
// file that failed.
void removeMarket(const MarketStoreFiles& files, int removed, const MarketList& list,
                  const QStringList& fieldWords);

// Writes the names, each line ended by CR LF, in `encoding` (a list read with a
// byte-order mark keeps it); a line break inside a name is written as a blank. Throws AppError
// "Cannot create file "<name>". <reason>".
void writeMarketList(const QString& fileName, const MarketList& list);
