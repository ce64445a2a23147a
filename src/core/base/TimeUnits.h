#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "core/base/DateTime.h"

// The time units of the unit boxes, in box order: 分钟, 小时, 天, 周, 月, 年.
enum class TimeUnit { Minute, Hour, Day, Week, Month, Year };

// The words of the units, in box order.
const QStringList& timeUnitWords();

// The unit whose word is exactly `word`.
std::optional<TimeUnit> timeUnitFromWord(const QString& word);

// The cycle lengths in years that the cycle boxes offer (the cycle circle's and
// the time hexagon's), in box order: "1" .. "90".
const QStringList& cyclePeriodWords();

// `start` plus `count` units: exact seconds, minutes, hours or days for the
// fixed units, calendar months (12 per year) with the day clamped for the others.
// Throws DateRangeError past the calendar's ends.
DateTime addTimeUnits(const DateTime& start, TimeUnit unit, std::int64_t count);
