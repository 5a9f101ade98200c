/*
 * Connects the room routes to their pages and builds the pre-join screen in two stages. The route
 * gets a host with a spinner at once, while a detached task waits for the media engine. That task
 * then swaps the spinner for the screen, or for an error view if the engine failed. The locator,
 * router and session are used across the wait and later by callbacks, so they must outlive the
 * pages.
 */
#include "composition/meeting/wiring_room.h"

#include "composition/meeting/meeting_page.h"

#include "base/state/detach.h"
#include "composition/meeting/process_media_engine.h"
#include "composition/meeting/prompt_name_entry.h"
#include "composition/meeting/unique_links_entry.h"
#include "core/holders/notification_bloc.h"
#include "core/holders/pending_navigation_holder.h"
#include "core/settings/app_config_cubit.h"
#include "core/texts/localization_scope.h"
#include "features/auth/ui/sign_in_routes.h"
#include "features/meeting_session/state/devices/hardware_bloc.h"
#include "features/meeting_session/state/prejoin/room_prepare_bloc.h"
#include "features/meeting_session/ui/prejoin/prepare_room_screen.h"
#include "features/meeting_session/ui/prejoin/room_error_view.h"
#include "features/profile/ui/current_user_avatar.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/pages/backgrounds.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

// A link or deep link carries only the room; the other entries hand the arguments over.
models::PrepareRoomArgs prepareArgsOf(const core::RouteState &state)
{
    // Arguments count only when they carry a link; a null roomLink falls through to the route's
    // own parameters, so the result always has a link to read.
    if (const auto *given = std::any_cast<models::PrepareRoomArgs>(&state.arguments))
        if (given->roomLink)
            return *given;
    models::PrepareRoomArgs args;
    args.roomLink = std::make_shared<models::RoomConnectInfoPayload>();
    args.roomLink->roomId = state.match.parameter(u"roomId"_s);
    // A missing and an empty value look the same here: "?invite=abc" sets the invite to "abc",
    // while "?invite=" or no query leaves inviteId untouched.
    const QString invite = state.match.query.queryItemValue(u"invite"_s);
    if (!invite.isEmpty())
        args.roomLink->inviteId = invite;
    return args;
}

room::PrepareRoomScreen::Services prepareServices(core::ServiceLocator &locator,
                                                  AppSession &session)
{
    room::PrepareRoomScreen::Services services;
    services.prepare = locator.locate<room::RoomPrepareBloc>();
    services.hardware = locator.locate<room::HardwareBloc>().get();
    services.nameEntry = std::make_unique<PromptNameEntry>();
    const auto &user = session.users->state().user;
    // These are the values at the moment of building. With no user yet, the id and name are empty
    // strings, and the watch in buildPrepareScreen offers the name later.
    services.user = {user ? user->userId : QString(),
                     user ? profile::userDisplayName(session.users->state()) : QString(),
                     models::isGuestSignedIn(session.cubit->state())};
    auto settings = locator.locate<core::AppConfigCubit>();
    // The closure reads the settings at each call, so a change made after the screen is built is
    // seen.
    services.cameraAndMicInSettings = [settings] {
        return std::pair{settings->state().isCameraEnabled, settings->state().isMicEnabled};
    };
    services.changeDisplayedName = [users = session.users](const QString &name) {
        users->add(models::user_event::ChangeDisplayedName{name});
    };
    services.showCriticalNotice =
        [notices = locator.locate<core::NotificationBloc>()](const QString &title) {
            core::addAlertNotice(*notices, core::NotificationKind::critical, title);
        };
    return services;
}

room::PrepareRoomScreen::Navigation prepareNavigation(core::ServiceLocator &locator,
                                                      core::Router &router)
{
    core::Router *r = &router;
    room::PrepareRoomScreen::Navigation navigation;
    navigation.openRoom = [r](models::RoomPageArgs room) {
        r->goNamed(u"roomPage"_s, {}, {}, std::move(room));
    };
    navigation.openMeetings = [r] { r->goNamed(u"meeting"_s); };
    // pop reports false when there is nothing to go back to, as when a link opened the app
    // straight on this page; the meetings page is then shown instead.
    navigation.leave = [r] {
        if (!r->pop())
            r->goNamed(u"meeting"_s);
    };
    navigation.authorize = [r, pending = locator.locate<core::PendingNavigationHolder>()](
                               const models::RoomConnectInfoPayload &link) {
        // The link is stored before the navigation, so it is already pending when the sign-in page
        // is made.
        pending->add(core::SetPendingRoomLink{core::MeetingLink{link.roomId, link.inviteId}});
        r->goNamed(u"zqAuth"_s, {}, {}, auth::SignInModeArgs{auth::ZqAuthType::enterToAccount});
    };
    return navigation;
}

// Empties the host and puts page in its place. The host must already have a layout.
void place(QWidget *host, QWidget *page)
{
    QLayout *layout = host->layout();
    // takeAt hands over the item and shifts the rest down, so index 0 is right until it returns
    // null. The item does not own its widget, hence two deletes; for an item without a widget the
    // first is a harmless delete of null.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout->addWidget(page);
}

// The holder needs the engine, so the screen comes once the engine is there.
QCoro::Task<> buildPrepareScreen(QPointer<QWidget> host, models::PrepareRoomArgs args,
                                 core::ServiceLocator &locator, core::Router &router,
                                 AppSession &session)
{
    // The host is a weak pointer and the arguments are a copy, because the caller's frame is gone
    // by the time a slow load ends.
    auto loading = locator.locate<ProcessMediaEngine>()->engine();
    const ProcessMediaEngine::Result engine = co_await loading;
    // The user may have left the page during the load; nothing is built then, and this check must
    // stay ahead of every use of host.
    if (!host)
        co_return;
    auto navigation = prepareNavigation(locator, router);
    if (!engine) {
        qWarning().noquote() << "[PrepareRoom] no media engine:" << toText(engine.error());
        // The error view gets the same leave action as the screen, so going back works alike from
        // both.
        place(host, new room::RoomErrorView(Failure(UnexpectedFailure{engine.error().message}),
                                            navigation.leave));
        co_return;
    }
    auto *screen = new room::PrepareRoomScreen(std::move(args), prepareServices(locator, session),
                                               std::move(navigation));
    // A user read back after the screen opened still gives the name.
    session.users->watch(screen, [screen](const models::UserState &users) {
        // States without a user are passed over, so an empty name is never offered in place of one
        // already there.
        if (users.user)
            screen->offerName(profile::userDisplayName(users));
    });
    place(host, screen);
}

QWidget *preparePage(const core::RouteState &state, core::ServiceLocator &locator,
                     core::Router &router, AppSession &session)
{
    // The screens of the room are drawn over the application background, as the sign-in's are.
    auto *host = new ui::AppBackground;
    host->setObjectName(u"preparePage"_s);
    // The layout and spinner have to be in place before the task starts: it runs at once up to its
    // first real wait, so with an engine already loaded it can reach place before this function
    // returns.
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ui::LoadingSpinner(36), 0, Qt::AlignCenter);
    detach(buildPrepareScreen(host, prepareArgsOf(state), locator, router, session),
           u"Pre-join screen"_s);
    return host;
}

} // namespace

void installRoom(core::ServiceLocator &locator, core::Router &router, AppSession &session)
{
    core::ServiceLocator *l = &locator;
    core::Router *r = &router;
    AppSession *s = &session;
    // Both routes share one factory; prepareArgsOf settles whether the room comes from the
    // arguments or from the address.
    for (const QString &route : {u"prepareRoomRouteName"_s, u"roomFromDeeplink"_s})
        router.setPageFactory(route, [l, r, s](const core::RouteState &state) {
            return preparePage(state, *l, *r, *s);
        });
    router.setPageFactory(u"roomPage"_s, [l, r](const core::RouteState &state) {
        return meetingPage(state, *l, *r);
    });
    installUniqueLinksPage(locator, router);
}

} // namespace kelvara::composition
