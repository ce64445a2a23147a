#pragma once

// Moments for tests: written as calendar parts, printed as dates when a case fails.

#include <ostream>

#include "core/base/DateTime.h"

inline DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateTime::fromParts(y, mo, d, h, mi, s, ms);
}

inline void PrintTo(const DateTime& moment, std::ostream* out) {
    *out << formatDateTime(u"yyyy-mm-dd hh:nn:ss.zzz", moment).toStdString();
}
