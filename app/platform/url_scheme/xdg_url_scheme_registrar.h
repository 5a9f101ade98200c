#pragma once

#include "platform/url_scheme/url_scheme_registrar.h"

#include <QByteArray>

namespace kelvara::platform {

// The freedesktop way: a desktop entry with MimeType x-scheme-handler/<scheme> under the
// user's data folder, made the default handler in the user's mimeapps.list. The entry is ours
// and kept as a state file is; mimeapps.list is the desktop's: only our line in it is touched,
// and when it is anything but a text file this user may write, nothing is registered.
class XdgUrlSchemeRegistrar final : public UrlSchemeRegistrar {
public:
    // $XDG_DATA_HOME and $XDG_CONFIG_HOME, or their defaults under the home folder.
    static XdgUrlSchemeRegistrar forCurrentUser();
    XdgUrlSchemeRegistrar(QString dataHome, QString configHome);

    std::expected<void, QString> registerScheme(const QString &scheme,
                                                const QString &executablePath) override;

    [[nodiscard]] static QString desktopFileName(const QString &scheme);

private:
    QString m_dataHome;
    QString m_configHome;
};

// The desktop entry text that opens links of `scheme` with the program; fails for a
// path that cannot be written safely into an Exec line (control characters).
std::expected<QString, QString> desktopEntryText(const QString &scheme,
                                                 const QString &executablePath);

// `mimeapps` (the bytes of a mimeapps.list) with `desktopFile` as the default handler of
// `mimeType`; every other byte is kept as it was.
QByteArray withDefaultHandler(const QByteArray &mimeapps, const QByteArray &mimeType,
                              const QByteArray &desktopFile);

} // namespace kelvara::platform
