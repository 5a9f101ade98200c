// kelvara_bench_startup [OPTIONS] RUNS SUBJECT...
// Starts each subject RUNS times (after one warm-up), the subjects taking turns, with
// KELVARA_BENCH_FIRST_PAINT=1 and reads the line "first-paint-ns N" that a program prints once
// its first frame is painted and flushed. Once it is ready (painted, or the text it was told to
// wait for came) it idles for --idle-seconds (10), then its RSS and the PSS of its whole process
// tree are read, and the context switches of all their threads are counted over
// --wake-seconds (5) more idle seconds before it is stopped. Every start gets fresh HOME, XDG and
// runtime folders, so no run reads what an earlier one (or the user) left.
// A SUBJECT is a program path, or LABEL=COMMAND (the command split as a shell would; "{home}"
// stands for the fresh home folder). Per label: --prepare LABEL=COMMAND runs first in the same
// fresh home; --ready LABEL=TEXT waits for TEXT in the output ("-": for nothing).
// --threads prints the wake-ups of each thread name as well.
// Prints the medians side by side with the ratios to the first subject.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Subject {
    QString label;
    QStringList command;
    QStringList prepare;
    QByteArray ready = "first-paint-ns";
};

struct Settings {
    int runs = 0;
    int idleMs = 10000;
    int wakeWindowMs = 5000;
    bool threads = false;
    std::vector<Subject> subjects;
};

struct Sample {
    std::optional<double> startToPaintMs;
    long idleRssKib = 0;
    long treePssKib = 0;
    double wakeupsPerSecond = 0;
    std::map<QString, double> wakeupsByThread; // per second, over the tree
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

long fieldOf(const QByteArray &text, const QByteArray &key)
{
    for (const QByteArray &line : text.split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).simplified().split(' ').value(0).toLong();
    return 0;
}

// The process and every process below it (a browser's helpers).
QList<qint64> processTree(qint64 root)
{
    std::multimap<qint64, qint64> children;
    for (const QString &entry : QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        const QByteArray stat = readAll(u"/proc/%1/stat"_s.arg(pid));
        // The name in parentheses may hold spaces: the fields follow its closing one.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children.emplace(fields[1].toLongLong(), pid);
    }
    QList<qint64> tree{root};
    for (qsizetype i = 0; i < tree.size(); ++i) {
        const auto [first, last] = children.equal_range(tree[i]);
        for (auto it = first; it != last; ++it)
            tree.append(it->second);
    }
    return tree;
}

// Every wake-up of every thread, voluntary or not, by thread id.
struct ThreadSwitches {
    QString name;
    long switches;
};
std::map<QString, ThreadSwitches> contextSwitches(const QList<qint64> &pids)
{
    std::map<QString, ThreadSwitches> threads;
    for (const qint64 pid : pids) {
        const QString tasks = u"/proc/%1/task"_s.arg(pid);
        for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QByteArray status = readAll(tasks + u'/' + task + u"/status"_s);
            // Named by process and thread: a browser's helpers have threads of the same name,
            // and unnamed threads take the program's.
            const QString thread =
                task == QString::number(pid)
                    ? u"main"_s
                    : QString::fromUtf8(
                          status.split('\n').value(0).mid(int(sizeof("Name:") - 1)).trimmed());
            const QString name =
                QString::fromUtf8(readAll(u"/proc/%1/comm"_s.arg(pid)).trimmed()) + u'/' + thread;
            threads[task] = {name, fieldOf(status, "voluntary_ctxt_switches:") +
                                       fieldOf(status, "nonvoluntary_ctxt_switches:")};
        }
    }
    return threads;
}

long treePss(const QList<qint64> &pids)
{
    long total = 0;
    for (const qint64 pid : pids)
        total += fieldOf(readAll(u"/proc/%1/smaps_rollup"_s.arg(pid)), "Pss:");
    return total;
}

struct Readiness {
    std::optional<long long> paintedAt;
    bool ready = false;
};

Readiness waitUntilReady(QProcess &process, const QByteArray &ready)
{
    Readiness readiness;
    if (ready == "-") {
        readiness.ready = true;
        return readiness;
    }
    QByteArray seen;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000 && process.state() == QProcess::Running) {
        process.waitForReadyRead(50);
        seen += process.readAll();
        for (const QByteArray &line : seen.split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (!readiness.paintedAt && words.size() >= 2 && words[0] == "first-paint-ns")
                readiness.paintedAt = words[1].toLongLong();
        }
        if (seen.contains(ready)) {
            readiness.ready = true;
            break;
        }
        // Keeps the last line only: it may be incomplete.
        seen = seen.mid(seen.lastIndexOf('\n') + 1);
    }
    return readiness;
}

QProcessEnvironment freshEnvironment(const QTemporaryDir &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"KELVARA_BENCH_FIRST_PAINT"_s, u"1"_s);
    environment.insert(u"HOME"_s, home.path());
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = home.filePath(QString::fromLatin1(variable).toLower());
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        environment.insert(QString::fromLatin1(variable), folder);
    }
    return environment;
}

QStringList inHome(QStringList command, const QTemporaryDir &home)
{
    for (QString &word : command)
        word.replace(u"{home}"_s, home.path());
    return command;
}

// Reads what the program prints meanwhile: a full pipe would stall it.
void idleFor(QProcess &process, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        if (process.state() != QProcess::Running) {
            QThread::msleep(std::max<qint64>(0, ms - timer.elapsed()));
            return;
        }
        process.waitForReadyRead(int(std::max<qint64>(1, ms - timer.elapsed())));
        process.readAll();
    }
}

void stopTree(QProcess &process)
{
    const QList<qint64> tree = processTree(process.processId());
    for (const qint64 pid : tree)
        ::kill(pid_t(pid), SIGKILL);
    process.waitForFinished(5000);
}

std::optional<Sample> measure(const Subject &subject, const Settings &settings)
{
    QTemporaryDir home;
    if (!home.isValid())
        return std::nullopt;
    const QProcessEnvironment environment = freshEnvironment(home);
    if (!subject.prepare.isEmpty()) {
        QProcess preparing;
        preparing.setWorkingDirectory(home.path());
        preparing.setProcessEnvironment(environment);
        preparing.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QStringList command = inHome(subject.prepare, home);
        preparing.start(command.first(), command.mid(1));
        if (!preparing.waitForFinished(60000) || preparing.exitCode() != 0) {
            std::fprintf(stderr, "%s: the preparation failed\n", qPrintable(subject.label));
            return std::nullopt;
        }
    }
    QProcess process;
    process.setWorkingDirectory(home.path());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList command = inHome(subject.command, home);
    const long long startedAt = monotonicNs();
    process.start(command.first(), command.mid(1));
    process.waitForStarted(5000);
    const Readiness readiness = waitUntilReady(process, subject.ready);
    std::optional<Sample> sample;
    if (readiness.ready) {
        const qint64 pid = process.processId();
        idleFor(process, settings.idleMs);
        Sample taken;
        if (readiness.paintedAt)
            taken.startToPaintMs = double(*readiness.paintedAt - startedAt) / 1e6;
        taken.idleRssKib = fieldOf(readAll(u"/proc/%1/status"_s.arg(pid)), "VmRSS:");
        const QList<qint64> tree = processTree(pid);
        taken.treePssKib = treePss(tree);
        const auto before = contextSwitches(tree);
        idleFor(process, settings.wakeWindowMs);
        const auto after = contextSwitches(processTree(pid));
        const double seconds = settings.wakeWindowMs / 1000.0;
        long total = 0;
        for (const auto &[id, thread] : after) {
            const auto earlier = before.find(id);
            const long woke =
                thread.switches - (earlier == before.end() ? 0 : earlier->second.switches);
            total += woke;
            if (woke > 0)
                taken.wakeupsByThread[thread.name] += double(woke) / seconds;
        }
        taken.wakeupsPerSecond = double(total) / seconds;
        sample = taken;
    } else {
        std::fprintf(stderr, "%s: never became ready\n", qPrintable(subject.label));
    }
    stopTree(process);
    return sample;
}

template <class T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::optional<std::pair<QString, QString>> labelled(const QString &argument)
{
    const qsizetype equals = argument.indexOf(u'=');
    if (equals <= 0)
        return std::nullopt;
    return std::pair{argument.left(equals), argument.mid(equals + 1)};
}

std::optional<Settings> parse(const QStringList &arguments)
{
    Settings settings;
    std::map<QString, QStringList> prepare;
    std::map<QString, QByteArray> ready;
    QStringList positional;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool valued = argument.startsWith(u"--"_s) && argument != u"--threads"_s;
        if (valued && i + 1 >= arguments.size())
            return std::nullopt;
        if (argument == u"--threads"_s) {
            settings.threads = true;
        } else if (argument == u"--idle-seconds"_s) {
            settings.idleMs = arguments[++i].toInt() * 1000;
        } else if (argument == u"--wake-seconds"_s) {
            settings.wakeWindowMs = std::max(1, arguments[++i].toInt()) * 1000;
        } else if (argument == u"--prepare"_s || argument == u"--ready"_s) {
            const auto pair = labelled(arguments[++i]);
            if (!pair)
                return std::nullopt;
            if (argument == u"--prepare"_s)
                prepare[pair->first] = QProcess::splitCommand(pair->second);
            else
                ready[pair->first] = pair->second.toUtf8();
        } else if (valued) {
            return std::nullopt;
        } else {
            positional << argument;
        }
    }
    if (positional.size() < 2)
        return std::nullopt;
    settings.runs = std::max(1, positional.takeFirst().toInt());
    for (const QString &argument : positional) {
        Subject subject;
        if (const auto pair = labelled(argument); pair && !QFileInfo::exists(argument)) {
            subject.label = pair->first;
            subject.command = QProcess::splitCommand(pair->second);
        } else {
            subject.label = QFileInfo(argument).fileName();
            subject.command = {argument};
        }
        if (subject.command.isEmpty())
            return std::nullopt;
        // Absolute: each start runs in its own folder.
        if (QFileInfo::exists(subject.command.first()))
            subject.command.first() = QFileInfo(subject.command.first()).absoluteFilePath();
        if (auto found = prepare.find(subject.label); found != prepare.end())
            subject.prepare = found->second;
        if (auto found = ready.find(subject.label); found != ready.end())
            subject.ready = found->second;
        settings.subjects.push_back(subject);
    }
    return settings;
}

struct Series {
    std::vector<double> times;
    std::vector<long> rss;
    std::vector<long> pss;
    std::vector<double> wakeups;
    std::map<QString, std::vector<double>> threads;
    int samples = 0;
};

QString ratio(double value, std::optional<double> baseline)
{
    return baseline && *baseline > 0 ? QString::number(value / *baseline, 'f', 2) : u"-"_s;
}

void print(const Settings &settings, const std::vector<Series> &series)
{
    std::optional<double> paintBase;
    std::optional<double> rssBase;
    std::optional<double> pssBase;
    std::printf("%-26s %4s %9s %6s %12s %6s %12s %6s %10s\n", "subject", "runs", "paint ms",
                "ratio", "idle rss KiB", "ratio", "tree pss KiB", "ratio", "wakeups/s");
    for (size_t s = 0; s < series.size(); ++s) {
        const Series &of = series[s];
        const QByteArray labelText = settings.subjects[s].label.toUtf8();
        const char *label = labelText.constData();
        if (of.samples == 0) {
            std::printf("%-26s never became ready\n", label);
            continue;
        }
        const std::optional<double> paint =
            of.times.empty() ? std::nullopt : std::optional(median(of.times));
        const double rss = double(median(of.rss));
        const double pss = double(median(of.pss));
        if (s == 0) {
            paintBase = paint;
            rssBase = rss;
            pssBase = pss;
        }
        std::printf("%-26s %4d %9s %6s %12.0f %6s %12.0f %6s %10.2f\n", label, of.samples,
                    paint ? qPrintable(QString::number(*paint, 'f', 1)) : "-",
                    paint ? qPrintable(ratio(*paint, paintBase)) : "-", rss,
                    qPrintable(ratio(rss, rssBase)), pss, qPrintable(ratio(pss, pssBase)),
                    median(of.wakeups));
    }
    if (!settings.threads)
        return;
    std::printf("\nwake-ups per second by thread (median over the runs, threads that woke)\n");
    for (size_t s = 0; s < series.size(); ++s) {
        for (auto [name, values] : series[s].threads) {
            values.resize(size_t(series[s].samples), 0.0); // runs it slept through
            std::printf("%-26s %-24s %8.2f (max %.2f)\n", qPrintable(settings.subjects[s].label),
                        qPrintable(name), median(values),
                        *std::max_element(values.begin(), values.end()));
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const auto settings = parse(QCoreApplication::arguments());
    if (!settings) {
        std::fprintf(stderr, "usage: kelvara_bench_startup [--idle-seconds N] [--wake-seconds N] "
                             "[--threads] [--prepare LABEL=COMMAND] [--ready LABEL=TEXT] RUNS "
                             "PROGRAM|LABEL=COMMAND...\n");
        return 2;
    }
    std::vector<Series> series(settings->subjects.size());
    for (const Subject &subject : settings->subjects)
        measure(subject, *settings); // warm-up: page cache and font cache
    // Interleaved, so a drift of the machine touches every subject alike.
    for (int i = 0; i < settings->runs; ++i) {
        for (size_t s = 0; s < settings->subjects.size(); ++s) {
            const auto sample = measure(settings->subjects[s], *settings);
            if (!sample)
                continue;
            Series &of = series[s];
            ++of.samples;
            if (sample->startToPaintMs)
                of.times.push_back(*sample->startToPaintMs);
            of.rss.push_back(sample->idleRssKib);
            of.pss.push_back(sample->treePssKib);
            of.wakeups.push_back(sample->wakeupsPerSecond);
            for (const auto &[name, rate] : sample->wakeupsByThread)
                of.threads[name].push_back(rate);
        }
    }
    print(*settings, series);
    return 0;
}
