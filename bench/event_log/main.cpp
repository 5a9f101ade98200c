// kelvara_bench_event_log [RUNS] [RECORDS]
// Writes RECORDS (default 10,000) event-log records through the event logger (signed out, so
// only stored), as callers do: logEvent, started and left running, in bursts of 100 per turn of
// the event loop, until every row is in table `logs` of a fresh database. The baseline is the
// sqlite3 shell inserting the same rows into a fresh database of the same table in one
// transaction (the shell's start included). The two sides take turns run by run, RUNS runs
// (default 10, at least 10); the medians and their ratio are printed, with the longest turn of
// the event loop while the logger ran (a stall of the UI thread).
#include "support/bench_timing.h"

#include "core/database/local_database.h"
#include "core/database/logs_table_access.h"
#include "core/storage/json_box.h"
#include "core/storage/key_value_cache.h"
#include "core/storage/serial_worker.h"
#include "protocol/event_log/event_logger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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

constexpr int kBurst = 100;
constexpr qint64 kTimestamp = 1767225600; // the rows' time, the same on both sides

QString descriptionOf(int i)
{
    return u"User rooms history fetched successfully with skip: "_s + QString::number(i) +
           u", limit: 20"_s;
}

// Never called: signed out, nothing is sent.
class NoSender final : public protocol::LogEventSender {
public:
    QCoro::Task<kelvara::FailureOr<kelvara::Unit>> call(protocol::LogModel) override
    {
        co_return kelvara::FailureOr<kelvara::Unit>(kelvara::Unit{});
    }
};

struct OursRun {
    double totalMs = 0;
    double longestTurnMs = 0;
};

qint64 storedRows(core::LogsTableAccess &table)
{
    auto all = QCoro::waitFor(table.all());
    return all ? all->size() : -1;
}

OursRun ours(int records)
{
    QTemporaryDir folder;
    auto database = std::make_shared<core::LocalDatabase>(
        folder.filePath(QString::fromLatin1(core::LocalDatabase::kFileName)));
    auto table = std::make_shared<core::LogsTableAccess>(database);
    auto worker = std::make_shared<core::SerialWorker>(u"preferences"_s);
    auto box = QCoro::waitFor(core::JsonBox::open(worker, folder.path(), u"preferences"_s));
    auto cache = std::make_shared<core::KeyValueCache>(*box);
    protocol::EventLogger logger(table, std::make_shared<NoSender>(), cache, [] { return false; });

    // The longest stretch between two turns of the event loop.
    OursRun run;
    QElapsedTimer sinceTurn;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        run.longestTurnMs = std::max(run.longestTurnMs, double(sinceTurn.nsecsElapsed()) / 1e6);
        sinceTurn.restart();
    });
    int done = 0;
    const auto count =
        [&done](QCoro::Task<kelvara::FailureOr<kelvara::Unit>> task) -> QCoro::Task<> {
        co_await task;
        ++done;
    };
    QElapsedTimer total;
    total.start();
    sinceTurn.start();
    ticker.start();
    int started = 0;
    QTimer bursts;
    bursts.setInterval(0);
    QObject::connect(&bursts, &QTimer::timeout, [&] {
        for (int i = 0; i < kBurst && started < records; ++i, ++started) {
            protocol::LogModel record;
            record.eventType = protocol::LogEventType::fetchRoomsHistory;
            record.type = protocol::LogType::info;
            record.description = descriptionOf(started);
            count(logger.log(std::move(record)));
        }
        if (started == records)
            bursts.stop();
    });
    bursts.start();
    while (done < records)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    run.totalMs = double(total.nsecsElapsed()) / 1e6;
    ticker.stop();
    if (storedRows(*table) != records)
        std::fprintf(stderr, "the table holds %lld of %d rows\n",
                     static_cast<long long>(storedRows(*table)), records);
    database->close();
    return run;
}

QByteArray baselineScript(int records)
{
    QByteArray script = R"(CREATE TABLE "logs" ("id" INTEGER PRIMARY KEY AUTOINCREMENT,
        "user_id" TEXT NOT NULL, "timestamp" INTEGER NOT NULL, "description" TEXT NULL,
        "event_type" TEXT NOT NULL, "type" TEXT NOT NULL);
BEGIN;
)";
    for (int i = 0; i < records; ++i)
        script += "INSERT INTO \"logs\" (\"user_id\", \"timestamp\", \"description\", "
                  "\"event_type\", \"type\") VALUES ('', " +
                  QByteArray::number(kTimestamp) + ", '" + descriptionOf(i).toUtf8() +
                  "', 'fetchRoomsHistory', 'info');\n";
    script += "COMMIT;\n";
    return script;
}

double baseline(const QByteArray &script)
{
    QTemporaryDir folder;
    QProcess shell;
    QElapsedTimer total;
    total.start();
    shell.start(u"sqlite3"_s, {folder.filePath(u"baseline.sqlite"_s)});
    shell.write(script);
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    const double ms = double(total.nsecsElapsed()) / 1e6;
    if (shell.exitCode() != 0)
        std::fprintf(stderr, "sqlite3: %s\n", shell.readAllStandardError().constData());
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10;
    const int records = argc > 2 ? std::max(100, std::atoi(argv[2])) : 10000;
    const QByteArray script = baselineScript(records);
    std::vector<double> oursMs, turnMs, baseMs;
    for (int i = 0; i < runs; ++i) {
        const auto runOurs = [&] {
            const OursRun run = ours(records);
            oursMs.push_back(run.totalMs);
            turnMs.push_back(run.longestTurnMs);
        };
        if (i % 2 == 0) {
            runOurs();
            baseMs.push_back(baseline(script));
        } else {
            baseMs.push_back(baseline(script));
            runOurs();
        }
    }
    const double ourMedian = median(oursMs);
    const double baseMedian = median(baseMs);
    const double longestTurn = *std::ranges::max_element(turnMs);
    std::printf("event log: %d records, %d runs each, interleaved\n", records, runs);
    std::printf("  ours (logEvent into the logs table) %.1f ms, sqlite3 shell in one transaction "
                "%.1f ms, ratio %.2f (bound 2)\n",
                ourMedian, baseMedian, ourMedian / baseMedian);
    std::printf("  longest turn of the event loop while logging: %.2f ms (median of runs %.2f ms, "
                "bound 16 ms)\n",
                longestTurn, median(turnMs));
    std::printf("  %s\n", ourMedian / baseMedian <= 2.0 && longestTurn <= 16.0 ? "within bounds"
                                                                               : "OUT OF BOUNDS");
    return 0;
}
