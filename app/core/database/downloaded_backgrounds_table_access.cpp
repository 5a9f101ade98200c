#include "core/database/downloaded_backgrounds_table_access.h"

#include "core/database/logs_table_access.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace kelvara::core {

DownloadedBackgroundsTableAccess::DownloadedBackgroundsTableAccess(
    std::shared_ptr<LocalDatabase> database)
    : m_database(std::move(database))
{
}

QCoro::Task<FailureOr<std::optional<QByteArray>>>
DownloadedBackgroundsTableAccess::bytesOf(QString id)
{
    LocalDatabase::Job<std::optional<QByteArray>> job =
        [id](QSqlDatabase &database) -> std::expected<std::optional<QByteArray>, QString> {
        QSqlQuery query(database);
        query.prepare(uR"(SELECT "bytes" FROM "downloaded_virtual_backgrounds" WHERE "id" = ?)"_s);
        query.addBindValue(id);
        if (!query.exec())
            return std::unexpected(query.lastError().text());
        if (!query.next())
            return std::optional<QByteArray>();
        return std::optional<QByteArray>(query.value(0).toByteArray());
    };
    auto running = m_database->run<std::optional<QByteArray>>(std::move(job));
    co_return co_await std::move(running);
}

QCoro::Task<FailureOr<Unit>>
DownloadedBackgroundsTableAccess::insert(DownloadedVirtualBackgroundSqlModel row)
{
    if (row.id.isEmpty())
        co_return failureOf(requiredValueMissing(u"id"_s));
    if (row.bytes.isNull())
        co_return failureOf(requiredValueMissing(u"bytes"_s));
    LocalDatabase::Job<Unit> job = [row](QSqlDatabase &database) -> std::expected<Unit, QString> {
        QSqlQuery query(database);
        query.prepare(uR"(INSERT OR REPLACE INTO "downloaded_virtual_backgrounds"
                ("id", "preview_url", "url", "is_system", "selected", "created_at", "bytes")
                VALUES (?, ?, ?, ?, ?, ?, ?))"_s);
        const QVariant nullText{QMetaType(QMetaType::QString)};
        query.addBindValue(row.id);
        query.addBindValue(row.previewUrl ? QVariant(*row.previewUrl) : nullText);
        query.addBindValue(row.url ? QVariant(*row.url) : nullText);
        query.addBindValue(row.isSystem ? 1 : 0);
        query.addBindValue(row.selected ? 1 : 0);
        query.addBindValue(row.createdAt ? QVariant(row.createdAt->toSecsSinceEpoch())
                                         : QVariant(QMetaType(QMetaType::LongLong)));
        query.addBindValue(row.bytes);
        if (!query.exec())
            return std::unexpected(query.lastError().text());
        return Unit{};
    };
    auto running = m_database->run<Unit>(std::move(job));
    co_return co_await std::move(running);
}

QCoro::Task<FailureOr<Unit>> DownloadedBackgroundsTableAccess::remove(QString id)
{
    LocalDatabase::Job<Unit> job = [id](QSqlDatabase &database) -> std::expected<Unit, QString> {
        QSqlQuery query(database);
        query.prepare(uR"(DELETE FROM "downloaded_virtual_backgrounds" WHERE "id" = ?)"_s);
        query.addBindValue(id);
        if (!query.exec())
            return std::unexpected(query.lastError().text());
        return Unit{};
    };
    auto running = m_database->run<Unit>(std::move(job));
    co_return co_await std::move(running);
}

} // namespace kelvara::core
