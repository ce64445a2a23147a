/*
 * Lays out the wheel picture for a pivot and its level rows. squareOfNineWheelFrame fixes the
 * centre, radius and rays; squareOfNineWheel starts from that frame, gathers a Mark per number,
 * then turns each into a spoke and a dot. The marks are collected first because a dot's distance
 * depends on the smallest and largest of them.
 */
#include "core/squareofnine/SquareOfNineWheel.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 8;
constexpr int kDot = 9;               // the dot's box, pixels
constexpr double kInnerShare = 0.18;  // the smallest number's distance, of the radius
constexpr int kRayCount = 8;

struct Mark {
    long double value;
    long double angle;
    TColor colour;
    QString tooltip;
};

}  // namespace

long double squareOfNineAngle(long double n) {
    // Half the root counts turns, and dropping the whole ones leaves the angle: n = 2.25 has root
    // 1.5, so 0.75 turns, 270 degrees.
    const long double turns = std::sqrt(n) / 2;
    return (turns - std::floor(turns)) * 360;
}

SquareOfNineWheel squareOfNineWheelFrame(QSize size) {
    SquareOfNineWheel wheel;
    wheel.size = size;
    wheel.centre = QPointF(size.width() / 2.0, size.height() / 2.0);
    // A picture less than 16 pixels across would give a negative radius without the lower bound of
    // 0.
    wheel.radius = std::max(0.0, std::min(size.width(), size.height()) / 2.0 - kMargin);
    for (int i = 0; i < kRayCount; ++i) {
        const double angle = qDegreesToRadians(360.0 * i / kRayCount);
        wheel.rays.emplace_back(wheel.centre,
                                wheel.centre + QPointF(wheel.radius * std::cos(angle),
                                                       -wheel.radius * std::sin(angle)));
    }
    return wheel;
}

SquareOfNineWheel squareOfNineWheel(FixedDecimal pivot,
                                    const std::vector<SquareOfNineLevelRow>& rows, QSize size) {
    SquareOfNineWheel wheel = squareOfNineWheelFrame(size);

    // The levels' angles from the pivot's, exactly as the table states them.
    const long double pivotAngle = squareOfNineAngle(pivot.value());
    const auto turned = [pivotAngle](long double by) {
        // fmod keeps the sign of its first argument, so a support can come out negative: 45 − 90
        // gives −45, returned as 315.
        const long double angle = std::fmod(pivotAngle + by, 360.0L);
        return angle < 0 ? angle + 360 : angle;
    };
    // The pivot goes in first, so `marks` is never empty when front() is read below, even without
    // rows.
    std::vector<Mark> marks = {{pivot.value(), pivotAngle, kSquareOfNinePivotColour,
                                QStringLiteral("基点：%1").arg(pivot.text())}};
    for (const SquareOfNineLevelRow& row : rows) {
        const long double by = row.angle.value;
        marks.push_back({row.resistance.level.value, turned(by), kSquareOfNineResistanceColour,
                         QStringLiteral("阻力位 k=%1：%2（+%3°）")
                             .arg(row.step)
                             .arg(row.resistance.level.text, row.angle.text)});
        if (row.support)
            marks.push_back({row.support->level.value, turned(-by), kSquareOfNineSupportColour,
                             QStringLiteral("支撑位 k=%1：%2（−%3°）")
                                 .arg(row.step)
                                 .arg(row.support->level.text, row.angle.text)});
    }

    // Farther out the larger the number, the smallest at the inner share.
    long double lowest = marks.front().value;
    long double highest = lowest;
    for (const Mark& mark : marks) {
        lowest = std::min(lowest, mark.value);
        highest = std::max(highest, mark.value);
    }
    const long double spread = std::sqrt(highest) - std::sqrt(std::max(lowest, 0.0L));
    for (const Mark& mark : marks) {
        // Measured in roots, equal angle steps lie equally far apart. Values 81, 100 and 121 have
        // roots 9, 10 and 11, so 100 gets share 0.5 and lies at 0.18 + 0.82 · 0.5 = 0.59 of the
        // radius. With the pivot alone the spread is 0, and share 1 puts it on the outer circle
        // instead of dividing by zero.
        const long double share =
            spread > 0
                ? (std::sqrt(std::max(mark.value, 0.0L)) - std::sqrt(std::max(lowest, 0.0L))) /
                      spread
                : 1;
        const double distance = wheel.radius * (kInnerShare + (1 - kInnerShare) * double(share));
        const double angle = qDegreesToRadians(double(mark.angle));
        const QPointF at =
            wheel.centre + QPointF(distance * std::cos(angle), -distance * std::sin(angle));
        wheel.spokes.emplace_back(wheel.centre, at);
        FigureLabel label;
        label.text = QStringLiteral("●");
        label.fontHeight = kDot;
        label.colour = mark.colour;
        label.size = QSize(kDot, kDot);
        // A label is placed by its top-left corner, so half the box is taken off to centre the dot
        // on the spoke's end.
        label.position = (at - QPointF(kDot / 2.0, kDot / 2.0)).toPoint();
        label.tooltip = mark.tooltip;
        label.showTooltip = true;
        wheel.marks.push_back(label);
    }
    return wheel;
}
