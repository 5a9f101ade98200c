#include "default_grpc_services.h"

#include "auth_service_impl.h"
#include "chat_poll_service_impl.h"
#include "combined_auth_service.h"
#include "history_service_impl.h"
#include "local_backend.h"
#include "room_manager_service_impl.h"
#include "room_service_impl.h"

namespace kelvara::backend {

GrpcBackendHandles addDefaultGrpcServices(LocalBackend &backend, GrpcServiceChoice choice)
{
    GrpcBackendHandles handles{std::make_shared<BackendState>(), std::make_shared<FaultBoard>()};
    handles.state->outsideIdentities = std::move(choice.outsideIdentities);
    const CallGate gate(handles.state, handles.faults);
    backend.addGrpcService(std::make_shared<RoomServiceImpl>(gate));
    backend.addGrpcService(std::make_shared<RoomManagerServiceImpl>(gate));
    backend.addGrpcService(std::make_shared<HistoryServiceImpl>(gate));
    auto auth = std::make_shared<AuthServiceImpl>(gate);
    if (choice.accounts)
        backend.addGrpcService(std::make_shared<CombinedAuthService>(std::move(choice.accounts),
                                                                     std::move(auth), gate));
    else
        backend.addGrpcService(std::move(auth));
    backend.addGrpcService(std::make_shared<ChatServiceImpl>(gate));
    backend.addGrpcService(std::make_shared<PollServiceImpl>(gate));
    return handles;
}

} // namespace kelvara::backend
