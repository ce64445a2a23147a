// The run charts of the page 矩阵: a click on "点位跑图" or "时间跑图" and the chart
// box painted into an image of its size, for 5, 50 and 300000 rings; in the same
// run, the chart built with one label per cell and the events processed after
// each cell, for 5, 20 and 50 rings. At the end two fresh processes draw the
// 5-ring and the 300000-ring charts and report their peak resident memory.
//
//   bench_runchart [benchmark options]
//   bench_runchart --peak-rss <rings>   (one process's peak, used by the run)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/base/Colors.h"
#include "core/figures/DrawingSession.h"
#include "core/figures/SquareSpiral.h"
#include "core/files/ProgramFolder.h"
#include "core/runchart/RunChart.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/Widgets.h"
#include "ui/pages/RunChartPage.h"

namespace {

// A page as the window holds it, at the tool page's size.
struct Page {
    drawing::DrawingSession session;
    RunChartPage page{session};
    QImage box{page.rzgrpbx19->size(), QImage::Format_RGB32};

    explicit Page(int rings) {
        page.resize(651, 440);
        page.se5->setValue(rings);
    }

    // What the screen shows of the chart box after the chart was drawn.
    void paintBox() {
        QPainter painter(&box);
        page.rzgrpbx19->render(&painter);
    }
};

void priceChart(benchmark::State& state) {
    Page page(int(state.range(0)));
    for (auto _ : state) {
        page.page.btn29Click();
        page.paintBox();
    }
    state.counters["cells"] = double(page.page.chart().cellCount());
}

void timeChart(benchmark::State& state) {
    Page page(int(state.range(0)));
    for (auto _ : state) {
        page.page.btn28Click();
        page.paintBox();
    }
}

// The chart built the way it first was: a label per cell, placed one after the
// other along the spiral, the event loop run after each. The labels stand on a
// widget of the chart area's size, in whose coordinates the chart places them.
void labelPerCell(benchmark::State& state) {
    const int rings = int(state.range(0));
    const RunChart chart = RunChart::price({.rings = rings}, QSize(458, 420));
    const QFont font = vclFont(QStringLiteral("Verdana"), 8);
    for (auto _ : state) {
        state.PauseTiming();
        auto box = std::make_unique<QWidget>();
        box->resize(458, 420);
        setBackground(box.get(), colors::clMoneyGreen);
        box->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        for (std::int64_t n = 1; n <= chart.cellCount(); ++n) {
            auto* label = new QLabel(box.get());
            label->setGeometry(chart.cellRect(n));
            label->setFont(font);
            label->setAlignment(Qt::AlignCenter);
            if (const auto background = chart.cellBackground(n)) setBackground(label, *background);
            setTextColour(label, chart.cellTextColour(n));
            label->setText(chart.cellText(n).text);
            label->show();
            QCoreApplication::processEvents();
        }

        state.PauseTiming();
        box.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["cells"] = double(chart.cellCount());
}

BENCHMARK(priceChart)->Arg(5)->Arg(50)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(timeChart)->Arg(5)->Arg(50)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(labelPerCell)->Arg(5)->Arg(20)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

// Peak resident memory of this process so far, in kB.
long peakRssKb() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
    std::fclose(status);
    return kb;
}

int peakRssRun(int rings) {
    Page page(rings);
    page.page.btn29Click();
    page.paintBox();
    page.page.btn28Click();
    page.paintBox();
    std::printf("%ld\n", peakRssKb());
    return 0;
}

long peakRssOf(int rings) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--peak-rss"), QString::number(rings)});
    child.waitForFinished(120000);
    return child.readAllStandardOutput().trimmed().toLong();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The chart buttons clean up undo snapshots: keep them out of the build folder.
    QTemporaryDir programDir;
    setProgramFolderOverride(programDir.path());

    if (argc == 3 && std::strcmp(argv[1], "--peak-rss") == 0) return peakRssRun(std::atoi(argv[2]));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const long small = peakRssOf(5);
    const long large = peakRssOf(300000);
    std::printf("peak RSS after a price and a time chart: R=5 %ld kB, R=300000 %ld kB (+%ld kB)\n",
                small, large, large - small);
    return 0;
}
