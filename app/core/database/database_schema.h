#pragma once

#include <QSqlDatabase>
#include <QString>

#include <expected>

namespace kelvara::core {

inline constexpr int kDatabaseSchemaVersion = 2;

// Brings an open database to the current schema in one transaction, by `PRAGMA
// user_version`: a new file gets both tables, version 1 (logs only) gains the background
// table. A file of a newer schema is refused and left untouched. Runs on the database worker.
std::expected<void, QString> migrateDatabase(QSqlDatabase &database);

} // namespace kelvara::core
