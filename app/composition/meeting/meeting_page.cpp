/*
 * Builds the meeting screen for a connected room, as a desktop stage or a handset page, and ties
 * it to the state holders behind it. The holders are located first and gathered in one content
 * widget, then the session is started and followed, the controller and the page's callbacks are
 * made, and the view for the current form is placed. Then the controller starts, and polls, chat
 * and media bindings are set going. Most callbacks hold raw pointers into the content or the
 * app-wide holders, so the order in which the content widget takes things down matters as much as
 * the order in which they are built.
 */
#include "composition/meeting/meeting_page.h"

#include "base/state/detach.h"
#include "composition/configuration_gate.h"
#include "composition/feature_flags_of.h"
#include "composition/locate_if_there.h"
#include "composition/meeting/meeting_page_kit_chat.h"
#include "composition/meeting/meeting_page_polls.h"
#include "composition/meeting/meeting_page_tools.h"
#include "composition/meeting/meeting_settings_services.h"
#include "composition/meeting/process_media_engine.h"
#include "composition/meeting/unique_links_entry.h"
#include "composition/root_holders.h"
#include "composition/support_chat_screen_maker.h"
#include "core/config/platform_flags.h"
#include "core/holders/notification_bloc.h"
#include "core/release_notes/release_notes_bloc.h"
#include "core/settings/app_config_cubit.h"
#include "features/auth/state/auth_cubit.h"
#include "features/auth/ui/sign_in_routes.h"
#include "features/chat/state/chat_bloc.h"
#include "features/chat/state/chat_bloc_new.h"
#include "features/chat/state/chat_unread_text.h"
#include "features/chat/ui/meeting_chat_panel.h"
#include "features/meeting_screen/ui/confirm_remove_guests_dialog.h"
#include "features/meeting_screen/ui/handset/compact_participants_page.h"
#include "features/meeting_screen/ui/handset/handset_meeting_page.h"
#include "features/meeting_screen/ui/meeting_room_page.h"
#include "features/meeting_screen/ui/panels/notifications_panel.h"
#include "features/meeting_screen/ui/reactions/reactions_overlay.h"
#include "features/meeting_screen/ui/room_screen_controller.h"
#include "features/meeting_screen/ui/stage/meeting_stage_area.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/state/alerts_bloc.h"
#include "features/meeting_session/state/devices/hardware_bloc.h"
#include "features/meeting_session/state/meeting_room_bloc.h"
#include "features/meeting_session/state/moderator_bloc.h"
#include "features/meeting_session/state/policies/meeting_media_policy.h"
#include "features/meeting_session/state/room_sessions_bloc.h"
#include "features/meeting_session/ui/in_meeting_notice_stack.h"
#include "features/meeting_session/ui/screen_share_dialog.h"
#include "features/polls/state/poll_bloc.h"
#include "features/settings/ui/room_settings_panel.h"
#include "features/settings/ui/settings_window.h"
#include "models/feedback/feedback_page_args.h"
#include "models/room/room_route_args.h"
#include "platform/permissions/permission_service.h"
#include "platform/url_launcher/url_launcher.h"
#include "platform/wake_lock/wake_lock.h"
#include "protocol/event_log/event_log_sink.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/notices/in_app_notices.h"
#include "ui_kit/pages/backgrounds.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {

// What the meeting page shows over its background, with the page's holders. The holders are
// closed once everything here that follows them has gone: the end of the room that closing
// brings is no news to a page being taken down, which must neither show it nor lead anywhere.
class MeetingContent final : public QWidget {
public:
    MeetingContent(std::shared_ptr<room::MeetingRoomBloc> meeting,
                   std::shared_ptr<room::AlertsBloc> alerts,
                   std::shared_ptr<room::RoomSessionsBloc> sessions,
                   std::shared_ptr<room::ModeratorBloc> moderation)
        : meeting(std::move(meeting))
        , alerts(std::move(alerts))
        , sessions(std::move(sessions))
        , moderation(std::move(moderation))
    {
        // The layout stays empty until meetingPage has chosen between the handset page and the
        // desktop stage and adds that one widget to it.
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // Children are deleted here by hand because QWidget's own destructor would delete them too
    // late: it runs after this body and after the members below are released, so widgets and
    // followers would still be attached while their holders close.
    ~MeetingContent() override
    {
        // The list is copied, since deleting a child changes the one QObject keeps. The guarded
        // pointers cover a child that goes along with an earlier one: if deleting A also deletes
        // B, B's entry becomes null and the later delete does nothing.
        const QObjectList own = children();
        QList<QPointer<QObject>> followers(own.cbegin(), own.cend());
        for (const QPointer<QObject> &follower : followers)
            delete follower.data();
        // The chat ends what it opened: its subscription, then the shared connection.
        if (chat)
            chat->close();
        // At most one of chat and kitChat is set, by the form the page was built for, so one of
        // these two closes is skipped.
        if (kitChat)
            kitChat->close();
        if (poll)
            poll->close();
        sessions->close();
        moderation->close();
        // The meeting closes after the chat, polls, sessions and moderation, which were all set up
        // around its room or its session.
        meeting->close();
    }

    std::shared_ptr<room::MeetingRoomBloc> meeting;
    std::shared_ptr<room::AlertsBloc> alerts;
    std::shared_ptr<room::RoomSessionsBloc> sessions;
    std::shared_ptr<room::ModeratorBloc> moderation;
    std::shared_ptr<models::FeatureFlagsHolder> featureFlags; // none: every flag on
    std::shared_ptr<chat::ChatBlocNew> chat;                  // none: no chat on the page
    // Built over *chat and declared after it: members are destroyed in reverse order, so the badge
    // text goes while the chat holder is still there. It stays null on a handset and when no chat
    // is registered.
    std::unique_ptr<chat::ChatUnreadText> chatUnread;         // the chat button's badge
    std::shared_ptr<chat::ChatBloc> kitChat; // the handset's chat; none: no chat there
    std::shared_ptr<polls::PollBloc> poll;   // none: no polls on the page
};

// A sign-out during the meeting (a refused token refresh) leaves the meeting running on its
// media token; once it is left, nothing behind it can work without a session, so the user
// goes to the name entry instead.
bool leftForTheNameEntry(core::ServiceLocator &locator, core::Router &router)
{
    // With no sign-in holder registered there is no session to have lost, so the caller carries on
    // to its usual destination.
    if (!locator.isRegistered<auth::AuthCubit>())
        return false;
    const auto *signedOut =
        std::get_if<models::UnAuthenticated>(&locator.locate<auth::AuthCubit>()->state());
    if (!signedOut)
        return false;
    // The flag from the signed-out state travels with the route, so the name entry receives the
    // same isAccountNotExist value the sign-out recorded. The true returned below tells the caller
    // that navigation has happened and that it must not go anywhere else.
    router.goNamed(u"authEnterName"_s, {}, {},
                   auth::AuthEnterNameArgs{signedOut->isAccountNotExist});
    return true;
}

// Prepares the parts of the controller's navigation that need just the router and the locator;
// meetingPage adds the guest removal dialog and the poll follow-up, which need the content widget.
// The callbacks keep raw pointers to both arguments, so router and locator must outlive the
// controller.
room::RoomScreenController::Navigation navigationOf(core::ServiceLocator &locator,
                                                    core::Router &router)
{
    core::Router *r = &router;
    core::ServiceLocator *l = &locator;
    room::RoomScreenController::Navigation navigation;
    // The sign-in is checked when the callback runs, not when it is made, so a sign-out halfway
    // through the meeting is noticed on leaving. A user still signed in goes to feedback with the
    // afterMeeting context.
    navigation.openFeedback = [r, l](const QString &roomId) {
        if (leftForTheNameEntry(*l, *r))
            return;
        r->goNamed(u"feedbackPageName"_s, {}, {},
                   models::FeedbackPageArgs{roomId, models::FeedbackContext::afterMeeting});
    };
    navigation.openMeetings = [r, l] {
        if (!leftForTheNameEntry(*l, *r))
            r->goNamed(u"meeting"_s);
    };
    // This one holds the release notes holder itself, so it needs neither the router nor the
    // locator when it runs.
    navigation.guestRemoved = [notes = locator.locate<RootHolders>()->releaseNotes] {
        notes->add(core::NotifyAuthorizationRequiredEvent{});
    };
    return navigation;
}

// The bindings need the engine, which the pre-join screen has loaded already.
QCoro::Task<> bindMedia(QPointer<QWidget> content, std::shared_ptr<room::MeetingRoomBloc> meeting,
                        core::ServiceLocator &locator)
{
    // The wait may outlast the page. The guarded content pointer shows afterwards whether the page
    // is still there, and the shared meeting pointer keeps that holder alive meanwhile. The
    // locator is a plain reference used again after the wait, so it has to outlive this task.
    auto loading = locator.locate<ProcessMediaEngine>()->engine();
    const ProcessMediaEngine::Result engine = co_await loading;
    // A page closed during the wait and an engine that failed to load end the same way: no policy
    // is created and nothing is reported from here.
    if (!content || !engine)
        co_return;
    auto roots = locator.locate<RootHolders>();
    new room::MeetingMediaPolicy(meeting->session(), *meeting, *roots->settings, *roots->hardware,
                                 engine->ptr, content);
}

// False when no sign-in holder is registered. meetingPage asks while it builds the page, so the
// answer is fixed for that page and a later change of sign-in does not add or remove the polls
// section.
bool signedInWithMarketplace(core::ServiceLocator &locator)
{
    return locator.isRegistered<auth::AuthCubit>() &&
           models::isSignedInWithZq(locator.locate<auth::AuthCubit>()->state());
}

// An empty string stands for "no addresses loaded"; the page receives it as its mainUrl in that
// case.
QString linkBaseOf(core::ServiceLocator &locator)
{
    return locator.isRegistered<LoadedAddresses>()
               ? locator.locate<LoadedAddresses>()->webBase.toString()
               : QString();
}

// The reactions over the stage: the user's own as they are sent, the peers' as they come.
void showReactions(QWidget &layer, room::MeetingRoomBloc &meeting, core::AppConfigHolder &settings)
{
    // The overlay is made without a parent; adding it to the layout installed on layer makes layer
    // its parent. A widget takes one layout, so this must run once for a given layer, and the
    // layer must come without a layout of its own.
    auto *overlay = new room::ReactionsOverlay(meeting, settings);
    auto *fill = new QVBoxLayout(&layer);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(overlay);
    // The overlay is the receiver of both connections, so they end with it and a reaction that
    // comes later reaches no deleted widget.
    QObject::connect(&meeting, &room::MeetingRoomBloc::reactionSent, overlay,
                     &room::ReactionsOverlay::showOwn);
    QObject::connect(&meeting, &room::MeetingRoomBloc::reactionReceived, overlay,
                     &room::ReactionsOverlay::showReceived);
}

// The chat of the meeting the page shows, opened on its room (the room's broadcast flag makes
// it the broadcast's chat).
void connectChat(chat::ChatBlocNew &chat, const models::Handle<platform::media::MediaRoom> &room,
                 const room::MeetingRoomBloc &meeting)
{
    // The broadcast flag is read from the meeting's state at the moment of the call. A reconnect
    // comes through here too and so picks up the flag as it is by then, not as it was when the
    // page opened.
    chat.add(models::chat_bloc_event::Connect{
        room, room::currentRoomMeta(meeting.state()).broadcastEnabled});
}

// The meeting chat's side panel over the page's chat holder; the meeting tells what the user
// may manage.
std::function<QWidget *(std::function<void()>)>
chatPanelMaker(MeetingContent &content, const models::Handle<platform::media::MediaRoom> &room,
               const std::shared_ptr<platform::UrlLauncher> &launcher)
{
    // An empty function means there is no chat panel to make. That is the case on a handset, where
    // content.chat is left unset and placeKitChat supplies a maker of its own.
    if (!content.chat)
        return {};
    // content is captured by reference and read when a panel is made, so the maker may run only
    // while the content widget lives. The room handle and the launcher are copied in.
    return [&content, room, launcher](std::function<void()> close) -> QWidget * {
        room::MeetingRoomBloc *meeting = content.meeting.get();
        return new chat::MeetingChatPanel(
            {.chat = content.chat.get(),
             .rights =
                 [meeting] {
                     // The rights are worked out afresh on every call, so a user made moderator
                     // during the meeting gets the moderator's rights in a panel that is already
                     // open.
                     const models::RoomNewState &state = meeting->state();
                     return chat::ChatRights{
                         .isRoomOwner = room::isLocalParticipantRoomOwner(state),
                         .isModerator = room::isModerator(room::localParticipantMetaOf(state)),
                         .roomOwnerId = room::currentRoomOwnerId(state)};
                 },
             .closePanel = std::move(close),
             .openWebAddress = launcher
                                   ? std::function<void(const QUrl &)>([launcher](const QUrl &url) {
                                         // Without a launcher the callback is null, not a function
                                         // that does nothing, so the panel can tell that addresses
                                         // cannot be opened.
                                         launcher->openWebAddress(url);
                                     })
                                   : nullptr,
             // The dialog may outlive the page: a retry then finds no chat to open.
             .reconnect =
                 [weak = std::weak_ptr<chat::ChatBlocNew>(content.chat),
                  meetingWeak = std::weak_ptr<room::MeetingRoomBloc>(content.meeting), room] {
                     // Both holders are held weakly so that a waiting dialog does not keep a
                     // finished meeting alive. The isClosed check covers a chat that the content
                     // has closed but that something else still holds.
                     const auto chat = weak.lock();
                     const auto meeting = meetingWeak.lock();
                     if (chat && meeting && !chat->isClosed())
                         connectChat(*chat, room, *meeting);
                 }});
    };
}

} // namespace

QWidget *meetingPage(const core::RouteState &state, core::ServiceLocator &locator,
                     core::Router &router)
{
    // The pointer form of any_cast gives null for missing arguments or arguments of another type,
    // where the reference form would throw. Default arguments then take their place, and a route
    // without a room yields the bare background below.
    const auto *given = std::any_cast<models::RoomPageArgs>(&state.arguments);
    const models::RoomPageArgs args = given ? *given : models::RoomPageArgs{};
    auto *page = new ui::AppBackground;
    page->setObjectName(u"meetingPage"_s);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!args.room)
        return page;

    // From here on the content shares ownership of these holders, and raw pointers to them are
    // handed out below on the strength of that. Adding the content to the layout makes it a child
    // of the page, so it is destroyed with the page.
    auto *content = new MeetingContent(
        locator.locate<room::MeetingRoomBloc>(), locator.locate<room::AlertsBloc>(),
        locator.locate<room::RoomSessionsBloc>(), locator.locate<room::ModeratorBloc>());
    layout->addWidget(content);
    content->featureFlags = featureFlagsOf(locator);
    // A phone chats over the kit's holder; the desktop over the meeting chat's.
    const bool handsetForm = core::platformFlags().handsetPlatformFlag;
    // Exactly one chat holder can be taken, and the later steps test the pointers, not the form.
    // With handsetForm true and ChatBloc registered, kitChat is set and chat stays null, so
    // chatPanelMaker returns an empty function and the Connect at the end goes to kitChat.
    if (handsetForm) {
        if (locator.isRegistered<chat::ChatBloc>())
            content->kitChat = locator.locate<chat::ChatBloc>();
    } else if (locator.isRegistered<chat::ChatBlocNew>()) {
        content->chat = locator.locate<chat::ChatBlocNew>();
        content->chatUnread = std::make_unique<chat::ChatUnreadText>(*content->chat);
    }
    if (locator.isRegistered<polls::PollBloc>())
        content->poll = locator.locate<polls::PollBloc>();
    // The session belongs to the meeting holder, so this reference, and the callbacks that capture
    // it, are good for as long as content->meeting is.
    room::MeetingSession &session = content->meeting->session();
    content->moderation->followRooms([&session] { return session.rooms(); });
    content->meeting->add(models::meeting_room_event::Started{args.room});
    // The media room's name serves as the room id throughout: a room named "r1" gives Init{"r1"}
    // here and roomId "r1" below for the controller, the feedback page and the polls.
    content->sessions->add(models::room_sessions_event::Init{args.room.get()->name()});
    content->sessions->followRoster(session);
    auto roots = locator.locate<RootHolders>();
    // The alerts get a function, not a value, so switching notifications off during the meeting
    // takes effect without following the session again.
    content->alerts->followSession(
        session, [settings = roots->settings] { return settings->state().notificationsEnabled; });
    // The meeting's notices join the app's alerts in the root view's column.
    ui::showNoticesThrough(roots->notifications.get());
    // The raw pointers here own nothing: the content keeps the meeting and its session, and the
    // root holders keep the settings and notifications. All of them have to outlast the
    // controller.
    room::RoomScreenController::Services services{content->meeting.get(),
                                                  &session,
                                                  roots->settings.get(),
                                                  roots->notifications.get(),
                                                  locator.locate<protocol::EventLogSink>().get(),
                                                  locator.locate<platform::WakeLock>()};
    room::RoomScreenController::Navigation navigation = navigationOf(locator, router);
    // The confirmation needs the content widget, which navigationOf does not have, so it is filled
    // in here, before navigation is moved into the controller.
    navigation.confirmRemoveGuests = room::confirmRemovingGuests(content, *content->meeting);
    const QString roomId = args.room.get()->name();
    // Left empty when the page has no polls. The captured pointers are raw and rely on the content
    // keeping both holders.
    if (content->poll)
        navigation.pollStarted = [poll = content->poll.get(), meeting = content->meeting.get(),
                                  roomId] { followRunningPoll(*poll, *meeting, roomId); };
    auto *controller = new room::RoomScreenController(args.room, roomId, content,
                                                      std::move(services), std::move(navigation));
    // One toggle is shared by the page and the settings it opens, so both act on the same
    // controller.
    const auto toggleSaveTraffic = [controller] { controller->toggleSaveTraffic(); };
    // Leaving takes the page, and with it the meeting's rooms, away.
    room::MeetingRoomPage::Services pageServices{
        .meeting = content->meeting.get(),
        .hardware = roots->hardware.get(),
        .settings = roots->settings.get(),
        .toggleSaveTraffic = toggleSaveTraffic,
        .moderation = content->moderation.get(),
        .sessions = content->sessions.get(),
        .changeRoomLayout =
            [settings = roots->settings.get()](core::RoomLayoutType layout) {
                settings->changeRoomLayoutType(layout, false);
            },
        .toggleNotifications = [settings = roots->settings] { settings->toggleNotifications(); },
        .openSettings =
            [l = &locator, roots, meeting = std::weak_ptr(content->meeting),
             toggleSaveTraffic](QWidget *anchor) {
                // The settings services are put together at each opening. The weak meeting pointer
                // is locked at that point, so this callback does not prolong the meeting's life,
                // and the services are given null if the meeting has already gone.
                settings::openSettingsWindow(
                    anchor, anchor,
                    meetingSettingsServices(*l, *roots->settings, roots->hardware.get(),
                                            meeting.lock(), toggleSaveTraffic, anchor),
                    core::SettingsFrom::room);
            },
        .openFeedback =
            [r = &router, roomId] {
                // Feedback asked for during the meeting is pushed with the duringMeeting context,
                // while the controller's openFeedback goes to the same route by name with
                // afterMeeting.
                r->push(u"feedbackPageName"_s,
                        models::FeedbackPageArgs{roomId, models::FeedbackContext::duringMeeting});
            },
        .mainUrl = linkBaseOf(locator),
        .makeUniqueLinks = uniqueLinksMaker(locator),
        .makeSharePanel = sharePanelMaker(locator),
        .leaveMeeting = [controller](const QString &roomId) { controller->leaveMeeting(roomId); },
        .dismissNotices = [controller] { controller->dismissNotices(); },
        .featureFlags = content->featureFlags.get(),
        .marketplaceSignIn = signedInWithMarketplace(locator),
        .chatUnreadText = content->chatUnread.get(),
        .makeChatPanel = chatPanelMaker(*content, args.room,
                                        locator.isRegistered<platform::UrlLauncher>()
                                            ? locator.locate<platform::UrlLauncher>()
                                            : nullptr),
        .makeSupportChatBody = supportChatScreenMaker(locator)};
    // The share goes to the room the user is in, the sub-room while in one.
    const auto shareScreen = [content, engines = locator.locate<ProcessMediaEngine>()] {
        // The state is read when sharing is requested, not when the page is built. With
        // rooms.subRoom set, the picker gets the sub-room; after the return to the main room
        // subRoom is empty and it gets rooms.room.
        const models::RoomNewState &state = content->meeting->state();
        room::openScreenSharePicker(content, engines->loaded(),
                                    state.rooms.subRoom ? state.rooms.subRoom.shared()
                                                        : state.rooms.room.shared());
    };
    if (handsetForm) {
        room::HandsetMeetingPage::Extras extras{
            .alerts = content->alerts.get(),
            .makeParticipantsPage = room::compactParticipantsPageMaker(pageServices),
            .makeSettingsPage = [services = meetingSettingsServices(
                                     locator, *roots->settings, roots->hardware.get(),
                                     content->meeting, toggleSaveTraffic,
                                     content)](std::function<void()> back) -> QWidget * {
                // Unlike the desktop window, the handset's settings page uses services made once,
                // while the meeting page is built, and copied into this maker.
                return new settings::RoomSettingsPanel(services, std::move(back));
            },
            .openLinkToRoom = linkToRoomOpener(locator, router, *content->meeting),
            .session = &session,
            // The locator keeps it for the whole run.
            .permissions = locateIfThere<platform::PermissionService>(locator).get(),
            .watchMicrophoneLevels =
                [levels = &content->meeting->microphoneLevels()](QObject *receiver,
                                                                 std::function<void(int)> onLevel) {
                    // The receiver bounds the connection: when the widget showing the level is
                    // destroyed, the callback is no longer called.
                    QObject::connect(levels, &room::MicrophoneLevelMonitor::levelChanged, receiver,
                                     std::move(onLevel));
                }};
        // This has to come before the handset page is constructed, because it writes the chat
        // makers into pageServices and extras, which are handed over on the next line. Later
        // changes to these locals would not reach the page.
        if (content->kitChat)
            placeKitChat(pageServices, extras, content->kitChat, *content->meeting, locator);
        auto *handset = new room::HandsetMeetingPage(args.title, pageServices, std::move(extras));
        handset->setShareScreen(shareScreen);
        addMeetingPageTools(*handset, *content->meeting, locator);
        content->layout()->addWidget(handset);
        // The handset page provides its own reactions layer; the desktop branch takes the one of
        // its stage area.
        showReactions(*handset->reactionsLayer(), *content->meeting, *roots->settings);
        if (content->poll)
            placeHandsetPollCard(*handset, *content->poll, *content->meeting);
    } else {
        // pageServices is moved from here, so nothing after this line in the branch may read it;
        // what is still needed is taken from content and roots.
        auto *stage = new room::MeetingRoomPage(args.title, std::move(pageServices));
        stage->setShareScreen(shareScreen);
        content->layout()->addWidget(stage);
        showReactions(*stage->stageArea()->reactionsLayer(), *content->meeting, *roots->settings);
        addMeetingPageTools(*stage, *content->meeting, locator);
        if (content->poll)
            placeMeetingPolls(*stage, *content->poll, *content->meeting,
                              signedInWithMarketplace(locator), locator);
        stage->addBottomBarControl(room::makeNotificationsButton(
            stage, *content->alerts, *roots->settings,
            [settings = roots->settings] { settings->toggleNotifications(); }));
    }
    // The controller starts once the view is in place, so whatever its start brings about finds
    // the widgets that show it.
    controller->start();
    // The room's sid goes along with its id, since the poll holder is initialised for this session
    // of the room.
    if (content->poll)
        startMeetingPolls(*content->poll, *content->meeting, roomId, args.room.get()->sid());
    // Connecting waits until the panel maker and the badge text have been set up over the holder.
    // Since chat and kitChat are never both set, a single Connect is sent at most.
    if (content->chat)
        connectChat(*content->chat, args.room, *content->meeting);
    if (content->kitChat)
        content->kitChat->add(models::chat_event::Connect{args.room});
    // The bindings are left to finish on their own so that the page can be returned at once;
    // bindMedia itself copes with the page going first.
    detach(bindMedia(content, content->meeting, locator), u"Meeting page: media bindings"_s);
    return page;
}

} // namespace kelvara::composition
