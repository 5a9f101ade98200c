/*
 * Offers the support chat's operations over the remote source and the uploads, turning low-level
 * errors into one failure kind per call and recording them in the event log. Plain requests share
 * one path: build a payload, send it, pass the result through checked. Connecting and uploading
 * are coroutines that call reported themselves, since they have several points at which to stop. A
 * success from a plain request says nothing about the server's answer.
 */
#include "features/support/data/support_chat_repository.h"

#include "base/values/json_form.h"
#include "features/support/data/support_chat_remote_source.h"
#include "models/records/uuid.h"
#include "protocol/event_log/event_log_sink.h"

#include <QFile>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace kelvara::support {
namespace {

Q_LOGGING_CATEGORY(lcSupportChat, "kelvara.support.chat")

using protocol::LogEventType;
using protocol::LogType;

// How one operation reports its failure.
struct FailureRecord {
    LogEventType eventType;
    QString text; // followed by the error
    // When false, the failure goes to the event log only and not to the debug output.
    bool debug = true;
};

Json stdText(const QString &text)
{
    return text.toStdString();
}

// The record and, for most operations, the debug line; the operation's own failure kind.
template <class Kind>
std::unexpected<Failure> reported(protocol::EventLogSink &log, const FailureRecord &record,
                                  const Failure &error)
{
    // Joined without a separator, so each record's text has to end with its own colon and space.
    const QString description = record.text + failureText(error);
    log.logEvent(record.eventType, LogType::error, description);
    if (record.debug)
        qCWarning(lcSupportChat).noquote() << description;
    // The original error survives only in the log text; the caller gets an empty Kind and learns
    // which sort of operation failed, not why.
    return failureOf(Kind{});
}

template <class Kind>
FailureOr<Unit> checked(protocol::EventLogSink &log, const FailureRecord &record,
                        FailureOr<Unit> sent)
{
    // The request was already sent while the arguments were evaluated, so this only looks at the
    // outcome and lets a success through unchanged.
    if (!sent)
        return reported<Kind>(log, record, sent.error());
    return sent;
}

} // namespace

SupportChatRepository::SupportChatRepository(SupportChatRemoteSource &source,
                                             protocol::EventLogSink &log,
                                             std::shared_ptr<SupportUploads> uploads,
                                             LogExport exportLogs)
    : m_source(source)
    , m_log(log)
    , m_uploads(std::move(uploads))
    , m_exportLogs(std::move(exportLogs))
{
}

QCoro::Task<FailureOr<SupportConnection>> SupportChatRepository::connect(bool recordFailure)
{
    // Taken before the first suspension. After the wait it tells whether the repository still
    // exists without reading any member.
    const std::weak_ptr<int> alive = m_alive;
    auto connecting = m_source.connect();
    FailureOr<SupportConnection> stream = co_await connecting;
    // Gone, or cancelled by our own close: no outage to record, and what records it may be gone.
    if (alive.expired() || (!stream && stream.error().is<CancelledFailure>()))
        co_return failureOf(CreateConnectionFailure{});
    // The caller gets the same failure kind as for a recorded outage, so its handling does not
    // depend on the flag.
    if (!stream && !recordFailure)
        co_return failureOf(CreateConnectionFailure{});
    if (!stream)
        co_return reported<CreateConnectionFailure>(
            m_log, {LogEventType::createConnection, u"Failed to create connection: "_s},
            stream.error());
    // Success is recorded whatever recordFailure says, so an outage retried quietly reads as one
    // failure followed by this line.
    m_log.logEvent(LogEventType::createConnection, LogType::info, u"Created connection"_s);
    co_return stream;
}

QCoro::Task<FailureOr<Unit>> SupportChatRepository::close()
{
    // disconnect yields no result, so once it has finished the close counts as successful.
    co_await m_source.disconnect();
    co_return Unit{};
}

FailureOr<Unit> SupportChatRepository::getMessages(int skip)
{
    Json payload = Json::object();
    // Sent as given, not multiplied by the page size: passing 40 asks with skip 40 and limit 20.
    payload["skip"] = skip;
    payload["limit"] = kPageSize;
    // Goes out as an explicit null rather than being left out of the payload.
    payload["search"] = nullptr;
    return checked<ChatHistoryFailure>(
        m_log, {LogEventType::chatHistory, u"Failed to fetch chat history: "_s},
        m_source.sendRequest(u"getMessagesListRequest"_s, std::move(payload)));
}

FailureOr<Unit> SupportChatRepository::sendMessage(const models::ChatMessage &message)
{
    return checked<SendMessageFailure>(
        m_log, {LogEventType::textMessageSent, u"Failed to send message: "_s},
        m_source.sendRequest(u"sendMessageRequest"_s, toJson(message)));
}

FailureOr<Unit> SupportChatRepository::changeMessageStatus(const QString &lastMessageId)
{
    Json payload = Json::object();
    payload["lastMessageId"] = stdText(lastMessageId);
    // The status is fixed, so this method can report messages as seen and nothing else.
    payload["status"] = "seen";
    return checked<SendMessageFailure>(
        m_log, {LogEventType::sendLogs, u"Failed to change message status: "_s},
        m_source.sendRequest(u"changeMessageStatusRequest"_s, std::move(payload)));
}

FailureOr<Unit> SupportChatRepository::changeTicketStatus(const QString &ticketId,
                                                          models::TicketStatus status)
{
    Json payload = Json::object();
    payload["ticketId"] = stdText(ticketId);
    payload["status"] = toJson(status);
    return checked<DeleteMessageFailure>(
        m_log, {LogEventType::changeTicketStatus, u"Failed to change ticket status: "_s},
        m_source.sendRequest(u"changeTicketStatusRequest"_s, std::move(payload)));
}

FailureOr<Unit> SupportChatRepository::deleteMessages(const QString &ticketId,
                                                      const QStringList &remoteIds)
{
    // Created as an array outright: a default Json is null, so an empty list of ids would
    // otherwise go out as null instead of [].
    Json ids = Json::array();
    for (const QString &id : remoteIds)
        ids.push_back(stdText(id));
    Json payload = Json::object();
    payload["ticketId"] = stdText(ticketId);
    payload["messagesIds"] = std::move(ids);
    return checked<DeleteMessageFailure>(
        m_log, {LogEventType::deleteMessages, u"Failed to delete messages: "_s},
        m_source.sendRequest(u"deleteMessagesRequest"_s, std::move(payload)));
}

FailureOr<Unit> SupportChatRepository::rateOperator(int rate)
{
    return checked<RateSupportFailure>(
        m_log, {LogEventType::rateSupport, u"Failed to send employee rate: "_s},
        m_source.sendRate(rate));
}

FailureOr<Unit> SupportChatRepository::getFeatureFlags()
{
    // The id is made here and not handed back, so the caller cannot know it. The payload is an
    // explicit empty object.
    return checked<SendMessageFailure>(
        m_log, {LogEventType::sendLogs, u"Failed to send the feature flags request: "_s},
        m_source.sendRequestWithId(u"getFeatureFlagsRequest"_s, Json::object(),
                                   models::newUuidV4()));
}

FailureOr<Unit> SupportChatRepository::sendLog(const QString &id, const QString &ticketId,
                                               const QString &logUrl)
{
    Json payload = Json::object();
    payload["ticketId"] = stdText(ticketId);
    payload["logUrl"] = stdText(logUrl);
    // The id comes from the caller, who can therefore keep it, unlike in getFeatureFlags.
    return checked<SendMessageFailure>(
        m_log, {LogEventType::sendLogs, u"Failed to send logs: "_s},
        m_source.sendRequestWithId(u"sendLogRequest"_s, std::move(payload), id));
}

// The bytes are taken by value because a coroutine's reference parameter could dangle once it
// suspends.
QCoro::Task<FailureOr<QString>> SupportChatRepository::uploadImage(QByteArray jpeg)
{
    const FailureRecord record{LogEventType::imageMessageSent,
                               u"Failed to upload support chat image: "_s, false};
    // Without an upload service the call fails like a real upload error, with the unimplemented
    // failure named in the record.
    if (!m_uploads)
        co_return reported<UploadFileFailure>(m_log, record, Failure(UnimplementedFailure{}));
    // A new UUID gives each upload its own file name, even when the same picture is sent twice.
    auto uploading = m_uploads->uploadImage(std::move(jpeg), models::newUuidV4() + u".jpeg"_s);
    FailureOr<QString> url = co_await uploading;
    if (!url)
        co_return reported<UploadFileFailure>(m_log, record, url.error());
    m_log.logEvent(LogEventType::imageMessageSent, LogType::info,
                   u"Support chat Image uploaded successfully."_s);
    co_return url;
}

QCoro::Task<FailureOr<UploadedLogFile>> SupportChatRepository::uploadLogFile(QString ticketId)
{
    const FailureRecord record{LogEventType::uploadFile, u"Failed to upload a file: "_s};
    // Both parts are checked before the export starts, so no file is written that could not be
    // uploaded.
    if (!m_uploads || !m_exportLogs)
        co_return reported<UploadFileFailure>(m_log, record, Failure(UnimplementedFailure{}));
    auto exporting = m_exportLogs();
    FailureOr<QString> path = co_await exporting;
    // A failed export yields no path, so there is nothing to remove on this way out.
    if (!path)
        co_return reported<UploadFileFailure>(m_log, record, path.error());
    auto uploading = m_uploads->uploadLogFile(*path, std::move(ticketId));
    FailureOr<UploadedLogFile> uploaded = co_await uploading;
    // Has to come after the wait, since the upload was given only the path, and before the check
    // below, whose early return would leave the file behind.
    QFile::remove(*path);
    if (!uploaded)
        co_return reported<UploadFileFailure>(m_log, record, uploaded.error());
    co_return uploaded;
}

} // namespace kelvara::support
