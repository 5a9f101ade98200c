// The one entry of the backend module: the program resolves it by name once the module is open.
#include "protocol/backend/grpc_backend_module.h"

extern "C" Q_DECL_EXPORT const kelvara::protocol::BackendModule *kelvaraBackendModule()
{
    return &kelvara::protocol::grpcBackendModule();
}
