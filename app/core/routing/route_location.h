#pragma once

#include "core/routing/route_table.h"

#include <QHash>
#include <QString>
#include <QUrlQuery>

#include <optional>

namespace kelvara::core {

// Longer locations are refused: nothing legitimate comes near it.
inline constexpr qsizetype maxLocationLength = 2048;

// A location matched to its route.
struct RouteMatch {
    const RouteDef *route = nullptr;
    QHash<QString, QString> parameters; // decoded path parameters
    QUrlQuery query;
    QString location; // path and query, as navigated

    [[nodiscard]] QString parameter(const QString &name) const { return parameters.value(name); }
};

// The route of a location ("/meeting/room/abc?invite=x"), or none when no route matches or the
// location is malformed: over-long, not absolute, control characters, empty or dot segments.
std::optional<RouteMatch> matchLocation(const RouteTable &table, const QString &location);

// True for an absolute location that matchLocation would look at (any route or none).
bool isWellFormedLocation(const QString &location);

// The path of a location without its query and fragment.
QString locationPath(const QString &location);

// The location of a named route with its path parameters put in place (each encoded as a URI
// component) and an optional query; none when the name is unknown or a parameter is missing.
std::optional<QString> locationFor(const RouteTable &table, const QString &name,
                                   const QHash<QString, QString> &parameters = {},
                                   const QUrlQuery &query = {});

} // namespace kelvara::core
