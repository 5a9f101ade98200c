#include "protocol/room/room_records_repository.h"

#include "base/values/json_form.h"

#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace kelvara::protocol {
namespace {

// A body that is no object never reaches the reader: "[...]" would read as nothing at all.
bool isJsonObject(const QByteArray &body)
{
    const QByteArray trimmed = body.trimmed();
    return trimmed.startsWith('{') && trimmed.endsWith('}');
}

} // namespace

RoomRecordsRepository::RoomRecordsRepository(std::shared_ptr<AuthorizedHttpClient> http,
                                             std::function<QUrl()> mainUrl, EventLogSink &log)
    : m_http(std::move(http))
    , m_mainUrl(std::move(mainUrl))
    , m_log(log)
{
}

RoomRecordsRepository::~RoomRecordsRepository()
{
    *m_alive = false;
}

QCoro::Task<FailureOr<models::RoomRecordsEntity>>
RoomRecordsRepository::fetchRoomRecords(QString roomId, QString roomSid)
{
    QUrl url = m_mainUrl();
    url.setPath(u"/upload/api/v1/records"_s);
    QUrlQuery query;
    // Encoded whole: a "&" or "#" in an id stays inside its value.
    query.addQueryItem(u"roomId"_s, QString::fromLatin1(QUrl::toPercentEncoding(roomId)));
    query.addQueryItem(u"roomSid"_s, QString::fromLatin1(QUrl::toPercentEncoding(roomSid)));
    url.setQuery(query);
    auto sending = m_http->send({.url = url}); // named: see failure_or_task.h
    const auto alive = m_alive;
    const FailureOr<net::HttpReply> reply = co_await std::move(sending);
    if (!*alive)
        co_return failureOf(CancelledFailure{});

    FailureOr<models::RoomRecordsEntity> result = failureOf(UnexpectedFailure{});
    if (!reply) {
        m_log.logEvent(LogEventType::getRoomRecords, LogType::error,
                       u"Failed to retrieve room records: "_s + failureText(reply.error()));
        result = failureOf(reply.error());
        co_return result;
    }
    QString problem;
    if (reply->status < 200 || reply->status >= 300)
        problem = u"HTTP "_s + QString::number(reply->status);
    else if (!isJsonObject(reply->body))
        problem = u"the reply is no JSON object"_s;
    if (problem.isEmpty()) {
        const auto read = readJsonText<models::RoomRecordsResponseModel>(reply->body);
        if (read) {
            m_log.logEvent(LogEventType::getRoomRecords, LogType::info,
                           u"Room records retrieved successfully for roomId: "_s + roomId +
                               u", roomSid: "_s + roomSid);
            result = models::toRoomRecords(*read);
            co_return result;
        }
        problem = failureText(read.error());
    }
    m_log.logEvent(LogEventType::getRoomRecords, LogType::error,
                   u"Exception occurred while retrieving room records: "_s + problem);
    co_return result;
}

} // namespace kelvara::protocol
