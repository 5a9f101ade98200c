#pragma once

#include "core/holders/pending_navigation_holder.h"
#include "core/routing/route_resolver.h"

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QStackedWidget>

#include <any>
#include <functional>
#include <map>
#include <memory>

namespace kelvara::core {

// What a page is built from: the matched route and the navigation's arguments object.
struct RouteState {
    RouteMatch match;
    std::any arguments;
};

// Shows the page of the current location in one stacked view. Locations go through the
// RouteResolver; the deferred location lives in the PendingNavigationHolder. Routes without a
// registered page get a placeholder page until their screen exists.
class Router final : public QObject {
    Q_OBJECT
public:
    using PageFactory = std::function<QWidget *(const RouteState &)>;

    explicit Router(std::shared_ptr<PendingNavigationHolder> pending, QObject *parent = nullptr);
    ~Router() override;

    // The stacked view holding the pages; owned by the caller's widget tree once placed.
    [[nodiscard]] QStackedWidget *view() const { return m_view; }

    void setPageFactory(const QString &routeName, PageFactory factory);
    // The page of a route that has no factory (or whose factory gave none).
    void setFallbackPageFactory(PageFactory factory);
    // Moves to the app-wide holder once the locator has it; a location deferred meanwhile
    // goes along.
    void usePendingHolder(std::shared_ptr<PendingNavigationHolder> pending);
    // Shows the first location ("/splash" normally); call once the page factories are set.
    void start(const QString &initialLocation = QStringLiteral("/splash"));
    // Start-up is done (configuration loaded, backend clients set up): the splash is let go.
    void setStartupFinished(bool finished);
    [[nodiscard]] bool isStartupFinished() const { return m_startupFinished; }

    // Goes to a location; the stack becomes that route.
    void go(const QString &location, std::any arguments = {});
    // Goes to a named route; refused (false, logged) when the name is unknown, a path
    // parameter is missing, or the route needs an arguments object and none is given.
    bool goNamed(const QString &name, const QHash<QString, QString> &parameters = {},
                 const QUrlQuery &query = {}, std::any arguments = {});
    // Shows a home-shell branch as it was left (its last location and arguments), or its top
    // route the first time: each branch keeps its own history while another is shown.
    bool goBranch(HomeTab tab);
    // Puts a named route on top of the current one; pop() goes back.
    bool push(const QString &name, std::any arguments = {});
    bool pop();

    // The route shown; valid after start().
    [[nodiscard]] const RouteState &current() const { return m_stack.back().state; }
    [[nodiscard]] QWidget *currentPage() const;

Q_SIGNALS:
    void navigated(const QString &routeName, const QString &location);

private:
    struct Entry {
        RouteState state;
        QPointer<QWidget> page;
    };
    bool acceptsArguments(const RouteDef &route, const std::any &arguments) const;
    RouteState resolve(const QString &location, std::any arguments);
    void show(Entry &entry, const QPixmap &covered = {});
    [[nodiscard]] QPixmap coveredBy(const RouteState &state) const;
    QWidget *buildPage(const RouteState &state);

    struct BranchPlace {
        QString location;
        std::any arguments;
    };
    void rememberBranchPlace(const RouteState &state);

    std::shared_ptr<PendingNavigationHolder> m_pending;
    std::map<HomeTab, BranchPlace> m_branchPlaces;
    RouteResolver m_resolver;
    QPointer<QStackedWidget> m_view;
    QHash<QString, PageFactory> m_factories;
    PageFactory m_fallback;
    QList<Entry> m_stack;
    bool m_startupFinished = false;
};

} // namespace kelvara::core
