// kelvara_bench_log_export [RUNS] [ROWS]
// Exports ROWS (default 100,000) event-log rows of one database to a text file through the
// event logger (the old-row clean-up, the read and the file written row by row on a worker),
// against the sqlite3 shell writing the same rows as JSON (`sqlite3 -json DB "SELECT …" > file`,
// the shell's start included). Both read the same database, filled once by the shell in one
// transaction, eight rows a second over the last hours so the clean-up keeps them all, and short
// descriptions. The sides take turns, RUNS runs (default 10); the medians, their ratio and the
// longest turn of the event loop while ours ran (the UI thread's stall) are printed.
#include "support/bench_timing.h"

#include "core/database/local_database.h"
#include "core/database/logs_table_access.h"
#include "core/storage/json_box.h"
#include "core/storage/key_value_cache.h"
#include "core/storage/serial_worker.h"
#include "protocol/event_log/event_logger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using kelvara::bench::median;
namespace protocol = kelvara::protocol;
namespace core = kelvara::core;

// Never called: signed out, nothing is sent.
class NoSender final : public protocol::LogEventSender {
public:
    QCoro::Task<kelvara::FailureOr<kelvara::Unit>> call(protocol::LogModel) override
    {
        co_return kelvara::FailureOr<kelvara::Unit>(kelvara::Unit{});
    }
};

// `input`, when given, is a file the shell reads its commands from.
bool runShell(const QStringList &arguments, const QString &input, const QString &output = {})
{
    QProcess shell;
    if (!output.isEmpty())
        shell.setStandardOutputFile(output);
    if (!input.isEmpty())
        shell.setStandardInputFile(input);
    shell.start(u"sqlite3"_s, arguments);
    shell.waitForFinished(-1);
    if (shell.exitCode() != 0)
        std::fprintf(stderr, "sqlite3: %s\n", shell.readAllStandardError().constData());
    return shell.exitCode() == 0;
}

// Our schema, made by the local database itself, then filled by the shell.
bool fill(const QString &path, int rows)
{
    {
        auto database = std::make_shared<core::LocalDatabase>(path);
        core::LogsTableAccess table(database);
        if (!QCoro::waitFor(table.all()))
            return false;
        database->close();
    }
    // A log written over the last hours, a few rows a second, as a busy program writes it.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QByteArray script = "BEGIN;\n";
    for (int i = 0; i < rows; ++i)
        script += "INSERT INTO \"logs\" (\"user_id\", \"timestamp\", \"description\", "
                  "\"event_type\", \"type\") VALUES ('user-1', " +
                  QByteArray::number(now - (rows - i) / 8) + ", 'Rooms fetched, skip " +
                  QByteArray::number(i) + "', 'fetchRoomsHistory', 'info');\n";
    script += "COMMIT;\n";
    const QString scriptPath = path + u".sql"_s;
    QFile file(scriptPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size())
        return false;
    file.close();
    return runShell({path}, scriptPath);
}

struct OursRun {
    double totalMs = 0;
    double longestTurnMs = 0;
    qint64 bytes = 0;
};

OursRun ours(const QString &databasePath, const QString &folder)
{
    QTemporaryDir preferences;
    auto database = std::make_shared<core::LocalDatabase>(databasePath);
    auto table = std::make_shared<core::LogsTableAccess>(database);
    auto worker = std::make_shared<core::SerialWorker>(u"preferences"_s);
    auto box = QCoro::waitFor(core::JsonBox::open(worker, preferences.path(), u"preferences"_s));
    auto cache = std::make_shared<core::KeyValueCache>(*box);
    protocol::EventLogger logger(table, std::make_shared<NoSender>(), cache, [] { return false; });

    OursRun run;
    QElapsedTimer sinceTurn;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        run.longestTurnMs = std::max(run.longestTurnMs, double(sinceTurn.nsecsElapsed()) / 1e6);
        sinceTurn.restart();
    });
    QElapsedTimer total;
    total.start();
    sinceTurn.start();
    ticker.start();
    const auto written = QCoro::waitFor(logger.exportLogsTo(folder));
    run.totalMs = double(total.nsecsElapsed()) / 1e6;
    ticker.stop();
    if (!written)
        std::fprintf(stderr, "the export failed\n");
    else
        run.bytes = QFile(*written).size();
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        QFile::remove(QDir(folder).filePath(name));
    database->close();
    return run;
}

double baseline(const QString &databasePath, const QString &folder)
{
    QElapsedTimer total;
    total.start();
    runShell({u"-json"_s, databasePath, u"SELECT * FROM \"logs\";"_s}, {},
             QDir(folder).filePath(u"baseline.json"_s));
    const double ms = double(total.nsecsElapsed()) / 1e6;
    QFile::remove(QDir(folder).filePath(u"baseline.json"_s));
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 10;
    const int rows = argc > 2 ? std::max(100, std::atoi(argv[2])) : 100000;
    QTemporaryDir folder;
    const QString databasePath = folder.filePath(u"bench.sqlite"_s);
    const QString downloads = folder.filePath(u"Downloads"_s);
    QDir().mkpath(downloads);
    if (!fill(databasePath, rows))
        return 1;
    std::vector<double> oursMs, turnMs, baseMs;
    qint64 bytes = 0;
    for (int i = 0; i < runs; ++i) {
        const auto runOurs = [&] {
            const OursRun run = ours(databasePath, downloads);
            oursMs.push_back(run.totalMs);
            turnMs.push_back(run.longestTurnMs);
            bytes = run.bytes;
        };
        if (i % 2 == 0) {
            runOurs();
            baseMs.push_back(baseline(databasePath, downloads));
        } else {
            baseMs.push_back(baseline(databasePath, downloads));
            runOurs();
        }
    }
    const double ourMedian = median(oursMs);
    const double baseMedian = median(baseMs);
    const double longestTurn = *std::ranges::max_element(turnMs);
    std::printf("log export: %d rows (%.1f MB written), %d runs each, interleaved\n", rows,
                double(bytes) / 1e6, runs);
    std::printf("  ours (exportLogsTo) %.1f ms, sqlite3 -json %.1f ms, ratio %.2f (aim 2)\n",
                ourMedian, baseMedian, ourMedian / baseMedian);
    std::printf("  longest turn of the event loop while exporting: %.2f ms (median of runs %.2f "
                "ms, aim 50 ms)\n",
                longestTurn, median(turnMs));
    std::printf("  %s\n", ourMedian / baseMedian <= 2.0 && longestTurn < 50.0 ? "within aims"
                                                                              : "OUTSIDE THE AIMS");
    return 0;
}
