#pragma once

#include <QString>
#include <QUrl>

namespace kelvara::platform {

// Hands an address to the system's handler: web pages (http, https) to the browser, a local
// file to its viewer. Anything else is refused and logged; false when refused or not opened.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    virtual bool openWebAddress(const QUrl &url) = 0;
    virtual bool openLocalFile(const QString &path) = 0;
    // A local folder in the file manager; refused unless the launcher knows how.
    virtual bool openLocalFolder(const QString &) { return false; }
};

// Through the desktop's handlers.
class DesktopUrlLauncher final : public UrlLauncher {
public:
    bool openWebAddress(const QUrl &url) override;
    bool openLocalFile(const QString &path) override;
    bool openLocalFolder(const QString &path) override;
};

// The schemes a web link may have.
[[nodiscard]] bool isWebAddress(const QUrl &url);

} // namespace kelvara::platform
