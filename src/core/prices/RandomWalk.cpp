/*
 * Generates synthetic price bars from a seed and wraps a fixed run of them as a CSV sample. A
 * private generator feeds the loop in randomWalkBars, where each bar opens near the previous close
 * and its own close carries into the next pass. The bars depend on the order of the draws, so
 * adding, dropping or moving one changes the bars that follow.
 */
#include "core/prices/RandomWalk.h"

#include <algorithm>
#include <cmath>

namespace prices {

namespace {

// SplitMix64: small, fast and the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    // Uniform in [0, 1).
    double next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        // Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 -
        // 2^-53 and never rounds up to 1.
        return double(z >> 11) * 0x1.0p-53;
    }
    // Uniform in [-1, 1), summed twice so small moves are the common ones.
    double move() { return next() + next() - 1; }

private:
    std::uint64_t m_state;
};

double cents(double price) {
    return std::round(price * 100) / 100;
}

bool isWeekend(const DateTime& moment) {
    const QString weekday = chineseWeekday(moment);
    return weekday == QStringView(u"星期六") || weekday == QStringView(u"星期日");
}

}  // namespace

std::vector<PriceBar> randomWalkBars(int count, DateTime start, BarStep step, double firstClose,
                                     std::uint64_t seed) {
    Random random(seed);
    std::vector<PriceBar> bars;
    bars.reserve(std::size_t(std::max(count, 0)));
    // Daily moves of about 2 %, a minute's far smaller.
    const double swing = step == BarStep::TradingDay ? 0.02 : 0.001;
    double close = firstClose;
    DateTime moment = start;
    for (int i = 0; i < count; ++i) {
        if (step == BarStep::TradingDay)
            while (isWeekend(moment)) moment = moment.addDays(1);
        PriceBar bar;
        bar.moment = moment;
        bar.open = cents(close * (1 + random.move() * swing / 4));
        // The floor of one cent keeps a falling walk from reaching zero, where multiplying could
        // never lift it again.
        bar.close = cents(std::max(bar.open * (1 + random.move() * swing), 0.01));
        // Open and close are whole cents already, so rounding cannot bring the high below either
        // of them, nor the low above.
        bar.high = cents(std::max(bar.open, bar.close) * (1 + random.next() * swing / 2));
        bar.low = cents(std::min(bar.open, bar.close) * (1 - random.next() * swing / 2));
        bar.volume = std::round(100000 + random.next() * 900000);
        bars.push_back(bar);
        close = bar.close;
        // A Friday bar moves on to Saturday here; the weekend loop then carries it to Monday.
        moment = step == BarStep::TradingDay ? moment.addDays(1) : moment.addMinutes(1);
    }
    return bars;
}

QByteArray randomWalkSampleFile() {
    const std::vector<PriceBar> bars =
        randomWalkBars(500, DateTime::fromParts(2023, 1, 2), BarStep::TradingDay, 10, 20230102);
    return QStringLiteral("随机游走样例 日线 合成数据，并非真实行情\r\n").toUtf8() +
           barsCsv(bars, true);
}

}  // namespace prices
