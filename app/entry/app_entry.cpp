#include <kelvara/app.h>

#include "core/config/network_config_location.h"
#include "platform/deep_links/deep_link_inbox.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
Q_LOGGING_CATEGORY(lcApp, "kelvara.app")

QPointer<QMainWindow> g_mainWindow;

void bringToFront(QWidget *window)
{
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

namespace kelvara::app {

int run(const QStringList &entryArguments)
{
    const auto configOverride =
        core::networkConfigOverride(entryArguments, QProcessEnvironment::systemEnvironment());
    if (configOverride)
        qCInfo(lcApp).noquote() << "network configuration:" << *configOverride;

    auto &inbox = platform::DeepLinkInbox::instance();
    QObject::connect(&inbox, &platform::DeepLinkInbox::commandLineReceived, &inbox,
                     [](const QStringList &commandLine) {
                         qCInfo(lcApp).noquote()
                             << "command line received:"
                             << platform::printableCommandLine(commandLine);
                     });

    QMainWindow window;
    window.setWindowTitle(u"Kelvara"_s);
    window.resize(1280, 720);
    g_mainWindow = &window;
    window.show();

    const QStringList links = core::withoutNetworkConfigOption(entryArguments);
    if (!links.isEmpty())
        inbox.deliver(links);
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
