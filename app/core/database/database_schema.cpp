#include "core/database/database_schema.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

const QString kCreateLogs = uR"(CREATE TABLE "logs" (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "user_id" TEXT NOT NULL,
    "timestamp" INTEGER NOT NULL,
    "description" TEXT NULL,
    "event_type" TEXT NOT NULL,
    "type" TEXT NOT NULL))"_s;

const QString kCreateBackgrounds = uR"(CREATE TABLE "downloaded_virtual_backgrounds" (
    "id" TEXT NOT NULL PRIMARY KEY,
    "preview_url" TEXT NULL,
    "url" TEXT NULL,
    "is_system" INTEGER NOT NULL DEFAULT 0 CHECK ("is_system" IN (0, 1)),
    "selected" INTEGER NOT NULL DEFAULT 0 CHECK ("selected" IN (0, 1)),
    "created_at" INTEGER NULL,
    "bytes" BLOB NOT NULL))"_s;

std::expected<void, QString> exec(QSqlDatabase &database, const QString &statement)
{
    QSqlQuery query(database);
    if (!query.exec(statement))
        return std::unexpected(query.lastError().text());
    return {};
}

std::expected<int, QString> userVersion(QSqlDatabase &database)
{
    QSqlQuery query(database);
    if (!query.exec(u"PRAGMA user_version"_s) || !query.next())
        return std::unexpected(query.lastError().text());
    return query.value(0).toInt();
}

std::expected<void, QString> upgrade(QSqlDatabase &database, int from)
{
    if (from < 1) {
        if (auto done = exec(database, kCreateLogs); !done)
            return done;
    }
    if (from < 2) {
        if (auto done = exec(database, kCreateBackgrounds); !done)
            return done;
    }
    return exec(database, u"PRAGMA user_version = "_s + QString::number(kDatabaseSchemaVersion));
}

} // namespace

std::expected<void, QString> migrateDatabase(QSqlDatabase &database)
{
    const auto version = userVersion(database);
    if (!version)
        return std::unexpected(version.error());
    if (*version == kDatabaseSchemaVersion)
        return {};
    if (*version > kDatabaseSchemaVersion) {
        return std::unexpected(u"the database has schema version "_s + QString::number(*version) +
                               u", newer than this client's"_s);
    }
    if (!database.transaction())
        return std::unexpected(database.lastError().text());
    if (auto upgraded = upgrade(database, *version); !upgraded) {
        database.rollback();
        return upgraded;
    }
    if (!database.commit())
        return std::unexpected(database.lastError().text());
    return {};
}

} // namespace kelvara::core
