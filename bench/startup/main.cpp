// kelvara_bench_startup RUNS PROGRAM [PROGRAM...]
// Starts each program RUNS times (after one warm-up) with KELVARA_BENCH_FIRST_PAINT=1,
// and reads the line "first-paint-ns N rss-kib M" that it prints at its first
// painted frame. Prints the medians side by side and the ratio to the first program.
#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

namespace {
struct Sample {
    double startToPaintMs;
    long rssKib;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

std::optional<Sample> measure(const QString &program)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KELVARA_BENCH_FIRST_PAINT"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    const long long startedAt = monotonicNs();
    process.start(program, {});
    if (!process.waitForFinished(30000))
        return std::nullopt;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 4 && words[0] == "first-paint-ns")
            return Sample{double(words[1].toLongLong() - startedAt) / 1e6, words[3].toLong()};
    }
    return std::nullopt;
}

template <class T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: kelvara_bench_startup RUNS PROGRAM [PROGRAM...]\n");
        return 2;
    }
    const int runs = std::max(1, arguments[1].toInt());
    std::optional<double> baselineMs;
    std::printf("%-50s %12s %12s %8s\n", "program", "paint ms", "rss KiB", "ratio");
    for (const QString &program : arguments.mid(2)) {
        measure(program); // warm-up: page cache and font cache
        std::vector<double> times;
        std::vector<long> rss;
        for (int i = 0; i < runs; ++i) {
            if (auto sample = measure(program)) {
                times.push_back(sample->startToPaintMs);
                rss.push_back(sample->rssKib);
            }
        }
        if (times.empty()) {
            std::printf("%-50s never reported a first paint\n", qPrintable(program));
            continue;
        }
        const double ms = median(times);
        if (!baselineMs)
            baselineMs = ms;
        std::printf("%-50s %12.1f %12ld %8.2f\n", qPrintable(program), ms, median(rss),
                    ms / *baselineMs);
    }
    return 0;
}
