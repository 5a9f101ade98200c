#include "core/routing/router.h"

#include "core/routing/slide_up_transition.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {
Q_LOGGING_CATEGORY(lcRouter, "kelvara.router")

// Stands in for a screen that is not built yet; names the route and its parameters.
QWidget *placeholderPage(const RouteState &state)
{
    auto *page = new QWidget;
    page->setObjectName(u"placeholder:"_s + state.match.route->name);
    auto *layout = new QVBoxLayout(page);
    QStringList lines{state.match.route->name};
    for (auto it = state.match.parameters.cbegin(); it != state.match.parameters.cend(); ++it)
        lines << it.key() + u": "_s + it.value();
    for (const auto &[key, value] : state.match.query.queryItems(QUrl::FullyDecoded))
        lines << key + u": "_s + value;
    auto *label = new QLabel(lines.join(u'\n'), page);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return page;
}
} // namespace

Router::Router(std::shared_ptr<PendingNavigationHolder> pending, QObject *parent)
    : QObject(parent)
    , m_pending(std::move(pending))
    , m_view(new QStackedWidget)
{
    m_view->setObjectName(u"routerView"_s);
}

void Router::start(const QString &initialLocation)
{
    go(initialLocation);
}

Router::~Router()
{
    if (m_view && !m_view->parent())
        delete m_view;
}

void Router::setFallbackPageFactory(PageFactory factory)
{
    m_fallback = std::move(factory);
}

void Router::setPageFactory(const QString &routeName, PageFactory factory)
{
    m_factories[routeName] = std::move(factory);
}

void Router::usePendingHolder(std::shared_ptr<PendingNavigationHolder> pending)
{
    if (pending == m_pending)
        return;
    if (const auto deferred = m_pending->state().deferredLocation)
        pending->add(RememberDeferredLocation{deferred});
    m_pending = std::move(pending);
}

void Router::setStartupFinished(bool finished)
{
    m_startupFinished = finished;
}

QPixmap Router::coveredBy(const RouteState &state) const
{
    // A sliding page rises over a picture of the page it covers.
    QWidget *shown = m_view ? m_view->currentWidget() : nullptr;
    if (!shown || !m_view->isVisible() || state.match.route->transition != RouteTransition::SlideUp)
        return {};
    return shown->grab();
}

void Router::go(const QString &location, std::any arguments)
{
    RouteState state = resolve(location, std::move(arguments));
    const QPixmap covered = coveredBy(state);
    QList<QPointer<QWidget>> left;
    for (const Entry &entry : std::as_const(m_stack))
        left.append(entry.page);
    m_stack.clear();
    m_stack.append(Entry{std::move(state), {}});
    show(m_stack.back(), covered);
    // A page its factory hands back again (the home shell across its branches) stays.
    for (const QPointer<QWidget> &page : std::as_const(left))
        if (page && page != m_stack.back().page) {
            m_view->removeWidget(page);
            page->deleteLater();
        }
}

bool Router::goNamed(const QString &name, const QHash<QString, QString> &parameters,
                     const QUrlQuery &query, std::any arguments)
{
    const RouteDef *route = RouteTable::instance().find(name);
    const auto location = locationFor(RouteTable::instance(), name, parameters, query);
    if (!route || !location || !acceptsArguments(*route, arguments)) {
        qCWarning(lcRouter).noquote() << "refused navigation to" << name;
        return false;
    }
    go(*location, std::move(arguments));
    return true;
}

bool Router::goBranch(HomeTab tab)
{
    if (const auto place = m_branchPlaces.find(tab); place != m_branchPlaces.end()) {
        go(place->second.location, place->second.arguments);
        return true;
    }
    for (const RouteDef &route : RouteTable::instance().routes())
        if (route.navigator == RouteNavigator::Branch && route.branch == tab &&
            route.parent.isEmpty())
            return goNamed(route.name);
    return false;
}

void Router::rememberBranchPlace(const RouteState &state)
{
    const RouteDef &route = *state.match.route;
    if (route.navigator == RouteNavigator::Branch && route.branch)
        m_branchPlaces.insert_or_assign(*route.branch,
                                        BranchPlace{state.match.location, state.arguments});
}

bool Router::push(const QString &name, std::any arguments)
{
    const RouteDef *route = RouteTable::instance().find(name);
    const auto location = locationFor(RouteTable::instance(), name);
    if (!route || !location || !acceptsArguments(*route, arguments)) {
        qCWarning(lcRouter).noquote() << "refused push of" << name;
        return false;
    }
    RouteState state = resolve(*location, std::move(arguments));
    const QPixmap covered = coveredBy(state);
    m_stack.append(Entry{std::move(state), {}});
    show(m_stack.back(), covered);
    return true;
}

bool Router::pop()
{
    if (m_stack.size() < 2)
        return false;
    Entry top = m_stack.takeLast();
    QPixmap gone;
    const bool heldBelow = std::ranges::any_of(
        std::as_const(m_stack), [&top](const Entry &entry) { return entry.page == top.page; });
    if (top.page && !heldBelow) {
        if (top.state.match.route->transition == RouteTransition::SlideUp && m_view->isVisible())
            gone = top.page->grab();
        m_view->removeWidget(top.page);
        top.page->deleteLater();
    }
    show(m_stack.back());
    if (!gone.isNull())
        slideDownAway(*m_view, gone);
    return true;
}

QWidget *Router::currentPage() const
{
    return m_stack.isEmpty() ? nullptr : m_stack.back().page.data();
}

bool Router::acceptsArguments(const RouteDef &route, const std::any &arguments) const
{
    return route.arguments != RouteArguments::Required || arguments.has_value();
}

RouteState Router::resolve(const QString &location, std::any arguments)
{
    const RedirectInputs inputs{m_startupFinished, m_pending->state().deferredLocation};
    Resolution resolution = m_resolver.resolve(location, inputs);
    if (resolution.deferredLocation != inputs.deferredLocation)
        m_pending->add(RememberDeferredLocation{resolution.deferredLocation});
    // Arguments belong to the location asked for, not to one redirected to.
    const bool redirected = resolution.history.size() > 1;
    if (redirected || !acceptsArguments(*resolution.match.route, arguments)) {
        arguments.reset();
        if (!acceptsArguments(*resolution.match.route, arguments)) {
            qCWarning(lcRouter).noquote()
                << resolution.match.route->name << "needs its arguments; going home";
            resolution = m_resolver.resolve(u"/meeting"_s, {m_startupFinished, std::nullopt});
        }
    }
    return RouteState{std::move(resolution.match), std::move(arguments)};
}

void Router::show(Entry &entry, const QPixmap &covered)
{
    const bool entering = !entry.page;
    if (entering) {
        entry.page = buildPage(entry.state);
        if (m_view->indexOf(entry.page) < 0)
            m_view->addWidget(entry.page);
    }
    m_view->setCurrentWidget(entry.page);
    // A page shown again just stands there.
    if (entering && !covered.isNull())
        slideUpOver(*entry.page, covered);
    rememberBranchPlace(entry.state);
    Q_EMIT navigated(entry.state.match.route->name, entry.state.match.location);
}

QWidget *Router::buildPage(const RouteState &state)
{
    const auto factory = m_factories.constFind(state.match.route->name);
    if (factory != m_factories.cend())
        if (QWidget *page = (*factory)(state))
            return page;
    if (m_fallback)
        if (QWidget *page = m_fallback(state))
            return page;
    return placeholderPage(state);
}

} // namespace kelvara::core
