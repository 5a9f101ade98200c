#include "composition/wiring_backend_set_up.h"

#include "base/state/failure_or_task.h"
#include "composition/session_rows.h"
#include "composition/user_notices.h"
#include "composition/wiring_app_session.h"
#include "composition/wiring_home.h"
#include "composition/wiring_sign_in.h"
#include "core/config/network_config_location.h"
#include "core/config/server_config_loader.h"
#include "core/holders/notification_bloc.h"
#include "features/auth/data/marketplace_address.h"
#include "features/auth/ui/sign_in_routes.h"
#include "platform/secure_store/fallback_secure_store.h"
#include "platform/secure_store/keychain_secure_store.h"
#include "protocol/grpc/backend_clients_setup.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QFile>
#include <QProcessEnvironment>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {
// The network configuration document as loaded (the file of a local run, else the asset),
// for the keys beyond the server configuration; empty when it cannot be read.
QByteArray readNetworkConfigDocument(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The keychain; without one the fallback keeps the secrets for this run and the user is told.
std::shared_ptr<platform::SecureStore> sessionSecureStore(core::ServiceLocator &locator)
{
    auto store = std::make_shared<platform::FallbackSecureStore>(
        std::make_unique<platform::KeychainSecureStore>(u"kelvara"_s));
    tellWhenKeychainIsMissing(*store, locator);
    return store;
}

QCoro::Task<> startSession(core::ServiceLocator &locator, core::ServerConfig config)
{
    const QString path = core::networkConfigOverride(QCoreApplication::arguments(),
                                                     QProcessEnvironment::systemEnvironment())
                             .value_or(QString::fromLatin1(core::kNetworkConfigAsset));
    // Named: g++ 12 destroys temporaries of a co_await expression twice.
    auto reading = QtConcurrent::run([path] { return readNetworkConfigDocument(path); });
    const QByteArray document = co_await reading;
    if (locator.isRegistered<AppSession>())
        co_return;
    auto session = std::make_shared<AppSession>(AppSession::Needs{
        .storage = locator.locate<core::PersistedStateStorage>(),
        .cache = locator.locate<core::KeyValueCache>(),
        .clients = *locator.locate<protocol::GrpcClients>(),
        // A store registered beforehand stands in for the keychain (tests of whole starts).
        .secureStore = locator.isRegistered<platform::SecureStore>()
                           ? locator.locate<platform::SecureStore>()
                           : sessionSecureStore(locator),
        .marketplaceBase = auth::marketplaceAuthBase(document),
        .marketplaceSite = auth::marketplaceSite(document),
        .webBase = QUrl(config.kelvaraMainUrl),
    });
    locator.addInstance(session);
    Registrar registrar(locator);
    registerSessionRows(registrar, session);
    auto restoring = session->restore();
    co_await restoring;
    if (!locator.isRegistered<core::Router>())
        co_return;
    auto router = locator.locate<core::Router>();
    installSignIn(locator, *router, *session);
    installHome(*router, *session, locator.locate<core::AppConfigCubit>());
}

QCoro::Task<FailureOr<Unit>> setUp(core::ServiceLocator &locator, core::ServerConfig config)
{
    auto building = protocol::setUpBackendClients(*locator.locate<protocol::GrpcClients>(), config);
    FailureOr<Unit> built = co_await building;
    if (!built)
        co_return built;
    if (!locator.isRegistered<AppSession>()) {
        auto starting = startSession(locator, config);
        co_await starting;
    }
    const auto session = locator.locate<AppSession>();
    if (models::isSignedIn(session->cubit->state()))
        session->users->add(models::user_event::LoadUser{});
    co_return built;
}

} // namespace

core::BackendClientsSetUp appBackendClientsSetUp(core::ServiceLocator &locator)
{
    return {[&locator](core::ServerConfig config) { return setUp(locator, std::move(config)); }};
}

void leaveSplash(core::ServiceLocator &locator, core::Router &router)
{
    const bool signedIn = locator.isRegistered<AppSession>() &&
                          models::isSignedIn(locator.locate<AppSession>()->cubit->state());
    if (signedIn)
        router.goNamed(u"meeting"_s);
    else
        router.goNamed(u"authEnterName"_s, {}, {}, auth::AuthEnterNameArgs{});
}

void closeBackendCalls(core::ServiceLocator &locator)
{
    if (locator.isRegistered<protocol::GrpcClients>())
        locator.locate<protocol::GrpcClients>()->close();
}

} // namespace kelvara::composition
