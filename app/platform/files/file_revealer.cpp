#include "platform/files/file_revealer.h"

#include "base/state/detach.h"
#include "platform/url_launcher/url_launcher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QUrl>

#include <qcoro/qcorodbuspendingcall.h>

using namespace Qt::StringLiterals;

namespace kelvara::platform {
namespace {
Q_LOGGING_CATEGORY(lcReveal, "kelvara.reveal")
}

DesktopFileRevealer::DesktopFileRevealer(std::shared_ptr<UrlLauncher> launcher, QString service)
    : m_launcher(std::move(launcher))
    , m_service(std::move(service))
{
}

void DesktopFileRevealer::reveal(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isAbsolute()) {
        qCWarning(lcReveal) << "refused to show a file that is not a local path";
        return;
    }
#ifdef Q_OS_WIN
    // Without a shell: the path is one argument of its own.
    if (!QProcess::startDetached(
            u"explorer"_s, {u"/select,"_s + QDir::toNativeSeparators(file.absoluteFilePath())}))
        qCWarning(lcReveal) << "the file explorer could not be started";
#else
    detach(showItem(m_launcher, m_service, file.absoluteFilePath()), u"Showing a file"_s);
#endif
}

QCoro::Task<> DesktopFileRevealer::showItem(std::shared_ptr<UrlLauncher> launcher, QString service,
                                            QString path)
{
    auto bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        auto call =
            QDBusMessage::createMethodCall(service, u"/org/freedesktop/FileManager1"_s,
                                           u"org.freedesktop.FileManager1"_s, u"ShowItems"_s);
        call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
        const QDBusPendingCall pending = bus.asyncCall(call);
        const QDBusMessage reply = co_await pending;
        if (reply.type() == QDBusMessage::ReplyMessage)
            co_return;
        qCInfo(lcReveal) << "no file manager answered:" << reply.errorName();
    }
    if (!launcher || !launcher->openLocalFolder(QFileInfo(path).absolutePath()))
        qCWarning(lcReveal) << "the folder of a file could not be opened";
}

} // namespace kelvara::platform
