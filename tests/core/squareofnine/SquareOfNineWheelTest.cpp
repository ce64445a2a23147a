/*
 * Checks the geometry of the wheel picture: a number n belongs at the angle √n · 180 degrees, and
 * larger numbers lie farther from the centre. Levels are computed first and then handed to the
 * wheel together with their pivot and a picture size. The helpers work backwards from a label's
 * corner and size to its angle and distance, so the marks are judged by where they are really
 * placed.
 */
#include <gtest/gtest.h>

#include <QtMath>
#include <cmath>

#include "core/squareofnine/SquareOfNine.h"
#include "core/squareofnine/SquareOfNineWheel.h"

namespace {

// Adding 2 to the root is a full turn: 6.25 has the root 2.5, and 2.5 · 180 = 450 leaves 90
// degrees.
TEST(SquareOfNineAngle, OneTurnPerTwoOfTheRoot) {
    struct Case {
        long double n;
        long double degrees;
    };
    // √n · 180 modulo 360.
    const Case cases[] = {{1, 180},    {4, 0},        {9, 180},        {100, 0}, {121, 180},
                          {6.25L, 90}, {12.25L, 270}, {105.0625L, 45}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(double(squareOfNineAngle(c.n)), double(c.degrees), 1e-9) << double(c.n);
}

// The angle of a mark's centre from the wheel's centre, counter-clockwise from the right.
double angleOf(const SquareOfNineWheel& wheel, const FigureLabel& mark) {
    const QPointF at = QPointF(mark.position) + QPointF(mark.size.width(), mark.size.height()) / 2;
    // Picture y grows downwards, so the vertical difference is taken the other way round to make
    // angles run counter-clockwise.
    const double degrees =
        qRadiansToDegrees(std::atan2(wheel.centre.y() - at.y(), at.x() - wheel.centre.x()));
    // atan2 gives −180 to 180; negative results are moved up by a turn.
    return degrees < 0 ? degrees + 360 : degrees;
}

double distanceOf(const SquareOfNineWheel& wheel, const FigureLabel& mark) {
    const QPointF at = QPointF(mark.position) + QPointF(mark.size.width(), mark.size.height()) / 2;
    return std::hypot(at.x() - wheel.centre.x(), at.y() - wheel.centre.y());
}

TEST(SquareOfNineWheel, EachLevelOnItsRayFromThePivot) {
    // 100 lies at 0°; by 45 degrees the resistance k lies at k·45°, the support at −k·45°.
    const auto levels = squareOfNineLevels(QStringLiteral("100"), QStringLiteral("45"), 8, 2);
    ASSERT_TRUE(levels.hasValues());
    const SquareOfNineWheel wheel = squareOfNineWheel(*readFixedDecimal(QStringLiteral("100")),
                                                      *levels.values, QSize(180, 180));
    // One pivot and eight pairs. The fatal check protects the indexing below.
    ASSERT_EQ(wheel.marks.size(), 17u);
    EXPECT_EQ(wheel.rays.size(), 8u);
    EXPECT_EQ(wheel.spokes.size(), 17u);
    EXPECT_EQ(wheel.marks[0].tooltip, QStringLiteral("基点：100"));
    EXPECT_EQ(wheel.marks[0].colour, kSquareOfNinePivotColour);
    // The remainder folds the difference into −180 to 180, so an angle of 359.9 counts as 0.1
    // degrees off.
    EXPECT_NEAR(std::remainder(angleOf(wheel, wheel.marks[0]), 360.0), 0, 1);
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        // After the pivot at index 0 the marks alternate, resistance at 2k − 1 and support at 2k.
        const FigureLabel& up = wheel.marks[std::size_t(2 * k - 1)];
        const FigureLabel& down = wheel.marks[std::size_t(2 * k)];
        EXPECT_EQ(up.colour, kSquareOfNineResistanceColour);
        EXPECT_EQ(down.colour, kSquareOfNineSupportColour);
        // Within a pixel's worth of angle at the mark's distance, whole-pixel corners.
        const double slackUp = qRadiansToDegrees(1.5 / distanceOf(wheel, up));
        const double slackDown = qRadiansToDegrees(1.5 / distanceOf(wheel, down));
        EXPECT_NEAR(std::remainder(angleOf(wheel, up) - 45.0 * k, 360.0), 0, slackUp);
        EXPECT_NEAR(std::remainder(angleOf(wheel, down) + 45.0 * k, 360.0), 0, slackDown);
        // Larger numbers lie farther out.
        EXPECT_GT(distanceOf(wheel, up), distanceOf(wheel, wheel.marks[0]));
        EXPECT_LT(distanceOf(wheel, down), distanceOf(wheel, wheel.marks[0]));
        EXPECT_TRUE(up.showTooltip);
    }
    EXPECT_EQ(wheel.marks[1].tooltip, QStringLiteral("阻力位 k=1：105.06（+45°）"));
    EXPECT_EQ(wheel.marks[16].tooltip, QStringLiteral("支撑位 k=8：64.00（−360°）"));
    // Every mark inside the picture.
    for (const FigureLabel& mark : wheel.marks)
        EXPECT_TRUE(QRect(QPoint(0, 0), wheel.size).contains(labelRect(mark)))
            << mark.tooltip.toStdString();
}

TEST(SquareOfNineWheel, AnEndedSupportHasNoMark) {
    const auto levels = squareOfNineLevels(QStringLiteral("4"), QStringLiteral("180"), 3, 2);
    ASSERT_TRUE(levels.hasValues());
    const SquareOfNineWheel wheel =
        squareOfNineWheel(*readFixedDecimal(QStringLiteral("4")), *levels.values, QSize(120, 100));
    EXPECT_EQ(wheel.marks.size(), 5u) << "the pivot, three resistances, one support";
    // For a picture of 120 by 100 the radius stays below 50, half the shorter side.
    EXPECT_DOUBLE_EQ(wheel.radius, 42);
}

}  // namespace
