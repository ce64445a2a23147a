// The price chart with 10,000 and 1,000,000 bars: building the series (its
// min/max tree), fit, and one pan or zoom step, each painted as the widget
// paints it (into an image of the chart's size), so a step's figure is what
// the user waits for between two frames.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <map>
#include <memory>

#include "core/prices/BarSeries.h"
#include "core/prices/RandomWalk.h"
#include "ui/canvas/PriceChart.h"

namespace {

constexpr QSize kChartSize(1200, 700);

// Minute bars: a million of them stay well inside the calendar.
std::vector<prices::PriceBar> randomWalk(std::size_t count) {
    return prices::randomWalkBars(int(count), DateTime::fromParts(2000, 1, 3, 9, 30),
                                  prices::BarStep::Minute, 100, 5);
}

std::shared_ptr<const prices::BarSeries> seriesOf(std::size_t count) {
    static std::map<std::size_t, std::shared_ptr<const prices::BarSeries>> made;
    auto& series = made[count];
    if (!series) series = std::make_shared<const prices::BarSeries>(randomWalk(count));
    return series;
}

void paint(PriceChart& chart, QImage& image) {
    QPainter painter(&image);
    chart.render(&painter);
}

void buildSeries(benchmark::State& state) {
    const std::vector<prices::PriceBar> bars = randomWalk(std::size_t(state.range(0)));
    for (auto _ : state) {
        prices::BarSeries series(bars);
        benchmark::DoNotOptimize(series.size());
    }
}

// What a step does: `step` changes the view, then the chart is painted.
template <typename Step>
void chartStep(benchmark::State& state, Step step) {
    PriceChart chart;
    chart.resize(kChartSize);
    chart.setSeries(seriesOf(std::size_t(state.range(0))));
    QImage image(kChartSize, QImage::Format_ARGB32_Premultiplied);
    int i = 0;
    for (auto _ : state) {
        step(chart, i++);
        paint(chart, image);
    }
}

void fitAll(benchmark::State& state) {
    chartStep(state, [](PriceChart& chart, int) { chart.fit(); });
}

// Panning a view of about 2,000 bars (candles a half pixel wide and wider
// apart) by 40 pixels, back and forth.
void panStep(benchmark::State& state) {
    chartStep(state, [](PriceChart& chart, int i) {
        if (i == 0) {
            chart.fit();
            // Wheel in until about 2,000 bars show.
            const double wanted = double(chart.plotRect().width()) / 2000;
            chart.zoomAbout(600, wanted / chart.view().barWidth());
        }
        chart.panBy(i % 2 ? 40 : -40);
    });
}

// One wheel notch in and out about the middle, from the fitted view.
void zoomStep(benchmark::State& state) {
    chartStep(state, [](PriceChart& chart, int i) { chart.zoomAbout(600, i % 2 ? 0.8 : 1.25); });
}

// From the fitted view, wheel notches in about the middle until the bars are
// as wide as they get, each painted: over bars whose prices differ by float
// noise only (an adjusted 12.34 against 12.340000000000002), and over the
// random walk as the yardstick.
void zoomToDeepest(benchmark::State& state, std::shared_ptr<const prices::BarSeries> series) {
    PriceChart chart;
    chart.resize(kChartSize);
    QImage image(kChartSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        chart.setSeries(series);
        paint(chart, image);
        while (chart.view().barWidth() < prices::PriceView::kMaxBarWidth) {
            chart.zoomAbout(600, 1.25);
            paint(chart, image);
        }
    }
}

std::shared_ptr<const prices::BarSeries> nearlyFlat(std::size_t count) {
    std::vector<prices::PriceBar> bars = randomWalk(count);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const double price = i % 2 ? 12.340000000000002 : 12.34;
        bars[i] = {bars[i].moment, price, price, price, price, 100};
    }
    return std::make_shared<const prices::BarSeries>(std::move(bars));
}

void nearlyFlatToDeepest(benchmark::State& state) {
    zoomToDeepest(state, nearlyFlat(std::size_t(state.range(0))));
}

void randomWalkToDeepest(benchmark::State& state) {
    zoomToDeepest(state, seriesOf(std::size_t(state.range(0))));
}

}  // namespace

BENCHMARK(nearlyFlatToDeepest)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(randomWalkToDeepest)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(buildSeries)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(fitAll)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(panStep)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(zoomStep)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
