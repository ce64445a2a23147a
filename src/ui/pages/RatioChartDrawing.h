#pragma once

#include <QImage>

#include "core/ratios/RatioCharts.h"

// The chart as a picture: its lines with their names, the hatched bands and the
// zigzag path, drawn into an image of `size` (the chart's box stretched with the
// window) at the screen's `pixelRatio`, so names stay sharp on a scaled screen.
namespace ratios {

QImage drawRatioChart(const RatioChart& chart, QSize size, qreal pixelRatio);

}  // namespace ratios
