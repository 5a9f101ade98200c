#include "core/composition/composition_areas.h"

#include "protocol/grpc/grpc_clients.h"

namespace kelvara::composition {

void registerStoresAndAppHolders(Registrar &registrar)
{
    // Row 15: the six stubs stay unset until the channels are built from the configuration.
    registrar.addLazySingleton<protocol::GrpcClients>(
        [] { return std::make_shared<protocol::GrpcClients>(); });
}

} // namespace kelvara::composition
