#pragma once

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace kelvara::platform {

// Hands an address to the system's handler. Only an allow-list goes out, schemes compared
// case-insensitively: web pages (http, https, with a host), mail (mailto), and the messengers
// (whatsapp, tg) through openMessengerAddress alone; local files and folders by absolute path.
// Anything else is refused and logged. Each open is false when refused or not handed on.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    virtual bool openWebAddress(const QUrl &url) = 0;
    virtual bool openMailAddress(const QUrl &url) = 0;
    virtual bool openMessengerAddress(const QUrl &url) = 0;
    virtual bool openLocalFile(const QString &path) = 0;
    virtual bool openLocalFolder(const QString &path) = 0;
    // Whether an allowed address has a handler here: web pages always do, the other schemes
    // when the system names a default program for them. Never blocks the caller's thread.
    virtual QCoro::Task<bool> canOpen(QUrl url) = 0;
};

// Through the desktop's handlers. Linux asks `<mimeQuery> query default x-scheme-handler/<scheme>`
// (xdg-mime unless a test names another program); Windows asks the shell's associations.
class DesktopUrlLauncher final : public UrlLauncher {
public:
    explicit DesktopUrlLauncher(QString mimeQuery = QStringLiteral("xdg-mime"));

    bool openWebAddress(const QUrl &url) override;
    bool openMailAddress(const QUrl &url) override;
    bool openMessengerAddress(const QUrl &url) override;
    bool openLocalFile(const QString &path) override;
    bool openLocalFolder(const QString &path) override;
    QCoro::Task<bool> canOpen(QUrl url) override;

private:
    QString m_mimeQuery;
};

// The allow-list's kinds of address; none for anything else.
enum class LinkKind { Web, Mail, Messenger };
[[nodiscard]] std::optional<LinkKind> linkKindOf(const QUrl &url);
// The schemes a web link may have.
[[nodiscard]] bool isWebAddress(const QUrl &url);

// A link from a document or a message: a web page or a mail address, nothing else.
bool openDocumentLink(UrlLauncher &launcher, const QUrl &url);
// Opens an address of the given kind once canOpen says yes; false when it is of another kind,
// has no handler or was not handed on.
QCoro::Task<bool> openWhenAble(std::shared_ptr<UrlLauncher> launcher, QUrl url, LinkKind kind);

} // namespace kelvara::platform
