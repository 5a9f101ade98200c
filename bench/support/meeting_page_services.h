#pragma once

#include "core/locator/service_locator.h"
#include "core/routing/router.h"
#include "core/settings/app_config_state.h"
#include "protocol/backend/grpc/grpc_channel_clients.h"
#include "protocol/backend/grpc/grpc_server_error_mapper.h"
#include "protocol/backend/room/grpc_room_repository.h"
#include "protocol/event_log/event_log_sink.h"
#include "protocol/grpc/session_authority.h"

#include <QTemporaryDir>

#include <memory>

class QWidget;

namespace kelvara::room {
class MeetingRoomBloc;
} // namespace kelvara::room

namespace kelvara::platform::media {
class MediaEngine;
class MediaRoom;
} // namespace kelvara::platform::media

namespace kelvara::bench {

// Nobody is signed in: the page's backend calls go nowhere, as the benchmarks want.
class NoSession final : public protocol::SessionAuthority {
public:
    [[nodiscard]] SessionKind sessionKind() const override { return SessionKind::SignedOut; }
    QCoro::Task<RefreshOutcome> refreshTokens() override { co_return RefreshOutcome{}; }
    QCoro::Task<> signOut(bool) override { co_return; }
};

// What the meeting page takes from the application's locator, with these settings.
struct MeetingPageServices {
    // engine: the media engine the page works with; none loads the program's own, as it does.
    explicit MeetingPageServices(const core::AppConfigState &settings = {},
                                 const std::shared_ptr<platform::media::MediaEngine> &engine = {});

    // The page the program shows on "roomPage" for a connected room.
    QWidget *pageOf(const std::shared_ptr<platform::media::MediaRoom> &room);

    QTemporaryDir dir;
    protocol::GrpcChannelClients clients;
    NoSession session;
    protocol::GrpcServerErrorMapper calls{clients, session};
    protocol::InMemoryEventLogSink log;
    protocol::GrpcRoomRepository rooms{calls, log};
    core::ServiceLocator locator;
    std::unique_ptr<core::Router> router;
    std::weak_ptr<room::MeetingRoomBloc> meeting; // the one of the last page made
};

} // namespace kelvara::bench
