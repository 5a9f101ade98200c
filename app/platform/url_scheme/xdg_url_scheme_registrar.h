#pragma once

#include "platform/url_scheme/url_scheme_registrar.h"

namespace kelvara::platform {

// The freedesktop way: a desktop entry with MimeType x-scheme-handler/<scheme> under the
// user's data folder, made the default handler in the user's mimeapps.list.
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

// `mimeapps` (the text of a mimeapps.list) with `desktopFile` as the default handler of
// `mimeType`; every other line is kept as it was.
QString withDefaultHandler(const QString &mimeapps, const QString &mimeType,
                           const QString &desktopFile);

} // namespace kelvara::platform
