#include "core/prices/PriceView.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace prices {

namespace {

constexpr double kPriceMargin = 0.06;  // of the visible range, above and below
constexpr double kTickSpacing = 45;    // pixels between price ticks, about
constexpr double kTimeTickWidth = 95;  // pixels a date label needs
// The finest step a price tick is written with (tickText's ten decimals).
constexpr double kFinestStep = 1e-10;
// Prices closer together than this part of their size differ by the noise of
// their arithmetic (an adjusted 12.34 against 12.340000000000002), not by trade.
constexpr double kPriceResolution = 1e-9;
// More ticks than any plot has room for; a bound on the tick loops whatever
// the numbers.
constexpr int kMaxTicks = 1000;

// A calendar step of the time axis: milliseconds, or months.
struct TimeStep {
    std::int64_t ms = 0;
    int months = 0;
    QStringView pattern;
    double approxMs() const {
        return ms ? double(ms) : double(months) * 30.44 * double(DateTime::kMsPerDay);
    }
};

constexpr std::int64_t kMinute = DateTime::kMsPerMinute;
constexpr std::int64_t kHour = DateTime::kMsPerHour;
constexpr std::int64_t kDay = DateTime::kMsPerDay;

const std::array<TimeStep, 24> kTimeSteps = {{
    {kMinute, 0, u"mm-dd hh:nn"},
    {5 * kMinute, 0, u"mm-dd hh:nn"},
    {15 * kMinute, 0, u"mm-dd hh:nn"},
    {30 * kMinute, 0, u"mm-dd hh:nn"},
    {kHour, 0, u"mm-dd hh:nn"},
    {2 * kHour, 0, u"mm-dd hh:nn"},
    {4 * kHour, 0, u"mm-dd hh:nn"},
    {12 * kHour, 0, u"mm-dd hh:nn"},
    {kDay, 0, u"yyyy-mm-dd"},
    {2 * kDay, 0, u"yyyy-mm-dd"},
    {7 * kDay, 0, u"yyyy-mm-dd"},
    {14 * kDay, 0, u"yyyy-mm-dd"},
    {0, 1, u"yyyy-mm"},
    {0, 3, u"yyyy-mm"},
    {0, 6, u"yyyy-mm"},
    {0, 12, u"yyyy"},
    {0, 24, u"yyyy"},
    {0, 60, u"yyyy"},
    {0, 120, u"yyyy"},
    {0, 240, u"yyyy"},
    {0, 600, u"yyyy"},
    {0, 1200, u"yyyy"},
    {0, 2400, u"yyyy"},
    {0, 6000, u"yyyy"},
}};

// The step's boundary at or before `moment`.
DateTime stepFloor(const TimeStep& step, const DateTime& moment) {
    if (step.ms) {
        // Whole steps from the zero of the date values, a midnight.
        std::int64_t ms = moment.ms();
        std::int64_t floored = ms - ((ms % step.ms) + step.ms) % step.ms;
        return DateTime::fromMs(std::max(floored, DateTime::kMin.ms()));
    }
    const DateTime::Date date = moment.date();
    int index = (date.year - 1) * 12 + (date.month - 1);
    index -= index % step.months;
    return DateTime::fromParts(index / 12 + 1, index % 12 + 1, 1);
}

std::optional<DateTime> nextBoundary(const TimeStep& step, const DateTime& boundary) {
    try {
        return step.ms ? boundary.addMs(step.ms) : boundary.addMonths(step.months);
    } catch (const DateRangeError&) {
        return std::nullopt;
    }
}

}  // namespace

double niceStep(double range, int wanted) {
    if (!(range > 0) || wanted < 1) return 1;
    const double raw = range / wanted;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (raw <= factor * power * 1.0000001) return factor * power;
    return 10 * power;
}

QString tickText(double value, double step) {
    const int decimals = std::clamp(int(std::ceil(-std::log10(step) - 1e-9)), 0, 10);
    // A value that rounds to zero is written without a minus sign.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;
    // QString::number writes a point whatever the locale.
    return QString::number(value, 'f', decimals);
}

void PriceView::setSeries(std::shared_ptr<const BarSeries> series) {
    m_series = std::move(series);
    fit();
}

void PriceView::setPlotSize(QSizeF size) {
    m_size = QSizeF(std::max(size.width(), 1.0), std::max(size.height(), 1.0));
    clampRange();
}

void PriceView::fit() {
    const double n = m_series ? double(std::max<std::size_t>(m_series->size(), 1)) : 1;
    m_first = -0.5;
    m_barWidth = std::min(m_size.width() / n, kMaxBarWidth);
    fitPrices();
}

void PriceView::zoomAbout(double x, double factor) {
    const double slot = slotOfX(x);
    m_barWidth *= factor;
    clampRange();
    m_first = slot - x / m_barWidth;
    clampRange();
}

void PriceView::panBy(double dx) {
    m_first -= dx / m_barWidth;
    clampRange();
}

void PriceView::clampRange() {
    const double n = m_series ? double(std::max<std::size_t>(m_series->size(), 1)) : 1;
    const double fitted = std::min(m_size.width() / n, kMaxBarWidth);
    m_barWidth = std::clamp(m_barWidth, fitted / 2, kMaxBarWidth);
    const double shown = m_size.width() / m_barWidth;
    // At least one bar stays in view on either side.
    m_first = std::clamp(m_first, std::min(0.5 - shown, n - 1.5), n - 1.5);
    fitPrices();
}

std::size_t PriceView::visibleBegin() const {
    if (!hasBars()) return 0;
    return std::size_t(std::clamp(std::ceil(m_first - 0.5), 0.0, double(m_series->size())));
}

std::size_t PriceView::visibleEnd() const {
    if (!hasBars()) return 0;
    const double last = slotOfX(m_size.width());
    return std::size_t(std::clamp(std::floor(last + 0.5) + 1, 0.0, double(m_series->size())));
}

void PriceView::fitPrices() {
    const std::size_t begin = visibleBegin();
    const std::size_t end = visibleEnd();
    if (begin >= end) {
        m_low = 0;
        m_high = 1;
        return;
    }
    PriceSpan span = m_series->span(begin, end);
    double range = span.high - span.low;
    const double resolution =
        std::max(std::max(std::abs(span.low), std::abs(span.high)) * kPriceResolution, kFinestStep);
    if (!(range >= resolution)) {
        // Too close to tell apart: one level, shown with room around it.
        const double level = span.low + range / 2;
        span = {level, level};
        range = std::max(std::abs(level) * 0.01, 1e-6);
    }
    m_low = span.low - range * kPriceMargin;
    m_high = span.high + range * kPriceMargin;
}

double PriceView::xOfMoment(const DateTime& moment) const {
    return xOfSlot(m_series ? m_series->slotOf(moment) : 0);
}

double PriceView::yOfPrice(double price) const {
    return (m_high - price) / (m_high - m_low) * m_size.height();
}

double PriceView::priceOfY(double y) const {
    return m_high - y / m_size.height() * (m_high - m_low);
}

std::vector<AxisTick> PriceView::priceTicks() const {
    std::vector<AxisTick> ticks;
    if (!std::isfinite(m_low) || !std::isfinite(m_high) || !(m_high > m_low)) return ticks;
    const double step = std::max(
        niceStep(m_high - m_low, std::max(2, int(m_size.height() / kTickSpacing))), kFinestStep);
    // Counted, not stepped by floating-point progress: past 2^53 a step of k
    // changes nothing.
    const double first = std::ceil(m_low / step);
    const double count = std::floor(m_high / step) - first + 1;
    if (!(count >= 1) || count > kMaxTicks || std::abs(first) + count > 0x1p52) return ticks;
    for (int i = 0; i < int(count); ++i) {
        const double value = (first + i) * step;
        ticks.push_back({yOfPrice(value), tickText(value, step)});
    }
    return ticks;
}

std::vector<AxisTick> PriceView::timeTicks() const {
    std::vector<AxisTick> ticks;
    const std::size_t begin = visibleBegin();
    const std::size_t end = visibleEnd();
    if (begin >= end) return ticks;
    const BarSeries& bars = *m_series;
    const DateTime from = bars[begin].moment;
    const DateTime to = bars[end - 1].moment;
    // Pixels per millisecond over the visible bars: gaps are squeezed out, so
    // this is an average, and ticks that still come too close are dropped.
    const double spanMs = std::max(double(to.ms() - from.ms()), 1.0);
    const double pixelsPerMs =
        std::max(xOfSlot(double(end - 1)) - xOfSlot(double(begin)), 1.0) / spanMs;
    const TimeStep* step = &kTimeSteps.back();
    for (const TimeStep& candidate : kTimeSteps) {
        if (candidate.approxMs() * pixelsPerMs >= kTimeTickWidth) {
            step = &candidate;
            break;
        }
    }
    std::optional<DateTime> boundary = stepFloor(*step, from);
    std::size_t lastBar = bars.size();
    double lastX = -kTimeTickWidth;
    for (int count = 0; boundary && *boundary <= to && count < 16 * kMaxTicks; ++count) {
        const std::size_t bar = bars.firstAtOrAfter(*boundary);
        if (bar != lastBar && bar >= begin && bar < end) {
            const double x = xOfSlot(double(bar));
            if (x - lastX >= kTimeTickWidth * 0.8 && x >= 0 && x <= m_size.width()) {
                ticks.push_back({x, formatDateTime(step->pattern, bars[bar].moment)});
                lastX = x;
            }
            lastBar = bar;
        }
        boundary = nextBoundary(*step, *boundary);
    }
    return ticks;
}

std::vector<ColumnSpan> PriceView::columns() const {
    std::vector<ColumnSpan> spans;
    if (!hasBars()) return spans;
    const BarSeries& bars = *m_series;
    const double n = double(bars.size());
    const int width = int(std::ceil(m_size.width()));
    spans.reserve(std::size_t(width));
    for (int x = 0; x < width; ++x) {
        // The bars whose slots fall in [x, x + 1).
        const double from = std::clamp(std::ceil(slotOfX(x)), 0.0, n);
        const double to = std::clamp(std::ceil(slotOfX(x + 1)), 0.0, n);
        if (from >= to) continue;
        const auto begin = std::size_t(from);
        const auto end = std::size_t(to);
        const PriceSpan span = bars.span(begin, end);
        spans.push_back({x, span.low, span.high, bars[end - 1].close >= bars[begin].open});
    }
    return spans;
}

}  // namespace prices
