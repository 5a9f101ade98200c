#include "core/composition/composition_areas.h"

#include "core/holders/navigator_keys.h"
#include "core/holders/notification_bloc.h"
#include "core/holders/pending_navigation_holder.h"
#include "core/holders/placeholder_bloc.h"
#include "protocol/grpc/grpc_clients.h"

namespace kelvara::composition {

void registerStoresAndAppHolders(Registrar &registrar)
{
    // Rows 10 to 13: the app-wide holders, made at once and needing nothing.
    registrar.addSingleton<core::PlaceholderBloc>([] { return std::make_shared<core::PlaceholderBloc>(); });
    registrar.addSingleton<core::PendingNavigationHolder>(
        [] { return std::make_shared<core::PendingNavigationHolder>(); });
    registrar.addSingleton<core::NavigatorKeys>([] { return std::make_shared<core::NavigatorKeys>(); });
    registrar.addSingleton<core::NotificationBloc>([] { return std::make_shared<core::NotificationBloc>(); });
    // Row 15: the six stubs stay unset until the channels are built from the configuration.
    registrar.addLazySingleton<protocol::GrpcClients>(
        [] { return std::make_shared<protocol::GrpcClients>(); });
}

} // namespace kelvara::composition
