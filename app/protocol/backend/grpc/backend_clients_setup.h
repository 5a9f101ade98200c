#pragma once

#include "base/state/failure_or_task.h"
#include "core/config/server_config.h"
#include "protocol/backend/grpc/channel_factory.h"
#include "protocol/grpc/grpc_clients.h"

#include <qcoro/qcorotask.h>

namespace kelvara::protocol {

// setUpBackendClients: the start step that makes the backend usable. Reads the
// trusted TLS roots on a worker, then builds the six channels and stubs of
// `clients` from the loaded configuration with its call deadline. The session
// metadata the sign-in restored into clients.authInterceptor() travels from the
// first call on. A configuration with an endpoint that cannot be dialled (no
// host, a port outside 1-65535) fails with UnexpectedFailure naming it and
// leaves the clients unset, so no call goes anywhere.
QCoro::Task<FailureOr<Unit>> setUpBackendClients(GrpcClients &clients, core::ServerConfig config,
                                                 GrpcCallSettings settings = {});

} // namespace kelvara::protocol
