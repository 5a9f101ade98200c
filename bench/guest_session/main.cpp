// kelvara_bench_guest_session [NAME]: signs in as a guest, through the application's own
// services, against the backend that KELVARA_NETWORK_CONFIG names, and leaves the session stored
// as the sign-in page would (its kind in the app-data folder, its token in the keychain): the
// next start of the client in the same HOME opens on the home screen. Exits 1 when it cannot.
#include "composition/composition_root.h"
#include "composition/wiring_app_session.h"
#include "core/config/app_start_bloc.h"
#include "core/config/core_assets.h"
#include "core/config/network_config_location.h"
#include "core/holders/app_storages.h"
#include "core/locator/service_locator.h"
#include "core/startup/splash_gate.h"
#include "core/storage/persisted_state_storage.h"
#include "core/storage/serial_worker.h"
#include "features/auth/state/guest_auth_bloc.h"
#include "platform/paths/known_folders.h"

#include <QApplication>
#include <QCoroTask>
#include <QProcessEnvironment>
#include <QTest>

#include <cstdio>
#include <exception>
#include <optional>

using namespace Qt::StringLiterals;
using namespace kelvara;

namespace {

bool fail(const char *why)
{
    std::fprintf(stderr, "kelvara_bench_guest_session: %s\n", why);
    return false;
}

bool signInAsGuest(core::ServiceLocator &locator, const QString &name)
{
    auto folder = platform::ensureFolder(platform::KnownFolders::system().applicationData());
    if (!folder)
        return fail("no application-data folder");
    auto worker = std::make_shared<core::SerialWorker>(u"kelvara-storage"_s);
    auto storage = QCoro::waitFor(core::PersistedStateStorage::build(worker, *folder));
    if (!storage)
        return fail("the persisted state cannot be opened");
    locator.addInstance(*storage);
    if (!QCoro::waitFor(composition::configureServices()))
        return fail("the services cannot be registered");

    core::AppStartBloc start(locator,
                             core::networkConfigOverride(QCoreApplication::arguments(),
                                                         QProcessEnvironment::systemEnvironment()));
    start.add(core::AppStartLoad{});
    std::optional<core::ServerConfig> config;
    const bool loaded = QTest::qWaitFor(
        [&] {
            config = core::getLoadedServerConfig(start.state());
            return config.has_value();
        },
        20000);
    if (!loaded || !config)
        return fail("the configuration did not load");
    if (!QCoro::waitFor(locator.locate<core::BackendClientsSetUp>()->run(*config)))
        return fail("the backend clients cannot be set up");

    auto guest = locator.locate<auth::GuestAuthBloc>();
    guest->add(auth::GuestAuthEvent{name});
    if (!QTest::qWaitFor(
            [&] { return std::holds_alternative<RequestSuccess>(guest->state().authStatus); },
            20000))
        return fail("the guest sign-in did not succeed");
    auto &session = *locator.locate<composition::AppSession>();
    session.cubit->completeGuestSignIn(*guest->state().guestAuthToken);
    QCoro::waitFor(session.cubit->secretsFlushed());
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The client's names: the same folders.
    QApplication::setApplicationName(u"Kelvara"_s);
    QApplication::setOrganizationName(u"Kelvara"_s);
    core::initCoreAssets();
    auto &locator = core::ServiceLocator::instance();
    const QStringList arguments = QCoreApplication::arguments();
    bool signedIn = false;
    try {
        signedIn = signInAsGuest(locator, arguments.value(1, u"Bench"_s));
    } catch (const std::exception &error) {
        fail(error.what());
    }
    // The stores write out what is queued before they go.
    core::closeAppStorages(locator);
    locator.clear();
    return signedIn ? 0 : 1;
}
