#include "composition/composition_root.h"

#include "base/state/failure_or_task.h"
#include "composition/composition_areas.h"
#include "composition/root_holders.h"

namespace kelvara::composition {

QCoro::Task<FailureOr<Unit>> registerServices(Registrar &registrar,
                                              const platform::KnownFolders &folders)
{
    auto registering = registerPlatformServices(registrar, folders);
    const FailureOr<Unit> platform = co_await registering;
    if (!platform)
        co_return platform;
    registerStoresAndAppHolders(registrar, folders);
    registerClientsAndRepositories(registrar);
    registerFeatureUseCasesAndHolders(registrar);
    registerRoomUseCasesAndHolders(registrar, folders);
    co_return Unit{};
}

QCoro::Task<FailureOr<Unit>> configureServices()
{
    Registrar registrar(core::ServiceLocator::instance());
    const auto folders = platform::KnownFolders::system();
    auto registering = registerServices(registrar, folders);
    FailureOr<Unit> registered = co_await registering;
    if (registered)
        provideRootHolders(registrar.locator());
    co_return registered;
}

} // namespace kelvara::composition
