#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/DateTime.h"
#include "core/base/Outcome.h"

// The square of nine by angle. A number P on the square moves by θ degrees
// when its square root moves by θ / 180 (one ring, 360 degrees, adds 2 to the
// root), so the levels k steps of θ away are (√P ± k·θ/180)². Prices and day
// counts are held as exact decimals so a typed 1.0850 is 1.0850, and every
// result is rounded half to even from its exact value: where √P is itself a
// decimal the whole computation runs in integers, otherwise no result can lie
// on a tie and long double carries it.

// A typed decimal with at most six decimals, exactly: the value is micros / 10^6.
struct FixedDecimal {
    static constexpr int kDecimals = 6;
    std::int64_t micros = 0;

    // The decimal nearest a computed value (a price read off a chart), halves
    // to even; nullopt for no number or one of 10^12 and beyond.
    static std::optional<FixedDecimal> nearest(long double value);

    long double value() const;
    // The decimal text, without trailing zeros ("1.085", "45", "22.5").
    QString text() const;
    friend auto operator<=>(const FixedDecimal&, const FixedDecimal&) = default;
};

// Reads a typed decimal: blanks around it, a sign, one point and an exponent
// ("1e3") are taken. A text that is no number throws AppError
// "'<text>' is not a valid floating point value"; a number with more than six
// decimals that are not zero, or of 10^12 and beyond, gives nullopt.
std::optional<FixedDecimal> readFixedDecimal(const QString& text);

// The inputs' ranges and what is said when a typed value lies outside them.
inline constexpr std::int64_t kSquareOfNineLargestMicros = 1'000'000'000LL * 1'000'000 - 1;
inline constexpr int kSquareOfNineMaxSteps = 64;
inline constexpr int kSquareOfNineMaxDecimals = 6;
inline const QString kSquareOfNinePriceMessage =
    QStringLiteral("请输入大于0且小于1000000000、最多6位小数的价格");
inline const QString kSquareOfNineDaysMessage =
    QStringLiteral("请输入大于0且小于1000000000、最多6位小数的天数");
inline const QString kSquareOfNineAngleMessage =
    QStringLiteral("角度须大于0且不超过360度，最多6位小数");
inline const QString kSquareOfNineStepsMessage = QStringLiteral("步数须在1到64之间");
inline const QString kSquareOfNineDecimalsMessage = QStringLiteral("小数位数须在0到6之间");

// A result rounded to the table's decimals: its value and its text, "-"
// below zero, never "-0". A level, a distance and a percent show exactly the
// chosen decimals ("1896.60"); an angle shows no trailing zeros ("22.5").
struct RoundedFigure {
    long double value = 0;
    QString text;
};

// One level and its distance from the pivot, in price and in percent of the pivot.
struct SquareOfNineLevel {
    RoundedFigure level;
    RoundedFigure distance;
    RoundedFigure percent;
};

struct SquareOfNineLevelRow {
    int step = 0;                              // k
    RoundedFigure angle;                       // k·θ in degrees, exactly
    SquareOfNineLevel resistance;              // (√P + k·θ/180)²
    std::optional<SquareOfNineLevel> support;  // (√P − k·θ/180)², absent once the root is ≤ 0
};

using SquareOfNineLevels = Outcome<std::vector<SquareOfNineLevelRow>>;

// The rows k = 1 … steps. A pivot outside (0, 10^9), an angle step outside
// (0, 360], steps outside 1 … 64 or decimals outside 0 … 6 give the range message
// of that input, checked in this order.
SquareOfNineLevels squareOfNineLevels(FixedDecimal pivot, FixedDecimal angleStep, int steps,
                                      int decimals);

// The same from the typed texts; the angle may end in "°" as the list shows it.
// A text that is no number throws its conversion error, the pivot's first.
SquareOfNineLevels squareOfNineLevels(const QString& pivotText, const QString& angleStepText,
                                      int steps, int decimals);

// The angle step as typed in its list ("45°", "22.5"); throws the conversion
// error for a text that is no number, nullopt beyond six decimals or far out.
std::optional<FixedDecimal> readAngleStep(const QString& text);

// One step of the time levels: the day counts (√N ± k·θ/180)², rounded to whole
// days half to even, and the moments that many days after the pivot and, when
// asked for, before it.
struct SquareOfNineMomentRow {
    int step = 0;
    RoundedFigure angle;
    std::int64_t laterDays = 0;  // (√N + k·θ/180)²
    DateTime laterForward;
    std::optional<DateTime> laterBackward;
    std::optional<std::int64_t> earlierDays;  // (√N − k·θ/180)², absent once the root is ≤ 0
    std::optional<DateTime> earlierForward;
    std::optional<DateTime> earlierBackward;
};

// The rows up to the first step one of whose moments would fall before 1 January 1
// or after 31 December 9999; then endMessage names that end and the table stops.
struct SquareOfNineMoments {
    std::vector<SquareOfNineMomentRow> rows;
    QString endMessage;
};

// Range messages as for the price levels, the day count N in place of the pivot.
Outcome<SquareOfNineMoments> squareOfNineMoments(const DateTime& pivot, FixedDecimal days,
                                                 FixedDecimal angleStep, int steps, bool backward);
Outcome<SquareOfNineMoments> squareOfNineMoments(const DateTime& pivot, const QString& daysText,
                                                 const QString& angleStepText, int steps,
                                                 bool backward);
