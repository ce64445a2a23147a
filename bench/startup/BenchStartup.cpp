// Start-up of the workbench against two yardsticks of the same size, run in the
// same session: a window showing one line of Chinese text with the same fonts,
// and an empty Qt window. Measures the wall time from starting the process to its
// first painted window and the peak resident memory at that moment; prints the
// medians and the workbench's ratios to both yardsticks at the end.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Sample {
    double seconds = 0;
    double peakKb = 0;
};

std::map<std::string, std::vector<Sample>> g_samples;

Sample startOnce(const QString& probe) {
    // Each run in a fresh working directory, like a first start.
    QTemporaryDir workDir;
    QProcess process;
    process.setWorkingDirectory(workDir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);

    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(PROBE_FOLDER "/") + probe, {});
    QByteArray output;
    while (!output.contains('\n') && process.waitForReadyRead(30000))
        output += process.readAllStandardOutput();
    const double seconds = clock.nsecsElapsed() / 1e9;
    process.waitForFinished(30000);
    const QList<QByteArray> words = output.trimmed().split(' ');
    if (words.value(0) != "painted") return {-1, -1};
    return {seconds, words.value(1).toDouble()};
}

void startup(benchmark::State& state, const char* probe) {
    for (auto _ : state) {
        const Sample sample = startOnce(QString::fromLatin1(probe));
        if (sample.seconds < 0) {
            state.SkipWithError("the probe did not report its first paint");
            return;
        }
        state.SetIterationTime(sample.seconds);
        g_samples[probe].push_back(sample);
    }
    const Sample last = g_samples[probe].back();
    state.counters["peak_kB"] = last.peakKb;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double medianOf(const std::string& probe, double Sample::*field) {
    std::vector<double> values;
    for (const Sample& s : g_samples[probe]) values.push_back(s.*field);
    return median(values);
}

}  // namespace

BENCHMARK_CAPTURE(startup, empty_window, "probe_empty_window")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startup, chinese_line, "probe_chinese_line")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startup, workbench, "probe_workbench")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double workbenchTime = medianOf("probe_workbench", &Sample::seconds);
    const double workbenchPeak = medianOf("probe_workbench", &Sample::peakKb);
    std::printf("\nmedians, start to first paint and peak memory:\n");
    for (const auto& [name, probe] : {std::pair{"workbench", "probe_workbench"},
                                      std::pair{"Chinese line", "probe_chinese_line"},
                                      std::pair{"empty window", "probe_empty_window"}}) {
        const double time = medianOf(probe, &Sample::seconds);
        const double peak = medianOf(probe, &Sample::peakKb);
        if (time <= 0 || peak <= 0) continue;
        std::printf("  %-13s %7.1f ms %8.0f kB   workbench / this: time %.2f, memory %.2f\n", name,
                    time * 1e3, peak, workbenchTime / time, workbenchPeak / peak);
    }
    return 0;
}
