#pragma once

#include <QPoint>
#include <QSize>

// The one rounding of the workbench: to the nearest integer, halves to the even
// neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Every figure coordinate, centre
// and price level is rounded by it. The tie is tested for here, so a rounding
// mode set elsewhere in the process changes nothing.
long double roundHalfEven(long double x);

// roundHalfEven as a pixel coordinate.
inline int roundPixel(long double x) {
    return static_cast<int>(roundHalfEven(x));
}

// Half a length in pixels, rounded half to even: 11 -> 6 (5.5), 13 -> 6 (6.5).
inline int halfRoundedToEven(int length) {
    return roundPixel(length / 2.0L);
}

// The centre of a picture or drawing surface of that size: each half rounded
// half to even, so 391 x 210 has its centre at (196, 105).
QPoint figureCentre(QSize surface);
