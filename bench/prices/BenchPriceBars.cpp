// Loading a market's bars: 10,000 and 1,000,000 minute bars with volumes, made
// in memory as a random walk, read from their bytes and from a file; and the
// same counts as a GBK export of trading software (tab separated, padded, a
// title and a source line, a turnover column left aside).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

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

}  // namespace

BENCHMARK(readCsvBytes)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(readCsvFile)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(readGbkExport)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(readCsvWithProgress)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
