#include <kelvara/app.h>

#include "base/failures/failure.h"
#include "base/logging/log_values.h"
#include "base/state/detach.h"
#include "composition/composition_root.h"
#include "composition/composition_texts.h"
#include "composition/exit_confirmation.h"
#include "composition/wiring_app_session.h"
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
#include "core/texts/texts_table.h"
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

#include <algorithm>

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

// A start that cannot go on says why and asks whether to try again: Retry calls `retry`, Close
// ends the process with a non-zero code.
void offerRetry(QWidget &window, const QString &message, std::function<void()> retry)
{
    // Window-modal without an event loop of its own: the caller may be publishing a state.
    auto *box = new QMessageBox(QMessageBox::Warning, u"Kelvara"_s, message,
                                QMessageBox::Retry | QMessageBox::Close, &window);
    box->setObjectName(u"startBlocked"_s);
    box->setDefaultButton(QMessageBox::Retry);
    box->setEscapeButton(QMessageBox::Close);
    QObject::connect(box, &QMessageBox::finished, &window, [box, retry = std::move(retry)] {
        const bool again = box->clickedButton() == box->button(QMessageBox::Retry);
        box->deleteLater();
        if (again)
            retry();
        else
            QApplication::exit(1);
    });
    box->open();
}

QString startFailureMessage(const QWidget &window, const core::StartupFailure &failure)
{
    return textsOf<composition::CompositionTexts>(&window).couldNotStart.arg(failure.step) +
           u"\n"_s + failureMessage(failure.failure, languageOf(&window));
}

// Starts the registration and goes on at once: the desktop's files are not ours, and a slow
// or blocked one must not hold the first screen. A failure is only logged.
QCoro::Task<FailureOr<Unit>> registerUrlScheme()
{
    auto registrar = std::make_shared<platform::XdgUrlSchemeRegistrar>(
        platform::XdgUrlSchemeRegistrar::forCurrentUser());
    detach(platform::registerDeepLinkScheme(std::move(registrar),
                                            QCoreApplication::applicationFilePath()),
           u"Start: URL scheme"_s);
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

QList<core::StartupStep> startSteps(const QPointer<QMainWindow> &window,
                                    const std::shared_ptr<core::Router> &router,
                                    const std::shared_ptr<core::PendingNavigationHolder> &pending)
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
    const auto blocked = [&window, gate](const Failure &failure) {
        offerRetry(window, failureMessage(failure, languageOf(&window)), [gate] {
            if (*gate)
                (*gate)->retry();
        });
    };
    auto &locator = core::ServiceLocator::instance();
    *gate = new core::SplashGate(
        bloc, router, *locator.locate<core::BackendClientsSetUp>(),
        [&locator](core::Router &r) { composition::leaveSplash(locator, r); }, blocked, &window);
}

// Once every start step has run: the root view follows the settings and draws the notices, the
// window asks before quitting from the home shell, and the splash waits for the configuration.
void finishStart(QMainWindow &window, const QPointer<core::RootView> &root,
                 const std::shared_ptr<core::Router> &router,
                 const std::shared_ptr<core::AppStartBloc> &bloc)
{
    if (root) {
        root->followSettings(*core::ServiceLocator::instance().locate<core::AppConfigCubit>());
        ui::installRootNoticeLayers(
            *root, *core::ServiceLocator::instance().locate<core::NotificationBloc>());
    }
    // After the layout keeper: the question comes before the layout is saved.
    new composition::ExitGuard(window, [r = router.get()] {
        const core::RouteDef *route = r->current().match.route;
        return route && route->navigator == core::RouteNavigator::Branch;
    });
    core::ServiceLocator::instance().addInstance(bloc);
    holdSplashUntilReady(window, *bloc, *router);
    bloc->add(core::AppStartLoad{});
}

// Runs the steps from the first one not yet done; after a failure Retry goes on from the
// failed step.
QCoro::Task<> runStart(QPointer<QMainWindow> window, QPointer<core::RootView> root,
                       std::shared_ptr<core::Router> router,
                       std::shared_ptr<core::AppStartBloc> bloc, QList<core::StartupStep> steps)
{
    auto running = core::runStartupSequence(steps); // named: see failure_or_task.h
    const auto failed = co_await running;
    if (!window)
        co_return;
    if (!failed) {
        finishStart(*window, root, router, bloc);
        co_return;
    }
    window->show(); // never a hidden window behind the message
    const auto at = std::ranges::find(steps, failed->step, &core::StartupStep::name);
    QList<core::StartupStep> rest(at, steps.end());
    offerRetry(*window, startFailureMessage(*window, *failed),
               [window, root, router, bloc, rest = std::move(rest)] {
                   detach(runStart(window, root, router, bloc, rest), u"Start: trying again"_s);
               });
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
    core::watchFirstPaint(router->view());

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
                         qCInfo(lcApp).noquote() << "route:" << route << logs::linkForLog(location);
                     });
    router->start();

    auto &inbox = platform::DeepLinkInbox::instance();
    QObject::connect(&inbox, &platform::DeepLinkInbox::commandLineReceived, &window,
                     [router = router.get()](const QStringList &commandLine) {
                         qCInfo(lcApp).noquote()
                             << "command line received:" << logs::commandLineForLog(commandLine);
                         openMeetingLink(*router, commandLine);
                     });
    const QStringList links = core::withoutNetworkConfigOption(entryArguments);
    if (!links.isEmpty())
        inbox.deliver(links);

    detach(runStart(&window, root, router, bloc, startSteps(&window, router, pending)), u"Start"_s);
    const int code = QApplication::exec();
    g_mainWindow = nullptr;
    // A sign-in made just before quitting still reaches the keychain.
    composition::finishSessionWrites(locator, std::chrono::seconds(5));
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
