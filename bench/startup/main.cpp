// kelvara_bench_startup RUNS PROGRAM [PROGRAM...]
// Starts each program RUNS times (after one warm-up) with KELVARA_BENCH_FIRST_PAINT=1 and
// reads the line "first-paint-ns N" that it prints at its first painted frame. Then lets it
// idle for 10 s, reads its RSS, counts the context switches of all its threads over 5 more
// idle seconds and stops it. Prints the medians side by side with the ratios to the first.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

namespace {
constexpr int kIdleMs = 10000;
constexpr int kWakeWindowMs = 5000;

struct Sample {
    double startToPaintMs;
    long idleRssKib;
    double wakeupsPerSecond;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

long statusValue(const QString &path, const QByteArray &key)
{
    QFile status(path);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Every wake-up of every thread of the process, voluntary or not.
long contextSwitches(qint64 pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    long total = 0;
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString status = tasks + u'/' + task + QStringLiteral("/status");
        total += statusValue(status, "voluntary_ctxt_switches:") +
                 statusValue(status, "nonvoluntary_ctxt_switches:");
    }
    return total;
}

std::optional<long long> waitForPaint(QProcess &process)
{
    QByteArray seen;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000 && process.state() == QProcess::Running) {
        process.waitForReadyRead(50);
        seen += process.readAllStandardOutput();
        for (const QByteArray &line : seen.split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() >= 2 && words[0] == "first-paint-ns")
                return words[1].toLongLong();
        }
    }
    return std::nullopt;
}

std::optional<Sample> measure(const QString &program)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KELVARA_BENCH_FIRST_PAINT"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    const long long startedAt = monotonicNs();
    process.start(program, {});
    process.waitForStarted(5000);
    const auto paintedAt = waitForPaint(process);
    std::optional<Sample> sample;
    if (paintedAt) {
        const qint64 pid = process.processId();
        QThread::msleep(kIdleMs);
        const long rss = statusValue(QStringLiteral("/proc/%1/status").arg(pid), "VmRSS:");
        const long before = contextSwitches(pid);
        QThread::msleep(kWakeWindowMs);
        const long after = contextSwitches(pid);
        sample = Sample{double(*paintedAt - startedAt) / 1e6, rss,
                        double(after - before) * 1000.0 / kWakeWindowMs};
    }
    process.kill();
    process.waitForFinished(5000);
    return sample;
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
    std::optional<Sample> baseline;
    std::printf("%-40s %9s %6s %12s %6s %10s\n", "program", "paint ms", "ratio", "idle rss KiB",
                "ratio", "wakeups/s");
    for (const QString &program : arguments.mid(2)) {
        measure(program); // warm-up: page cache and font cache
        std::vector<double> times;
        std::vector<long> rss;
        std::vector<double> wakeups;
        for (int i = 0; i < runs; ++i) {
            if (auto sample = measure(program)) {
                times.push_back(sample->startToPaintMs);
                rss.push_back(sample->idleRssKib);
                wakeups.push_back(sample->wakeupsPerSecond);
            }
        }
        if (times.empty()) {
            std::printf("%-40s never reported a first paint\n", qPrintable(program));
            continue;
        }
        const Sample typical{median(times), median(rss), median(wakeups)};
        if (!baseline)
            baseline = typical;
        std::printf("%-40s %9.1f %6.2f %12ld %6.2f %10.1f\n",
                    qPrintable(QFileInfo(program).fileName()), typical.startToPaintMs,
                    typical.startToPaintMs / baseline->startToPaintMs, typical.idleRssKib,
                    double(typical.idleRssKib) / double(baseline->idleRssKib),
                    typical.wakeupsPerSecond);
    }
    return 0;
}
