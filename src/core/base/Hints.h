#pragma once

#include <QString>

// Tooltips and input messages that more than one page shows, written once so
// the pages cannot drift apart. Multi-line tooltips break lines with CR LF.

// The start price field of a price board (the Gann square, the nine-by-nine grid).
inline const QString kStartPriceHint =
    QStringLiteral("起始点位（价格）,填\r\n写的是历史高点或低点。");

// The step field of a price board.
inline const QString kPriceStepHint = QStringLiteral(
    "这里填写间隔点位（价格），如上证间隔10点填写10即可；\r\n\r\n"
    "若是下降四方螺旋，点位为 -10，填写完成后单击计算按钮。");

// The start time picker of a time tool (the cycle circle, the Gann square).
inline const QString kStartTimeHint = QStringLiteral(
    "使用方法：\r\n"
    "1：循环单位选择4分钟的时候使用该项；\r\n"
    "2：一般选择为一天的重要顶部或底部；\r\n"
    "3：格式为24小时制，如  \r\n"
    "   18:20:15 则为下午18时20分00秒；\r\n"
    "4：按分钟计算则秒为00即可。\r\n"
    "   ");

// A price field left empty (the ratio calculators and the price boards).
inline const QString kPriceInputMessage = QStringLiteral("请输入正确的价格");

// An interval field left empty (the time boards).
inline const QString kIntervalInputMessage = QStringLiteral("请输入正确的时间间隔");
