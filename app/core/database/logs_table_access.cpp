#include "core/database/logs_table_access.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

QVariant textOrNull(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant(QMetaType(QMetaType::QString));
}

} // namespace

Failure requiredValueMissing(const QString &column)
{
    return UnexpectedFailure{column + u": This value was required, but isn't present"_s};
}

LogsTableAccess::LogsTableAccess(std::shared_ptr<LocalDatabase> database)
    : m_database(std::move(database))
{
}

QCoro::Task<FailureOr<qint64>> LogsTableAccess::insert(LogSqlModel row)
{
    if (!row.timestamp.isValid())
        co_return failureOf(requiredValueMissing(u"timestamp"_s));
    LocalDatabase::Job<qint64> job =
        [row](QSqlDatabase &database) -> std::expected<qint64, QString> {
        QSqlQuery query(database);
        query.prepare(uR"(INSERT INTO "logs" ("user_id", "timestamp", "description",
                "event_type", "type") VALUES (?, ?, ?, ?, ?))"_s);
        query.addBindValue(row.userId);
        query.addBindValue(row.timestamp.toSecsSinceEpoch());
        query.addBindValue(textOrNull(row.description));
        query.addBindValue(row.eventType);
        query.addBindValue(row.type);
        if (!query.exec())
            return std::unexpected(query.lastError().text());
        return query.lastInsertId().toLongLong();
    };
    auto running = m_database->run<qint64>(std::move(job));
    co_return co_await std::move(running);
}

QCoro::Task<FailureOr<QList<LogSqlModel>>> LogsTableAccess::all()
{
    LocalDatabase::Job<QList<LogSqlModel>> job =
        [](QSqlDatabase &database) -> std::expected<QList<LogSqlModel>, QString> {
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (!query.exec(uR"(SELECT "id", "user_id", "timestamp", "description", "event_type",
                "type" FROM "logs" ORDER BY "id")"_s))
            return std::unexpected(query.lastError().text());
        QList<LogSqlModel> rows;
        while (query.next()) {
            rows.append(LogSqlModel{
                .id = query.value(0).toLongLong(),
                .userId = query.value(1).toString(),
                .timestamp = QDateTime::fromSecsSinceEpoch(query.value(2).toLongLong()),
                .description =
                    query.isNull(3) ? std::nullopt : std::optional(query.value(3).toString()),
                .eventType = query.value(4).toString(),
                .type = query.value(5).toString(),
            });
        }
        return rows;
    };
    auto running = m_database->run<QList<LogSqlModel>>(std::move(job));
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
