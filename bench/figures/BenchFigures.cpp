// Drawing the largest hexagon and wheel figures, labels included, as the pages
// do (model, then one canvas painting the shapes and the labels), against a
// build of the same labels as one QLabel each with the events processed after
// every one, in the same run.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <memory>
#include <vector>

#include "core/base/Rounding.h"
#include "core/hexagon/HexagonFigure.h"
#include "core/wheel/WheelFigure.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/controls/Widgets.h"

namespace {

// The whole figure of 30 rings (radius 780) fits this surface; the page's own
// surface (476 x 414) shows its middle.
constexpr QSize kSurface(1700, 1700);
constexpr QSize kPageSurface(476, 414);

struct Figure {
    std::vector<FigureShape> shapes;
    FigureLabels labels;
};

Figure studyHexagon() {
    hexagon::HexagonFigure figure =
        hexagon::hexagonFigure(hexagon::Variant::Study, 30, figureCentre(kSurface));
    return {std::move(figure.shapes), std::move(figure.labels)};
}

Figure wheel30() {
    wheel::WheelFigure figure = wheel::wheelFigure(30, figureCentre(kSurface));
    return {std::move(figure.shapes), std::move(figure.labels)};
}

// The page's way: the model's figure, its lines into the canvas image and its
// labels painted over it, read back as one image.
void paintedFigure(benchmark::State& state, Figure (*make)(), QSize surface) {
    FigureCanvas canvas;
    canvas.resize(surface);
    for (auto _ : state) {
        Figure figure = make();
        canvas.clear();
        canvas.drawOnImage(canvas.rect(), [&figure](QPainter& painter) {
            paintFigureShapes(painter, figure.shapes);
        });
        canvas.setLabels(std::move(figure.labels));
        const QImage shown = canvas.render();
        benchmark::DoNotOptimize(shown.constBits());
    }
}

// One widget per label, events processed after each, as a figure built of
// label controls grows.
void labelWidgets(benchmark::State& state, Figure (*make)()) {
    QWidget surface;
    surface.resize(kSurface);
    surface.show();
    for (auto _ : state) {
        const Figure figure = make();
        std::vector<std::unique_ptr<QLabel>> labels;
        labels.reserve(figure.labels.size());
        for (const FigureLabel& model : figure.labels) {
            auto label = std::make_unique<QLabel>(model.text, &surface);
            label->setFont(vclFont(QStringLiteral("Tahoma"), model.fontHeight));
            label->move(model.position);
            label->adjustSize();
            label->show();
            labels.push_back(std::move(label));
            QApplication::processEvents();
        }
        const QImage shown = surface.grab().toImage();
        benchmark::DoNotOptimize(shown.constBits());
    }
}

}  // namespace

BENCHMARK_CAPTURE(paintedFigure, hexagon_30_rings_page, &studyHexagon, kPageSurface)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paintedFigure, hexagon_30_rings_whole, &studyHexagon, kSurface)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(labelWidgets, hexagon_30_rings, &studyHexagon)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(paintedFigure, wheel_30_wheels_page, &wheel30, kPageSurface)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paintedFigure, wheel_30_wheels_whole, &wheel30, kSurface)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(labelWidgets, wheel_30_wheels, &wheel30)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
