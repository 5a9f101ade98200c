#include "core/composition/composition_root.h"

#include "core/composition/composition_areas.h"

namespace kelvara::composition {

QCoro::Task<FailureOr<Unit>> registerServices(Registrar &registrar)
{
    FailureOr<Unit> stores = co_await registerPlatformAndStores(registrar);
    if (!stores)
        co_return stores;
    registerClientsAndRepositories(registrar);
    registerFeatureUseCasesAndHolders(registrar);
    registerRoomUseCasesAndHolders(registrar);
    co_return Unit{};
}

QCoro::Task<FailureOr<Unit>> configureServices()
{
    Registrar registrar(core::ServiceLocator::instance());
    co_return co_await registerServices(registrar);
}

} // namespace kelvara::composition
