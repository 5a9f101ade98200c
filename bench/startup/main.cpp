// kelvara_bench_startup RUNS PROGRAM [PROGRAM...]
// Starts each program RUNS times (after one warm-up), the programs taking turns, with
// KELVARA_BENCH_FIRST_PAINT=1 and reads the line "first-paint-ns N" that it prints once its
// first frame is painted and flushed. Then lets it idle for 10 s, reads its RSS, counts the
// context switches of all its threads over 5 more idle seconds and stops it. Every start gets
// fresh HOME, XDG and runtime folders, so no run reads what an earlier one (or the user) left.
// Prints the medians side by side with the ratios to the first.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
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
    QTemporaryDir home;
    if (!home.isValid())
        return std::nullopt;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KELVARA_BENCH_FIRST_PAINT"), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = home.filePath(QString::fromLatin1(variable).toLower());
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        environment.insert(QString::fromLatin1(variable), folder);
    }
    process.setWorkingDirectory(home.path());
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
    // Absolute: each start runs in its own folder.
    QStringList programs;
    for (const QString &program : arguments.mid(2))
        programs << QFileInfo(program).absoluteFilePath();
    struct Series {
        std::vector<double> times;
        std::vector<long> rss;
        std::vector<double> wakeups;
    };
    std::vector<Series> series(size_t(programs.size()));
    for (const QString &program : programs)
        measure(program); // warm-up: page cache and font cache
    // Interleaved, so a drift of the machine touches every program alike.
    for (int i = 0; i < runs; ++i) {
        for (qsizetype p = 0; p < programs.size(); ++p) {
            if (auto sample = measure(programs[p])) {
                series[size_t(p)].times.push_back(sample->startToPaintMs);
                series[size_t(p)].rss.push_back(sample->idleRssKib);
                series[size_t(p)].wakeups.push_back(sample->wakeupsPerSecond);
            }
        }
    }
    std::optional<Sample> baseline;
    std::printf("%-40s %9s %6s %12s %6s %10s\n", "program", "paint ms", "ratio", "idle rss KiB",
                "ratio", "wakeups/s");
    for (qsizetype p = 0; p < programs.size(); ++p) {
        const Series &runsOf = series[size_t(p)];
        if (runsOf.times.empty()) {
            std::printf("%-40s never reported a first paint\n", qPrintable(programs[p]));
            continue;
        }
        const Sample typical{median(runsOf.times), median(runsOf.rss), median(runsOf.wakeups)};
        if (!baseline)
            baseline = typical;
        std::printf("%-40s %9.1f %6.2f %12ld %6.2f %10.1f\n",
                    qPrintable(QFileInfo(programs[p]).fileName()), typical.startToPaintMs,
                    typical.startToPaintMs / baseline->startToPaintMs, typical.idleRssKib,
                    double(typical.idleRssKib) / double(baseline->idleRssKib),
                    typical.wakeupsPerSecond);
    }
    return 0;
}
