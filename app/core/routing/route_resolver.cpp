#include "core/routing/route_resolver.h"

#include "base/logging/log_values.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {
Q_LOGGING_CATEGORY(lcRouting, "kelvara.routing")

const QString homeLocation = u"/meeting"_s;
const QString splashLocation = u"/splash"_s;
} // namespace

Resolution RouteResolver::resolve(const QString &location, RedirectInputs inputs) const
{
    if (auto resolved = follow(location, inputs))
        return *std::move(resolved);
    qCWarning(lcRouting).noquote()
        << "no route for" << logs::linkForLog(location) << "- going home";
    // While start-up runs home is the splash; going there must not replace what was remembered.
    RedirectInputs home = inputs;
    auto resolved = follow(inputs.startupFinished ? homeLocation : splashLocation, home);
    if (!resolved) {
        // "/meeting" fails only through a broken deferred location; drop it.
        home.deferredLocation.reset();
        resolved = follow(homeLocation, home);
    }
    resolved->fellBack = true;
    resolved->history.prepend(location);
    return *std::move(resolved);
}

std::optional<Resolution> RouteResolver::follow(const QString &start, RedirectInputs &inputs) const
{
    QStringList history{start};
    QString location = start;
    for (;;) {
        if (!isWellFormedLocation(location))
            return std::nullopt;
        std::optional<QString> next = globalRedirect(location, inputs);
        std::optional<RouteMatch> match;
        if (!next || *next == location) {
            next.reset();
            match = matchLocation(m_table, location);
            if (!match)
                return std::nullopt;
            next = resumeDeferred(*match, inputs);
        }
        if (!next || *next == location)
            return Resolution{*std::move(match), inputs.deferredLocation, history, false};
        if (history.contains(*next) || history.size() > maxRedirects) {
            QStringList shown;
            for (const QString &entry : history)
                shown.append(logs::linkForLog(entry));
            qCWarning(lcRouting).noquote() << "redirect loop or limit:" << shown.join(u" -> ");
            return std::nullopt;
        }
        history.append(*next);
        location = *next;
    }
}

std::optional<QString> RouteResolver::globalRedirect(const QString &location,
                                                     RedirectInputs &inputs) const
{
    // A web meeting path: the meeting-link route under the meetings home, query kept so an
    // invite id reaches the pre-join screen.
    if (location.startsWith(u"/room/"))
        return homeLocation + location.left(location.indexOf(u'#'));
    if (!inputs.startupFinished) {
        if (locationPath(location) != splashLocation)
            inputs.deferredLocation = location.left(location.indexOf(u'#'));
        return splashLocation;
    }
    return std::nullopt;
}

std::optional<QString> RouteResolver::resumeDeferred(const RouteMatch &match,
                                                     RedirectInputs &inputs) const
{
    if (!inputs.deferredLocation || !m_table.isAtOrUnder(*match.route, u"meeting"_s))
        return std::nullopt;
    const QString deferred = *std::exchange(inputs.deferredLocation, std::nullopt);
    // A page that needs an arguments object cannot be resumed from its location alone.
    const auto target = matchLocation(m_table, deferred);
    if (target && target->route->arguments == RouteArguments::Required) {
        qCInfo(lcRouting).noquote() << "not resuming" << deferred << ": its arguments are gone";
        return std::nullopt;
    }
    return deferred;
}

} // namespace kelvara::core
