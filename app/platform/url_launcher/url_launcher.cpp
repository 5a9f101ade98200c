#include "platform/url_launcher/url_launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::platform {
namespace {
Q_LOGGING_CATEGORY(lcLauncher, "kelvara.url")
}

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"https"_s || scheme == u"http"_s);
}

bool DesktopUrlLauncher::openWebAddress(const QUrl &url)
{
    if (!isWebAddress(url)) {
        qCWarning(lcLauncher) << "refused to open an address that is not a web page";
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool DesktopUrlLauncher::openLocalFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isAbsolute() || !file.isFile()) {
        qCWarning(lcLauncher) << "refused to open a document that is not a local file";
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

bool DesktopUrlLauncher::openLocalFolder(const QString &path)
{
    const QFileInfo folder(path);
    if (!folder.isAbsolute() || !folder.isDir()) {
        qCWarning(lcLauncher) << "refused to open a folder that is not a local folder";
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder.absoluteFilePath()));
}

} // namespace kelvara::platform
