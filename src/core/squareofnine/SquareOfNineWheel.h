#pragma once

#include <QLineF>
#include <QPointF>
#include <QSize>
#include <vector>

#include "core/figures/FigureLabel.h"
#include "core/squareofnine/SquareOfNine.h"

// The price levels on a small square-of-nine wheel. A number n lies at the
// angle √n · 180 degrees (one turn adds 2 to the root), counted counter-clockwise
// from the right, and its distance from the centre grows with √n, so the
// levels k steps of θ from the pivot lie k·θ round from it on their own rays.

// The angle of n on the wheel, in [0, 360).
long double squareOfNineAngle(long double n);

struct SquareOfNineWheel {
    QSize size;
    QPointF centre;
    double radius = 0;           // the outer circle
    std::vector<QLineF> rays;    // every 45 degrees, centre to the outer circle
    std::vector<QLineF> spokes;  // centre to each mark, the pivot's first
    // One dot per number, the pivot first, then each row's resistance and
    // support; the tooltip names it, its value and its angle.
    FigureLabels marks;
};

inline constexpr TColor kSquareOfNinePivotColour = colors::clBlack;
inline constexpr TColor kSquareOfNineResistanceColour = colors::clRed;
inline constexpr TColor kSquareOfNineSupportColour = colors::clBlue;

// The circle and its rays in a picture of `size`, with no mark: the wheel
// before the first calculation.
SquareOfNineWheel squareOfNineWheelFrame(QSize size);

// The wheel of the levels of `pivot` in a picture of `size`.
SquareOfNineWheel squareOfNineWheel(FixedDecimal pivot,
                                    const std::vector<SquareOfNineLevelRow>& rows, QSize size);
