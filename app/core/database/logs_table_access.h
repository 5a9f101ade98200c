#pragma once

#include "core/database/database_rows.h"
#include "core/database/local_database.h"
#include "core/database/log_row_text.h"

#include <QList>

#include <functional>

namespace kelvara::core {

// The queries on table `logs`.
class LogsTableAccess final {
public:
    explicit LogsTableAccess(std::shared_ptr<LocalDatabase> database);

    // The new row's id, once the row is committed. A row without its timestamp is refused.
    // Rows inserted while an earlier write runs are committed together, in one transaction.
    QCoro::Task<FailureOr<qint64>> insert(LogSqlModel row);
    // Every row, oldest (lowest id) first.
    QCoro::Task<FailureOr<QList<LogSqlModel>>> all();
    // Hands every row, oldest first, to `take` on the database's thread, none of them kept: an
    // export need not hold the table. A false from `take` stops the reading, which then fails.
    QCoro::Task<FailureOr<Unit>> eachRow(std::function<bool(const LogRowText &)> take);
    // Removes the rows written before `limit` (second precision).
    QCoro::Task<FailureOr<Unit>> deleteOlderThan(QDateTime limit);

    struct InsertQueue;

private:
    std::shared_ptr<LocalDatabase> m_database;
    std::shared_ptr<InsertQueue> m_queue;
};

// The refusal of an insert that lacks a required column's value.
[[nodiscard]] Failure requiredValueMissing(const QString &column);

} // namespace kelvara::core
