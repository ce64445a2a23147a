/*
 * Maps between moments and chart slots and answers low/high queries over runs of bars. The
 * constructor builds the tree and the mean spacing once from sorted bars; the lookups then only
 * read them. slotOf and momentOf interpolate between neighbouring bars and share that spacing
 * beyond both ends, which is what makes them each other's reverse.
 */
#include "core/prices/BarSeries.h"

#include <algorithm>
#include <cmath>

namespace prices {

namespace {

PriceSpan merged(const PriceSpan& a, const PriceSpan& b) {
    return {std::min(a.low, b.low), std::max(a.high, b.high)};
}

// A moment past the calendar's ends stands at that end.
DateTime clampedMoment(double ms) {
    const double low = double(DateTime::kMin.ms());
    const double high = double(DateTime::kMax.ms());
    return DateTime::fromMs(std::int64_t(std::clamp(std::round(ms), low, high)));
}

}  // namespace

BarSeries::BarSeries(const std::vector<PriceBar>& bars) : BarSeries(std::vector<PriceBar>(bars)) {}

BarSeries::BarSeries(std::vector<PriceBar>&& bars) : m_bars(std::move(bars)) {
    const std::size_t n = m_bars.size();
    m_tree.resize(2 * n);
    for (std::size_t i = 0; i < n; ++i) m_tree[n + i] = {m_bars[i].low, m_bars[i].high};
    // Parents are filled from the highest index down, so both children are ready; node 0 stays
    // unused.
    for (std::size_t i = n; i-- > 1;) m_tree[i] = merged(m_tree[2 * i], m_tree[2 * i + 1]);
    if (n >= 2) {
        const double total = double(m_bars.back().moment.ms() - m_bars.front().moment.ms());
        // The mean covers n - 1 gaps: four bars over five days give 5/3 days. With one bar, or no
        // time between the ends, the one-day default stays, so slotOf never divides by zero.
        if (total > 0) m_stepMs = total / double(n - 1);
    }
}

PriceSpan BarSeries::span(std::size_t begin, std::size_t end) const {
    const std::size_t n = m_bars.size();
    // Starting from the first leaf avoids a neutral element; merging it again below changes
    // nothing in a minimum or maximum.
    PriceSpan result = m_tree[n + begin];
    // Climbs from both ends, taking a node whenever its parent would reach outside the run. With n
    // = 4 and bars [1, 3), l = 5 and r = 7 take nodes 5 and 6, then both become 3 and the loop
    // ends.
    for (std::size_t l = begin + n, r = end + n; l < r; l /= 2, r /= 2) {
        if (l & 1) result = merged(result, m_tree[l++]);
        if (r & 1) result = merged(result, m_tree[--r]);
    }
    return result;
}

std::size_t BarSeries::firstAtOrAfter(const DateTime& moment) const {
    return std::size_t(std::ranges::lower_bound(m_bars, moment, {}, &PriceBar::moment) -
                       m_bars.begin());
}

double BarSeries::slotOf(const DateTime& moment) const {
    if (m_bars.empty()) return 0;
    const double ms = double(moment.ms());
    const double first = double(m_bars.front().moment.ms());
    const double last = double(m_bars.back().moment.ms());
    if (ms <= first) return (ms - first) / m_stepMs;
    if (ms >= last) return double(m_bars.size() - 1) + (ms - last) / m_stepMs;
    // The moment lies strictly between the first and last bar here, so the index is at least 1 and
    // a bar before it exists.
    const std::size_t after = firstAtOrAfter(moment);
    const double to = double(m_bars[after].moment.ms());
    if (to == ms) return double(after);
    const double from = double(m_bars[after - 1].moment.ms());
    return double(after - 1) + (ms - from) / (to - from);
}

DateTime BarSeries::momentOf(double slot) const {
    if (m_bars.empty()) return DateTime();
    const double last = double(m_bars.size() - 1);
    if (slot <= 0) return clampedMoment(double(m_bars.front().moment.ms()) + slot * m_stepMs);
    if (slot >= last)
        return clampedMoment(double(m_bars.back().moment.ms()) + (slot - last) * m_stepMs);
    const auto index = std::size_t(slot);
    const double from = double(m_bars[index].moment.ms());
    const double to = double(m_bars[index + 1].moment.ms());
    return clampedMoment(from + (slot - double(index)) * (to - from));
}

std::optional<std::size_t> BarSeries::barAt(double slot) const {
    // Halves round away from zero, so with three bars slot -0.5 and slot 2.5 both lie on no bar,
    // while 1.5 gives bar 2.
    const double nearest = std::round(slot);
    if (nearest < 0 || nearest >= double(m_bars.size())) return std::nullopt;
    return std::size_t(nearest);
}

}  // namespace prices
