#pragma once

#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

#include "core/prices/BarSeries.h"

namespace prices {

// A tick of an axis: where it stands (x for the time axis, y for the price
// axis, in plot pixels) and its text, numbers and dates with a point or a
// dash whatever the locale.
struct AxisTick {
    double at = 0;
    QString text;
};

// One pixel column of a chart whose bars are narrower than a pixel: the
// extremes of the bars that fall in it, and whether they closed above their
// first open.
struct ColumnSpan {
    int x = 0;
    double low = 0;
    double high = 0;
    bool rising = true;
};

// What part of a series a chart shows and where it puts it. The time axis is
// the slot axis of BarSeries: slot s stands at x = (s - first) · barWidth. The
// price axis spans the visible bars' lows and highs with a margin above and
// below. Zoom, pan and fit change the range; nothing here paints.
class PriceView {
public:
    // The widest a bar may be zoomed to, in pixels.
    static constexpr double kMaxBarWidth = 80;

    void setSeries(std::shared_ptr<const BarSeries> series);
    const BarSeries* series() const { return m_series.get(); }
    bool hasBars() const { return m_series && !m_series->empty(); }

    // The plot's size in pixels (the chart less its axes); keeps the left edge.
    void setPlotSize(QSizeF size);
    QSizeF plotSize() const { return m_size; }

    // All bars, edge to edge.
    void fit();
    // Wheel zoom about x: the slot under x stays under x; factor > 1 widens the
    // bars. Held between half the fitted width and kMaxBarWidth.
    void zoomAbout(double x, double factor);
    // Drag: the bars move dx pixels to the right. At least one bar stays in view.
    void panBy(double dx);

    double firstSlot() const { return m_first; }
    double barWidth() const { return m_barWidth; }
    // The bars at least partly in view, [begin, end).
    std::size_t visibleBegin() const;
    std::size_t visibleEnd() const;

    double xOfSlot(double slot) const { return (slot - m_first) * m_barWidth; }
    double slotOfX(double x) const { return m_first + x / m_barWidth; }
    double xOfMoment(const DateTime& moment) const;
    double yOfPrice(double price) const;
    double priceOfY(double y) const;
    double lowPrice() const { return m_low; }
    double highPrice() const { return m_high; }

    std::vector<AxisTick> priceTicks() const;
    std::vector<AxisTick> timeTicks() const;
    // One span per pixel column that holds a bar; for bars narrower than a pixel.
    std::vector<ColumnSpan> columns() const;

private:
    void clampRange();
    void fitPrices();

    std::shared_ptr<const BarSeries> m_series;
    QSizeF m_size{600, 400};
    double m_first = -0.5;
    double m_barWidth = 8;
    double m_low = 0;
    double m_high = 1;
};

// The step of a round axis with about `wanted` steps over `range`: 1, 2 or 5
// times a power of ten.
double niceStep(double range, int wanted);
// A price tick's text: the value with as many decimals as the step needs.
QString tickText(double value, double step);

}  // namespace prices
