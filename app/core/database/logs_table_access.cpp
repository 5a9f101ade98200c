#include "core/database/logs_table_access.h"

#include "base/state/detach.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <coroutine>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

QVariant textOrNull(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant(QMetaType(QMetaType::QString));
}

// What one queued insert came to: its id, or the database's error text. (Not an optional
// Failure: g++ 12 loses one copied through the list.)
struct RowOutcome {
    qint64 id = 0;
    QString error; // null when stored
};

// The rows of one transaction and the inserts that wait for it, resumed together once it is
// written: one hop back for the whole batch, not one per row.
struct InsertBatch {
    QList<LogSqlModel> rows;
    std::optional<QList<RowOutcome>> outcomes;
    std::vector<std::coroutine_handle<>> waiting;
};

struct BatchWritten {
    std::shared_ptr<InsertBatch> batch;
    [[nodiscard]] bool await_ready() const noexcept { return batch->outcomes.has_value(); }
    void await_suspend(std::coroutine_handle<> waiter) { batch->waiting.push_back(waiter); }
    void await_resume() const noexcept {}
};

QString errorText(const Failure &failure)
{
    const auto *unexpected = failure.as<UnexpectedFailure>();
    return unexpected ? unexpected->error : toText(failure);
}

const QString kInsertRow = uR"(INSERT INTO "logs" ("user_id", "timestamp", "description",
        "event_type", "type") VALUES (?, ?, ?, ?, ?))"_s;

RowOutcome insertRow(QSqlQuery &query, const LogSqlModel &row)
{
    query.addBindValue(row.userId);
    query.addBindValue(row.timestamp.toSecsSinceEpoch());
    query.addBindValue(textOrNull(row.description));
    query.addBindValue(row.eventType);
    query.addBindValue(row.type);
    if (!query.exec())
        return {0, query.lastError().text()};
    return {query.lastInsertId().toLongLong(), {}};
}

// On the database's worker: every row in one transaction; when one of them is refused, each
// row on its own, so that only the refused ones fail.
std::expected<QList<RowOutcome>, QString> insertAll(QSqlDatabase &database,
                                                    const QList<LogSqlModel> &rows)
{
    QSqlQuery query(database);
    query.prepare(kInsertRow);
    QList<RowOutcome> outcomes;
    outcomes.reserve(rows.size());
    if (database.transaction()) {
        for (const LogSqlModel &row : rows) {
            outcomes.append(insertRow(query, row));
            if (!outcomes.last().error.isNull())
                break;
        }
        if (outcomes.size() == rows.size() && outcomes.last().error.isNull() && database.commit())
            return outcomes;
        database.rollback();
        outcomes.clear();
    }
    for (const LogSqlModel &row : rows)
        outcomes.append(insertRow(query, row));
    return outcomes;
}

// Every row, oldest first, to `take` until it answers false; the failure's text, or a null
// text when all were read.
QString readRows(QSqlDatabase &database, const std::function<bool(const LogSqlModel &)> &take)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(uR"(SELECT "id", "user_id", "timestamp", "description", "event_type",
            "type" FROM "logs" ORDER BY "id")"_s))
        return query.lastError().text();
    // A local time asks the system's zone files each time: rows of one second share one.
    std::optional<qint64> lastSeconds;
    QDateTime lastTime;
    while (query.next()) {
        const qint64 seconds = query.value(2).toLongLong();
        if (seconds != lastSeconds) {
            lastSeconds = seconds;
            lastTime = QDateTime::fromSecsSinceEpoch(seconds);
        }
        const LogSqlModel row{
            .id = query.value(0).toLongLong(),
            .userId = query.value(1).toString(),
            .timestamp = lastTime,
            .description =
                query.isNull(3) ? std::nullopt : std::optional(query.value(3).toString()),
            .eventType = query.value(4).toString(),
            .type = query.value(5).toString(),
        };
        if (!take(row))
            return u"the reader stopped"_s;
    }
    return {};
}

} // namespace

// The batch that collects rows while an earlier one is written; one writer at a time.
struct LogsTableAccess::InsertQueue {
    std::shared_ptr<InsertBatch> collecting;
    bool writing = false;
};

namespace {

// Writes the collected batches until none is left; owns what it uses, so the table access may
// go while it runs.
QCoro::Task<> writeQueued(std::shared_ptr<LogsTableAccess::InsertQueue> queue,
                          std::shared_ptr<LocalDatabase> database)
{
    queue->writing = true;
    while (queue->collecting) {
        const std::shared_ptr<InsertBatch> batch = std::exchange(queue->collecting, nullptr);
        LocalDatabase::Job<QList<RowOutcome>> job = [rows = batch->rows](QSqlDatabase &db) {
            return insertAll(db, rows);
        };
        auto writing = database->run<QList<RowOutcome>>(std::move(job));
        const FailureOr<QList<RowOutcome>> written = co_await writing;
        QList<RowOutcome> outcomes;
        if (written)
            outcomes = *written;
        else
            outcomes.fill(RowOutcome{0, errorText(written.error())}, batch->rows.size());
        batch->outcomes = std::move(outcomes);
        // A resumed insert may queue a new row: it joins the next batch of this loop.
        for (const std::coroutine_handle<> waiter : std::exchange(batch->waiting, {}))
            waiter.resume();
    }
    queue->writing = false;
}

} // namespace

Failure requiredValueMissing(const QString &column)
{
    return UnexpectedFailure{column + u": This value was required, but isn't present"_s};
}

LogsTableAccess::LogsTableAccess(std::shared_ptr<LocalDatabase> database)
    : m_database(std::move(database))
    , m_queue(std::make_shared<InsertQueue>())
{
}

QCoro::Task<FailureOr<qint64>> LogsTableAccess::insert(LogSqlModel row)
{
    if (!row.timestamp.isValid())
        co_return failureOf(requiredValueMissing(u"timestamp"_s));
    InsertQueue &queue = *m_queue;
    if (!queue.collecting)
        queue.collecting = std::make_shared<InsertBatch>();
    const std::shared_ptr<InsertBatch> batch = queue.collecting;
    const qsizetype index = batch->rows.size();
    batch->rows.append(std::move(row));
    if (!queue.writing)
        detach(writeQueued(m_queue, m_database), u"Writing the event log"_s);
    BatchWritten written{batch}; // named: see failure_or_task.h
    co_await written;
    const RowOutcome &outcome = batch->outcomes->at(index);
    if (!outcome.error.isNull())
        co_return failureOf(UnexpectedFailure{outcome.error});
    co_return outcome.id;
}

QCoro::Task<FailureOr<QList<LogSqlModel>>> LogsTableAccess::all()
{
    LocalDatabase::Job<QList<LogSqlModel>> job =
        [](QSqlDatabase &database) -> std::expected<QList<LogSqlModel>, QString> {
        QList<LogSqlModel> rows;
        const QString failed = readRows(database, [&rows](const LogSqlModel &row) {
            rows.append(row);
            return true;
        });
        if (!failed.isNull())
            return std::unexpected(failed);
        return rows;
    };
    auto running = m_database->run<QList<LogSqlModel>>(std::move(job));
    co_return co_await std::move(running);
}

QCoro::Task<FailureOr<Unit>> LogsTableAccess::eachRow(std::function<bool(const LogRowText &)> take)
{
    LocalDatabase::Job<Unit> job =
        [take = std::move(take)](QSqlDatabase &database) -> std::expected<Unit, QString> {
        const QString failed = readLogRowTexts(database, take);
        if (!failed.isNull())
            return std::unexpected(failed);
        return Unit{};
    };
    auto running = m_database->run<Unit>(std::move(job));
    co_return co_await std::move(running);
}

QCoro::Task<FailureOr<Unit>> LogsTableAccess::deleteOlderThan(QDateTime limit)
{
    const qint64 seconds = limit.toSecsSinceEpoch();
    LocalDatabase::Job<Unit> job =
        [seconds](QSqlDatabase &database) -> std::expected<Unit, QString> {
        QSqlQuery query(database);
        query.prepare(uR"(DELETE FROM "logs" WHERE "timestamp" < ?)"_s);
        query.addBindValue(seconds);
        if (!query.exec())
            return std::unexpected(query.lastError().text());
        return Unit{};
    };
    auto running = m_database->run<Unit>(std::move(job));
    co_return co_await std::move(running);
}

} // namespace kelvara::core
