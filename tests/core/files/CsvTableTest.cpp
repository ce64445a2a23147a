/*
 * Checks the two ways a table is written out: tabText separates with tabs and ends lines with a
 * bare line feed, csvBytes gives UTF-8 with a byte order mark, commas and CR LF. Both quote a
 * field only if it holds their own separator, a quote or a line break.
 */
#include "core/files/CsvTable.h"

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

struct QuotingRow {
    const char* name;
    QString field;
    QString tabbed;  // as the field stands in tab-separated text
    QString csv;     // as it stands in a CSV record
};

TEST(CsvTable, QuotesOnlyTheFieldsThatNeedIt) {
    const QuotingRow rows[] = {
        {"plain price", u"12.5"_s, u"12.5"_s, u"12.5"_s},
        {"Chinese and a degree sign", u"51.4°"_s, u"51.4°"_s, u"51.4°"_s},
        {"a blank stays bare", u"2017-03-21 00:00"_s, u"2017-03-21 00:00"_s, u"2017-03-21 00:00"_s},
        {"a comma is quoted in CSV only", u"1,5"_s, u"1,5"_s, u"\"1,5\""_s},
        {"a tab is quoted in tab text only", u"a\tb"_s, u"\"a\tb\""_s, u"a\tb"_s},
        {"quotes are doubled", u"say \"hi\""_s, u"\"say \"\"hi\"\"\""_s, u"\"say \"\"hi\"\"\""_s},
        {"a line break keeps its cell", u"2017-3-22 \r\n08:30"_s, u"\"2017-3-22 \r\n08:30\""_s,
         u"\"2017-3-22 \r\n08:30\""_s},
        {"empty field", QString(), QString(), QString()},
    };
    for (const QuotingRow& row : rows) {
        // One column under a plain header, so each output line is the field alone and shows just
        // its quoting.
        const CsvTable table{{u"h"_s}, {{row.field}}};
        EXPECT_EQ(tabText(table), u"h\n"_s + row.tabbed + u"\n"_s) << row.name;
        // Line breaks inside a field stay as they are; only the ends of records differ between the
        // formats.
        EXPECT_EQ(csvBytes(table),
                  "\xEF\xBB\xBF"
                  "h\r\n" +
                      (row.csv + u"\r\n"_s).toUtf8())
            << row.name;
    }
}

TEST(CsvTable, WritesTheHeaderThenEachRowWithItsSeparator) {
    const CsvTable table{{u"比率"_s, u"价格"_s}, {{u"L"_s, u"10"_s}, {u"1.25L"_s, u"12.5"_s}}};
    // The last row ends with a line break too.
    EXPECT_EQ(tabText(table), u"比率\t价格\nL\t10\n1.25L\t12.5\n"_s);
    EXPECT_EQ(csvBytes(table),
              QByteArray("\xEF\xBB\xBF") + u"比率,价格\r\nL,10\r\n1.25L,12.5\r\n"_s.toUtf8());
}

}  // namespace
