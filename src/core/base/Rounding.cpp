#include "core/base/Rounding.h"

#include <cmath>

long double roundHalfEven(long double x) {
    // std::round takes a half away from zero whatever the rounding mode; a
    // half is taken to the even neighbour instead.
    if (std::fabs(x - std::trunc(x)) == 0.5L) return 2 * std::round(x / 2);
    return std::round(x);
}

QPoint figureCentre(QSize surface) {
    return {halfRoundedToEven(surface.width()), halfRoundedToEven(surface.height())};
}
