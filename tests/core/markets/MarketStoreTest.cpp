#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include "core/base/AppError.h"
#include "core/markets/MarketStore.h"
#include "support/Files.h"
#include "support/Printers.h"

namespace {

QList<TextLine> names(const QStringList& texts) {
    return {texts.begin(), texts.end()};
}

// Deletes market `removed` of a list of `count` markets, as the menu does.
void removeFrom(const MarketStoreFiles& files, int removed, int count, const QStringList& words) {
    MarketList list;
    for (int market = 0; market < count; ++market) list.lines << TextLine(QString::number(market));
    removeMarket(files, removed, list, words);
}

TEST(MarketSets, KeysAreThePositionFollowedByTheFieldWord) {
    const MarketSets sets(gridPriceStore());
    sets.write(0, {{"点位", "3000"}, {"步长", "10"}});
    sets.write(2, {{"点位", "1200.5"}});
    sets.write(-1, {{"步长", "8"}});
    EXPECT_EQ(QString::fromUtf8(readFileBytes("Saveshichangcans99d.ini")),
              "[99格]\r\n0点位=3000\r\n0步长=10\r\n2点位=1200.5\r\n-1步长=8\r\n");
    EXPECT_EQ(sets.read(2).value("点位", "10"), "1200.5");
    EXPECT_EQ(sets.read(1).value("点位", "10"), "10");
    EXPECT_EQ(sets.read(-1).find("步长"), "8");
    EXPECT_EQ(sets.read(-1).find("点位"), std::nullopt);
}

TEST(MarketSets, RemovingAMarketMovesTheLaterSetsDownWithTheirMarkets) {
    const MarketSets sets(squareStore());
    const QStringList words = {"点位", "步长"};
    for (int market = 0; market < 4; ++market)
        sets.write(market, {{"点位", QString::number(market)}});
    sets.write(2, {{"步长", "only-2"}});  // market 3 has no step stored
    sets.write(-1, {{"点位", "unselected"}});

    sets.write(6, {{"点位", "left by an old delete"}});

    removeFrom(squareStore(), 1, 4, words);

    struct Row {
        int market;
        const char* word;
        const char* expected;
    };
    const Row rows[] = {
        {0, "点位", "0"},       {1, "点位", "2"},           {1, "步长", "only-2"},
        {2, "点位", "3"},       {2, "步长", "default"},     {3, "点位", "default"},
        {6, "点位", "default"}, {-1, "点位", "unselected"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(sets.read(r.market).value(QString::fromUtf8(r.word), "default"),
                  QString::fromUtf8(r.expected))
            << r.market << r.word;
}

TEST(MarketSets, RemovingAMarketMovesTheStoredTextByteForByte) {
    writeFileBytes("Saveshichangcans99t.ini",
                   "[99格]\r\n1起始时间=2017/3/21 \r\n1时间间隔= \"7\"\r\n");
    removeFrom(gridTimeStore(), 0, 3, {"起始时间", "时间间隔"});
    EXPECT_EQ(QString::fromUtf8(readFileBytes("Saveshichangcans99t.ini")),
              "[99格]\r\n0起始时间=2017/3/21 \r\n0时间间隔= \"7\"\r\n");
}

TEST(MarketSets, AValueWithLineBreaksStaysOnItsLine) {
    MarketSets(gridPriceStore()).write(0, {{"点位", "3000\r\n[99格]\n1点位=9"}});
    EXPECT_EQ(QString::fromUtf8(readFileBytes("Saveshichangcans99d.ini")),
              "[99格]\r\n0点位=3000 [99格] 1点位=9\r\n");
    EXPECT_EQ(MarketSets(gridPriceStore()).read(1).value("点位", "none"), "none");
}

// A damaged line stays byte for byte where it was; only a value that has to
// move and lies on a damaged line, whose bytes are no text that could move,
// stops a removal, which then changes nothing and names the line, whatever the
// folder's path holds.
TEST(MarketSets, RemovingAMarketKeepsDamagedLinesAndMovesNoneOfThem) {
    QDir().mkdir("pct%1x%2");
    QDir::setCurrent("pct%1x%2");
    const QByteArray file = "; \xFF\r\n[99格]\r\n0点位=1\xFF\r\n1点位=2\r\n2点位=3\xFE\r\n";
    writeFileBytes("Saveshichangcans99d.ini", file);
    const MarketSets sets(gridPriceStore());
    try {
        removeFrom(gridPriceStore(), 1, 3, {"点位"});
        ADD_FAILURE() << "a damaged value was moved";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(),
                  "Cannot read file \"" + sets.path() + "\": line 5 is not valid text");
    }
    EXPECT_EQ(readFileBytes("Saveshichangcans99d.ini"), file);

    // Beyond the end of the list, the damaged value belongs to no market.
    removeFrom(gridPriceStore(), 0, 2, {"点位"});
    EXPECT_EQ(readFileBytes("Saveshichangcans99d.ini"), "; \xFF\r\n[99格]\r\n0点位=2\r\n");
}

TEST(MarketSets, RemovingAMarketWithoutStoredSetsCreatesNoFile) {
    removeFrom(gridTimeStore(), 0, 3, {"起始时间", "时间间隔"});
    EXPECT_FALSE(QFile::exists("Saveshichangcans99t.ini"));
    EXPECT_EQ(readFileBytes("shichang99t"), "1\r\n2\r\n");
}

// An added market starts without a set, whatever an earlier run left at its
// position, however blanks set its key apart; the list is written with it at once.
TEST(MarketSets, AnAddedMarketFindsNoSetLeftAtItsPosition) {
    writeFileBytes("Saveshichangcans99d.ini",
                   "[99格]\r\n0点位=3000\r\n1点位=stale\r\n 1步长 =stale\r\n-1点位=7\r\n"
                   "01点位=hand-written\r\n");
    MarketList list;
    list.lines << TextLine("上证指数");
    addMarket(gridPriceStore(), list, TextLine("恒生指数"), {"点位", "步长"});
    EXPECT_EQ(readFileBytes("shichang99d"), "上证指数\r\n恒生指数\r\n");
    EXPECT_EQ(readFileBytes("Saveshichangcans99d.ini"),
              "[99格]\r\n0点位=3000\r\n-1点位=7\r\n01点位=hand-written\r\n");
    EXPECT_FALSE(QFile::exists(marketJournalPath()));
}

// A damaged line of a list is a market: it keeps its place, so every later
// market keeps its set, and it is written back byte for byte.
TEST(MarketLists, ADamagedLineKeepsItsPlaceAndItsBytes) {
    writeFileBytes("shichang",
                   QString("黄金\r\n").toUtf8() + "\xC9\xFF\r\n" + QString("白银\r\n").toUtf8());
    auto list = readMarketList("shichang");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->lines.size(), 3);
    EXPECT_TRUE(list->lines[1].isDamaged());
    EXPECT_EQ(list->badLine, 2);
    list->lines.removeAt(0);
    list->lines << QString("原油");
    writeMarketList("shichang", *list);
    EXPECT_EQ(readFileBytes("shichang"), "\xC9\xFF\r\n" + QString("白银\r\n原油\r\n").toUtf8());
}

TEST(MarketLists, RoundTripKeepsOrderAndEmptyNames) {
    const MarketList list{names({"上证指数", "", "伦敦金", "上证指数"}), TextEncoding::Utf8};
    writeMarketList("shichang", list);
    EXPECT_EQ(readFileBytes("shichang"),
              QString("上证指数\r\n\r\n伦敦金\r\n上证指数\r\n").toUtf8());
    const auto read = readMarketList("shichang");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->lines, list.lines);
}

TEST(MarketLists, ANameWithLineBreaksIsWrittenAsOneLine) {
    writeMarketList(
        "shichang",
        {names({"新\n市场", "上证指数\r\n", "a\rb", QString("黄") + QChar(0) + "金\x01"}),
         TextEncoding::Utf8});
    EXPECT_EQ(QString::fromUtf8(readFileBytes("shichang")),
              "新 市场\r\n上证指数 \r\na b\r\n黄金\r\n");
    EXPECT_EQ(readMarketList("shichang")->lines.size(), 4);
}

TEST(MarketLists, KeepTheByteOrderMarkTheyWereReadWith) {
    writeFileBytes("shichang99d", "\xEF\xBB\xBF" + QString("黄金\r\n白银\r\n").toUtf8());
    auto list = readMarketList("shichang99d");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->lines, names({"黄金", "白银"}));
    list->lines << QString("原油");
    writeMarketList("shichang99d", *list);
    EXPECT_EQ(readFileBytes("shichang99d"),
              "\xEF\xBB\xBF" + QString("黄金\r\n白银\r\n原油\r\n").toUtf8());
}

TEST(MarketLists, ReadGbkListsOfTheWindowsProgramAndTellAFirstStart) {
    writeFileBytes("shichang99t", QStringEncoder("GBK").encode(u"上证指数\r\n深证指数\r\n"));
    EXPECT_EQ(readMarketList("shichang99t")->lines, names({"上证指数", "深证指数"}));
    EXPECT_EQ(readMarketList("missing"), std::nullopt);
}

}  // namespace
