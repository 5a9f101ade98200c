/*
 * Ties the room page to the meeting for as long as the page lives. Once started, it listens to
 * room effects, session signals, meeting state and settings, and turns what it hears into notices,
 * banners, prompts or navigation. State changes are found by comparing a small snapshot with the
 * previous one, so each change is reported once. Policies decide when to leave, remind or ask, and
 * call back here to have it done. Ways out of the meeting that may ask for feedback all pass
 * through one method.
 */
#include "features/meeting_screen/ui/room_screen_controller.h"

#include "base/state/detach.h"
#include "base/values/overloaded.h"
#include "core/holders/notification_bloc.h"
#include "core/settings/app_config_cubit.h"
#include "features/meeting_screen/domain/room_screen_log.h"
#include "features/meeting_screen/ui/meeting_prompt_dialogs.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/domain/roster/remote_track_switches.h"
#include "platform/wake_lock/wake_lock.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

Q_LOGGING_CATEGORY(lcController, "kelvara.room.screen", QtInfoMsg)

namespace event = models::meeting_room_event;
namespace media = platform::media;
namespace effect = models::room_effect;
using platform::media::MediaRoom;

// Holds the room by value for the length of the wait; a failed switch is logged and the user is
// not told.
QCoro::Task<> setScreenShare(std::shared_ptr<MediaRoom> room, bool on)
{
    auto switching = room->setScreenShareEnabled(on);
    if (const auto switched = co_await switching; !switched)
        qCWarning(lcController).noquote()
            << "[RoomScreenController] screen share:" << toText(switched.error());
}

} // namespace

// The page is the parent, so the controller goes when the page does. Nothing is listened to before
// start(). Without a meeting the controls count as visible.
RoomScreenController::RoomScreenController(models::MeetingRoomHandle room, QString roomId,
                                           QWidget *page, Services services, Navigation navigation)
    : QObject(page)
    , m_room(std::move(room))
    , m_roomId(std::move(roomId))
    , m_page(page)
    , m_services(std::move(services))
    , m_navigation(std::move(navigation))
    , m_controls(
          {.controlsVisible =
               [this] {
                   return !m_services.meeting || m_services.meeting->state().view.isControlsVisible;
               },
           .setControlsVisible =
               [this](bool visible) {
                   if (m_services.meeting)
                       m_services.meeting->add(event::SetControlsVisible{visible});
               },
           .autoHideOn = [this] { return m_services.settings->state().autoHideRoomBottomBar; }})
{
}

RoomScreenController::~RoomScreenController()
{
    m_controls.stop();
    // The policy goes before its prompt is closed, so closing the prompt cannot pass an answer to
    // it.
    delete m_reminder.data();
    withdrawRecordingReminder();
    // The lock is given back only by a controller that started, as one that never did has not
    // acquired it.
    if (m_started && m_services.wakeLock && m_services.wakeLock->isHeld())
        m_services.wakeLock->release();
    // Settings changed for this meeting only fall back to the stored ones. Queued: the page's
    // widgets are being torn down now, and some of them redraw on a settings change.
    if (m_started && m_settingsAlive)
        QMetaObject::invokeMethod(
            m_settingsAlive.data(), [settings = m_settingsAlive] { settings->appConfigStart(); },
            Qt::QueuedConnection);
}

void RoomScreenController::start()
{
    // Works once. When the meeting or the settings are not there, the flag stays unset, so a later
    // call can still start it.
    if (m_started || !m_services.meeting || !m_services.settings)
        return;
    m_started = true;
    m_services.meeting->effects(
        this, [this](const models::RoomEffect &roomEffect) { handleRoomEffect(roomEffect); });
    // Without a session there are no signals and no policies, so automatic exit, recording
    // reminders and policy-driven microphone requests do not run.
    if (m_services.session) {
        connect(m_services.session, &MeetingSession::signalled, this,
                &RoomScreenController::handleRoomSignal);
        makePolicies();
    }
    // The meeting works on the stored settings, whatever an earlier one left for its session.
    m_settingsAlive = m_services.settings;
    m_services.settings->appConfigStart();
    // Read after the reset, this is the value onSettings() compares with, so traffic saving that
    // was already on is not announced as a change.
    m_saveTraffic = m_services.settings->state().isSaveTraffic;
    if (m_room)
        detach(
            [](std::shared_ptr<MediaRoom> kept, bool subscribe) -> QCoro::Task<> {
                // Room and flag come in as parameters, which the coroutine keeps for itself.
                // Captures would vanish with the temporary lambda at the first wait.
                co_await applyToRemoteTracks(*kept, subscribe);
            }(m_room.shared(), !m_saveTraffic),
            u"Room screen: traffic saving at start"_s);
    if (m_services.wakeLock)
        m_services.wakeLock->acquire();
    m_controls.restart();
    if (m_page) {
        m_page->installEventFilter(this);
        // Before the page is first shown there may be no window handle; eventFilter() then picks
        // it up on the Show event.
        if (m_page->window()->windowHandle())
            m_controls.watch(m_page->window()->windowHandle());
    }
    // Taken before watching begins, so a broadcast already running on entry is not announced as
    // just started.
    m_seen = seenOf(m_services.meeting->state());
    m_services.meeting->watch(
        this,
        [](const models::RoomNewState &state) {
            // Only these parts of the state are watched. Anything added to the snapshot from
            // another part must be added here too, or its changes would go unnoticed until one of
            // these moves.
            return std::tuple{state.rooms, state.view.openDrawer};
        },
        [this](const auto &) { onMeetingState(m_services.meeting->state()); });
    m_services.settings->watch(
        this, [this](const core::AppConfigState &settings) { onSettings(settings); });
}

bool RoomScreenController::eventFilter(QObject *watched, QEvent *event)
{
    // The window exists once the page is shown.
    if (watched == m_page && event->type() == QEvent::Show && m_page->window()->windowHandle())
        m_controls.watch(m_page->window()->windowHandle());
    // The Show event is only observed; the page still receives it.
    return QObject::eventFilter(watched, event);
}

// Changes a copy of the settings and hands it back. The notice does not come from here:
// onSettings() sees the new value and shows it, whoever made the change.
void RoomScreenController::toggleSaveTraffic()
{
    core::AppConfigState next = m_services.settings->state();
    next.isSaveTraffic = !next.isSaveTraffic;
    next.backgroundsStatus = RequestInitial{};
    m_services.settings->change(next, false);
    logSaveTrafficToggled(m_services.log, next.isSaveTraffic);
}

// Acts only when the call and the current state disagree: a close while sharing turns sharing off,
// a start while not sharing turns it on. Repeated calls and other method names do nothing. With no
// local participant, sharing counts as off.
void RoomScreenController::handleScreenBroadcastCall(const QString &method)
{
    if (!m_room)
        return;
    const auto local = m_room.get()->localParticipant();
    const bool sharing =
        local && local->isSourceEnabled(platform::media::TrackSource::ScreenShareVideo);
    if (method == u"closeReplayKitFromNative"_s && sharing)
        detach(setScreenShare(m_room.shared(), false), u"Room screen: broadcast closed"_s);
    else if (method == u"hasSampleBroadcast"_s && !sharing)
        detach(setScreenShare(m_room.shared(), true), u"Room screen: broadcast started"_s);
}

// The recording is that of the room the user is in now, while broadcasting and sub-rooms are read
// from the main room wherever the user is.
RoomScreenController::Seen RoomScreenController::seenOf(const models::RoomNewState &state)
{
    return {currentRoomMeta(state).recording, state.view.openDrawer,
            mainRoomMetaOrDefault(state).broadcasting,
            mainRoomMetaOrDefault(state).isSubRoomsStarted};
}

void RoomScreenController::onMeetingState(const models::RoomNewState &state)
{
    // The new snapshot is stored before anything is shown, so a state change set off from below
    // compares with the latest values. Recording on then off gives one notice; off then off gives
    // none.
    const Seen before = std::exchange(m_seen, seenOf(state));
    const Seen &now = m_seen;
    if (before.currentRecording && !now.currentRecording)
        show(recordingEndedNotice(language()));
    // Focus moves only at the moment the chat opens, so other state changes do not pull it back
    // while it stays open.
    if (now.openDrawer != before.openDrawer && now.openDrawer == models::OpenDrawer::roomChat &&
        m_chatFocus)
        m_chatFocus->setFocus(Qt::OtherFocusReason);
    if (!before.mainBroadcasting && now.mainBroadcasting)
        show(broadcastStartedNotice(language()));
    if (before.subRoomsStarted && !now.subRoomsStarted)
        dismissModeratorCalls();
}

// A call into a room that no longer runs is nothing to answer.
void RoomScreenController::dismissModeratorCalls()
{
    if (!m_services.banners)
        return;
    // Moderator calls are recognised by their icon alone. The banner made in handleRoomEffect()
    // must keep using the same one, or it would stay up here.
    const QString icon = QString::fromLatin1(kMegaphoneIcon);
    for (const core::BannerNotice &banner : m_services.banners->state().notifications)
        if (banner.iconPath == icon)
            m_services.banners->add(core::RemoveNotification{banner});
}

void RoomScreenController::onSettings(const core::AppConfigState &settings)
{
    // exchange() stores the new value and returns the old. Off to on shows the notice; on to off,
    // or a change to another setting, shows nothing.
    if (std::exchange(m_saveTraffic, settings.isSaveTraffic) != settings.isSaveTraffic &&
        settings.isSaveTraffic)
        show(trafficSavingNotice(language()));
}

// There is no catch-all here, so a new kind of effect does not compile until it is given a
// handler. Entering a room is listed with an empty one for that reason.
void RoomScreenController::handleRoomEffect(const models::RoomEffect &roomEffect)
{
    std::visit(overloaded{
                   [this](const effect::NotifyModeratorCallToSessionRoom &) {
                       if (m_services.banners)
                           m_services.banners->add(core::AddNotification{
                               .title = moderatorCallTitle(language()),
                               .iconPath = QString::fromLatin1(kMegaphoneIcon),
                               .closable = true,
                               .offset = {0, 196},
                               .alignment = {0, -1}});
                   },
                   [this](const effect::NotifyRoomPrivacyChange &change) {
                       if (auto notice = privacyChangedNotice(language(), change.roomPrivacy))
                           show(*notice);
                   },
                   [this](const effect::PollStarted &started) {
                       qCInfo(lcController).noquote()
                           << "[RoomScreenController] a poll started in" << started.roomId;
                       if (m_navigation.pollStarted)
                           m_navigation.pollStarted();
                   },
                   [this](const effect::ShowConfirmRemoveGuestsDialog &confirm) {
                       if (m_navigation.confirmRemoveGuests)
                           m_navigation.confirmRemoveGuests(confirm.privacy);
                   },
                   [this](const effect::PermissionChanged &changed) {
                       if (auto notice = permissionChangedNotice(language(), changed.change))
                           show(*notice);
                   },
                   [](const effect::EnteredRoom &) {},
                   [this](const effect::RequestFailed &failed) {
                       InMeetingNotice notice;
                       notice.kind = core::NotificationKind::critical;
                       notice.title = failureMessage(failed.failure, language());
                       show(notice);
                   },
               },
               roomEffect);
}

// Dereferences the session, meeting and settings, so start() calls it only after checking all
// three. The policies are children of this controller, which keeps their callbacks from outliving
// it.
void RoomScreenController::makePolicies()
{
    m_exit = new MeetingExitPolicy(
        *m_services.session, *m_services.meeting, *m_services.settings,
        {.leaveEmptied = [this] { autoExit(); },
         .guestRemoved =
             [this] {
                 if (m_navigation.guestRemoved)
                     m_navigation.guestRemoved();
                 if (m_navigation.openMeetings)
                     m_navigation.openMeetings();
             },
         .roomEnded = [this](media::DisconnectReason reason,
                             models::RoomType roomType) { roomEnded(reason, roomType); }},
        this);
    m_reminder = new RecordingReminderPolicy(*m_services.meeting,
                                             {.remind = [this] { remindOfRecording(); },
                                              .withdraw = [this] { withdrawRecordingReminder(); }},
                                             this);
    m_turnOn = new TurnOnRequestPolicy(
        *m_services.session, [this](bool inSubRoom) { askToTurnOnMicrophone(inSubRoom); }, this);
}

// Leaves without a notice, unlike roomEnded(); only the log records it.
void RoomScreenController::autoExit()
{
    logAutoExit(m_services.log);
    leadOut(m_roomId);
}

void RoomScreenController::roomEnded(media::DisconnectReason reason, models::RoomType roomType)
{
    // Some endings have no notice, but the way out is taken either way.
    if (auto notice = disconnectNotice(language(), reason, roomType))
        show(*notice);
    leadOut(m_roomId);
}

// Clears notices and banners before leaving, which the automatic ways out do not do. The caller's
// room id is the one passed on to feedback.
void RoomScreenController::leaveMeeting(const QString &roomId)
{
    dismissNotices();
    leadOut(roomId);
}

void RoomScreenController::dismissNotices()
{
    // The notice stack belongs to the page and needs it; the banners do not, so they are cleared
    // even when the page is gone.
    if (m_page)
        notices().dismissAll();
    if (m_services.banners)
        m_services.banners->add(core::ClearAlerts{});
}

void RoomScreenController::leadOut(const QString &roomId)
{
    // The settings choose between feedback and the meetings page. The room id matters only for
    // feedback, and a way whose callback is not set does nothing.
    if (wayOutOf(m_services.settings->state()) == WayOut::feedback) {
        if (m_navigation.openFeedback)
            m_navigation.openFeedback(roomId);
    } else if (m_navigation.openMeetings) {
        m_navigation.openMeetings();
    }
}

void RoomScreenController::remindOfRecording()
{
    // One prompt at a time; a second reminder while it is open is dropped.
    if (!m_page || m_reminderPrompt)
        return;
    m_reminderPrompt = new RecordingEndsDialog(m_page, [this, alive = QPointer(this)](bool finish) {
        if (!alive)
            return;
        // Cleared before the policy hears the answer, so if it withdraws the reminder in response
        // there is no prompt left to reject.
        m_reminderPrompt = nullptr;
        if (m_reminder)
            m_reminder->answer(finish);
    });
    m_reminderPrompt->open();
}

// Closed unanswered: nothing stops.
void RoomScreenController::withdrawRecordingReminder()
{
    if (auto *prompt = m_reminderPrompt.data()) {
        // Forgotten before it is rejected, so whatever the closing sets off already finds no open
        // prompt.
        m_reminderPrompt = nullptr;
        prompt->reject();
    }
}

InMeetingNoticeStack &RoomScreenController::notices() const
{
    // Needs a live page; the callers here check for one first.
    return InMeetingNoticeStack::of(m_page);
}

void RoomScreenController::show(const InMeetingNotice &notice)
{
    // A notice raised after the page has gone is dropped.
    if (m_page)
        notices().show(notice);
}

Language RoomScreenController::language() const
{
    // The language is looked up from the page, or from this object once the page is gone. The cast
    // gives both branches one type.
    return languageOf(m_page ? static_cast<const QObject *>(m_page.data()) : this);
}

} // namespace kelvara::room
