// The first visit of each tool page: the tab is chosen (the page is built, its
// kept settings and market lists go in, its Show handler runs) and the page is
// painted once. Each iteration starts a new window, outside the timing, in a
// fresh working directory holding a settings file with every section, as a
// user's second start finds it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <memory>

#include "core/files/ProgramFolder.h"
#include "ui/shell/Application.h"
#include "ui/shell/TForm5.h"

namespace {

// The UI thread's CPU time: the wall time carries whatever else the machine runs.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The file a first close writes, with the page "九方图" used once.
constexpr char kSettings[] =
    "[波动法则]\r\nL低点价格=10\r\nH高点价格=10\r\n低点价格=10\r\n高点价格=20\r\n"
    "[周期理论]\r\n循环单位_Checked=1\r\n循环单位=4分钟\r\n循环单位index=0\r\n循环周期index=0\r\n"
    "受制于index=0\r\n循环周期_Checked=0\r\n循环周期=1\r\n受制于=无\r\n起始日期=2017/3/21\r\n"
    "起始时间=0:00:00\r\n"
    "[江恩四方形]\r\n市场名称=-1\r\n斐波那契_checked=0\r\n"
    "[江恩六角形]\r\n六角形绘制循环数=8\r\ntime循环数=1\r\ntime周期=0\r\ntime单位=0\r\n"
    "time起始日期=2017/3/21\r\ntime起始时间=0:00:00\r\n循环单位_Checked=1\r\n循环周期_Checked=0\r\n"
    "time-price循环数=8\r\ntime-price起始点位=0\r\n"
    "[江恩轮中轮]\r\n循环数=8\r\n起始点位=0\r\n"
    "[矩阵]\r\n单位=天\r\n起始日期=2017/3/21\r\n循环数=5\r\n起始点位=1\r\n字体大小=6\r\n步长=1\r\n"
    "时间间隔=1\r\n"
    "[九方图]\r\n基点价格=100\r\n角度=45°\r\n步数=8\r\n小数位数=2\r\n基点日期=2017/3/21\r\n"
    "基点时间=0:00:00\r\n天数=90\r\n向前推算=0\r\n";

void firstVisit(benchmark::State& state, const char* caption) {
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    setProgramFolderOverride(folder.path());
    QFile settings(QStringLiteral("设置.ini"));
    if (!settings.open(QIODevice::WriteOnly) || settings.write(kSettings) < 0) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    settings.close();
    const QString wanted = QString::fromUtf8(caption);
    double firstMs = -1;
    double slowestMs = 0;
    double cpuMs = 0;
    for (auto _ : state) {
        auto window = std::make_unique<TForm5>();
        window->show();
        QApplication::processEvents();
        auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("rzpgcntrl1"));
        int tab = 0;
        while (tab < tabs->count() && tabs->tabText(tab) != wanted) ++tab;

        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = threadCpuMs();
        tabs->setCurrentIndex(tab);
        tabs->currentWidget()->repaint();
        cpuMs += threadCpuMs() - cpuBefore;
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        if (firstMs < 0) firstMs = seconds * 1e3;
        slowestMs = std::max(slowestMs, seconds * 1e3);
    }
    // The first visit in the process pays for fonts and styles no page used yet.
    state.counters["first_ms"] = firstMs;
    state.counters["slowest_ms"] = slowestMs;
    state.counters["thread_cpu_ms"] = cpuMs / double(state.iterations());
}

}  // namespace

#define FIRST_VISIT(name, caption)               \
    BENCHMARK_CAPTURE(firstVisit, name, caption) \
        ->UseManualTime()                        \
        ->Iterations(10)                         \
        ->Unit(benchmark::kMillisecond)

FIRST_VISIT(ratios, "波动法则");
FIRST_VISIT(cycle, "周期理论");
FIRST_VISIT(square, "江恩四方形");
FIRST_VISIT(grid9, "九九格");
FIRST_VISIT(hexagon, "江恩六角形");
FIRST_VISIT(wheel, "轮中轮");
FIRST_VISIT(squareOfNine, "九方图");

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    configureApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
