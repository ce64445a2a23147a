#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

#include "core/prices/PriceBars.h"

namespace prices {

// Synthetic bars for the sample file and for measurements: a random walk of
// `count` bars from `start`, one each trading day (Monday to Friday) or one
// each minute, prices to the cent with volumes, the same bars for the same seed
// on every machine (no standard distribution, whose results differ between
// libraries).
enum class BarStep { TradingDay, Minute };
std::vector<PriceBar> randomWalkBars(int count, DateTime start, BarStep step, double firstClose,
                                     std::uint64_t seed);

// The sample file the workbench ships (tools/make_bar_sample writes it): a
// title line saying it is synthetic, then 500 daily bars from 2 January 2023,
// with volumes, under a Chinese header.
QByteArray randomWalkSampleFile();

}  // namespace prices
