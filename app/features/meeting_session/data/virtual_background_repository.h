#pragma once

#include <memory>

#include "features/meeting_session/data/backgrounds_api_client.h"
#include "features/meeting_session/data/local_background_store.h"
#include "models/common/picked_file.h"
#include "protocol/event_log/event_log_sink.h"

namespace kelvara::room {

// The user's virtual backgrounds over the backend and the local store. Every operation writes
// one event-log record and returns a failure instead of throwing; none retries.
class VirtualBackgroundRepository final {
public:
    VirtualBackgroundRepository(LocalBackgroundStore &local, BackgroundsApiClient &api,
                                protocol::EventLogSink &log)
        : m_local(local)
        , m_api(api)
        , m_log(log)
    {
    }
    ~VirtualBackgroundRepository() { *m_alive = false; }
    VirtualBackgroundRepository(const VirtualBackgroundRepository &) = delete;
    VirtualBackgroundRepository &operator=(const VirtualBackgroundRepository &) = delete;

    // Calls that end after the repository has gone (at the end of a run) touch nothing of it and
    // answer what they had. The backend's choice is stored as the local one on the way.
    QCoro::Task<FailureOr<models::BackgroundsPageEntity>>
    getBackgrounds(models::GetBackgroundsRequestModel request);
    // BackgroundTooLargeFailure when the bytes read exceed the limit; nothing is sent then.
    QCoro::Task<FailureOr<Unit>> uploadBackground(models::PickedFile file);
    // The downloaded image goes with it.
    QCoro::Task<FailureOr<Unit>> deleteBackground(qint64 id);
    // NotFoundFailure for a placeholder; the local choice changes even when the backend fails.
    QCoro::Task<FailureOr<Unit>> updateSelectedBackground(core::BackgroundOption option);
    // The stored copy, else a download that must be a web address, within the limit and a
    // decodable picture before it is stored.
    QCoro::Task<FailureOr<QByteArray>> downloadBackground(core::BackgroundEntity entity);
    QCoro::Task<FailureOr<core::BackgroundOption>> getSelectedBackground();

private:
    void record(protocol::LogEventType type, protocol::LogType level, const QString &text);

    LocalBackgroundStore &m_local;
    BackgroundsApiClient &m_api;
    protocol::EventLogSink &m_log;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kelvara::room
