#pragma once

#include <QImage>

#include "core/ratios/RatioCharts.h"

// The chart as a picture: its lines with their names, the hatched bands and the
// zigzag path, drawn once into an image the size of the chart box.
namespace ratios {

QImage drawRatioChart(const RatioChart& chart);

}  // namespace ratios
