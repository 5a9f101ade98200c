#pragma once

#include <QString>

#include <memory>

namespace kelvara::core {

// The identity of one navigator; compared by address, labelled for logs.
struct NavigatorKey {
    QString debugLabel;
};

// The two navigators known by name: the router's own and the meetings branch's. Made once.
struct NavigatorKeys {
    std::shared_ptr<const NavigatorKey> root =
        std::make_shared<const NavigatorKey>(NavigatorKey{QStringLiteral("root navigator key")});
    std::shared_ptr<const NavigatorKey> meetingsShell =
        std::make_shared<const NavigatorKey>(NavigatorKey{QStringLiteral("_meetingsShellKey")});
};

} // namespace kelvara::core
