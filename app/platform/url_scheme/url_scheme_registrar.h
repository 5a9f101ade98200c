#pragma once

#include <QString>

#include <expected>

namespace kelvara::platform {

// Makes the desktop open links of a URL scheme with a program, for the current user.
// Blocking file or registry work: run it off the UI thread.
class UrlSchemeRegistrar {
public:
    virtual ~UrlSchemeRegistrar() = default;
    virtual std::expected<void, QString> registerScheme(const QString &scheme,
                                                        const QString &executablePath) = 0;
};

} // namespace kelvara::platform
