#pragma once

#include "core/routing/route_location.h"

#include <QStringList>

#include <optional>

namespace kelvara::core {

// What the redirects read besides the location itself.
struct RedirectInputs {
    // Start-up has finished: configuration loaded and backend clients with their credentials
    // set up. Until then every location is held on "/splash".
    bool startupFinished = false;
    // The location asked for while the splash was held, if any.
    std::optional<QString> deferredLocation;
};

struct Resolution {
    RouteMatch match;                        // what is shown
    std::optional<QString> deferredLocation; // the deferred location after this navigation
    QStringList history;                     // the locations visited, first to last
    bool fellBack = false;                   // unknown location, loop or too many redirects
};

// Resolves a navigation: the global redirect (meeting paths under "/meeting", splash gating),
// the meetings home resuming the deferred location, at most five redirects, no loops; anything
// unresolvable lands on "/meeting". Pure: the caller stores the resulting deferred location.
class RouteResolver final {
public:
    explicit RouteResolver(const RouteTable &table = RouteTable::instance())
        : m_table(table)
    {
    }

    [[nodiscard]] Resolution resolve(const QString &location, RedirectInputs inputs) const;

    static constexpr int maxRedirects = 5;

private:
    [[nodiscard]] std::optional<Resolution> follow(const QString &location,
                                                   RedirectInputs &inputs) const;
    [[nodiscard]] std::optional<QString> globalRedirect(const QString &location,
                                                        RedirectInputs &inputs) const;
    [[nodiscard]] std::optional<QString> resumeDeferred(const RouteMatch &match,
                                                        RedirectInputs &inputs) const;

    const RouteTable &m_table;
};

} // namespace kelvara::core
