#pragma once

#include "base/state/failure_or_task.h"
#include "core/config/server_config.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace kelvara::protocol {

class AccountCalls;
class BackgroundCalls;
class ChatCalls;
class EventLogSink;
class GrpcAuthInterceptor;
class GrpcClients;
class LogEventSender;
class MeetingRepository;
class PollCalls;
class RoomRepository;
class ServerErrorMapper;
class SessionAuthority;

// What the backend module (libkelvara_protocol.so: gRPC, protobuf and the generated wire) makes
// for the program, which maps none of them until it has drawn its first frame. Every object
// made lives no longer than what it was given.
class BackendModule {
public:
    virtual ~BackendModule() = default;

    // The clients, with the session metadata the sign-in keeps.
    [[nodiscard]] virtual std::unique_ptr<GrpcClients>
    makeClients(GrpcAuthInterceptor &session) const = 0;
    // The call wrapper every unary call runs through.
    [[nodiscard]] virtual std::unique_ptr<ServerErrorMapper>
    makeCallWrapper(GrpcClients &clients, SessionAuthority &session) const = 0;
    [[nodiscard]] virtual std::unique_ptr<AccountCalls>
    makeAccountCalls(ServerErrorMapper &calls) const = 0;
    [[nodiscard]] virtual std::unique_ptr<BackgroundCalls>
    makeBackgroundCalls(ServerErrorMapper &calls) const = 0;
    [[nodiscard]] virtual std::unique_ptr<ChatCalls>
    makeChatCalls(ServerErrorMapper &calls) const = 0;
    [[nodiscard]] virtual std::unique_ptr<PollCalls>
    makePollCalls(ServerErrorMapper &calls) const = 0;
    [[nodiscard]] virtual std::unique_ptr<RoomRepository>
    makeRoomRepository(ServerErrorMapper &calls, EventLogSink &log) const = 0;
    [[nodiscard]] virtual std::unique_ptr<MeetingRepository>
    makeMeetingRepository(ServerErrorMapper &calls, EventLogSink &log) const = 0;
    // The event log's server path.
    [[nodiscard]] virtual std::unique_ptr<LogEventSender>
    makeLogEventSender(ServerErrorMapper &calls) const = 0;

    // setUpBackendClients (protocol/backend/grpc/backend_clients_setup.h) with the shipped
    // call settings.
    virtual QCoro::Task<FailureOr<Unit>> setUpClients(GrpcClients &clients,
                                                      core::ServerConfig config) const = 0;
};

} // namespace kelvara::protocol
