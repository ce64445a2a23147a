#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>

#include "common/DateTime.h"

// The two fillings of the nine-by-nine board: price levels from a start price
// and a step, and dates from a start date and an interval in days. Each returns
// what the compute button leads to; the 81 texts are all formed before any is
// shown, so a failure never leaves a half-filled board.
namespace grid9 {

inline const QString kPriceInputMessage = QStringLiteral("请输入正确的价格");
inline const QString kIntervalInputMessage = QStringLiteral("请输入正确的时间间隔");

// The outcome of pressing a compute button whose inputs did not raise an error.
struct Filling {
    enum class Kind {
        Cells,    // write `cells` into cells 1-81
        Message,  // show `message`, leave the board alone
        Nothing,  // an input out of range: stop silently
    };
    Kind kind = Kind::Nothing;
    QStringList cells;
    QString message;

    static Filling ofCells(QStringList texts) { return {Kind::Cells, std::move(texts), {}}; }
    static Filling ofMessage(QString text) { return {Kind::Message, {}, std::move(text)}; }
    static Filling nothing() { return {}; }
};

// The price levels start + (n - 1) * step for cells 1-81, each rounded to
// hundredths (ties to even) and written in the general number format.
QStringList priceCellTexts(float start, float step);

// The typed start price and step -> the board's filling. Either text empty: the
// message; a text that is not a number: AppError with the conversion error, the
// start price checked first; a start outside the open range 0 .. 1000000:
// nothing. The step may be zero or negative.
Filling priceFilling(const QString& startText, const QString& stepText);

// The dates of cells 1-81, "YY/m/d": cell n lies (n - 1) * interval days after
// the start, stepped in whole hours so the time of day never moves the date.
// Throws AppError with calendarEndMessage() when any date would fall past
// 31 December 9999.
QStringList dateCellTexts(const DateTime& start, std::int32_t intervalDays);

// The typed interval and the picker's moment -> the board's filling. Empty:
// the message; not a whole number: AppError with the conversion error; an
// interval outside the open range 0 .. 1000000: nothing.
Filling dateFilling(const QString& intervalText, const DateTime& start);

// The start cell's text when the user picks a start date: "yy/m/d " (with the
// trailing blank).
QString startDateCellText(const DateTime& start);

}  // namespace grid9
