#include "composition/wiring_home.h"

#include "base/state/detach.h"
#include "composition/compact_settings_routes.h"
#include "composition/composition_texts.h"
#include "composition/home_effects.h"
#include "composition/meeting/home_create_actions.h"
#include "composition/meeting/join_by_link_entry.h"
#include "composition/meeting/meetings_list_entry.h"
#include "composition/picture_pickers.h"
#include "composition/root_holders.h"
#include "composition/settings_window_services.h"
#include "composition/support_chat_scope.h"
#include "composition/support_chat_screen_maker.h"
#include "composition/wiring_home_start.h"
#include "composition/wiring_sign_in.h"
#include "core/config/app_start_bloc.h"
#include "core/config/platform_flags.h"
#include "core/holders/notification_bloc.h"
#include "core/locator/service_locator.h"
#include "core/release_notes/release_notes_bloc.h"
#include "core/routing/route_table.h"
#include "core/settings/app_locale.h"
#include "core/texts/texts_table.h"
#include "features/auth/domain/display_name_rules.h"
#include "features/auth/ui/sign_in_routes.h"
#include "features/home/domain/home_texts.h"
#include "features/home/ui/calendar_placeholder.h"
#include "features/home/ui/home_shell.h"
#include "features/home/ui/home_shell_layout.h"
#include "features/home/ui/home_top_bar.h"
#include "features/home/ui/update_pages.h"
#include "features/profile/ui/account_button.h"
#include "features/profile/ui/profile_page.h"
#include "features/settings/ui/settings_window.h"
#include "models/documents/document_page_args.h"

#include "composition/exit_confirmation.h"
#include "features/home/ui/mobile_app_card.h"
#include "ui_kit/notices/in_app_notices.h"
#include "ui_kit/pages/placeholder_page.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

// The top route of a branch: where the branch starts over.
std::optional<QString> branchTopRoute(core::HomeTab tab)
{
    for (const core::RouteDef &route : core::RouteTable::instance().routes())
        if (route.navigator == core::RouteNavigator::Branch && route.branch == tab &&
            route.parent.isEmpty())
            return route.name;
    return std::nullopt;
}

// The branch pages start below the top bar and end above the foot; the full meetings list is
// placed below the bar by the shell's own indent.
QWidget *belowTopBar(QWidget *page)
{
    auto *room = new QWidget;
    auto *column = new QVBoxLayout(room);
    column->setContentsMargins(0, home::kTopBarHeight, 0, home::kFootRoom);
    column->addWidget(page);
    return room;
}

// The branch screens that are not built yet say so; Back leads to the meetings tab.
QWidget *branchPage(const QString &name, const std::any &arguments, core::Router &router,
                    AppSession &session)
{
    if (name == u"calendarRouteName"_s)
        return new home::CalendarPlaceholder;
    if (name == u"meeting"_s)
        return makeMeetingsJoinEntry(session.locator, router,
                                     makeHomeCreateActions(session, router));
    if (name == u"meetingsListName"_s)
        return makeMeetingsListPage(arguments, session, router);
    if (name == u"roomCreateName"_s)
        return makeRoomCreatePage(arguments, session, router);
    // Only the compact layout shows settings as a branch; elsewhere the gear opens a window.
    if (name == u"appSettingsPageName"_s && core::platformFlags().isCompactPlatform)
        return makeCompactSettingsList(session.locator, router);
    auto *page = new ui::PlaceholderPage([&router] { router.goNamed(u"meeting"_s); });
    page->setObjectName(u"placeholder:"_s + name);
    return page;
}

QWidget *branchContent(const QString &name, const std::any &arguments, core::Router &router,
                       AppSession &session)
{
    QWidget *page = branchPage(name, arguments, router, session);
    const core::RouteDef *route = core::RouteTable::instance().find(name);
    const bool list = route && route->branch == core::HomeTab::meetingsList;
    return list ? page : belowTopBar(page);
}

void openProfile(AppSession &session, QWidget *window, std::optional<QPointF> from)
{
    AppSession *s = &session;
    auto *page =
        new profile::ProfilePage(s->makeProfileBloc(), s->users->state().user,
                                 {[s] { return models::asSignedInWithZq(s->cubit->state()); },
                                  [s] { s->cubit->clearSession(false); }},
                                 avatarPicturePicker(s->locator.locate<platform::FilePicker>()));
    QObject::connect(page, &profile::ProfilePage::saved, page, [page] {
        ui::showInAppNotification(page, textsOf<CompositionTexts>(page).profileUpdated,
                                  core::NotificationKind::success,
                                  {.description = textsOf<CompositionTexts>(page).profileSaved});
    });
    profile::showProfilePanel(window, from, page);
}

// One shell per branch route shown; the branch of the route holds its screen.
class HomeShellPages final : public QObject {
public:
    HomeShellPages(core::Router &router, AppSession &session,
                   std::shared_ptr<core::AppConfigCubit> settings)
        : QObject(&router)
        , m_router(router)
        , m_session(session)
        , m_settings(std::move(settings))
        , m_accounts(*session.cubit)
        , m_navigation(router)
    {
    }

    // The one shell stays while the router moves between its branches; a branch keeps its
    // page unless another route or new arguments are shown in it.
    QWidget *page(const core::RouteState &state)
    {
        const core::HomeTab shown = state.match.route->branch.value_or(core::HomeTab::meetings);
        const QString &name = state.match.route->name;
        if (m_shell && m_router.view()->indexOf(m_shell) >= 0) {
            auto &held = m_held[std::size_t(shown)];
            if (held != name || state.arguments.has_value()) {
                m_shell->replaceBranchPage(
                    shown, branchContent(name, state.arguments, m_router, m_session));
                held = name;
            }
            m_shell->showBranch(shown);
            m_shell->showLocation(state.match.location);
            return m_shell;
        }
        return newShell(state, shown);
    }

private:
    home::HomeShell *newShell(const core::RouteState &state, core::HomeTab shown)
    {
        AppSession *s = &m_session;
        auto *account = new profile::AccountButton(
            *s->users,
            {auth::displayNameError,
             [s](QWidget *window, std::optional<QPointF> from) { openProfile(*s, window, from); },
             [s] { detach(s->cubit->signOut(), u"Home: signing out"_s); }});
        std::vector<QWidget *> branches;
        for (int tab = 0; tab <= int(core::HomeTab::meetingsList); ++tab) {
            const auto top = branchTopRoute(core::HomeTab(tab));
            m_held[std::size_t(tab)] =
                tab == int(shown) ? state.match.route->name : top.value_or(QString());
            branches.push_back(branchContent(m_held[std::size_t(tab)],
                                             tab == int(shown) ? state.arguments : std::any(),
                                             m_router, m_session));
        }
        home::HomeShell::Parts parts;
        parts.accountButton = account;
        parts.onGuestChanged = [account](bool guest) { account->setGuest(guest); };
        parts.makeMobileAppCard = [] { return new home::MobileAppCard; };
        parts.makeSupportScreen = [s]() -> QWidget * {
            const auto make = supportChatScreenMaker(s->locator);
            return make ? make() : nullptr;
        };
        parts.openDocument = [r = &m_router](const QString &asset, const QString &title) {
            r->push(u"pdfPage"_s, std::any(models::DocumentPageArgs{asset, title}));
        };
        if (!core::platformFlags().isCompactPlatform)
            parts.openSettings = [s](QWidget *gear, std::function<void()> done) {
                settings::openSettingsWindow(gear, gear, settingsWindowServices(s->locator),
                                             core::SettingsFrom::home, std::move(done));
            };
        parts.confirmExitApp = [view = QPointer<QWidget>(m_router.view())] {
            if (auto *guard = view ? view->window()->findChild<ExitGuard *>() : nullptr)
                guard->confirmExitApp();
        };
        parts.onSignedOut = [s] { closeSupportChat(s->locator); };
        auto *shell = new home::HomeShell(m_accounts, m_navigation, branches, std::move(parts));
        shell->showLocation(state.match.location);
        m_shell = shell;
        if (s->locator.isRegistered<core::AppStartBloc>())
            s->locator.locate<core::AppStartBloc>()->watch(
                shell, [shell](const core::ConfigCubitState &start) {
                    const auto *fetched = std::get_if<core::ConfigFetched>(&start);
                    shell->setVersion(fetched ? fetched->currentVersion : QString());
                });
        // The user is often loaded after the shell is shown; the chat starts once it is there.
        s->users->watch(
            shell, [](const models::UserState &users) { return users.user; },
            [s](const std::optional<models::UserEntity> &user) {
                if (user)
                    startSupportChat(s->locator, user->userId, user->displayedName,
                                     user->avatarUrl);
            });
        startHomeShell(shell, m_session, m_settings->state());
        if (m_session.locator.isRegistered<RootHolders>())
            loadReleaseNotesOnce(*m_session.locator.locate<RootHolders>()->releaseNotes,
                                 m_settings->state().appLocale);
        return shell;
    }

    core::Router &m_router;
    AppSession &m_session;
    std::shared_ptr<core::AppConfigCubit> m_settings;
    CubitAccountSession m_accounts;
    RouterHomeNavigation m_navigation;
    QPointer<home::HomeShell> m_shell;
    std::array<QString, 4> m_held; // the route each branch page was made for
};

} // namespace

void CubitAccountSession::watch(QObject *receiver,
                                std::function<void(const models::AuthCubitState &)> onState)
{
    m_cubit.watch(receiver, std::move(onState));
}

core::HomeTab RouterHomeNavigation::currentBranch() const
{
    return m_router.current().match.route->branch.value_or(core::HomeTab::meetings);
}

void RouterHomeNavigation::goToBranch(core::HomeTab tab, bool initialLocation)
{
    if (!initialLocation) {
        m_router.goBranch(tab);
        return;
    }
    if (const auto top = branchTopRoute(tab))
        m_router.goNamed(*top);
}

void RouterHomeNavigation::replaceWith(const QString &routeName, std::any arguments)
{
    if (const auto *signIn = std::any_cast<home::AuthEnterNameArgs>(&arguments))
        arguments = auth::AuthEnterNameArgs{signIn->isAccountNotExist};
    // Later: the shell may ask while the router is still building it.
    QTimer::singleShot(0, &m_router, [router = &m_router, routeName, arguments] {
        router->goNamed(routeName, {}, {}, arguments);
    });
}

void RouterHomeNavigation::push(const QString &routeName, std::any arguments)
{
    m_router.push(routeName, std::move(arguments));
}

void installHome(core::Router &router, AppSession &session,
                 std::shared_ptr<core::AppConfigCubit> settings)
{
    if (session.locator.isRegistered<RootHolders>())
        followHomeEffects(router, *session.locator.locate<RootHolders>()->releaseNotes);
    core::Router *r = &router;
    // No system this runs on has a store page for the application.
    router.setPageFactory(u"canUpdate"_s, [r](const core::RouteState &) {
        return new home::UpdatePromptPage({.openStore = [] { return false; },
                                           .close =
                                               [r] {
                                                   if (!r->pop())
                                                       r->goNamed(u"meeting"_s);
                                               }});
    });
    router.setPageFactory(u"forcedUpdate"_s, [r](const core::RouteState &) {
        return new home::ForcedUpdatePage(textsOf<home::HomeTexts>(r->view()).updateRequired,
                                          {core::packageInfo().version});
    });
    installCompactSettingsPages(router, session.locator);
    auto *pages = new HomeShellPages(router, session, std::move(settings));
    for (const core::RouteDef &route : core::RouteTable::instance().routes())
        if (route.navigator == core::RouteNavigator::Branch)
            router.setPageFactory(
                route.name, [pages](const core::RouteState &state) { return pages->page(state); });
}

} // namespace kelvara::composition
