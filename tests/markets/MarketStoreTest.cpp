/*
 * Checks how per-market settings and market name lists are stored, mostly by comparing whole files
 * byte for byte. Settings are keyed by a market's position, not its name, so removing a market has
 * to renumber the later keys, and a list has to keep its order. The tests use fixed relative file
 * names and do no clean-up themselves, so each needs to start without files left by another.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>

#include "common/AppError.h"
#include "markets/MarketStore.h"
#include "support/Files.h"
#include "support/Printers.h"

namespace {

TEST(MarketSets, KeysAreThePositionFollowedByTheFieldWord) {
    const MarketSets sets(gridPriceStore());
    sets.write(0, "点位", "3000");
    sets.write(0, "步长", "10");
    sets.write(2, "点位", "1200.5");
    // Position -1, no market selected, is stored like any other, with the sign in its key.
    sets.write(-1, "步长", "8");
    EXPECT_EQ(QString::fromUtf8(readFileBytes("Saveshichangcans99d.ini")),
              "[99格]\r\n0点位=3000\r\n0步长=10\r\n2点位=1200.5\r\n-1步长=8\r\n");
    EXPECT_EQ(sets.read(2, "点位", "10"), "1200.5");
    EXPECT_EQ(sets.read(1, "点位", "10"), "10");
}

TEST(MarketSets, RemovingAMarketMovesTheLaterSetsDownWithTheirMarkets) {
    const MarketSets sets(squareStore());
    const QStringList words = {"点位", "步长"};
    for (int market = 0; market < 4; ++market) sets.write(market, "点位", QString::number(market));
    sets.write(2, "步长", "only-2");  // market 3 has no step stored
    sets.write(-1, "点位", "unselected");

    // Of four markets, position 1 goes: set 2 moves to 1, set 3 to 2, and 3 ends up empty. Since
    // market 3 had no step, the old "only-2" at position 2 has to be deleted too, or the moved
    // market would inherit it.
    sets.removeMarket(1, 4, words);

    struct Row {
        int market;
        const char* word;
        const char* expected;
    };
    const Row rows[] = {
        {0, "点位", "0"},           {1, "点位", "2"},       {1, "步长", "only-2"},
        {2, "点位", "3"},           {2, "步长", "default"}, {3, "点位", "default"},
        {-1, "点位", "unselected"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(sets.read(r.market, QString::fromUtf8(r.word), "default"),
                  QString::fromUtf8(r.expected))
            << r.market << r.word;
}

TEST(MarketSets, RemovingAMarketMovesTheStoredTextByteForByte) {
    // The trailing space, the space after the equals sign and the quotes would be lost if values
    // were trimmed or unquoted during the move.
    writeFileBytes("Saveshichangcans99t.ini",
                   "[99格]\r\n1起始时间=2017/3/21 \r\n1时间间隔= \"7\"\r\n");
    MarketSets(gridTimeStore()).removeMarket(0, 3, {"起始时间", "时间间隔"});
    EXPECT_EQ(QString::fromUtf8(readFileBytes("Saveshichangcans99t.ini")),
              "[99格]\r\n0起始时间=2017/3/21 \r\n0时间间隔= \"7\"\r\n");
}

TEST(MarketSets, AValueWithLineBreaksStaysOnItsLine) {
    // Each line break, \r\n included, becomes one space; otherwise the last part would be read
    // back as market 1's value.
    MarketSets(gridPriceStore()).write(0, "点位", "3000\r\n[99格]\n1点位=9");
    EXPECT_EQ(QString::fromUtf8(readFileBytes("Saveshichangcans99d.ini")),
              "[99格]\r\n0点位=3000 [99格] 1点位=9\r\n");
    EXPECT_EQ(MarketSets(gridPriceStore()).read(1, "点位", "none"), "none");
}

TEST(MarketSets, RemovingAMarketWithoutStoredSetsCreatesNoFile) {
    MarketSets(gridTimeStore()).removeMarket(0, 3, {"起始时间", "时间间隔"});
    EXPECT_FALSE(QFile::exists("Saveshichangcans99t.ini"));
}

TEST(MarketLists, RoundTripKeepsOrderAndEmptyNames) {
    // The empty and the repeated name must survive, because dropping either would shift the
    // positions of the names after it.
    const MarketList list{{"上证指数", "", "伦敦金", "上证指数"}, TextEncoding::Utf8};
    writeMarketList("shichang", list);
    EXPECT_EQ(readFileBytes("shichang"),
              QString("上证指数\r\n\r\n伦敦金\r\n上证指数\r\n").toUtf8());
    const auto read = readMarketList("shichang");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->names, list.names);
}

TEST(MarketLists, ANameWithLineBreaksIsWrittenAsOneLine) {
    // Covers \n, \r\n and a lone \r; a break at the end leaves a trailing space, not an extra
    // empty name.
    writeMarketList("shichang", {{"新\n市场", "上证指数\r\n", "a\rb"}, TextEncoding::Utf8});
    EXPECT_EQ(QString::fromUtf8(readFileBytes("shichang")), "新 市场\r\n上证指数 \r\na b\r\n");
    EXPECT_EQ(readMarketList("shichang")->names.size(), 3);
}

TEST(MarketLists, KeepTheByteOrderMarkTheyWereReadWith) {
    writeFileBytes("shichang99d", "\xEF\xBB\xBF" + QString("黄金\r\n白银\r\n").toUtf8());
    auto list = readMarketList("shichang99d");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->names, QStringList({"黄金", "白银"}));
    // Editing the list that was read, rather than building a new one, carries its encoding through
    // to the write.
    list->names << "原油";
    writeMarketList("shichang99d", *list);
    EXPECT_EQ(readFileBytes("shichang99d"),
              "\xEF\xBB\xBF" + QString("黄金\r\n白银\r\n原油\r\n").toUtf8());
}

TEST(MarketLists, ReadGbkListsOfTheWindowsProgramAndTellAFirstStart) {
    writeFileBytes("shichang99t", QStringEncoder("GBK").encode(u"上证指数\r\n深证指数\r\n"));
    EXPECT_EQ(readMarketList("shichang99t")->names, QStringList({"上证指数", "深证指数"}));
    // A missing file gives no list at all, which callers can tell apart from an empty one.
    EXPECT_EQ(readMarketList("missing"), std::nullopt);
}

}  // namespace
