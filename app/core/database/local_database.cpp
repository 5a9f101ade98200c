#include "core/database/local_database.h"

#include "base/files/atomic_file.h"
#include "core/database/database_schema.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <limits>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

// Records older than the log export's three days are never read again.
constexpr qint64 kLogKeepSeconds = qint64{72} * 3600;

std::expected<void, QString> pruneOldLogs(QSqlDatabase &database)
{
    QSqlQuery query(database);
    query.prepare(uR"(DELETE FROM "logs" WHERE "timestamp" < ?)"_s);
    query.addBindValue(QDateTime::currentSecsSinceEpoch() - kLogKeepSeconds);
    if (!query.exec())
        return std::unexpected(query.lastError().text());
    return {};
}

} // namespace

LocalDatabase::LocalDatabase(QString filePath)
    : m_connection(std::make_shared<Connection>(
          Connection{u"kelvara-db-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces),
                     std::move(filePath)}))
    , m_worker(std::make_unique<SerialWorker>(u"kelvara-database"_s))
{
}

LocalDatabase::~LocalDatabase()
{
    close();
}

void LocalDatabase::close()
{
    if (!m_worker)
        return;
    auto connection = m_connection;
    m_worker->run([connection] { closeConnection(*connection); });
    m_worker.reset(); // runs every queued query and the close, then stops
}

std::expected<QSqlDatabase, QString> LocalDatabase::open(Connection &connection)
{
    if (connection.open)
        return QSqlDatabase::database(connection.name, false);
    if (!QDir().mkpath(QFileInfo(connection.filePath).absolutePath()))
        return std::unexpected(u"cannot create the folder of "_s + connection.filePath);
    // SQLite would open through a link or into someone else's file. Its size is no sign of a
    // stranger: three days of a busy event log outgrow any state file.
    if (const auto cleared =
            clearPlaceForOwnFile(connection.filePath, std::numeric_limits<qint64>::max());
        !cleared)
        return std::unexpected(cleared.error());
    QSqlDatabase database = QSqlDatabase::contains(connection.name)
                                ? QSqlDatabase::database(connection.name, false)
                                : QSqlDatabase::addDatabase(u"QSQLITE"_s, connection.name);
    database.setDatabaseName(connection.filePath);
    if (!database.open())
        return std::unexpected(u"cannot open the database: "_s + database.lastError().text());
    auto ready = migrateDatabase(database);
    if (ready)
        ready = pruneOldLogs(database);
    if (!ready) {
        database.close(); // the next query tries again
        return std::unexpected(ready.error());
    }
    connection.open = true;
    return database;
}

void LocalDatabase::closeConnection(Connection &connection)
{
    if (!QSqlDatabase::contains(connection.name))
        return;
    QSqlDatabase::database(connection.name, false).close();
    QSqlDatabase::removeDatabase(connection.name);
    connection.open = false;
}

} // namespace kelvara::core
