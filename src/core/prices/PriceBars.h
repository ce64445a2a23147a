#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stop_token>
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

// Where the values of a bar stand in a line (0-based fields); -1 for a column
// the file lacks. `tickVolume` is read when the real volume is zero throughout.
struct ColumnRoles {
    int date = -1;  // the date, or the whole moment
    int time = -1;
    int open = -1;
    int high = -1;
    int low = -1;
    int close = -1;
    int volume = -1;
    int tickVolume = -1;
    bool isComplete() const {
        return date >= 0 && open >= 0 && high >= 0 && low >= 0 && close >= 0;
    }
    friend bool operator==(const ColumnRoles&, const ColumnRoles&) = default;
};

// The order of day and month in dates such as 07/08/2023, which a file settles
// for all its dates (a day above 12) or the user settles for it.
enum class DateOrder { Undecided, MonthFirst, DayFirst };

// How to read a file, as far as the user has chosen it; what is left open the
// reader decides from the file.
struct ReadChoice {
    char separator = 0;  // ',', ';', '\t' or ' ' (blanks); 0: the reader's
    DateOrder dateOrder = DateOrder::Undecided;
    bool hasColumns = false;  // `columns` chosen, and so the header lines above the first bar
    ColumnRoles columns;
    friend bool operator==(const ReadChoice&, const ReadChoice&) = default;
};

// Why a file was not read: what the reader could not settle from the file.
enum class ReadDoubt { None, Columns, DateOrder };

// What a file of bars held: the bars sorted by moment, and the lines that could
// not be read, counted, with the first few of their numbers (1-based, as an
// editor shows them) for the message after loading.
struct BarFile {
    std::vector<PriceBar> bars;
    bool hasVolume = false;
    int skippedLines = 0;
    std::vector<int> firstSkipped;
    // Moments that stood on more than one line; the last line of each is kept.
    int repeatedMoments = 0;
    // Times written with a zone (Z, +08:00): read as the wall-clock time written.
    bool zoneIgnored = false;
    // The tick volume stands in for a real volume that is zero throughout.
    bool tickVolumeUsed = false;
    // Set when the reader could not settle the columns or the date order: then
    // no bar is read, and `found` holds what it did settle, for the user to complete.
    ReadDoubt doubt = ReadDoubt::None;
    ReadChoice found;
};

// Called now and then while reading with the share read so far, 0 .. 100.
using ReadProgress = std::function<void(int percent)>;

// Reads bars from a file's bytes (UTF-8, GBK or UTF-16): comma, semicolon, tab
// or blank separated; columns by the names of a header (any order, any case,
// English or Chinese, title and multi-level header lines above it allowed), or
// without a header from the values; dates and numbers in the ways trading
// software and spreadsheets write them. Bars with impossible prices are skipped
// and counted; of a repeated moment the last line is kept. What the file cannot
// settle (columns, order of day and month) is not guessed: the result then says
// its doubt and holds no bar, and `choice` settles it on the next read. Time
// and memory are linear in the file's size.
BarFile readBars(const QByteArray& bytes, const ReadProgress& progress = {});
BarFile readBars(const QByteArray& bytes, const ReadChoice& choice,
                 const ReadProgress& progress = {});
// The same from a file; a file that cannot be opened throws AppError with the
// system's message. Nothing is ever written to it.
BarFile readBarFile(const QString& path, const ReadProgress& progress = {});
BarFile readBarFile(const QString& path, const ReadChoice& choice,
                    const ReadProgress& progress = {});
// The same on a worker thread: `stop` is looked at once per percent read (and
// per block while the lines are counted), and a read stopped on request ends
// there with nullopt; every other failure throws as above.
std::optional<BarFile> readBarFile(const QString& path, const ReadChoice& choice,
                                   const ReadProgress& progress, std::stop_token stop);
// The one Chinese message after loading: bars read, lines skipped and the
// first few skipped line numbers: "已读入 1234 根K线。", "已读入 1234 根K线，跳过 2
// 行（第 5、17 行）。", with "等" after the numbers when more lines were skipped
// than kept, "，重复 3 个时刻（各取最后一行）" when moments repeated, and a
// sentence each for an ignored time zone and a tick volume taken; for a file
// without a bar "文件中没有可读的K线。" (with the same clauses), and for a file
// the reader could not settle what the user is to choose.
QString loadMessage(const BarFile& file);

// The first `count` non-blank lines of a file's bytes split into fields by
// `separator` (0: the one the reader would take), for a preview.
struct PreviewRows {
    char separator = ',';
    std::vector<QStringList> rows;
    std::vector<int> lineNumbers;
};
PreviewRows previewRows(const QByteArray& bytes, char separator, int count);

// What a date field reads as under an order of day and month, as yyyy-mm-dd
// (with hh:nn when it has a time); empty when it reads as no date. For the
// preview to show both readings of a file's date.
QString dateReading(const QString& field, DateOrder order);

// A choice as one line of text and back, to remember it for a file; nullopt
// for a text that is none.
QString choiceText(const ReadChoice& choice);
std::optional<ReadChoice> choiceFromText(const QString& text);

// Bars as a file the reader takes back unchanged: UTF-8, comma separated, a
// Chinese header (日期, 开盘, 最高, 最低, 收盘 and 成交量 when `withVolume`), dates
// as yyyy-mm-dd with the time after a blank when any bar has one, numbers with
// a point and as many digits as give the same double back, lines ended by CR LF.
QByteArray barsCsv(const std::vector<PriceBar>& bars, bool withVolume);

}  // namespace prices
