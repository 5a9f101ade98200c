#pragma once

#include "backend_state.h"
#include "fault_board.h"

#include "kelvara/v1/auth_service.grpc.pb.h"

#include <memory>

namespace kelvara::backend {

class LocalBackend;

// The handles a test keeps to arrange the world and to switch faults on.
struct GrpcBackendHandles {
    std::shared_ptr<BackendState> state;
    std::shared_ptr<FaultBoard> faults;
};

// What another part of the backend brings: the sign-in's AuthService account
// methods (then AuthService answers them from there, and the backgrounds from
// the seeded state) and the users it signed in, so the other services know them.
struct GrpcServiceChoice {
    std::shared_ptr<v1::AuthService::CallbackService> accounts;
    OutsideIdentityLookup outsideIdentities;
};

// Registers the kelvara.v1 services, sharing one seeded state, on the backend
// (before it starts).
GrpcBackendHandles addDefaultGrpcServices(LocalBackend &backend, GrpcServiceChoice choice = {});

} // namespace kelvara::backend
