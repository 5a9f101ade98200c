#pragma once

#include "base/values/value_macros.h"

#include <QList>
#include <QString>

#include <optional>

namespace kelvara::core {

// The home shell's branches; the index is the tab index of the home shell.
enum class HomeTab { meetings = 0, calendar = 1, settings = 2, meetingsList = 3 };
KELVARA_ENUM_AS(HomeTab, "HomePageTab", meetings, calendar, settings, meetingsList);

// Where a route's page is placed.
enum class RouteNavigator {
    Root,        // above the home shell and every other shell
    Branch,      // the navigator of its home-shell branch
    SignInShell, // the sign-in flow shell
    RoomShell,   // the room shell
};

enum class RouteArguments {
    None,     // takes none
    Required, // a navigation without its arguments object is refused
    Optional, // used when given, a default otherwise
};

enum class RouteTransition { Plain, SlideUp };

struct RouteDef {
    QString name;
    QString path;   // the full location pattern, ":param" for a path parameter
    QString parent; // the enclosing route's name, empty for a top-level route
    RouteNavigator navigator = RouteNavigator::Root;
    std::optional<HomeTab> branch; // for routes under the home shell
    RouteArguments arguments = RouteArguments::None;
    RouteTransition transition = RouteTransition::Plain;
};

// The one route table, in matching order.
class RouteTable final {
public:
    static const RouteTable &instance();
    explicit RouteTable(QList<RouteDef> routes);

    [[nodiscard]] const QList<RouteDef> &routes() const { return m_routes; }
    [[nodiscard]] const RouteDef *find(const QString &name) const;
    // The route and its ancestors, outermost first.
    [[nodiscard]] QList<const RouteDef *> chain(const RouteDef &route) const;
    // True when `route` is `ancestor` or lies under it.
    [[nodiscard]] bool isAtOrUnder(const RouteDef &route, const QString &ancestor) const;

private:
    QList<RouteDef> m_routes;
};

} // namespace kelvara::core
