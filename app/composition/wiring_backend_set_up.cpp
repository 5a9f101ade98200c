#include "composition/wiring_backend_set_up.h"

#include "base/state/failure_or_task.h"
#include "composition/configuration_gate.h"
#include "composition/meeting/wiring_room.h"
#include "composition/process_backend_module.h"
#include "composition/support_chat_scope.h"
#include "composition/wiring_app_session.h"
#include "composition/wiring_documents.h"
#include "composition/wiring_feedback.h"
#include "composition/wiring_home.h"
#include "composition/wiring_sign_in.h"
#include "core/config/network_config_location.h"
#include "core/config/server_config_loader.h"
#include "core/holders/notification_bloc.h"
#include "core/network/tls_trust.h"
#include "features/auth/data/marketplace_address.h"
#include "features/auth/ui/sign_in_routes.h"
#include "protocol/grpc/grpc_clients.h"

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

// The addresses of the loaded configuration that the server configuration does not keep.
LoadedAddresses addressesOf(const QByteArray &document, const core::ServerConfig &config)
{
    return {.marketplaceBase = auth::marketplaceAuthBase(document),
            .marketplaceSite = auth::marketplaceSite(document),
            .webBase = QUrl(config.kelvaraMainUrl),
            .meetingServer = config.meetingServerUrl,
            .roomChat = QUrl(config.roomChatUrl),
            .pollService = QUrl(config.pollServiceUrl)};
}

// The rows standing on the configuration are made, the stored session is read back and the
// sign-in and home screens go on the registered router.
QCoro::Task<FailureOr<Unit>> startSession(core::ServiceLocator &locator, core::ServerConfig config)
{
    const QString path = core::networkConfigOverride(QCoreApplication::arguments(),
                                                     QProcessEnvironment::systemEnvironment())
                             .value_or(QString::fromLatin1(core::kNetworkConfigAsset));
    auto reading = QtConcurrent::run([path] { return readNetworkConfigDocument(path); });
    const QByteArray document = co_await reading;
    if (locator.isRegistered<AppSession>())
        co_return Unit{};
    auto opening = locator.locate<ConfigurationGate>()->open(addressesOf(document, config));
    const FailureOr<Unit> made = co_await opening;
    if (!made || locator.isRegistered<AppSession>())
        co_return made;
    auto session = std::make_shared<AppSession>(locator);
    locator.addInstance(session);
    auto restoring = session->restore();
    co_await restoring;
    if (!locator.isRegistered<core::Router>())
        co_return Unit{};
    auto router = locator.locate<core::Router>();
    installSignIn(locator, *router, *session);
    installDocuments(locator, *router);
    installHome(*router, *session, locator.locate<core::AppConfigCubit>());
    installFeedback(locator, *router, *session);
    installRoom(locator, *router, *session);
    co_return Unit{};
}

QCoro::Task<FailureOr<Unit>> setUp(core::ServiceLocator &locator, core::ServerConfig config)
{
    // The support chat's holder, and the feature flags it brings; it connects with the home.
    provideSupportChat(locator, config);
    // The splash is drawn by now: the backend module and what it maps come after it.
    auto loading = locator.locate<ProcessBackendModule>()->load();
    const FailureOr<Unit> loaded = co_await loading;
    if (!loaded)
        co_return loaded;
    auto building =
        backendOf(locator).setUpClients(*locator.locate<protocol::GrpcClients>(), config);
    FailureOr<Unit> built = co_await building;
    if (!built)
        co_return built;
    if (!locator.isRegistered<AppSession>()) {
        auto starting = startSession(locator, config);
        const FailureOr<Unit> started = co_await starting;
        if (!started)
            co_return started;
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
    // Without the module no clients were made.
    if (locator.isRegistered<ProcessBackendModule>() &&
        locator.locate<ProcessBackendModule>()->isLoaded() &&
        locator.isRegistered<protocol::GrpcClients>())
        locator.locate<protocol::GrpcClients>()->close();
}

} // namespace kelvara::composition
