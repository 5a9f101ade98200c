#pragma once

#include "base/failures/failure.h"
#include "base/state/failure_or_task.h"
#include "core/storage/serial_worker.h"

#include <QSqlDatabase>
#include <QString>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <expected>
#include <functional>
#include <memory>
#include <optional>

namespace kelvara::core {

// The local SQLite database ("kelvara_db.sqlite" in the application-data folder). A worker
// thread of its own owns the connection: it opens the file and brings its schema up to
// date at the first query, runs the queries one at a time, and closes the file when the
// database object goes.
class LocalDatabase final {
public:
    static constexpr auto kFileName = "kelvara_db.sqlite";

    explicit LocalDatabase(QString filePath);
    ~LocalDatabase();
    LocalDatabase(const LocalDatabase &) = delete;
    // Runs the queries already queued, closes the file and stops the worker; a later query
    // fails. Blocks until done: for the end of the process only.
    void close();
    LocalDatabase &operator=(const LocalDatabase &) = delete;

    template <class T> using Job = std::function<std::expected<T, QString>(QSqlDatabase &)>;

    // Runs `job` with the open connection on the worker; its error text, or a failure to
    // open, comes back as an UnexpectedFailure.
    template <class T> QCoro::Task<FailureOr<T>> run(Job<T> job)
    {
        if (!m_worker) {
            FailureOr<T> closed =
                failureOf(UnexpectedFailure{QStringLiteral("the database is closed")});
            co_return closed;
        }
        auto connection = m_connection;
        const auto onWorker = [connection, job]() -> Outcome<T> {
            auto opened = open(*connection);
            if (!opened)
                return {std::nullopt, opened.error()};
            auto result = job(*opened);
            if (!result)
                return {std::nullopt, result.error()};
            return {std::move(*result), {}};
        };
        auto running = m_worker->run(onWorker);
        Outcome<T> outcome = co_await running;
        if (!outcome.value)
            co_return failureOf(UnexpectedFailure{outcome.error});
        co_return std::move(*outcome.value);
    }

private:
    struct Connection {
        QString name;
        QString filePath;
        bool open = false;
    };
    // Plain results cross the thread: QFuture cannot hold std::expected on g++ 12.
    template <class T> struct Outcome {
        std::optional<T> value;
        QString error;
    };

    // On the worker: the open, migrated connection.
    static std::expected<QSqlDatabase, QString> open(Connection &connection);
    static void closeConnection(Connection &connection);

    std::shared_ptr<Connection> m_connection;
    std::unique_ptr<SerialWorker> m_worker;
};

} // namespace kelvara::core
