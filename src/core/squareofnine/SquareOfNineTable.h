#pragma once

#include <vector>

#include "core/files/CsvTable.h"
#include "core/squareofnine/SquareOfNine.h"

// The page "九方图" shows its results through these tables, and copies and
// exports the same ones, so what leaves the page is what it shows.

// Every header is unique, so a reader keyed by header keeps each column, and
// `inputs` ("基点价格：100" …) make the caption, so a table taken away still says
// what it was computed from.

// One row per step: k, the angle, the resistance level with its distance from
// the pivot in price and in percent, then the support level alike (empty once
// the support has ended).
CsvTable squareOfNineLevelTable(const std::vector<SquareOfNineLevelRow>& rows,
                                const QStringList& inputs = {});

// One row per step: k, the angle, the day count (√N + k·θ/180)² with the moment
// that many days after the pivot and, when going back was asked for, before it;
// then the day count (√N − k·θ/180)² alike. Moments read "yyyy-mm-dd hh:mm" and
// their weekday.
CsvTable squareOfNineMomentTable(const std::vector<SquareOfNineMomentRow>& rows, bool backward,
                                 const QStringList& inputs = {});

// "2017-06-24 09:30 星期六".
QString squareOfNineMomentText(const DateTime& moment);
