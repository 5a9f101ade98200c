#include "protocol/event_log/event_logger.h"

#include "base/state/detach.h"
#include "base/time/wall_clock.h"
#include "core/database/logs_table_access.h"
#include "core/storage/key_value_cache.h"
#include "models/profile/user_info_model.h"
#include "protocol/event_log/log_file_writer.h"

#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace kelvara::protocol {
namespace {

Q_LOGGING_CATEGORY(lcEvents, "kelvara.events")

constexpr auto kStoredUserKey = "user_key";
constexpr qint64 kKeptLogSeconds = qint64{3} * 24 * 60 * 60;

// Never a null text: the table takes an empty id, not a missing one.
QString userIdOf(const std::optional<QString> &stored)
{
    const auto user = stored ? models::storedUserFromText(stored->toUtf8()) : std::nullopt;
    return user && !user->userId.isNull() ? user->userId : u""_s;
}

} // namespace

EventLogger::EventLogger(std::shared_ptr<core::LogsTableAccess> table,
                         std::shared_ptr<LogEventSender> send,
                         const std::shared_ptr<core::KeyValueCache> &cache, SignedIn signedIn)
    : m_table(std::move(table))
    , m_send(std::move(send))
    , m_signedIn(std::move(signedIn))
    , m_storedUser(cache->watch(QString::fromLatin1(kStoredUserKey)))
{
    m_storedUser->listen(&m_listening, [this](const std::optional<QString> &stored) {
        m_userId = userIdOf(stored);
    });
}

EventLogger::~EventLogger() = default;

QDateTime EventLogger::localNow()
{
    // The zone's offset is read again each minute, not for every record: reading it asks the
    // file system for the zone each time.
    const QDateTime now = wallClockNow();
    const qint64 ms = now.toMSecsSinceEpoch();
    if (!m_offsetReadAt || ms - *m_offsetReadAt >= 60'000 || ms < *m_offsetReadAt) {
        m_localOffset = now.toLocalTime().offsetFromUtc();
        m_offsetReadAt = ms;
    }
    return now.toOffsetFromUtc(m_localOffset);
}

void EventLogger::logEvent(LogEventType eventType, LogType type, const QString &description)
{
    LogModel record;
    record.eventType = eventType;
    record.type = type;
    if (!description.isNull())
        record.description = description;
    detach(log(std::move(record)), u"The event log"_s);
}

QCoro::Task<FailureOr<Unit>> EventLogger::log(LogModel record)
{
    // Development output beside the stored row: what the program did, as it happens.
    qCDebug(lcEvents).noquote() << logTypeName(record.type) << logEventTypeName(record.eventType)
                                << record.description.value_or(QString());
    // Taken now: a sign-in or sign-out while the row is stored does not change it.
    const bool send = m_signedIn();
    record.userId = m_userId;
    record.timestamp = localNow();
    record.userAgent = u"WINDOWS"_s;
    const std::shared_ptr<LogEventSender> sender = m_send; // the logger may go while it waits
    // The sender's calls go with the logger's composition: a row stored after that is not sent.
    const std::weak_ptr<const int> alive = m_lifetime;
    const std::optional<LogSqlModel> row = logRowFromModel(record);
    auto inserting = m_table->insert(*row); // named: see failure_or_task.h
    const FailureOr<qint64> stored = co_await inserting;
    if (!stored)
        co_return failureOf(stored.error());
    if (send && !alive.expired()) {
        auto sending = sender->call(std::move(record));
        const FailureOr<Unit> sent = co_await sending; // its outcome is the debug log's
        static_cast<void>(sent);
    }
    co_return FailureOr<Unit>(Unit{});
}

QCoro::Task<FailureOr<QString>> EventLogger::exportLogsToFile()
{
    return exportLogsTo(m_exportFolder ? m_exportFolder() : QString());
}

QCoro::Task<FailureOr<QString>> EventLogger::exportLogsTo(QString folder)
{
    const std::shared_ptr<core::LogsTableAccess> table = m_table; // the logger may go meanwhile
    const QDateTime now = localNow();
    auto deleting = table->deleteOlderThan(now.addSecs(-kKeptLogSeconds));
    const FailureOr<Unit> deleted = co_await deleting;
    if (!deleted)
        co_return failureOf(deleted.error());
    // Each row is written as the database's thread reads it; the file is completed on a worker.
    const auto writer = std::make_shared<LogFileWriter>(folder, now);
    auto reading =
        table->eachRow([writer](const core::LogRowText &row) { return writer->append(row); });
    const FailureOr<Unit> read = co_await reading;
    const bool writerStopped = writer->failed(); // else the database failed the reading
    auto finishing = QtConcurrent::run(
        [writer, complete = read.has_value()] { return writer->finish(complete); });
    FailureOr<QString> written = co_await finishing;
    if (!read && !writerStopped)
        co_return failureOf(read.error());
    co_return written;
}

QCoro::Task<FailureOr<QString>> EventLogger::exportLogsFromButton()
{
    LogModel record;
    record.eventType = LogEventType::logsDownload;
    record.type = LogType::info;
    auto logging = log(std::move(record));
    co_await logging;
    auto exporting = exportLogsToFile();
    FailureOr<QString> exported = co_await exporting;
    co_return exported;
}

} // namespace kelvara::protocol
