#pragma once

#include "backend_state.h"
#include "fault_board.h"

#include <memory>

namespace kelvara::backend {

class LocalBackend;

// The handles a test keeps to arrange the world and to switch faults on.
struct GrpcBackendHandles {
    std::shared_ptr<BackendState> state;
    std::shared_ptr<FaultBoard> faults;
};

// Which services to leave to someone else (gRPC takes one implementation per
// service: the sign-in fixtures bring their own AuthService).
struct GrpcServiceChoice {
    bool authService = true;
};

// Registers the kelvara.v1 services, sharing one seeded state, on the backend
// (before it starts).
GrpcBackendHandles addDefaultGrpcServices(LocalBackend &backend, GrpcServiceChoice choice = {});

} // namespace kelvara::backend
