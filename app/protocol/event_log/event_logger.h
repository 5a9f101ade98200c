#pragma once

#include "protocol/event_log/event_log_sink.h"
#include "protocol/event_log/log_event_sender.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace kelvara::core {
class KeyValueCache;
class KeyValueWatcher;
class LogsTableAccess;
} // namespace kelvara::core

namespace kelvara::protocol {

// The one writer of the event log: stamps each record with the stored user's id, the time
// and the platform, stores it in table `logs` and, while someone is signed in, sends it.
class EventLogger final : public EventLogSink {
public:
    // Whether a user is signed in now; asked once per record, before anything is awaited.
    using SignedIn = std::function<bool()>;

    EventLogger(std::shared_ptr<core::LogsTableAccess> table, std::shared_ptr<LogEventSender> send,
                const std::shared_ptr<core::KeyValueCache> &cache, SignedIn signedIn);
    ~EventLogger() override;
    EventLogger(const EventLogger &) = delete;
    EventLogger &operator=(const EventLogger &) = delete;

    // Started and left running.
    void logEvent(LogEventType eventType, LogType type, const QString &description) override;
    // For the callers that wait: completes once the row is stored and, when it is sent, the
    // send has finished (its outcome is ignored). A failed insert is the answer, and then
    // nothing is sent.
    QCoro::Task<FailureOr<Unit>> log(LogModel record);

    // Where exports go (the Downloads folder); until set, an export fails.
    void setExportFolder(std::function<QString()> folder) { m_exportFolder = std::move(folder); }
    // Deletes the rows older than 3 days, then writes the rest into a new file of the export
    // folder on a worker; the file's path. Nothing is recorded of it: the support chat uploads
    // the file as it is.
    QCoro::Task<FailureOr<QString>> exportLogsToFile();
    // The same into another folder (the support chat's upload goes from a temporary one).
    QCoro::Task<FailureOr<QString>> exportLogsTo(QString folder);
    // The settings' "Get": the "logsDownload" record, stored first so it is in the file, then
    // the export. The caller confirms or shows the failure.
    QCoro::Task<FailureOr<QString>> exportLogsFromButton();

    // The "userId" of the profile stored under "user_key"; "" when none is readable.
    [[nodiscard]] const QString &storedUserId() const { return m_userId; }

private:
    // The local time of the wall clock.
    QDateTime localNow();

    std::shared_ptr<core::LogsTableAccess> m_table;
    std::shared_ptr<LogEventSender> m_send;
    SignedIn m_signedIn;
    std::function<QString()> m_exportFolder;
    // The profile is read once and then followed through its watcher, not read per record.
    std::shared_ptr<core::KeyValueWatcher> m_storedUser;
    QObject m_listening;
    QString m_userId;
    int m_localOffset = 0; // seconds east of UTC
    std::optional<qint64> m_offsetReadAt;
    std::shared_ptr<const int> m_lifetime = std::make_shared<const int>(0);
};

} // namespace kelvara::protocol
