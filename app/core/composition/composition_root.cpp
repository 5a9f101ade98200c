#include "core/composition/composition_root.h"

#include "core/composition/composition_areas.h"

namespace kelvara::composition {

QCoro::Task<FailureOr<Unit>> registerServices(Registrar &registrar)
{
    const FailureOr<Unit> platform = co_await registerPlatformServices(registrar);
    if (!platform)
        co_return failureOf(platform.error());
    registerStoresAndAppHolders(registrar);
    registerClientsAndRepositories(registrar);
    registerFeatureUseCasesAndHolders(registrar);
    registerRoomUseCasesAndHolders(registrar);
    co_return FailureOr<Unit>{}; // not Unit{}: QCoro would store it as "no result"
}

QCoro::Task<FailureOr<Unit>> configureServices()
{
    Registrar registrar(core::ServiceLocator::instance());
    co_return co_await registerServices(registrar);
}

} // namespace kelvara::composition
