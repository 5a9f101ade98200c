#include <kelvara/app.h>

#include "core/config/network_config_location.h"
#include "core/failures/failure.h"
#include "core/holders/pending_navigation_holder.h"
#include "core/locator/service_locator.h"
#include "core/routing/meeting_link.h"
#include "core/root_view/root_view.h"
#include "core/routing/router.h"
#include "core/startup/first_paint_probe.h"
#include "core/startup/startup_sequence.h"
#include "core/theme/desktop_theme.h"
#include "platform/deep_links/deep_link_inbox.h"
#include "platform/url_scheme/register_deep_link_scheme.h"
#include "platform/url_scheme/xdg_url_scheme_registrar.h"
#include "ui_kit/pages/splash_page.h"

#include <QApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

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

Language systemLanguage()
{
    return QLocale::system().language() == QLocale::Russian ? Language::ru : Language::en;
}

// A start that cannot go on says so and ends the process with a non-zero code.
void reportStartFailure(QWidget *window, const core::StartupFailure &failure)
{
    const QString message = failureMessage(failure.failure, systemLanguage());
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
    FailureOr<Unit> done;
    co_return done;
}

QList<core::StartupStep> startSteps()
{
    // The window layout, persisted state, composition root and configuration steps join this
    // list, in that order around the URL scheme, as their pieces land.
    return {{u"URL scheme"_s, registerUrlScheme}};
}

QCoro::Task<> runStart(QPointer<QMainWindow> window, std::shared_ptr<core::Router> router)
{
    const auto failed = co_await core::runStartupSequence(startSteps());
    if (!window)
        co_return;
    if (failed) {
        reportStartFailure(window, *failed);
        co_return;
    }
    router->setStartupFinished(true);
    // Where the splash leads; a location remembered meanwhile (a meeting link) is resumed.
    router->goNamed(u"meeting"_s);
}

} // namespace

namespace kelvara::app {

int run(const QStringList &entryArguments)
{
    const auto configOverride =
        core::networkConfigOverride(entryArguments, QProcessEnvironment::systemEnvironment());
    if (configOverride)
        qCInfo(lcApp).noquote() << "network configuration:" << *configOverride;

    auto &locator = core::ServiceLocator::instance();
    auto pending = std::make_shared<core::PendingNavigationHolder>();
    locator.addInstance(pending);
    auto router = std::make_shared<core::Router>(pending);
    locator.addInstance(router);
    router->setPageFactory(u"splash"_s,
                           [](const core::RouteState &) { return new ui::SplashPage; });
    core::reportFirstPaintForBenchmark(router->view());

    core::applyDesktopTheme(*qApp);
    QMainWindow window;
    window.setWindowTitle(u"Kelvara"_s);
    window.resize(1280, 720);
    window.setCentralWidget(new core::RootView(router->view()));
    g_mainWindow = &window;
    // Locations are well-formed by then (the resolver refuses control characters).
    QObject::connect(router.get(), &core::Router::navigated, &window,
                     [](const QString &route, const QString &location) {
                         qCInfo(lcApp).noquote() << "route:" << route << location;
                     });
    router->start();
    window.show();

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

    [[maybe_unused]] auto start = runStart(&window, router);
    const int code = QApplication::exec();
    g_mainWindow = nullptr;
    return code;
}

void handOver(const QStringList &commandLine)
{
    platform::DeepLinkInbox::instance().deliver(commandLine);
    if (g_mainWindow)
        bringToFront(g_mainWindow);
}

} // namespace kelvara::app
