#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

#include "core/base/DateTime.h"

namespace prices {

// One bar of a market: its moment (midnight when the file gives only dates),
// its prices and its volume (0 when the file has none).
struct PriceBar {
    DateTime moment;
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
    double volume = 0;
    friend bool operator==(const PriceBar&, const PriceBar&) = default;
};

// What a file of bars held: the bars sorted by moment, and the lines that could
// not be read, counted, with the first few of their numbers (1-based) for the
// message after loading.
struct BarFile {
    std::vector<PriceBar> bars;
    bool hasVolume = false;
    int skippedLines = 0;
    std::vector<int> firstSkipped;
};

// Called now and then while reading with the share read so far, 0 .. 100.
using ReadProgress = std::function<void(int percent)>;

// Reads bars from a file's bytes: comma, semicolon or tab separated, with or
// without a header row (English or Chinese names), UTF-8 or GBK, a title line
// before the header and a closing source line allowed; dates as yyyy-mm-dd,
// yyyy/m/d or yyyymmdd, times as hh:mm or hh:mm:ss.
BarFile readBars(const QByteArray& bytes, const ReadProgress& progress = {});
// The same from a file; a file that cannot be opened throws AppError with the
// system's message. Nothing is ever written to it.
BarFile readBarFile(const QString& path, const ReadProgress& progress = {});
// The one Chinese message after loading: bars read, lines skipped and the
// first few skipped line numbers: "已读入 1234 根K线。", "已读入 1234 根K线，跳过 2
// 行（第 5、17 行）。", with "等" after the numbers when more lines were skipped
// than kept; for a file without a bar "文件中没有可读的K线。" (with the same
// clause about skipped lines when there were any).
QString loadMessage(const BarFile& file);

// Bars as a file the reader takes back unchanged: UTF-8, comma separated, a
// Chinese header (日期, 开盘, 最高, 最低, 收盘 and 成交量 when `withVolume`), dates
// as yyyy-mm-dd with the time after a blank when any bar has one, numbers with
// a point and as many digits as give the same double back, lines ended by CR LF.
QByteArray barsCsv(const std::vector<PriceBar>& bars, bool withVolume);

}  // namespace prices
