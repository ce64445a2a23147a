#pragma once

// Failure messages show moments as dates, not as bytes.

#include <ostream>

#include "common/DateTime.h"

inline void PrintTo(const DateTime& moment, std::ostream* out) {
    *out << formatDateTime(u"yyyy-mm-dd hh:nn:ss.zzz", moment).toStdString();
}
