// Loading a market's bars: 10,000 and 1,000,000 minute bars with volumes, made
// in memory as a random walk, read from their bytes and from a file; and the
// same counts as a GBK export of trading software (tab separated, padded, a
// title and a source line, a turnover column left aside). The yardstick is one
// pass over the same bytes counting their line ends.
//
// With --hostile: files made to be hard (one 50 MB line, 10 million lines,
// 1 MB fields, 10 million lines of one date) are read each in a child process
// of its own, which reports the time per MB and its peak memory over the
// file's size.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/prices/PriceBars.h"
#include "core/prices/RandomWalk.h"

namespace {

std::vector<prices::PriceBar> walk(int count) {
    return prices::randomWalkBars(count, DateTime::fromParts(2020, 1, 2, 9, 30),
                                  prices::BarStep::Minute, 3000, 2024);
}

QByteArray tradingSoftwareExport(int count) {
    QStringEncoder gbk("GBK");
    QByteArray bytes = gbk.encode(
        u"000001 上证指数 1分钟线 不复权\r\n"
        u"      日期\t    时间\t    开盘\t    最高\t    最低\t    收盘\t    成交量\t    "
        u"成交额\r\n");
    for (const prices::PriceBar& bar : walk(count)) {
        const DateTime::Date d = bar.moment.date();
        const DateTime::Time t = bar.moment.time();
        bytes += QString::asprintf("%04d/%02d/%02d\t%02d%02d\t", d.year, d.month, d.day, t.hour,
                                   t.minute)
                     .toLatin1();
        for (const double price : {bar.open, bar.high, bar.low, bar.close})
            bytes += QByteArray::number(price, 'f', 2).rightJustified(8) + '\t';
        bytes += QByteArray::number(qint64(bar.volume)) + '\t' +
                 QByteArray::number(bar.volume * bar.close, 'f', 2) + "\r\n";
    }
    return bytes + gbk.encode(u"数据来源:通达信\r\n");
}

void checkCount(benchmark::State& state, const prices::BarFile& file) {
    if (file.bars.size() != std::size_t(state.range(0)) || file.skippedLines != 0)
        state.SkipWithError("not every bar was read");
}

void readCsvBytes(benchmark::State& state) {
    const QByteArray bytes = prices::barsCsv(walk(int(state.range(0))), true);
    for (auto _ : state) {
        const prices::BarFile file = prices::readBars(bytes);
        checkCount(state, file);
        benchmark::DoNotOptimize(file.bars.data());
    }
    state.counters["MB"] = double(bytes.size()) / 1e6;
}

void readCsvFile(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bars.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(prices::barsCsv(walk(int(state.range(0))), true)) < 0)
        state.SkipWithError("cannot write the file");
    file.close();
    for (auto _ : state) {
        const prices::BarFile read = prices::readBarFile(path);
        checkCount(state, read);
        benchmark::DoNotOptimize(read.bars.data());
    }
}

void readGbkExport(benchmark::State& state) {
    const QByteArray bytes = tradingSoftwareExport(int(state.range(0)));
    for (auto _ : state) {
        const prices::BarFile file = prices::readBars(bytes);
        checkCount(state, file);
        benchmark::DoNotOptimize(file.bars.data());
    }
    state.counters["MB"] = double(bytes.size()) / 1e6;
}

// Reading with a progress bar's callback, as the page reads.
void readCsvWithProgress(benchmark::State& state) {
    const QByteArray bytes = prices::barsCsv(walk(int(state.range(0))), true);
    int calls = 0;
    for (auto _ : state) {
        calls = 0;
        const prices::BarFile file = prices::readBars(bytes, [&calls](int) { ++calls; });
        checkCount(state, file);
    }
    state.counters["progressCalls"] = calls;
}

// The yardstick: a pass over the bytes that looks at each once.
void countLineEnds(benchmark::State& state) {
    const QByteArray bytes = prices::barsCsv(walk(int(state.range(0))), true);
    for (auto _ : state) {
        const auto count = std::count(bytes.begin(), bytes.end(), '\n');
        benchmark::DoNotOptimize(count);
    }
    state.counters["MB"] = double(bytes.size()) / 1e6;
}

// Writes a header and `count` lines made by `line`, in slices, so the parent
// stays small before its children fork.
bool writeLines(const QString& path, const QByteArray& head, qint64 count,
                const std::function<QByteArray(qint64)>& line) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(head) < 0) return false;
    QByteArray slice;
    for (qint64 i = 0; i < count; ++i) {
        slice += line(i);
        if (slice.size() >= (1 << 20) || i + 1 == count) {
            if (file.write(slice) != slice.size()) return false;
            slice.clear();
        }
    }
    return true;
}

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Hostile {
    const char* name;
    QByteArray head;
    qint64 lines;
    std::function<QByteArray(qint64)> line;
};

int runHostile() {
    QTemporaryDir folder;
    const QByteArray header = "date,open,high,low,close\n";
    const QByteArray bar = "2023-01-03,10,11,9.5,10.5";
    const QByteArray longField = QByteArray(1 << 20, '9');
    const Hostile files[] = {
        {"one 50 MB line", header, 1,
         [&](qint64) { return bar + ',' + QByteArray(50'000'000, '7'); }},
        {"10 million lines, unix seconds", "time,open,high,low,close\n", 10'000'000,
         [](qint64 i) { return QByteArray::number(1'600'000'000 + i * 60) + ",10,11,9.5,10.5\n"; }},
        {"50 lines of 1 MB fields", header, 50,
         [&](qint64) { return "2023-01-03," + longField + ",11,9.5,10.5\n"; }},
        {"10 million lines of one date", header, 10'000'000, [&](qint64) { return bar + '\n'; }},
    };
    std::printf("%-34s %10s %12s %14s\n", "file", "MB", "ms per MB", "peak / size");
    for (const Hostile& hostile : files) {
        const QString path = folder.filePath(QStringLiteral("hostile.csv"));
        if (!writeLines(path, hostile.head, hostile.lines, hostile.line)) {
            std::printf("%s: cannot write the file\n", hostile.name);
            return 1;
        }
        const double size = double(QFileInfo(path).size());
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            const long before = peakKilobytes();
            const auto start = std::chrono::steady_clock::now();
            const prices::BarFile file = prices::readBarFile(path);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            std::printf("%-34s %10.1f %12.2f %14.2f   (%zu bars, %d skipped)\n", hostile.name,
                        size / 1e6, ms / (size / 1e6),
                        double(peakKilobytes() - before) * 1024 / size, file.bars.size(),
                        file.skippedLines);
            std::fflush(stdout);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        QFile::remove(path);
    }
    return 0;
}

}  // namespace

BENCHMARK(countLineEnds)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(readCsvBytes)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(readCsvFile)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(readGbkExport)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(readCsvWithProgress)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--hostile") == 0) return runHostile();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
