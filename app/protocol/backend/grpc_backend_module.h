#pragma once

#include "protocol/backend_module.h"

namespace kelvara::protocol {

// The backend over gRPC: what the module hands out, and what tests link directly.
[[nodiscard]] const BackendModule &grpcBackendModule();

} // namespace kelvara::protocol
