/*
 * Builds the gRPC implementations behind the BackendModule interface and hands them out through
 * one shared module object. The parts are made in layers: the clients come from the auth
 * interceptor, the call wrapper from the clients and the session, and the call groups and
 * repositories from the wrapper. GrpcPollCalls and GrpcMeetingRepository keep the wrapper by
 * reference, so whoever owns the parts destroys the wrapper after them.
 */
#include "protocol/backend/grpc_backend_module.h"

#include "protocol/backend/account/grpc_account_calls.h"
#include "protocol/backend/account/grpc_background_calls.h"
#include "protocol/backend/chat/grpc_chat_calls.h"
#include "protocol/backend/event_log/send_log_event.h"
#include "protocol/backend/grpc/backend_clients_setup.h"
#include "protocol/backend/grpc/grpc_channel_clients.h"
#include "protocol/backend/grpc/grpc_server_error_mapper.h"
#include "protocol/backend/meetings/grpc_meeting_repository.h"
#include "protocol/backend/polls/grpc_poll_calls.h"
#include "protocol/backend/room/grpc_room_repository.h"

namespace kelvara::protocol {
namespace {

// Has no fields and only const methods, so one const instance can serve all callers; what is made
// belongs to the caller through its unique_ptr.
class GrpcBackendModule final : public BackendModule {
public:
    std::unique_ptr<GrpcClients> makeClients(GrpcAuthInterceptor &session) const override
    {
        return std::make_unique<GrpcChannelClients>(session);
    }
    // Calls made by the parts below go through this wrapper and not straight to the clients, which
    // is how they get the error mapping and the token refresh.
    std::unique_ptr<ServerErrorMapper> makeCallWrapper(GrpcClients &clients,
                                                       SessionAuthority &session) const override
    {
        return std::make_unique<GrpcServerErrorMapper>(clients, session);
    }
    std::unique_ptr<AccountCalls> makeAccountCalls(ServerErrorMapper &calls) const override
    {
        return std::make_unique<GrpcAccountCalls>(calls);
    }
    std::unique_ptr<BackgroundCalls> makeBackgroundCalls(ServerErrorMapper &calls) const override
    {
        return std::make_unique<GrpcBackgroundCalls>(calls);
    }
    std::unique_ptr<ChatCalls> makeChatCalls(ServerErrorMapper &calls) const override
    {
        return std::make_unique<GrpcChatCalls>(calls);
    }
    std::unique_ptr<PollCalls> makePollCalls(ServerErrorMapper &calls) const override
    {
        return std::make_unique<GrpcPollCalls>(calls);
    }
    // Repositories take the event log as well, since they write records about their calls.
    std::unique_ptr<RoomRepository> makeRoomRepository(ServerErrorMapper &calls,
                                                       EventLogSink &log) const override
    {
        return std::make_unique<GrpcRoomRepository>(calls, log);
    }
    std::unique_ptr<MeetingRepository> makeMeetingRepository(ServerErrorMapper &calls,
                                                             EventLogSink &log) const override
    {
        return std::make_unique<GrpcMeetingRepository>(calls, log);
    }
    // The sender gets the wrapper but no EventLogSink, unlike the repositories.
    std::unique_ptr<LogEventSender> makeLogEventSender(ServerErrorMapper &calls) const override
    {
        return std::make_unique<SendLogEventUseCase>(calls);
    }
    // Not a coroutine itself: it moves the config on and returns the task of setUpBackendClients.
    QCoro::Task<FailureOr<Unit>> setUpClients(GrpcClients &clients,
                                              core::ServerConfig config) const override
    {
        return setUpBackendClients(clients, std::move(config));
    }
};

} // namespace

const BackendModule &grpcBackendModule()
{
    // Built on the first call, with initialisation guarded by the language against concurrent
    // callers; the returned reference stays valid until static objects are destroyed.
    static const GrpcBackendModule module;
    return module;
}

} // namespace kelvara::protocol
