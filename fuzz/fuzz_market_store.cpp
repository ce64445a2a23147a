// Set files and list files of the market boxes: whatever a file holds, every
// market's values read without a fault (or the conversion error of their field),
// the file after removing a market moves each later market's set down by one,
// byte for byte, unless a value that would move lies on a damaged line, and a list reads as its
// lines and is written back as one line per name, damaged lines byte for byte.

#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <map>

#include "FuzzCheck.h"
#include "FuzzFiles.h"
#include "core/base/AppError.h"
#include "core/base/DateTimeText.h"
#include "core/base/NumberText.h"
#include "core/files/ProfileFile.h"
#include "core/markets/MarketStore.h"

namespace {

// The field words of the three stores and how each value is read.
enum class Reading { Price, Text, Date, Time };
const std::map<QString, Reading>& fieldWords() {
    static const std::map<QString, Reading> words = {
        {QStringLiteral("点位"), Reading::Price},    {QStringLiteral("步长"), Reading::Price},
        {QStringLiteral("单位"), Reading::Text},     {QStringLiteral("起点date"), Reading::Date},
        {QStringLiteral("起点time"), Reading::Time}, {QStringLiteral("间隔"), Reading::Price},
        {QStringLiteral("起始时间"), Reading::Date}, {QStringLiteral("时间间隔"), Reading::Price}};
    return words;
}

void readValue(const QString& value, Reading reading) {
    try {
        switch (reading) {
            case Reading::Price:
                (void)parseSingle(value);
                break;
            case Reading::Date:
                (void)parseDate(value);
                break;
            case Reading::Time:
                (void)parseTime(value);
                break;
            case Reading::Text:
                break;
        }
    } catch (const AppError&) {
        // The field's conversion error: the handler shows it.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool inScratch = QDir::setCurrent(scratchFolder().path());
    FUZZ_CHECK(inScratch, QString());
    FuzzedDataProvider input(data, size);
    const int store = input.ConsumeIntegralInRange(0, 2);
    const MarketStoreFiles& files =
        store == 0 ? squareStore() : (store == 1 ? gridPriceStore() : gridTimeStore());
    const QByteArray setBytes = QByteArray::fromStdString(input.ConsumeRandomLengthString(4096));
    const QByteArray listBytes = QByteArray::fromStdString(input.ConsumeRandomLengthString(1024));
    const int count = input.ConsumeIntegralInRange(1, 12);
    const int removed = input.ConsumeIntegralInRange(0, count - 1);

    const MarketSets sets(files);
    writeBytes(sets.path(), setBytes);
    QStringList words;
    for (const auto& [word, reading] : fieldWords()) words << word;
    for (int market = -1; market <= count; ++market) {
        const MarketSet set = sets.read(market);
        for (const auto& [word, reading] : fieldWords())
            if (const auto value = set.find(word)) readValue(*value, reading);
    }

    // Removing a market: the raw values before and after, compared position by position.
    const ProfileDocument before = ProfileDocument::load(sets.path());
    bool refused = false;
    try {
        if (const auto content = sets.contentAfter(removed, count - 1, words))
            writeBytes(sets.path(), *content);
    } catch (const AppError&) {
        refused = true;
        bool movesDamage = false;
        for (int market = removed + 1; market < count; ++market)
            for (const QString& word : words)
                movesDamage = movesDamage ||
                              before.damagedLineOf(files.section, marketSetKey(market, word)) > 0;
        FUZZ_CHECK(movesDamage,
                   QStringLiteral("a removal was refused with nothing damaged to move"));
    }
    if (!refused && rewriteKeepsLines(decodeText(setBytes))) {
        const ProfileDocument after = ProfileDocument::load(sets.path());
        for (const QString& word : words) {
            for (int market = -1; market < count; ++market) {
                const int source = market < removed ? market : market + 1;
                const auto expected =
                    source < count ? before.rawValue(files.section, marketSetKey(source, word))
                                   : std::nullopt;
                const auto actual = after.rawValue(files.section, marketSetKey(market, word));
                FUZZ_CHECK(actual == expected,
                           QStringLiteral("market %1 word %2 after removing %3 of %4: %5 / %6")
                               .arg(market)
                               .arg(word)
                               .arg(removed)
                               .arg(count)
                               .arg(expected ? codeUnits(*expected) : QStringLiteral("-"),
                                    actual ? codeUnits(*actual) : QStringLiteral("-")));
            }
        }
    }

    // The list file: its lines, written back in its encoding, read again as the
    // same names, each as one line holds it.
    writeBytes(files.listFile, listBytes);
    const auto list = readMarketList(files.listFile);
    FUZZ_CHECK(list.has_value(), QString());
    if (rewriteKeepsLines(decodeText(listBytes))) {
        QList<TextLine> expected;
        for (const TextLine& name : list->lines)
            expected << (name.isDamaged() ? name : TextLine(singleLineText(name.text)));
        writeMarketList(files.listFile, *list);
        const auto again = readMarketList(files.listFile);
        QString shown;
        for (const TextLine& name : expected) shown += codeUnits(name.text) + u'|';
        FUZZ_CHECK(again && again->lines == expected, shown);
    }
    return 0;
}
