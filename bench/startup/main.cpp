// kelvara_bench_startup [OPTIONS] RUNS SUBJECT...
// Starts each subject RUNS times (after one warm-up), the subjects taking turns, and stamps its
// first paint from outside: on the X display ($DISPLAY, an Xvfb of the benchmark's own) it watches
// every window created on the screen with the X Damage extension and takes the first damage to
// one while the subject runs (CLOCK_MONOTONIC, alike for every program), with the process's CPU
// time then (/proc/<pid>/stat) and the number of shared libraries it had mapped. With
// --self-stamp it sets KELVARA_BENCH_FIRST_PAINT=1 instead and reads the line "first-paint-ns N"
// that a program prints once its first frame is painted and flushed (no X display needed). Once
// it is ready (painted, or the text it was told to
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

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Subject {
    QString label;
    QStringList command;
    QStringList prepare;
    QByteArray ready; // empty: the first paint
};

struct Settings {
    int runs = 0;
    bool selfStamp = false;
    int idleMs = 10000;
    int wakeWindowMs = 5000;
    bool threads = false;
    std::vector<Subject> subjects;
};

struct Sample {
    std::optional<double> startToPaintMs;
    std::optional<double> cpuToPaintMs;
    std::optional<double> runToPaintMs;
    std::optional<int> librariesAtPaint;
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

// The moment a subject first drew into a window, seen from the X server.
struct FirstDamage {
    long long atNs = 0;
    double cpuMs = 0;  // user and system time of the whole process until then, in clock ticks
    double runMs = 0;  // the same from the scheduler, to the nanosecond
    int libraries = 0; // shared objects mapped then
};

double processCpuMs(pid_t pid)
{
    const QByteArray stat = readAll(u"/proc/%1/stat"_s.arg(pid));
    // After the name: state is field 3, utime 14 and stime 15.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    const double ticks = double(fields[11].toLongLong() + fields[12].toLongLong());
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// The same to the nanosecond: the run time of every thread, from the scheduler's statistics.
double processRunMs(pid_t pid)
{
    const QString tasks = u"/proc/%1/task"_s.arg(pid);
    double ns = 0;
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ns += readAll(tasks + u'/' + task + u"/schedstat"_s).split(' ').value(0).toDouble();
    return ns / 1e6;
}

int mappedLibraries(pid_t pid)
{
    std::set<QByteArray> paths;
    for (const QByteArray &line : readAll(u"/proc/%1/maps"_s.arg(pid)).split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QByteArray path = line.mid(slash);
        if (path.endsWith(".so") || path.contains(".so."))
            paths.insert(path);
    }
    return int(paths.size());
}

int ignoreXError(Display *, XErrorEvent *)
{
    return 0; // a window gone before its damage was asked for, or an input-only one
}

// Watches the screen on a thread of its own: every top-level window created while a subject is
// armed gets a damage object, and the first damage report is stamped as it is read.
class DamageWatcher {
public:
    static std::unique_ptr<DamageWatcher> open()
    {
        Display *display = XOpenDisplay(nullptr);
        if (!display)
            return nullptr;
        int eventBase = 0;
        int errorBase = 0;
        if (!XDamageQueryExtension(display, &eventBase, &errorBase)) {
            XCloseDisplay(display);
            return nullptr;
        }
        return std::unique_ptr<DamageWatcher>(new DamageWatcher(display, eventBase));
    }

    ~DamageWatcher()
    {
        m_stopping = true;
        const char wake = 0;
        (void)::write(m_wake[1], &wake, 1);
        m_thread.join();
        ::close(m_wake[0]);
        ::close(m_wake[1]);
        XCloseDisplay(m_display);
    }

    // Before the subject starts: its windows may come before its pid is known here.
    void arm()
    {
        const std::scoped_lock lock(m_mutex);
        m_armed = true;
        m_pid = 0;
        m_first.reset();
    }
    void setPid(pid_t pid)
    {
        {
            const std::scoped_lock lock(m_mutex);
            m_pid = pid;
        }
        m_changed.notify_all();
    }
    void disarm()
    {
        const std::scoped_lock lock(m_mutex);
        m_armed = false;
    }
    [[nodiscard]] std::optional<FirstDamage> first() const
    {
        const std::scoped_lock lock(m_mutex);
        return m_first;
    }

private:
    DamageWatcher(Display *display, int eventBase)
        : m_display(display)
        , m_eventBase(eventBase)
    {
        XSetErrorHandler(ignoreXError);
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        XFlush(m_display);
        if (::pipe(m_wake) != 0)
            throw std::runtime_error("pipe");
        m_thread = std::thread([this] { loop(); });
    }

    void loop()
    {
        pollfd watched[2] = {{ConnectionNumber(m_display), POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        while (!m_stopping) {
            while (XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                handle(event);
            }
            ::poll(watched, 2, -1);
        }
    }

    void handle(const XEvent &event)
    {
        if (event.type == CreateNotify) {
            bool armed = false;
            {
                const std::scoped_lock lock(m_mutex);
                armed = m_armed && !m_first;
            }
            if (armed) {
                XDamageCreate(m_display, event.xcreatewindow.window, XDamageReportNonEmpty);
                XFlush(m_display);
            }
            return;
        }
        if (event.type != m_eventBase + XDamageNotify)
            return;
        const long long at = monotonicNs();
        std::unique_lock lock(m_mutex);
        if (!m_armed || m_first)
            return;
        // The pid is set just after the fork, long before a window can be drawn.
        m_changed.wait_for(lock, std::chrono::seconds(1), [this] { return m_pid != 0; });
        m_first = FirstDamage{at, processCpuMs(m_pid), processRunMs(m_pid), mappedLibraries(m_pid)};
    }

    Display *m_display;
    int m_eventBase;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stopping = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_armed = false;
    pid_t m_pid = 0;
    std::optional<FirstDamage> m_first;
    std::thread m_thread;
};

struct Readiness {
    std::optional<long long> paintedAt;
    bool ready = false;
};

// `ready` empty: until the first paint, stamped by `watcher` or, without one, by the program.
Readiness waitUntilReady(QProcess &process, const QByteArray &ready, const DamageWatcher *watcher)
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
        if (watcher) {
            if (const auto first = watcher->first())
                readiness.paintedAt = first->atNs;
        } else {
            for (const QByteArray &line : seen.split('\n')) {
                const QList<QByteArray> words = line.split(' ');
                if (!readiness.paintedAt && words.size() >= 2 && words[0] == "first-paint-ns")
                    readiness.paintedAt = words[1].toLongLong();
            }
        }
        if (ready.isEmpty() ? readiness.paintedAt.has_value() : seen.contains(ready)) {
            readiness.ready = true;
            break;
        }
        // Keeps the last line only: it may be incomplete.
        seen = seen.mid(seen.lastIndexOf('\n') + 1);
    }
    return readiness;
}

QProcessEnvironment freshEnvironment(const QTemporaryDir &home, bool selfStamp)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (selfStamp)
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

std::optional<Sample> measure(const Subject &subject, const Settings &settings,
                              DamageWatcher *watcher)
{
    QTemporaryDir home;
    if (!home.isValid())
        return std::nullopt;
    const QProcessEnvironment environment = freshEnvironment(home, settings.selfStamp);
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
    if (watcher)
        watcher->arm();
    const long long startedAt = monotonicNs();
    process.start(command.first(), command.mid(1));
    if (watcher)
        watcher->setPid(pid_t(process.processId()));
    process.waitForStarted(5000);
    const Readiness readiness = waitUntilReady(process, subject.ready, watcher);
    std::optional<Sample> sample;
    if (readiness.ready) {
        const qint64 pid = process.processId();
        idleFor(process, settings.idleMs);
        Sample taken;
        if (readiness.paintedAt)
            taken.startToPaintMs = double(*readiness.paintedAt - startedAt) / 1e6;
        if (const auto first = watcher ? watcher->first() : std::nullopt) {
            taken.cpuToPaintMs = first->cpuMs;
            taken.runToPaintMs = first->runMs;
            taken.librariesAtPaint = first->libraries;
        }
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
    if (watcher)
        watcher->disarm();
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
        const bool valued = argument.startsWith(u"--"_s) && argument != u"--threads"_s &&
                            argument != u"--self-stamp"_s;
        if (valued && i + 1 >= arguments.size())
            return std::nullopt;
        if (argument == u"--threads"_s) {
            settings.threads = true;
        } else if (argument == u"--self-stamp"_s) {
            settings.selfStamp = true;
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
    std::vector<double> cpuToPaint;
    std::vector<double> runToPaint;
    std::vector<double> libraries;
    std::map<QString, std::vector<double>> threads;
    int samples = 0;
};

QString ratio(double value, std::optional<double> baseline)
{
    return baseline && *baseline > 0 ? QString::number(value / *baseline, 'f', 2) : u"-"_s;
}

// "median (min-max)", or "-" without values.
QString spread(const std::vector<double> &values, int decimals)
{
    if (values.empty())
        return u"-"_s;
    const auto [low, high] = std::ranges::minmax(values);
    return u"%1 (%2-%3)"_s.arg(median(values), 0, 'f', decimals)
        .arg(low, 0, 'f', decimals)
        .arg(high, 0, 'f', decimals);
}

// The first paint's spread, and what the process had spent and mapped by then: its CPU time as
// /proc/<pid>/stat counts it (clock ticks) and as the scheduler does (every thread's run time).
void printFirstPaints(const Settings &settings, const std::vector<Series> &series)
{
    std::printf("\nfirst paint (%s): median (min-max)\n",
                settings.selfStamp ? "stamped by the program" : "first window damage on X");
    std::printf("%-26s %22s %6s %16s %22s %6s %12s\n", "subject", "paint ms", "ratio",
                "stat cpu ms", "run ms", "ratio", "libraries");
    std::optional<double> paintBase;
    std::optional<double> runBase;
    const auto middle = [](const std::vector<double> &values) {
        return values.empty() ? std::nullopt : std::optional(median(values));
    };
    for (size_t s = 0; s < series.size(); ++s) {
        const Series &of = series[s];
        if (s == 0) {
            paintBase = middle(of.times);
            runBase = middle(of.runToPaint);
        }
        const auto paint = middle(of.times);
        const auto run = middle(of.runToPaint);
        std::printf(
            "%-26s %22s %6s %16s %22s %6s %12s\n", qPrintable(settings.subjects[s].label),
            qPrintable(spread(of.times, 1)), paint ? qPrintable(ratio(*paint, paintBase)) : "-",
            qPrintable(spread(of.cpuToPaint, 0)), qPrintable(spread(of.runToPaint, 1)),
            run ? qPrintable(ratio(*run, runBase)) : "-", qPrintable(spread(of.libraries, 0)));
    }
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
    printFirstPaints(settings, series);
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
        std::fprintf(stderr, "usage: kelvara_bench_startup [--self-stamp] [--idle-seconds N] "
                             "[--wake-seconds N] [--threads] [--prepare LABEL=COMMAND] "
                             "[--ready LABEL=TEXT] RUNS PROGRAM|LABEL=COMMAND...\n");
        return 2;
    }
    std::unique_ptr<DamageWatcher> watcher;
    if (!settings->selfStamp) {
        watcher = DamageWatcher::open();
        if (!watcher) {
            std::fprintf(stderr, "kelvara_bench_startup: no X display with the Damage extension "
                                 "(run it under Xvfb, or pass --self-stamp)\n");
            return 2;
        }
    }
    std::vector<Series> series(settings->subjects.size());
    for (const Subject &subject : settings->subjects)
        measure(subject, *settings, watcher.get()); // warm-up: page cache and font cache
    // Interleaved, so a drift of the machine touches every subject alike.
    for (int i = 0; i < settings->runs; ++i) {
        for (size_t s = 0; s < settings->subjects.size(); ++s) {
            const auto sample = measure(settings->subjects[s], *settings, watcher.get());
            if (!sample)
                continue;
            Series &of = series[s];
            ++of.samples;
            if (sample->startToPaintMs)
                of.times.push_back(*sample->startToPaintMs);
            of.rss.push_back(sample->idleRssKib);
            of.pss.push_back(sample->treePssKib);
            of.wakeups.push_back(sample->wakeupsPerSecond);
            if (sample->cpuToPaintMs)
                of.cpuToPaint.push_back(*sample->cpuToPaintMs);
            if (sample->runToPaintMs)
                of.runToPaint.push_back(*sample->runToPaintMs);
            if (sample->librariesAtPaint)
                of.libraries.push_back(*sample->librariesAtPaint);
            for (const auto &[name, rate] : sample->wakeupsByThread)
                of.threads[name].push_back(rate);
        }
    }
    print(*settings, series);
    return 0;
}
