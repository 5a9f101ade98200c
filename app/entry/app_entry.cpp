#include <kelvara/app.h>

#include "base/failures/failure.h"
#include "composition/composition_root.h"
#include "composition/exit_confirmation.h"
#include "composition/wiring_backend_set_up.h"
#include "core/config/app_start_bloc.h"
#include "core/config/core_assets.h"
#include "core/config/network_config_location.h"
#include "core/holders/app_storages.h"
#include "core/holders/notification_bloc.h"
#include "core/holders/pending_navigation_holder.h"
#include "core/locator/service_locator.h"
#include "core/root_view/root_view.h"
#include "core/routing/meeting_link.h"
#include "core/routing/router.h"
#include "core/settings/app_config_cubit.h"
#include "core/startup/first_paint_probe.h"
#include "core/startup/splash_gate.h"
#include "core/startup/startup_sequence.h"
#include "core/storage/persisted_state_storage.h"
#include "core/storage/serial_worker.h"
#include "core/texts/localization_scope.h"
#include "core/theme/desktop_theme.h"
#include "core/window/main_window_setup.h"
#include "core/window/window_layout_keeper.h"
#include "core/window/window_layout_store.h"
#include "platform/deep_links/deep_link_inbox.h"
#include "platform/paths/known_folders.h"
#include "platform/url_scheme/register_deep_link_scheme.h"
#include "platform/url_scheme/xdg_url_scheme_registrar.h"
#include "ui_kit/notices/root_notice_layers.h"
#include "ui_kit/pages/placeholder_page.h"
#include "ui_kit/pages/splash_page.h"

#include <QApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
Q_LOGGING_CATEGORY(lcApp, "kelvara.app")

using namespace kelvara;

QPointer<QMainWindow> g_mainWindow;

void bringToFront(QWidget *window)
{
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

// Only a well-formed meeting link reaches the router; anything else is logged and dropped.
bool openMeetingLink(core::Router &router, const QStringList &commandLine)
{
    if (commandLine.isEmpty())
        return false;
    const auto link = core::meetingLinkOfCommandLine(commandLine);
    if (!link) {
        qCWarning(lcApp) << "refused a command line that is not one meeting link";
        return false;
    }
    router.go(core::meetingLinkLocation(*link));
    return true;
}

// A start that cannot go on says so and ends the process with a non-zero code.
void reportStartFailure(QWidget *window, const core::StartupFailure &failure)
{
    const QString message = failureMessage(failure.failure, languageOf(window));
    QMessageBox::critical(window, u"Kelvara"_s,
                          u"Kelvara could not start (%1).\n%2"_s.arg(failure.step, message));
    QApplication::exit(1);
}

// Logs and goes on when the scheme cannot be registered.
QCoro::Task<FailureOr<Unit>> registerUrlScheme()
{
    auto registrar = std::make_shared<platform::XdgUrlSchemeRegistrar>(
        platform::XdgUrlSchemeRegistrar::forCurrentUser());
    co_await platform::registerDeepLinkScheme(std::move(registrar),
                                              QCoreApplication::applicationFilePath());
    co_return Unit{};
}

// The application-data folder, made if missing.
FailureOr<QString> dataFolder()
{
    auto folder = platform::ensureFolder(platform::KnownFolders::system().applicationData());
    FailureOr<QString> result;
    if (folder)
        result = *folder;
    else
        result = failureOf(
            UnexpectedFailure{u"Unable to get application data directory: "_s + folder.error()});
    return result;
}

// Restores the saved layout (or maximizes), shows the window and saves the layout on close.
QCoro::Task<FailureOr<Unit>> setUpWindow(QPointer<QMainWindow> window,
                                         std::shared_ptr<core::SerialWorker> worker)
{
    const auto folder = dataFolder();
    if (!folder)
        co_return failureOf(folder.error());
    auto opening = core::WindowLayoutStore::open(worker, *folder);
    auto store = co_await opening;
    if (!window)
        co_return Unit{};
    if (!store)
        co_return failureOf(store.error());
    core::setUpMainWindow(*window, (*store)->load());
    auto *keeper = new core::WindowLayoutKeeper(*window, *store);
    keeper->setParent(window);
    co_return Unit{};
}

// The one storage of the persisted state holders, registered for them.
QCoro::Task<FailureOr<Unit>> buildPersistedState(std::shared_ptr<core::SerialWorker> worker)
{
    const auto folder = dataFolder();
    if (!folder)
        co_return failureOf(folder.error());
    auto building = core::PersistedStateStorage::build(worker, *folder);
    auto storage = co_await building;
    if (!storage)
        co_return failureOf(storage.error());
    core::ServiceLocator::instance().addInstance(*storage);
    co_return Unit{};
}

// The router starts on a holder of its own so the splash needs no services; it moves to the
// registered one.
QCoro::Task<FailureOr<Unit>>
adoptPendingNavigation(std::shared_ptr<core::Router> router,
                       std::shared_ptr<core::PendingNavigationHolder> own)
{
    auto &locator = core::ServiceLocator::instance();
    if (locator.isRegistered<core::PendingNavigationHolder>())
        router->usePendingHolder(locator.locate<core::PendingNavigationHolder>());
    else
        locator.addInstance(std::move(own));
    co_return Unit{};
}

QList<core::StartupStep> startSteps(QPointer<QMainWindow> window,
                                    std::shared_ptr<core::Router> router,
                                    std::shared_ptr<core::PendingNavigationHolder> pending)
{
    auto worker = std::make_shared<core::SerialWorker>(u"kelvara-storage"_s);
    return {
        {u"window"_s, [window, worker] { return setUpWindow(window, worker); }},
        {u"persisted state"_s, [worker] { return buildPersistedState(worker); }},
        {u"URL scheme"_s, registerUrlScheme},
        {u"services"_s, composition::configureServices},
        {u"navigation"_s, [router, pending] { return adoptPendingNavigation(router, pending); }},
    };
}

// The splash stays until the configuration is loaded and the clients are set up; a failure
// says why and offers to try again.
void holdSplashUntilReady(QMainWindow &window, core::AppStartBloc &bloc, core::Router &router)
{
    auto gate = std::make_shared<QPointer<core::SplashGate>>();
    const auto offerRetry = [&window, gate](const Failure &failure) {
        const QString message = failureMessage(failure, languageOf(&window));
        // Out of the holder's publishing: the dialog runs an event loop of its own.
        QTimer::singleShot(0, &window, [&window, gate, message] {
            const auto choice =
                QMessageBox::warning(&window, u"Kelvara"_s, message,
                                     QMessageBox::Retry | QMessageBox::Close, QMessageBox::Retry);
            if (choice != QMessageBox::Retry)
                QApplication::exit(1);
            else if (*gate)
                (*gate)->retry();
        });
    };
    auto &locator = core::ServiceLocator::instance();
    *gate = new core::SplashGate(
        bloc, router, *locator.locate<core::BackendClientsSetUp>(),
        [&locator](core::Router &r) { composition::leaveSplash(locator, r); }, offerRetry, &window);
}

QCoro::Task<> runStart(QPointer<QMainWindow> window, QPointer<core::RootView> root,
                       std::shared_ptr<core::Router> router,
                       std::shared_ptr<core::PendingNavigationHolder> pending,
                       std::shared_ptr<core::AppStartBloc> bloc)
{
    const auto failed = co_await core::runStartupSequence(startSteps(window, router, pending));
    if (!window)
        co_return;
    if (failed) {
        window->show(); // never a hidden window behind the message
        reportStartFailure(window, *failed);
        co_return;
    }
    if (root) {
        root->followSettings(*core::ServiceLocator::instance().locate<core::AppConfigCubit>());
        ui::installRootNoticeLayers(
            *root, *core::ServiceLocator::instance().locate<core::NotificationBloc>());
    }
    // After the layout keeper: the question comes before the layout is saved.
    new composition::ExitGuard(*window, [r = router.get()] {
        const core::RouteDef *route = r->current().match.route;
        return route && route->navigator == core::RouteNavigator::Branch;
    });
    core::ServiceLocator::instance().addInstance(bloc);
    holdSplashUntilReady(*window, *bloc, *router);
    bloc->add(core::AppStartLoad{});
}

} // namespace

namespace kelvara::app {

int run(const QStringList &entryArguments)
{
    const auto configOverride =
        core::networkConfigOverride(entryArguments, QProcessEnvironment::systemEnvironment());
    if (configOverride)
        qCInfo(lcApp).noquote() << "network configuration:" << *configOverride;

    core::initCoreAssets();
    auto &locator = core::ServiceLocator::instance();
    auto pending = std::make_shared<core::PendingNavigationHolder>();
    auto router = std::make_shared<core::Router>(pending);
    locator.addInstance(router);
    // Made before the first page: the splash shows its version line from it.
    auto bloc = std::make_shared<core::AppStartBloc>(locator, configOverride);
    router->setPageFactory(u"splash"_s, [bloc](const core::RouteState &) {
        auto *page = new ui::SplashPage;
        bloc->watch(page, [page](const core::ConfigCubitState &state) {
            const auto *fetched = std::get_if<core::ConfigFetched>(&state);
            page->setVersion(fetched ? fetched->currentVersion : QString());
        });
        return page;
    });
    // A place whose screen is not built yet says so and leads back (home when nothing is below).
    router->setFallbackPageFactory([r = router.get()](const core::RouteState &) {
        return new ui::PlaceholderPage([r] {
            if (!r->pop())
                r->goNamed(u"meeting"_s);
        });
    });
    core::reportFirstPaintForBenchmark(router->view());

    core::applyDesktopTheme(*qApp);
    QMainWindow window;
    window.setWindowTitle(u"Kelvara"_s);
    window.resize(1280, 720);
    // Until the settings are restored the window speaks the default language of fresh settings.
    auto *root = new core::RootView(
        router->view(), core::uiLanguageOf(core::defaultAppLocale(QLocale::system().name())));
    window.setCentralWidget(root);
    g_mainWindow = &window;
    // Locations are well-formed by then (the resolver refuses control characters).
    QObject::connect(router.get(), &core::Router::navigated, &window,
                     [](const QString &route, const QString &location) {
                         qCInfo(lcApp).noquote() << "route:" << route << location;
                     });
    router->start();

    auto &inbox = platform::DeepLinkInbox::instance();
    QObject::connect(&inbox, &platform::DeepLinkInbox::commandLineReceived, &window,
                     [router = router.get()](const QStringList &commandLine) {
                         qCInfo(lcApp).noquote() << "command line received:"
                                                 << platform::printableCommandLine(commandLine);
                         openMeetingLink(*router, commandLine);
                     });
    const QStringList links = core::withoutNetworkConfigOption(entryArguments);
    if (!links.isEmpty())
        inbox.deliver(links);

    [[maybe_unused]] auto start = runStart(&window, root, router, pending, bloc);
    const int code = QApplication::exec();
    g_mainWindow = nullptr;
    // Everything the locator holds goes now, while the application object is still there:
    // the calls in flight end first, then the stores' workers finish their queued writes
    // and stop.
    composition::closeBackendCalls(locator);
    core::closeAppStorages(locator);
    locator.clear();
    return code;
}

void handOver(const QStringList &commandLine)
{
    platform::DeepLinkInbox::instance().deliver(commandLine);
    if (g_mainWindow)
        bringToFront(g_mainWindow);
}

} // namespace kelvara::app
