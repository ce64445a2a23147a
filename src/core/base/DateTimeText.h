#pragma once

#include <QString>

#include "core/base/DateTime.h"

// Stored dates and times read back the way the earlier Windows program wrote
// them: dates as year/month/day with slashes ("2017/3/21 ", "2017/02/04"),
// times as hours:minutes[:seconds] ("0:00:00", "18:46:27"). Blanks around the
// text are ignored; a two-digit year lies within 50 years of the current year.

// Throws AppError "'<text>' is not a valid date".
DateTime parseDate(const QString& text);
// The time of day on 30 December 1899. Throws AppError "'<text>' is not a valid time".
DateTime parseTime(const QString& text);
// A date, optionally followed by a blank and a time.
// Throws AppError "'<text>' is not a valid date and time".
DateTime parseDateTime(const QString& text);
