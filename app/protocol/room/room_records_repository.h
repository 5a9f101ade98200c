#pragma once

#include "base/failures/failure.h"
#include "models/records/room_record_models.h"
#include "protocol/event_log/event_log_sink.h"
#include "protocol/http/authorized_http_client.h"

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace kelvara::protocol {

// The recordings of a meeting's session at the web endpoints: GET <main url>
// "/upload/api/v1/records?roomId=…&roomSid=…" through the shared web client. A reply that is no
// JSON object, has an error status or a date that does not read fails (UnexpectedFailure); a
// failure of the client (connection, limits, cancel) comes back as it is. Each outcome goes to
// the event log.
class RoomRecordsRepository {
public:
    RoomRecordsRepository(std::shared_ptr<AuthorizedHttpClient> http, std::function<QUrl()> mainUrl,
                          EventLogSink &log);
    ~RoomRecordsRepository();
    RoomRecordsRepository(const RoomRecordsRepository &) = delete;
    RoomRecordsRepository &operator=(const RoomRecordsRepository &) = delete;

    // A reply that comes back after the repository is gone (cancelled as the client closes)
    // touches nothing of it.
    QCoro::Task<FailureOr<models::RoomRecordsEntity>> fetchRoomRecords(QString roomId,
                                                                       QString roomSid);

private:
    std::shared_ptr<AuthorizedHttpClient> m_http;
    std::function<QUrl()> m_mainUrl;
    EventLogSink &m_log;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kelvara::protocol
