// Zoom and pan of the live figures: one wheel step (zoom in, then out again,
// about a point off the middle) or one step of a middle-button drag, and the
// surface painted as the screen shows it after the step. The run chart of
// 300000 rings and the study hexagon of 30 rings, from the fitted view (the
// whole figure), from 1:1 and from twice 1:1; the run chart also where its
// cells are 2 pixels (painted as blocks of pixels). The pan steps also with a
// number selected, its ray and turn relatives outlined.
//
//   bench_zoom [benchmark options]

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include "core/figures/DrawingSession.h"
#include "core/figures/SquareSpiral.h"
#include "core/files/FileOpener.h"
#include "core/files/ProgramFolder.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/FigureLabelHost.h"
#include "ui/canvas/FigurePane.h"
#include "ui/controls/SpinEdit.h"
#include "ui/pages/HexagonPage.h"
#include "ui/pages/RunChartPage.h"

namespace {

// The view a step starts from.
enum Start { Fitted, OneToOne, Twice, TwoPixelCells };

const char* startName(int start) {
    static const char* const names[] = {"fitted", "1:1", "x2", "2px cells"};
    return names[start];
}

void placeView(FigureCanvas& surface, int start, double cellSize) {
    const QPointF middle = QRectF(surface.rect()).center();
    switch (Start(start)) {
        case Fitted:
            surface.fitView();
            break;
        case OneToOne:
            surface.resetView();
            break;
        case Twice:
            surface.resetView();
            surface.zoomBy(2.0, middle);
            break;
        case TwoPixelCells:
            surface.resetView();
            surface.zoomBy(2.0 / cellSize, middle);
            break;
    }
}

// Each iteration is one step; steps alternate so the view stays where it began.
void zoomSteps(benchmark::State& state, FigureCanvas& surface) {
    const QPointF about(surface.width() * 0.3, surface.height() * 0.6);
    bool in = true;
    for (auto _ : state) {
        surface.zoomBy(in ? kZoomStep : 1.0 / kZoomStep, about);
        in = !in;
        const QImage shown = surface.render();
        benchmark::DoNotOptimize(shown.constBits());
    }
}

void panSteps(benchmark::State& state, FigureCanvas& surface) {
    bool forth = true;
    for (auto _ : state) {
        const QPointF by = forth ? QPointF(7, 5) : QPointF(-7, -5);
        surface.setView(panned(surface.view(), by));
        forth = !forth;
        const QImage shown = surface.render();
        benchmark::DoNotOptimize(shown.constBits());
    }
}

struct RunChart300000 {
    drawing::DrawingSession session;
    RunChartPage page{session};

    RunChart300000() {
        page.resize(651, 440);
        page.se5->setValue(300000);
        page.btn29Click();
    }
};

struct Hexagon30 {
    drawing::DrawingSession session;
    FigureLabelHost labels;
    FileOpener opener;
    HexagonPage page{session, labels, opener};

    Hexagon30() {
        page.resize(651, 429);
        page.se1->setValue(30);
        page.btn19Click();
    }
};

// A figure drawn, its view placed, then the steps timed.
template <typename Figure>
void steps(benchmark::State& state, void (*step)(benchmark::State&, FigureCanvas&)) {
    Figure figure;
    FigureCanvas& surface = *figure.page.figurePane()->surface();
    placeView(surface, int(state.range(0)), 30.0);
    state.SetLabel(startName(int(state.range(0))));
    step(state, surface);
}

void runChartZoom(benchmark::State& state) {
    steps<RunChart300000>(state, zoomSteps);
}
void runChartPan(benchmark::State& state) {
    steps<RunChart300000>(state, panSteps);
}
// The same pan steps with a cell selected whose ray (off the cross) and
// relatives lie in every view: what the selection adds.
void runChartPanSelected(benchmark::State& state) {
    RunChart300000 figure;
    figure.page.selectCell(spiralNumberAtOffset({3, 1}));
    FigureCanvas& surface = *figure.page.figurePane()->surface();
    placeView(surface, int(state.range(0)), 30.0);
    state.SetLabel(startName(int(state.range(0))));
    panSteps(state, surface);
}
void hexagonPanSelected(benchmark::State& state) {
    Hexagon30 figure;
    figure.page.selectNumber(8);
    FigureCanvas& surface = *figure.page.figurePane()->surface();
    placeView(surface, int(state.range(0)), 30.0);
    state.SetLabel(startName(int(state.range(0))));
    panSteps(state, surface);
}
void hexagonZoom(benchmark::State& state) {
    steps<Hexagon30>(state, zoomSteps);
}
void hexagonPan(benchmark::State& state) {
    steps<Hexagon30>(state, panSteps);
}

BENCHMARK(runChartZoom)->DenseRange(Fitted, TwoPixelCells)->Unit(benchmark::kMillisecond);
BENCHMARK(runChartPan)->DenseRange(Fitted, TwoPixelCells)->Unit(benchmark::kMillisecond);
BENCHMARK(runChartPanSelected)->DenseRange(Fitted, TwoPixelCells)->Unit(benchmark::kMillisecond);
BENCHMARK(hexagonZoom)->DenseRange(Fitted, Twice)->Unit(benchmark::kMillisecond);
BENCHMARK(hexagonPan)->DenseRange(Fitted, Twice)->Unit(benchmark::kMillisecond);
BENCHMARK(hexagonPanSelected)->DenseRange(Fitted, Twice)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The drawing buttons clean up undo snapshots: keep them out of the build folder.
    QTemporaryDir programDir;
    setProgramFolderOverride(programDir.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
