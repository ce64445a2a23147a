#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/prices/PriceBars.h"

namespace prices {

// The lowest low and the highest high of a run of bars.
struct PriceSpan {
    double low = 0;
    double high = 0;
};

// A market's bars as the chart reads them: by slot (bar i sits at slot i, so
// nights and weekends leave no gaps), with the lowest low and highest high of
// any run of bars in O(log n) from a min/max tree built once, so a chart of a
// million bars finds each pixel column's extremes without walking its bars.
class BarSeries {
public:
    BarSeries() = default;
    // The bars sorted by moment, as the reader gives them: moved in, so a
    // million bars are never copied, or copied from a caller that keeps them.
    explicit BarSeries(std::vector<PriceBar>&& bars);
    explicit BarSeries(const std::vector<PriceBar>& bars);

    const std::vector<PriceBar>& bars() const { return m_bars; }
    std::size_t size() const { return m_bars.size(); }
    bool empty() const { return m_bars.empty(); }
    const PriceBar& operator[](std::size_t index) const { return m_bars[index]; }

    // Bars [begin, end); begin < end <= size().
    PriceSpan span(std::size_t begin, std::size_t end) const;

    // The first bar at or after `moment`; size() when none is.
    std::size_t firstAtOrAfter(const DateTime& moment) const;

    // Where a moment falls on the slot axis: the slot of its bar, proportionally
    // between two bars, and before the first or after the last bar at the
    // series' mean spacing, so a turning moment still to come has its place.
    double slotOf(const DateTime& moment) const;
    // The moment of a slot, the reverse of slotOf.
    DateTime momentOf(double slot) const;

    // The bar whose slot is nearest, when the slot lies on one (within half a slot).
    std::optional<std::size_t> barAt(double slot) const;

private:
    std::vector<PriceBar> m_bars;
    std::vector<PriceSpan> m_tree;  // leaves at [n, 2n), node i spans 2i and 2i + 1
    double m_stepMs = double(DateTime::kMsPerDay);
};

}  // namespace prices
