#include "core/markets/MarketStore.h"

#include <QDir>
#include <QFile>

#include "core/base/AppError.h"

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

void MarketSets::removeMarket(int removed, int countBefore, const QStringList& fieldWords) const {
    // A file that exists but cannot be read throws here, before anything
    // changed: a shortened list over sets that did not move would hand every later
    // market another market's set.
    ProfileDocument document = ProfileDocument::loadForRewrite(m_path);
    for (int market = removed + 1; market < countBefore; ++market)
        for (const QString& word : fieldWords)
            if (const int line = document.damagedLineOf(m_section, marketSetKey(market, word)))
                throw AppError(undecodableTextMessage(m_path, line));
    bool changed = false;
    for (int market = removed; market < countBefore; ++market) {
        for (const QString& word : fieldWords) {
            const QString key = marketSetKey(market, word);
            const QString next = marketSetKey(market + 1, word);
            if (market + 1 < countBefore && document.copyValue(m_section, next, key)) {
                changed = true;
            } else if (document.contains(m_section, key)) {
                document.removeKey(m_section, key);
                changed = true;
            }
        }
    }
    if (changed) document.save(m_path);
}

void removeMarket(const MarketStoreFiles& files, int removed, const MarketList& list,
                  const QStringList& fieldWords) {
    MarketList after = list;
    after.lines.removeAt(removed);
    const MarketSets sets(files);
    QFile setFile(sets.path());
    const bool setFileExisted = setFile.exists();
    // An existing set file that cannot be read makes removeMarket throw before
    // it changes anything, so these bytes are the file whenever it is rewritten.
    const QByteArray setsBefore =
        setFile.open(QIODevice::ReadOnly) ? setFile.readAll() : QByteArray();
    setFile.close();
    sets.removeMarket(removed, int(list.lines.size()), fieldWords);
    try {
        writeMarketList(files.listFile, after);
    } catch (const AppError&) {
        if (setFileExisted)
            writeFileAtomically(sets.path(), setsBefore, nullptr);
        else
            QFile::remove(sets.path());
        throw;
    }
}

std::optional<MarketList> readMarketList(const QString& fileName) {
    return readTextFile(fileName);
}

void writeMarketList(const QString& fileName, const MarketList& list) {
    // One name, one line: a name with a line break would come back as two markets.
    QList<TextLine> lines;
    for (const TextLine& name : list.lines)
        lines << (name.isDamaged() ? name : TextLine(singleLineText(name.text)));
    QString reason;
    if (!writeFileAtomically(fileName, encodeText(lines, list.encoding), &reason))
        throw AppError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason));
}
