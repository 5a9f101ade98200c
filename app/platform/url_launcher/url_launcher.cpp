/*
 * Sorts links into web, mail and messenger kinds and hands them to the desktop only when they
 * match the kind the caller asked for. linkKindOf() is the single gate: the open methods reach it
 * through handOn(), and canOpen() and openWhenAble() consult it first. Local files and folders
 * take a separate path with checks of their own. Whether a handler exists is asked of the system,
 * by a registry lookup on Windows and by a helper program elsewhere.
 */
#include "platform/url_launcher/url_launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

#include <qcoro/qcoroprocess.h>

#ifdef Q_OS_WIN
#include <shlwapi.h>
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

namespace kelvara::platform {
namespace {
Q_LOGGING_CATEGORY(lcLauncher, "kelvara.url")

constexpr std::chrono::milliseconds kQueryTimeout{3000};

bool handOn(const QUrl &url, LinkKind wanted, const char *refusal)
{
    if (linkKindOf(url) != wanted) {
        qCWarning(lcLauncher) << refusal;
        return false;
    }
    return QDesktopServices::openUrl(url);
}

#ifdef Q_OS_WIN
bool hasAssociation(const QString &scheme)
{
    // With no buffer given, the call only reports the length needed and answers S_FALSE, which
    // here means that a command for the scheme exists.
    DWORD size = 0;
    const std::wstring name = scheme.toStdWString();
    const HRESULT found =
        AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_COMMAND, name.c_str(), L"open", nullptr, &size);
    return found == S_FALSE || (found == S_OK && size > 0);
}
#endif

} // namespace

// Works as an allow-list: a scheme not named here, such as file, yields nothing and is not opened
// as a link.
std::optional<LinkKind> linkKindOf(const QUrl &url)
{
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    // A host is required, so "https:page" is no web link.
    if ((scheme == u"https"_s || scheme == u"http"_s) && !url.host().isEmpty())
        return LinkKind::Web;
    // The path holds the recipient, so "mailto:?subject=x" is refused.
    if (scheme == u"mailto"_s && !url.path().isEmpty())
        return LinkKind::Mail;
    if (scheme == u"whatsapp"_s || scheme == u"tg"_s)
        return LinkKind::Messenger;
    return std::nullopt;
}

bool isWebAddress(const QUrl &url)
{
    return linkKindOf(url) == LinkKind::Web;
}

bool openDocumentLink(UrlLauncher &launcher, const QUrl &url)
{
    if (linkKindOf(url) == LinkKind::Mail)
        return launcher.openMailAddress(url);
    return launcher.openWebAddress(url); // refuses whatever else the link says
}

// The arguments are taken by value because the coroutine may outlive the call; the shared pointer
// keeps the launcher alive across the wait.
QCoro::Task<bool> openWhenAble(std::shared_ptr<UrlLauncher> launcher, QUrl url, LinkKind kind)
{
    // Checked before asking, so a link of the wrong kind never starts a handler query.
    if (!launcher || linkKindOf(url) != kind)
        co_return false;
    auto asking = launcher->canOpen(url); // named: g++ 12 and awaited temporaries
    if (!co_await std::move(asking))
        co_return false;
    switch (kind) {
    case LinkKind::Web:
        co_return launcher->openWebAddress(url);
    case LinkKind::Mail:
        co_return launcher->openMailAddress(url);
    case LinkKind::Messenger:
        co_return launcher->openMessengerAddress(url);
    }
    co_return false;
}

DesktopUrlLauncher::DesktopUrlLauncher(QString mimeQuery)
    : m_mimeQuery(std::move(mimeQuery))
{
}

bool DesktopUrlLauncher::openWebAddress(const QUrl &url)
{
    return handOn(url, LinkKind::Web, "refused to open an address that is not a web page");
}

bool DesktopUrlLauncher::openMailAddress(const QUrl &url)
{
    return handOn(url, LinkKind::Mail, "refused to open an address that is not a mail address");
}

bool DesktopUrlLauncher::openMessengerAddress(const QUrl &url)
{
    return handOn(url, LinkKind::Messenger, "refused to open an address of no known messenger");
}

bool DesktopUrlLauncher::openLocalFile(const QString &path)
{
    const QFileInfo file(path);
    // A relative path would depend on the working directory, so it is refused, as are missing
    // files and folders.
    if (!file.isAbsolute() || !file.isFile()) {
        qCWarning(lcLauncher) << "refused to open a document that is not a local file";
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

bool DesktopUrlLauncher::openLocalFolder(const QString &path)
{
    const QFileInfo folder(path);
    // The counterpart of the check in openLocalFile(): here a plain file is refused.
    if (!folder.isAbsolute() || !folder.isDir()) {
        qCWarning(lcLauncher) << "refused to open a folder that is not a local folder";
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder.absoluteFilePath()));
}

QCoro::Task<bool> DesktopUrlLauncher::canOpen(QUrl url)
{
    const auto kind = linkKindOf(url);
    if (!kind)
        co_return false;
    // Web links are taken as openable without a query.
    if (*kind == LinkKind::Web)
        co_return true;
    const QString scheme = url.scheme().toLower();
#ifdef Q_OS_WIN
    co_return hasAssociation(scheme);
#else
    // Found first: QProcess tells of a program that cannot start only after its start timeout.
    const QString program = QStandardPaths::findExecutable(m_mimeQuery);
    if (program.isEmpty()) {
        qCInfo(lcLauncher) << "no program tells the default handlers";
        co_return false;
    }
    QProcess query;
    query.setProcessChannelMode(QProcess::SeparateChannels);
    auto process = qCoro(query);
    // For a tg link the arguments are: query default x-scheme-handler/tg. Starting and finishing
    // each have their own 3 s limit, so the answer can take about 6 s.
    auto starting =
        process.start(program, {u"query"_s, u"default"_s, u"x-scheme-handler/"_s + scheme},
                      QIODevice::ReadOnly, kQueryTimeout);
    if (!co_await std::move(starting))
        co_return false;
    auto finishing = process.waitForFinished(kQueryTimeout);
    if (!co_await std::move(finishing)) {
        // A helper that hangs is ended here rather than left running when the answer is given up.
        query.kill();
        co_return false;
    }
    // A zero exit code is not enough: empty output means that no default handler was named.
    co_return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
#endif
}

} // namespace kelvara::platform
