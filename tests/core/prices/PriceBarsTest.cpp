/*
 * Feeds the price-bar reader small files of many shapes and checks the bars, the volume flag and
 * the counts of skipped lines and repeated moments it returns. readBars works on bytes in memory,
 * readBarFile on a file in blocks; the BarFile they give is turned into the user's sentence by
 * loadMessage. Where a file leaves its columns or its date order open, the result carries a doubt
 * and no bars, and a second read with a ReadChoice settles it. Larger tests write generated bars
 * with barsCsv and expect them back complete and sorted, with progress reports and stop requests
 * obeyed on the way.
 */
#include "core/prices/PriceBars.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>
#include <algorithm>
#include <optional>
#include <stop_token>
#include <vector>

#include "core/base/AppError.h"
#include "core/prices/RandomWalk.h"
#include "support/Files.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace prices {

// Lets GoogleTest show a bar as text when a comparison fails. It is found by argument-dependent
// lookup, so it has to stay in the namespace of PriceBar; moved to the unnamed namespace below, it
// would not be picked up.
void PrintTo(const PriceBar& bar, std::ostream* out) {
    *out << formatDateTime(u"yyyy-mm-dd hh:nn:ss.zzz", bar.moment).toStdString() << " O "
         << bar.open << " H " << bar.high << " L " << bar.low << " C " << bar.close << " V "
         << bar.volume;
}

}  // namespace prices

namespace {

using prices::BarFile;
using prices::PriceBar;

// The volume defaults to 0 because that is what the reader stores when a file has no volume column
// or leaves the field empty, so such bars compare equal.
PriceBar bar(DateTime moment, double open, double high, double low, double close,
             double volume = 0) {
    return {moment, open, high, low, close, volume};
}

DateTime day(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime::fromParts(year, month, day, hour, minute, second);
}

QByteArray gbk(const QString& text) {
    // GBK is asked for by name because it is not among the encodings QStringConverter offers as
    // constants. What encode returns is a lazy result tied to the encoder; the QByteArray return
    // type turns it into bytes while the local encoder still exists.
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

QByteArray utf8(const QString& text) {
    return text.toUtf8();
}

// One file and what must come out of it. The last two members default to a read without skipped
// lines. firstSkipped holds line numbers counted from 1, with header and blank lines included, and
// stops at five numbers although skippedLines goes on counting.
struct FormatRow {
    const char* name;
    QByteArray bytes;
    std::vector<PriceBar> bars;
    bool hasVolume;
    int skippedLines = 0;
    std::vector<int> firstSkipped = {};
};

// The two bars most rows hold, written in each row's own way.
const std::vector<PriceBar> kTwoDays = {bar(day(2023, 1, 3), 10, 11, 9.5, 10.5),
                                        bar(day(2023, 1, 4), 10.5, 12.25, 10, 11.75)};
// The four prices within a bar differ from each other and from the volume, so two columns swapped
// by mistake show up in the comparison.
const std::vector<PriceBar> kTwoDaysWithVolume = {
    bar(day(2023, 1, 3), 10, 11, 9.5, 10.5, 1000),
    bar(day(2023, 1, 4), 10.5, 12.25, 10, 11.75, 2500)};

TEST(PriceBars, ReadsEveryAcceptedFormat) {
    const FormatRow rows[] = {
        {"English header, commas, yyyy-mm-dd, volume",
         "Date,Open,High,Low,Close,Volume\n"
         "2023-01-03,10,11,9.5,10.5,1000\n"
         "2023-01-04,10.5,12.25,10,11.75,2500\n",
         kTwoDaysWithVolume, true},
        {"header names in any case, semicolons, CR LF, yyyy/m/d, no volume",
         "DATE;open;HiGh;LOW;Close\r\n"
         "2023/1/3;10;11;9.5;10.5\r\n"
         "2023/1/4;10.5;12.25;10;11.75\r\n",
         kTwoDays, false},
        {"tabs, yyyymmdd, no header, volume as sixth field",
         "20230103\t10\t11\t9.5\t10.5\t1000\n"
         "20230104\t10.5\t12.25\t10\t11.75\t2500",
         kTwoDaysWithVolume, true},
        {"lines ended by CR alone",
         "date,open,high,low,close\r2023-01-03,10,11,9.5,10.5\r\r"
         "2023-01-04,10.5,12.25,10,11.75\r",
         kTwoDays, false},
        {"no header, no volume, no line end at the end",
         "2023-01-03,10,11,9.5,10.5\n2023-01-04,10.5,12.25,10,11.75", kTwoDays, false},
        {"columns in another order, unknown columns left aside, vol",
         "Symbol,Close,Low,High,Open,Vol,Adj Close,Date\n"
         "X,10.5,9.5,11,10,1000,10.4,2023-01-03\n"
         "X,11.75,10,12.25,10.5,2500,11.7,2023-01-04\n",
         kTwoDaysWithVolume, true},
        {"Chinese header, UTF-8 with byte-order mark",
         "\xEF\xBB\xBF" + utf8(u"日期,开盘,最高,最低,收盘,成交量\n"_s) +
             "2023-01-03,10,11,9.5,10.5,1000\n2023-01-04,10.5,12.25,10,11.75,2500\n",
         kTwoDaysWithVolume, true},
        {"GBK export with a title line, padded tabs, 成交额 left aside and a source line",
         gbk(u"600000 浦发银行 日线 前复权\r\n"
             "      日期\t    开盘\t    最高\t    最低\t    收盘\t    成交量\t    成交额\r\n"
             "2023/01/03\t   10.00\t   11.00\t    9.50\t   10.50\t1000\t10500.00\r\n"
             "2023/01/04\t   10.50\t   12.25\t   10.00\t   11.75\t2500\t29375.00\r\n"
             "数据来源:通达信\r\n"_s),
         kTwoDaysWithVolume, true},
        {"Chinese names with price and unit suffixes",
         utf8(u"交易日期,开盘价,最高价,最低价,收盘价,成交量(手)\n"_s) +
             "20230103,10,11,9.5,10.5,1000\n20230104,10.5,12.25,10,11.75,2500\n",
         kTwoDaysWithVolume, true},
        {"quoted fields",
         "\"date\",\"open\",\"high\",\"low\",\"close\"\n"
         "\"2023-01-03\",\"10\",\"11\",\"9.5\",\"10.5\"\n"
         "\"2023-01-04\",\"10.5\",\"12.25\",\"10\",\"11.75\"\n",
         kTwoDays, false},
        {"UTF-16 with a byte-order mark, as spreadsheets save Unicode text",
         QByteArray("\xFF\xFE") +
             [] {
                 // This encoder writes no byte-order mark by default, so FF FE is put in front by
                 // hand. The explicit QByteArray forces the conversion before the encoder goes out
                 // of scope.
                 QStringEncoder encoder(QStringConverter::Utf16LE);
                 return QByteArray(encoder.encode(
                     u"日期\t开盘\t最高\t最低\t收盘\r\n2023-01-03\t10\t11\t9.5\t10.5\r\n"
                     "2023-01-04\t10.5\t12.25\t10\t11.75\r\n"_s));
             }(),
         kTwoDays, false},
        {"date and time in one field under datetime, hh:mm",
         "datetime,open,high,low,close,volume\n"
         "2023-01-03 09:30,10,11,9.5,10.5,1000\n"
         "2023-01-03 09:31,10.5,12.25,10,11.75,2500\n",
         {bar(day(2023, 1, 3, 9, 30), 10, 11, 9.5, 10.5, 1000),
          bar(day(2023, 1, 3, 9, 31), 10.5, 12.25, 10, 11.75, 2500)},
         true},
        {"separate time column, hh:mm:ss",
         "Date,Time,Open,High,Low,Close\n"
         "2023-01-03,09:30:15,10,11,9.5,10.5\n"
         "2023-01-03,14:59:59,10.5,12.25,10,11.75\n",
         {bar(day(2023, 1, 3, 9, 30, 15), 10, 11, 9.5, 10.5),
          bar(day(2023, 1, 3, 14, 59, 59), 10.5, 12.25, 10, 11.75)},
         false},
        {"Chinese minute export: 日期 and 时间 with hhmm times",
         gbk(u"日期,时间,开盘,最高,最低,收盘,成交量\n"_s) +
             "2023/01/03,0931,10,11,9.5,10.5,1000\n2023/01/03,1500,10.5,12.25,10,11.75,2500\n",
         {bar(day(2023, 1, 3, 9, 31), 10, 11, 9.5, 10.5, 1000),
          bar(day(2023, 1, 3, 15, 0), 10.5, 12.25, 10, 11.75, 2500)},
         true},
        {"a lone 时间 column holds the moment",
         utf8(u"时间,开盘,最高,最低,收盘\n"_s) +
             "2023-01-03 09:30:00,10,11,9.5,10.5\n2023-01-03 09:35:00,10.5,12.25,10,11.75\n",
         {bar(day(2023, 1, 3, 9, 30), 10, 11, 9.5, 10.5),
          bar(day(2023, 1, 3, 9, 35), 10.5, 12.25, 10, 11.75)},
         false},
        {"no header, time as second field, volume",
         "2023-01-03,9:30,10,11,9.5,10.5,1000\n2023-01-03,09:31:00,10.5,12.25,10,11.75,2500\n",
         {bar(day(2023, 1, 3, 9, 30), 10, 11, 9.5, 10.5, 1000),
          bar(day(2023, 1, 3, 9, 31), 10.5, 12.25, 10, 11.75, 2500)},
         true},
        {"no header, date and time in the first field, ISO T",
         "2023-01-03T09:30,10,11,9.5,10.5\n2023-01-03 09:31:00.5,10.5,12.25,10,11.75\n",
         {bar(day(2023, 1, 3, 9, 30), 10, 11, 9.5, 10.5),
          bar(day(2023, 1, 3, 9, 31).addMs(500), 10.5, 12.25, 10, 11.75)},
         false},
        {"MetaTrader names in angle brackets, dotted dates",
         "<DATE>\t<TIME>\t<OPEN>\t<HIGH>\t<LOW>\t<CLOSE>\t<TICKVOL>\t<VOL>\n"
         "2023.01.03\t00:00:00\t10\t11\t9.5\t10.5\t77\t1000\n"
         "2023.01.04\t00:00:00\t10.5\t12.25\t10\t11.75\t88\t2500\n",
         kTwoDaysWithVolume, true},
        {"blank lines, rows of bare separators and trailing separators are no lines to skip",
         "\n  \ndate,open,high,low,close,\n\n2023-01-03,10,11,9.5,10.5,\n,,,,,\n"
         "2023-01-04,10.5,12.25,10,11.75,\n\n",
         kTwoDays, false},
        {"signs and exponents",
         "2023-01-03,+10,1.1e1,95e-1,10.5\n2023-01-04,10.5,12.25,1E1,11.75\n", kTwoDays, false},
        {"damaged lines are skipped and counted by their line numbers",
         "date,open,high,low,close,volume\n"
         "2023-01-03,10,11,9.5,10.5,1000\n"
         "2023-01-05,10,11,9.5,10,5\n"          // 3: read, volume 5
         "2023-01-06,10,11,x,10.5,1000\n"       // 4: bad number
         "2023-02-30,10,11,9.5,10.5,1000\n"     // 5: no such date
         "2023-01-07,10,9,11,10.5,1000\n"       // 6: high below low
         "2023-01-08,10,11,9.5\n"               // 7: fields missing
         "2023-01-09 25:00,10,11,9.5,10.5,1\n"  // 8: no such hour
         "2023-01-10,10,11,9.5,10.5,-1\n"       // 9: negative volume
         "2023-01-04,10.5,12.25,10,11.75,2500\n",
         {bar(day(2023, 1, 3), 10, 11, 9.5, 10.5, 1000),
          bar(day(2023, 1, 4), 10.5, 12.25, 10, 11.75, 2500),
          bar(day(2023, 1, 5), 10, 11, 9.5, 10, 5)},
         true,
         6,
         {4, 5, 6, 7, 8}},
        {"text amid the bars and after the last one is skipped and counted",
         "2023-01-03,10,11,9.5,10.5\nhello\n2023-01-04,10.5,12.25,10,11.75\nsource: mine\n"
         "generated by hand\n",
         kTwoDays,
         false,
         3,
         {2, 4, 5}},
        {"a line without letters before the first bar is skipped, a title is not",
         "Prices of X\n2023-01-0\n2023-01-03,10,11,9.5,10.5\n2023-01-04,10.5,12.25,10,11.75\n",
         kTwoDays,
         false,
         1,
         {2}},
        {"infinities, NaN and hexadecimal are no prices",
         "2023-01-03,10,11,9.5,10.5\n2023-01-05,inf,11,9.5,10\n2023-01-05,nan,11,9.5,10\n"
         "2023-01-05,0x10,11,9.5,10\n2023-01-05,1e999,11,9.5,10\n"
         "2023-01-04,10.5,12.25,10,11.75\n",
         kTwoDays,
         false,
         4,
         {2, 3, 4, 5}},
        {"bars are sorted by moment", "2023-01-04,10.5,12.25,10,11.75\n2023-01-03,10,11,9.5,10.5\n",
         kTwoDays, false},
    };
    for (const FormatRow& row : rows) {
        const BarFile file = prices::readBars(row.bytes);
        EXPECT_EQ(file.bars, row.bars) << row.name;
        EXPECT_EQ(file.hasVolume, row.hasVolume) << row.name;
        EXPECT_EQ(file.skippedLines, row.skippedLines) << row.name;
        EXPECT_EQ(file.firstSkipped, row.firstSkipped) << row.name;
    }
}

struct ExportRow {
    const char* name;
    QByteArray bytes;
    std::vector<PriceBar> bars;
    bool hasVolume;
    int skippedLines = 0;
    std::vector<int> firstSkipped = {};
    int repeatedMoments = 0;
};

QByteArray utf16le(const QString& text) {
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return QByteArray("\xFF\xFE") + QByteArray(encoder.encode(text));
}

// One small file per family of exports, in the shapes the tools write them;
// the ones read silently wrong before come first.
TEST(PriceBars, ReadsTradersExports) {
    const ExportRow rows[] = {
        {"data library: multi-level header, columns in another order",
         "Price,Close,High,Low,Open,Volume\n"
         "Ticker,AAPL,AAPL,AAPL,AAPL,AAPL\n"
         "Date,,,,,\n"
         "2023-07-13,190.54,191.19,189.78,190.5,41342300\n"
         "2023-07-14,190.69,191.18,189.63,190.23,41573900\n",
         {bar(day(2023, 7, 13), 190.5, 191.19, 189.78, 190.54, 41342300),
          bar(day(2023, 7, 14), 190.23, 191.18, 189.63, 190.69, 41573900)},
         true},
        {"exchange download: Last, Change and Settle, newest first",
         "Date,Open,High,Low,Last,Change,Settle,Volume\n"
         "2023-07-14,4550.25,4571.5,4541,4556.75,-8.5,4555.5,1523456\n"
         "2023-07-13,4520,4566,4515.25,4565,45.25,4564,1423111\n",
         {bar(day(2023, 7, 13), 4520, 4566, 4515.25, 4564, 1423111),
          bar(day(2023, 7, 14), 4550.25, 4571.5, 4541, 4555.5, 1523456)},
         true},
        {"portal: a suspended day written as zeros with the previous close",
         utf8(u"日期,开盘,最高,最低,收盘,成交量\n"_s) +
             "2023-07-12,10,11,9.5,10.5,1000\n2023-07-13,0,0,0,10.5,0\n"
             "2023-07-14,10.5,10.4,10,10.2,800\n2023-07-17,10.5,12.25,10,11.75,2500\n",
         {bar(day(2023, 7, 12), 10, 11, 9.5, 10.5, 1000),
          bar(day(2023, 7, 17), 10.5, 12.25, 10, 11.75, 2500)},
         true,
         2,
         {3, 4}},
        {"a corrected last row repeats its date",
         "Date,Open,High,Low,Close\n2023-01-03,10,11,9.5,10.5\n2023-01-04,10.5,12,10,11\n"
         "2023-01-04,10.5,12.25,10,11.75\n",
         kTwoDays,
         false,
         0,
         {},
         1},
        {"terminal: tick volume when the real volume is zero throughout",
         "<DATE>\t<TIME>\t<OPEN>\t<HIGH>\t<LOW>\t<CLOSE>\t<TICKVOL>\t<VOL>\t<SPREAD>\n"
         "2023.07.14\t09:00:00\t1.1225\t1.1238\t1.12201\t1.12345\t1543\t0\t2\n"
         "2023.07.14\t10:00:00\t1.12345\t1.1241\t1.1229\t1.124\t1721\t0\t2\n",
         {bar(day(2023, 7, 14, 9), 1.1225, 1.1238, 1.12201, 1.12345, 1543),
          bar(day(2023, 7, 14, 10), 1.12345, 1.1241, 1.1229, 1.124, 1721)},
         true},
        {"no header: a padded time of day between date and prices",
         "2023/07/14,0935,10,11,9.5,10.5,1000\n2023/07/14,0940,10.5,12.25,10,11.75,2500\n",
         {bar(day(2023, 7, 14, 9, 35), 10, 11, 9.5, 10.5, 1000),
          bar(day(2023, 7, 14, 9, 40), 10.5, 12.25, 10, 11.75, 2500)},
         true},
        {"no header: unpadded times, no volume",
         "20230714,935,10,11,9.5,10.5\n20230714,1500,10.5,12.25,10,11.75\n",
         {bar(day(2023, 7, 14, 9, 35), 10, 11, 9.5, 10.5),
          bar(day(2023, 7, 14, 15, 0), 10.5, 12.25, 10, 11.75)},
         false},
        {"quoted thousands, an empty volume, a null row at the end",
         "Date,Open,High,Low,Close,Volume\n"
         "2023-07-13,\"1,230.00\",\"1,236.75\",\"1,228.50\",\"1,234.50\",\"12,345\"\n"
         "2023-07-14,\"1,234.50\",\"1,240.00\",\"1,233.00\",\"1,239.25\",\n"
         "2023-07-17,null,null,null,null,null\n",
         {bar(day(2023, 7, 13), 1230, 1236.75, 1228.5, 1234.5, 12345),
          bar(day(2023, 7, 14), 1234.5, 1240, 1233, 1239.25)},
         true,
         1,
         {4}},
        {"ISO moments with T, Z and an offset, written wall-clock time kept",
         "timestamp,open,high,low,close,volume\n"
         "2023-07-14T09:30:00Z,10,11,9.5,10.5,1000\n"
         "2023-07-14T09:31:00.250+08:00,10.5,12.25,10,11.75,-\n",
         {bar(day(2023, 7, 14, 9, 30), 10, 11, 9.5, 10.5, 1000),
          bar(day(2023, 7, 14, 9, 31).addMs(250), 10.5, 12.25, 10, 11.75)},
         true},
        {"chart platform: unix seconds under time",
         "time,open,high,low,close,Volume\n1689296400,10,11,9.5,10.5,1000\n"
         "1689300000,10.5,12.25,10,11.75,2500\n",
         {bar(day(2023, 7, 14, 1), 10, 11, 9.5, 10.5, 1000),
          bar(day(2023, 7, 14, 2), 10.5, 12.25, 10, 11.75, 2500)},
         true},
        {"exchange klines: unix milliseconds, no header, more columns after the volume",
         "1689327000000,10,11,9.5,10.5,1000,1689327059999,10500,12,500,5250,0\n"
         "1689327060000,10.5,12.25,10,11.75,2500,1689327119999,29375,20,1200,14100,0\n",
         {bar(day(2023, 7, 14, 9, 30), 10, 11, 9.5, 10.5, 1000),
          bar(day(2023, 7, 14, 9, 31), 10.5, 12.25, 10, 11.75, 2500)},
         true},
        {"US slashes, month first settled by a day above 12",
         "Date,Open,High,Low,Close,Adj Close,Volume\n"
         "7/3/2023,10,11,9.5,10.5,10.4,1000\n7/14/2023,10.5,12.25,10,11.75,11.7,2500\n",
         {bar(day(2023, 7, 3), 10, 11, 9.5, 10.5, 1000),
          bar(day(2023, 7, 14), 10.5, 12.25, 10, 11.75, 2500)},
         true},
        {"day-first slashes settled by a day above 12",
         "Date,Open,High,Low,Close\n03/07/2023,10,11,9.5,10.5\n14/07/2023,10.5,12.25,10,11.75\n",
         {bar(day(2023, 7, 3), 10, 11, 9.5, 10.5), bar(day(2023, 7, 14), 10.5, 12.25, 10, 11.75)},
         false},
        {"semicolons, dd.mm.yyyy, decimal commas and thousands points",
         "Date;Open;High;Low;Close;Volume\n"
         "13.07.2023;1.230,00;1.236,75;1.228,50;1.234,50;12.345\n"
         "14.07.2023;10,5;12,25;10;11,75;2500\n",
         {bar(day(2023, 7, 13), 1230, 1236.75, 1228.5, 1234.5, 12345),
          bar(day(2023, 7, 14), 10.5, 12.25, 10, 11.75, 2500)},
         true},
        {"web download: month names, Price as close, M and K volumes",
         "\"Date\",\"Price\",\"Open\",\"High\",\"Low\",\"Vol.\",\"Change %\"\n"
         "\"Jul 14, "
         "2023\",\"1,239.25\",\"1,234.50\",\"1,240.00\",\"1,233.00\",\"1.23M\",\"0.38%\"\n"
         "\"Jul 13, "
         "2023\",\"1,234.50\",\"1,230.00\",\"1,236.75\",\"1,228.50\",\"845.5K\",\"0.36%\"\n",
         {bar(day(2023, 7, 13), 1230, 1236.75, 1228.5, 1234.5, 845500),
          bar(day(2023, 7, 14), 1234.5, 1240, 1233, 1239.25, 1230000)},
         true},
        {"no header: yyyymmdd hhmmss and semicolons",
         "20230714 093500;1.1225;1.1238;1.12201;1.12345;0\n"
         "20230714 093600;1.12345;1.1241;1.1229;1.124;0\n",
         {bar(day(2023, 7, 14, 9, 35), 1.1225, 1.1238, 1.12201, 1.12345),
          bar(day(2023, 7, 14, 9, 36), 1.12345, 1.1241, 1.1229, 1.124)},
         true},
        {"Gmt time with dd.mm.yyyy and milliseconds",
         "Gmt time,Open,High,Low,Close,Volume\n"
         "14.07.2023 09:00:00.000,1.1225,1.1238,1.12201,1.12345,1234.56\n"
         "14.07.2023 10:00:00.000,1.12345,1.1241,1.1229,1.124,987.5\n",
         {bar(day(2023, 7, 14, 9), 1.1225, 1.1238, 1.12201, 1.12345, 1234.56),
          bar(day(2023, 7, 14, 10), 1.12345, 1.1241, 1.1229, 1.124, 987.5)},
         true},
        {"blank-separated columns",
         "Date       Open    High    Low     Close   Volume\n"
         "2023-01-03 10      11      9.5     10.5    1000\n"
         "2023-01-04 10.5    12.25   10      11.75   2500\n",
         kTwoDaysWithVolume, true},
        {"CR CR LF line ends count as one line",
         "Date,Open,High,Low,Close\r\r\n2023-01-03,10,11,9.5,10.5\r\r\nbad\r\r\n"
         "2023-01-04,10.5,12.25,10,11.75\r\r\n",
         kTwoDays,
         false,
         1,
         {3}},
        {"CR-only line ends",
         "Date,Open,High,Low,Close\r2023-01-03,10,11,9.5,10.5\rbad\r\r"
         "2023-01-04,10.5,12.25,10,11.75\rworse\r",
         kTwoDays,
         false,
         2,
         {3, 6}},
        {"UTF-16 with damaged lines counted by their editor's numbers",
         utf16le(u"日期\t开盘\t最高\t最低\t收盘\r\n2023-01-03\t10\t11\t9.5\t10.5\r\n\r\n"
                 "2023-01-05\t0\t11\t9.5\t10\r\n2023-01-04\t10.5\t12.25\t10\t11.75\r\n无\r\n"_s),
         kTwoDays,
         false,
         2,
         {4, 6}},
    };
    // Moments in the rows are clock times as the file writes them: an offset of +08:00 is not
    // applied, and unix numbers are read as UTC, so 1689296400 becomes 14 July 2023 01:00. An
    // unpadded 935 means 9:35. Volumes may carry a suffix, 845.5K giving 845500.
    for (const ExportRow& row : rows) {
        const BarFile file = prices::readBars(row.bytes);
        // Checked first because it explains the failures after it: a file left in doubt comes back
        // without bars.
        EXPECT_EQ(file.doubt, prices::ReadDoubt::None) << row.name;
        EXPECT_EQ(file.bars, row.bars) << row.name;
        EXPECT_EQ(file.hasVolume, row.hasVolume) << row.name;
        EXPECT_EQ(file.skippedLines, row.skippedLines) << row.name;
        EXPECT_EQ(file.firstSkipped, row.firstSkipped) << row.name;
        EXPECT_EQ(file.repeatedMoments, row.repeatedMoments) << row.name;
    }
}

// What the file cannot settle is asked, never guessed; the answer settles it.
TEST(PriceBars, WhatAFileCannotSettleIsLeftToAChoice) {
    using prices::ColumnRoles;
    using prices::DateOrder;
    using prices::ReadChoice;
    using prices::ReadDoubt;
    struct Row {
        const char* name;
        QByteArray bytes;
        ReadDoubt doubt;
        // The answer given on the second read. In ColumnRoles each role holds a column counted
        // from 0, and -1 marks a role without a column; the first is the date, the third to sixth
        // are open, high, low and close. In the third row 4, 3, 2, 1 takes the open from the last
        // field and the close from the one after the date, which gives 10, 11, 9.5, 10.5.
        ReadChoice choice;
        std::vector<PriceBar> bars;
    };
    // The prices without a header are not taken in the usual order because 10.5, 9.5, 11, 10 would
    // put the high below the low. In the slashed dates neither of the first two fields goes above
    // 12, so both orders fit; with DayFirst 01/03/2023 becomes 1 March.
    const Row rows[] = {
        {"a header that names no usable column",
         "Datum,Erster,Hoch,Tief,Schluss\n2023-01-03,10,11,9.5,10.5\n"
         "2023-01-04,10.5,12.25,10,11.75\n",
         ReadDoubt::Columns,
         {0, DateOrder::Undecided, true, ColumnRoles{0, -1, 1, 2, 3, 4, -1, -1}},
         kTwoDays},
        {"a header without a close column",
         "Date,Open,High,Low,Kurs\n2023-01-03,10,11,9.5,10.5\n2023-01-04,10.5,12.25,10,11.75\n",
         ReadDoubt::Columns,
         {0, DateOrder::Undecided, true, ColumnRoles{0, -1, 1, 2, 3, 4, -1, -1}},
         kTwoDays},
        {"no header, prices in an order that gives impossible bars",
         "2023-01-03,10.5,9.5,11,10\n2023-01-04,11.75,10,12.25,10.5\n",
         ReadDoubt::Columns,
         {0, DateOrder::Undecided, true, ColumnRoles{0, -1, 4, 3, 2, 1, -1, -1}},
         kTwoDays},
        {"slashed dates that never show a day above 12",
         "Date,Open,High,Low,Close\n01/03/2023,10,11,9.5,10.5\n01/04/2023,10.5,12.25,10,11.75\n",
         ReadDoubt::DateOrder,
         {0, DateOrder::DayFirst, false, {}},
         {bar(day(2023, 3, 1), 10, 11, 9.5, 10.5), bar(day(2023, 4, 1), 10.5, 12.25, 10, 11.75)}},
    };
    for (const Row& row : rows) {
        const BarFile undecided = prices::readBars(row.bytes);
        EXPECT_EQ(undecided.doubt, row.doubt) << row.name;
        // A read in doubt must not deliver a guess: no bars, no lines reported as skipped, and no
        // 已读入 in the message, the words that announce a successful read.
        EXPECT_TRUE(undecided.bars.empty()) << row.name;
        EXPECT_EQ(undecided.skippedLines, 0) << row.name;
        EXPECT_FALSE(prices::loadMessage(undecided).contains(u"已读入"_s)) << row.name;
        const BarFile chosen = prices::readBars(row.bytes, row.choice);
        EXPECT_EQ(chosen.doubt, ReadDoubt::None) << row.name;
        EXPECT_EQ(chosen.bars, row.bars) << row.name;
        EXPECT_EQ(chosen.skippedLines, 0) << row.name;
        // Sends the choice through its text form and back, so a choice kept as text gives the same
        // reading later. The optional is dereferenced after the assertion has shown that it holds
        // a value.
        const auto remembered = prices::choiceFromText(prices::choiceText(row.choice));
        ASSERT_TRUE(remembered) << row.name;
        EXPECT_EQ(*remembered, row.choice) << row.name;
    }
}

// The BarFile is filled by hand, since the message depends on its counts and flags. Skipped lines
// and repeats extend the first sentence after commas, while the notes on zones and tick volume
// follow as sentences of their own.
TEST(PriceBars, TheMessageSaysRepeatsZonesAndTickVolume) {
    BarFile file;
    file.bars.resize(3);
    file.skippedLines = 1;
    file.firstSkipped = {4};
    file.repeatedMoments = 2;
    EXPECT_EQ(prices::loadMessage(file),
              u"已读入 3 根K线，跳过 1 行（第 4 行），重复 2 个时刻（各取最后一行）。"_s);
    // Back to no skipped lines and no repeats, so that the second message shows the two notes by
    // themselves after the count of bars.
    file.skippedLines = 0;
    file.firstSkipped.clear();
    file.repeatedMoments = 0;
    file.zoneIgnored = true;
    file.tickVolumeUsed = true;
    EXPECT_EQ(prices::loadMessage(file),
              u"已读入 3 根K线。时间后的时区标记未换算，按文件所写的钟点读入。"
              "成交量全为 0，以跳动量（TICKVOL）代之。"_s);
}

// The last line in the file wins, even when the lines of one moment lie far apart. In the first
// row 4 January has the opens 1, 3 and 5 and 3 January has 2 and 4, which leaves 4 and then 5 in
// order of time. Three lines are dropped, but two moments were repeated, and 2 is the count.
TEST(PriceBars, ARepeatedMomentKeepsItsLastLineAndIsCountedOnce) {
    struct Row {
        const char* name;
        QByteArray bytes;
        // The open tells which line survived, because each line uses a number of its own for all
        // four prices.
        std::vector<double> opens;
        int repeated;
    };
    const Row rows[] = {
        {"repeats apart, out of order",
         "2023-01-04,1,1,1,1\n2023-01-03,2,2,2,2\n2023-01-04,3,3,3,3\n2023-01-03,4,4,4,4\n"
         "2023-01-04,5,5,5,5\n",
         {4, 5},
         2},
        {"repeats on neighbouring lines and apart",
         "2023-01-03,1,1,1,1\n2023-01-03,2,2,2,2\n2023-01-04,3,3,3,3\n2023-01-03,4,4,4,4\n",
         {4, 3},
         1},
        {"a corrected last line",
         "2023-01-03,1,1,1,1\n2023-01-04,2,2,2,2\n2023-01-04,3,3,3,3\n",
         {1, 3},
         1},
        {"one date on every line",
         "2023-01-03,1,1,1,1\n2023-01-03,2,2,2,2\n2023-01-03,3,3,3,3\n",
         {3},
         1},
    };
    for (const Row& row : rows) {
        const BarFile file = prices::readBars(row.bytes);
        std::vector<double> opens;
        for (const PriceBar& bar : file.bars) opens.push_back(bar.open);
        EXPECT_EQ(opens, row.opens) << row.name;
        EXPECT_EQ(file.repeatedMoments, row.repeated) << row.name;
        // A line replaced by a later one was readable, so it must not turn up among the skipped
        // ones.
        EXPECT_EQ(file.skippedLines, 0) << row.name;
    }
}

TEST(PriceBars, FilesWithoutBarsGiveNoBarsAndSaySo) {
    struct Row {
        const char* name;
        QByteArray bytes;
        int skipped;
        QString message;
    };
    const Row rows[] = {
        {"empty file", "", 0, u"文件中没有可读的K线。"_s},
        {"blank lines only", "\r\n\r\n  \n", 0, u"文件中没有可读的K线。"_s},
        {"a header only", "date,open,high,low,close\n", 0, u"文件中没有可读的K线。"_s},
        {"a title, a header and a source line",
         gbk(u"600000 浦发银行 日线\n日期\t开盘\t最高\t最低\t收盘\n数据来源:通达信\n"_s), 0,
         u"文件中没有可读的K线。"_s},
        {"two damaged lines", "date,open,high,low,close\n2023-01-03,1,2\n1,2,3,4,5\n", 2,
         u"文件中没有可读的K线，跳过 2 行（第 2、3 行）。"_s},
    };
    for (const Row& row : rows) {
        const BarFile file = prices::readBars(row.bytes);
        EXPECT_TRUE(file.bars.empty()) << row.name;
        EXPECT_EQ(file.skippedLines, row.skipped) << row.name;
        EXPECT_EQ(prices::loadMessage(file), row.message) << row.name;
    }
}

TEST(PriceBars, TheMessageCountsBarsAndNamesTheFirstSkippedLines) {
    BarFile file;
    file.bars.resize(1234);
    EXPECT_EQ(prices::loadMessage(file), u"已读入 1234 根K线。"_s);
    file.skippedLines = 2;
    file.firstSkipped = {5, 17};
    EXPECT_EQ(prices::loadMessage(file), u"已读入 1234 根K线，跳过 2 行（第 5、17 行）。"_s);

    // Six damaged lines, the first five named.
    QByteArray bytes = "date,open,high,low,close\n";
    for (int i = 0; i < 10; ++i)
        bytes += "2023-01-1" + QByteArray::number(i) +
                 (i % 3 == 0 ? ",10,11,9.5,10.5\n" : ",10,9,11,10.5\n");
    const BarFile read = prices::readBars(bytes);
    EXPECT_EQ(read.bars.size(), 4u);
    EXPECT_EQ(read.skippedLines, 6);
    EXPECT_EQ(prices::loadMessage(read), u"已读入 4 根K线，跳过 6 行（第 3、4、6、7、9 行等）。"_s);
}

TEST(PriceBars, ProgressRisesToOneHundredInAtMostAHundredAndOneCalls) {
    const QByteArray bytes = prices::barsCsv(
        prices::randomWalkBars(20000, day(2020, 1, 1), prices::BarStep::Minute, 100, 1), true);
    std::vector<int> percents;
    prices::readBars(bytes, [&percents](int percent) { percents.push_back(percent); });
    ASSERT_FALSE(percents.empty());
    // There are 101 whole percents from 0 to 100, so 20000 lines must not cause a call each. The
    // order check below allows equal neighbours, and this limit keeps such repeats in bounds.
    EXPECT_LE(percents.size(), 101u);
    EXPECT_TRUE(std::ranges::is_sorted(percents));
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents.back(), 100);
}

TEST(PriceBars, WrittenBarsReadBackUnchanged) {
    const std::vector<PriceBar> daily =
        prices::randomWalkBars(500, day(2023, 1, 2), prices::BarStep::TradingDay, 10, 7);
    // Values that lose bits when too few digits are written: 0.1 + 0.2 is 0.30000000000000004 and
    // needs 17 digits, a third never ends, and the volume lies beyond 2^53. The bar still obeys
    // the rules, with 1e300 as its high and 1e-300 as its low, so the reader has no cause to skip
    // it. The 250 ms test the fraction of a second.
    std::vector<PriceBar> odd = {bar(day(2023, 1, 3, 9, 30).addMs(250), 0.1 + 0.2, 1e300, 1e-300,
                                     1.0 / 3, 123456789012345678.0)};
    for (const auto& [bars, volume] :
         {std::pair{daily, true}, std::pair{daily, false}, std::pair{odd, true}}) {
        const BarFile file = prices::readBars(prices::barsCsv(bars, volume));
        EXPECT_EQ(file.skippedLines, 0);
        EXPECT_EQ(file.hasVolume, volume);
        ASSERT_EQ(file.bars.size(), bars.size());
        for (std::size_t i = 0; i < bars.size(); ++i) {
            PriceBar expected = bars[i];
            // Without the column the volume is missing from the text and reads as 0; the moment
            // and the prices must still match exactly.
            if (!volume) expected.volume = 0;
            ASSERT_EQ(file.bars[i], expected) << i;
        }
    }
}

TEST(PriceBars, AMillionMinuteBarsInReverseOrderAreReadAndSorted) {
    std::vector<PriceBar> bars =
        prices::randomWalkBars(1'000'000, day(2020, 1, 1), prices::BarStep::Minute, 3000, 42);
    // Falling moments make the reader sort the whole file. From here on bars.back() is the
    // earliest bar, which is why the front of the result is compared with it.
    std::ranges::reverse(bars);
    const BarFile file = prices::readBars(prices::barsCsv(bars, true));
    ASSERT_EQ(file.bars.size(), 1'000'000u);
    EXPECT_EQ(file.skippedLines, 0);
    EXPECT_TRUE(std::ranges::is_sorted(file.bars, {}, &PriceBar::moment));
    EXPECT_EQ(file.bars.front(), bars.back());
    EXPECT_EQ(file.bars.back(), bars.front());
    // A check from the middle: the bars are a minute apart without gaps, so index 500,000 has to
    // lie that many minutes after the first.
    EXPECT_EQ(file.bars[500'000].moment, day(2020, 1, 1).addMinutes(500'000));
}

// A file bigger than a block is read block by block: a line end split
// between two blocks (CR | LF, CR | CR LF, CR CR | LF) is still one line end,
// and the result is the one the whole bytes give.
TEST(PriceBars, AFileReadInBlocksReadsAsItsBytes) {
    const QByteArray bars = prices::barsCsv(
        prices::randomWalkBars(40'000, day(2020, 1, 1), prices::BarStep::Minute, 100, 3), true);
    // Moves the CR CR LF of the damaged line across the end of the first block, 3 + 2^20 bytes
    // into the file. At -3 the line end just fits into the first block, at -2 the cut falls before
    // the LF, at -1 between the two CR; at 0 the line end opens the second block, and at 1 the
    // last y comes before it there.
    for (const int shift : {-3, -2, -1, 0, 1}) {
        QByteArray bytes = "\xEF\xBB\xBF" + bars;
        bytes.replace("\r\n", "\r\r\n");
        // A damaged line whose CR CR LF straddles the end of the first block.
        const qsizetype at = 3 + (1 << 20) + shift;  // blocks start after the mark
        // Finds the start of the line around position at, so the damaged line goes in between two
        // bars and breaks neither. The x and the run of y then fill the bytes up to at, where the
        // first CR lands: with lineStart 100 and at 130 that is one x and 29 y.
        const qsizetype lineStart = bytes.lastIndexOf('\n', at - 1) + 1;
        bytes.insert(lineStart, QByteArray("x") + QByteArray(at - lineStart - 1, 'y') + "\r\r\n");
        writeFileBytes(u"大文件.csv"_s, bytes);
        const BarFile whole = prices::readBars(bytes);
        const BarFile blocks = prices::readBarFile(u"大文件.csv"_s);
        // The result from the whole bytes is the yardstick for the block read below, so it is
        // checked by itself first.
        EXPECT_EQ(whole.bars.size(), 40'000u) << shift;
        EXPECT_EQ(whole.skippedLines, 1) << shift;
        EXPECT_EQ(blocks.bars, whole.bars) << shift;
        EXPECT_EQ(blocks.skippedLines, whole.skippedLines) << shift;
        EXPECT_EQ(blocks.firstSkipped, whole.firstSkipped) << shift;
        EXPECT_EQ(blocks.hasVolume, whole.hasVolume) << shift;
    }
}

// A read on a worker: a stop asked for midway ends it with nothing, one asked
// for before it starts reads nothing, and without a stop it reads what the
// plain reader reads.
TEST(PriceBars, AReadStopsWhenItsStopIsRequested) {
    const std::vector<PriceBar> written =
        prices::randomWalkBars(60'000, day(2020, 1, 1), prices::BarStep::Minute, 100, 5);
    writeFileBytes(u"大文件.csv"_s, prices::barsCsv(written, true));

    std::stop_source midway;
    int lastPercent = -1;
    // The overload with a stop token returns an optional that is empty after a stop, so a stopped
    // read cannot be mistaken for a file without bars.
    const std::optional<BarFile> stopped = prices::readBarFile(
        u"大文件.csv"_s, {},
        [&](int percent) {
            lastPercent = percent;
            // The request comes from inside the read, through its own progress call, so the test
            // knows where it happens without a second thread or a wait. Asking again on a later
            // call would have no further effect.
            if (percent >= 10) midway.request_stop();
        },
        midway.get_token());
    EXPECT_FALSE(stopped.has_value());
    EXPECT_GE(lastPercent, 10);
    EXPECT_LE(lastPercent, 11) << "stopped within a percent of the request";

    std::stop_source before;
    before.request_stop();
    int reports = 0;
    EXPECT_FALSE(prices::readBarFile(
                     u"大文件.csv"_s, {}, [&](int) { ++reports; }, before.get_token())
                     .has_value());
    // Not even the report of 0 percent, the first one of a normal read, may come when the stop was
    // requested beforehand.
    EXPECT_EQ(reports, 0);

    // A valid token on which no stop is requested, together with an empty progress function: the
    // read has to run to its end and give the generated bars.
    std::stop_source never;
    const std::optional<BarFile> whole =
        prices::readBarFile(u"大文件.csv"_s, {}, {}, never.get_token());
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->bars, written);
    EXPECT_EQ(prices::loadMessage(*whole), u"已读入 60000 根K线。"_s);
}

TEST(PriceBars, AFileIsReadAndLeftAsItWas) {
    const QByteArray bytes = gbk(u"日期,开盘,最高,最低,收盘\r\n2023-01-03,10,11,9.5,10.5\r\n"_s);
    writeFileBytes(u"行情.csv"_s, bytes);
    // Taken before the read. The comparison at the end builds a new QFileInfo, because an object
    // caches what it has asked the file system and could hide a change.
    const QDateTime modified = QFileInfo(u"行情.csv"_s).lastModified();
    const BarFile file = prices::readBarFile(u"行情.csv"_s);
    EXPECT_EQ(file.bars, std::vector<PriceBar>{kTwoDays.front()});
    EXPECT_EQ(readFileBytes(u"行情.csv"_s), bytes);
    EXPECT_EQ(QFileInfo(u"行情.csv"_s).lastModified(), modified);
}

TEST(PriceBars, TheShippedSampleIsWhatTheGeneratorWritesAndReadsWhole) {
    const QString path = QStringLiteral(SAMPLES_FOLDER) + u"/随机游走样例-日线.csv"_s;
    // Compared byte for byte, so a change in what the generator writes shows up here until the
    // sample is made again.
    EXPECT_EQ(readFileBytes(path), prices::randomWalkSampleFile())
        << "run make_bar_sample again: the generator changed";
    const BarFile file = prices::readBarFile(path);
    ASSERT_EQ(file.bars.size(), 500u);
    EXPECT_EQ(file.skippedLines, 0);
    EXPECT_TRUE(file.hasVolume);
    EXPECT_EQ(file.bars.front().moment, day(2023, 1, 2));
    // Trading days only: no Saturday, no Sunday.
    for (const PriceBar& bar : file.bars) {
        const QString weekday = chineseWeekday(bar.moment);
        EXPECT_NE(weekday, u"星期六"_s);
        EXPECT_NE(weekday, u"星期日"_s);
        // Open and close must lie between low and high, and the low above 0, in line with the bars
        // the reader accepts elsewhere in these tests.
        EXPECT_LE(bar.low, std::min(bar.open, bar.close));
        EXPECT_GE(bar.high, std::max(bar.open, bar.close));
        EXPECT_GT(bar.low, 0);
    }
}

TEST(PriceBars, AFileThatCannotBeOpenedGivesTheSystemsReason) {
    // A folder named like a csv file exists but cannot be opened as a file, which gives a second
    // reason beside the missing one.
    QDir().mkdir(u"一个文件夹.csv"_s);
    const std::pair<QString, QString> rows[] = {
        {u"没有这个文件.csv"_s, u"No such file or directory"_s},
        {u"一个文件夹.csv"_s, u"file to open is a directory"_s},
    };
    for (const auto& [path, reason] : rows) {
        try {
            prices::readBarFile(path);
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), u"Cannot open file \""_s + path + u"\". "_s + reason);
        }
    }
}

}  // namespace
