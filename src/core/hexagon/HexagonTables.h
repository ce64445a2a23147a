#pragma once

// The two tables of the hexagon: the moments of the node numbers of the time
// hexagon and the price levels of the node numbers of the time-price hexagon.
// Every tip is formed before any is returned, so an error leaves no tooltip and
// no file half made.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "core/base/DateTime.h"
#include "core/figures/NodeTable.h"

namespace hexagon {

inline const QString kTimeTableFile = QStringLiteral("时间六角形重要节点.txt");
inline const QString kTimePriceTableFile = QStringLiteral("时间价位六角形重要节点.txt");

// The items of cbb9 (units), in box order; cbb8 offers cyclePeriodWords().
const QStringList& unitEntries();
inline constexpr int kUnitCount = 6;

// What the unit mode says when cbb9 has no entry chosen.
inline const QString kNoUnitMessage = QStringLiteral("请先选择循环单位。");

constexpr bool isUnitPosition(int position) {
    return position >= 0 && position < kUnitCount;
}

// A period exactly as its decimal text writes it: (-1 if negative) x digits x
// 10^exponent, so no binary rounding can move a half hour.
struct PeriodYears {
    bool negative = false;
    QByteArray digits;          // no leading or trailing zeros; empty for zero
    std::int64_t exponent = 0;  // the power of ten of the last digit

    friend bool operator==(const PeriodYears&, const PeriodYears&) = default;
};

// A period text read as a decimal number with a point, whatever the locale.
// Throws AppError "'<text>' is not a valid floating point value" for a text that
// is none, or that is beyond the range of an extended value.
PeriodYears parsePeriodYears(const QString& text);

// Whole hours from the start to number m of a figure of n rings whose 3n(n + 1)
// numbers share a period of 365-day years, computed exactly and rounded to the
// nearest hour, halves to the even hour. Throws DateRangeError for hours far
// beyond the calendar.
std::int64_t periodHours(const PeriodYears& years, int rings, int number);

// Unit mode, unit at box position 0 .. 5: the moment of number m and its text.
// unitMoment throws DateRangeError past the calendar's ends.
DateTime unitMoment(int unitPosition, const DateTime& start, int number);
QString unitMomentText(int unitPosition, const DateTime& moment);

// The moments of a figure's node numbers, ascending; they throw as the tips do.
struct NodeMoment {
    int number = 0;
    DateTime moment;
};
std::vector<NodeMoment> periodNodeMoments(const QString& periodText, int rings,
                                          const DateTime& start);
std::vector<NodeMoment> unitNodeMoments(int unitPosition, int rings, const DateTime& start);

// The node tips of a figure of n rings, ascending. Throw AppError with the
// conversion message for a period that is no number, and AppError with
// calendarEndMessage() of the end crossed when any moment would leave the calendar.
NodeTips periodNodeTips(const QString& periodText, int rings, const DateTime& start);
// A unit position outside 0 .. 5 (no item selected) throws AppError(kNoUnitMessage).
NodeTips unitNodeTips(int unitPosition, int rings, const DateTime& start);

NodeTips timePriceNodeTips(int rings, int start, bool falling);

}  // namespace hexagon
