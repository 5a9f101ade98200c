#pragma once

#include "base/time/delay_timer.h"
#include "features/meeting_screen/ui/bars/controls_auto_hide.h"
#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/meeting_session/state/meeting_session.h"
#include "features/meeting_session/state/policies/meeting_exit_policy.h"
#include "features/meeting_session/state/policies/recording_reminder_policy.h"
#include "features/meeting_session/state/policies/turn_on_request_policy.h"
#include "features/meeting_session/state/room_sessions_bloc.h"
#include "features/meeting_session/ui/in_meeting_notice_stack.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace kelvara::core {
class AppConfigCubit;
struct AppConfigState;
class NotificationBloc;
} // namespace kelvara::core
namespace kelvara::platform {
class WakeLock;
}
namespace kelvara::protocol {
class EventLogSink;
}

namespace kelvara::room {

class RecordingEndsDialog;
class TurnOnDeviceRequestDialog;

// Wires the meeting page to the meeting's holders while the page lives: the session's signals
// become notices; the meeting's policies (leaving an emptied or ended meeting, the recording
// reminder, a moderator's request to turn the microphone on) get their prompts and their way
// out; the bars hide after a quiet pointer; the screen is kept awake. It owns no meeting data
// and decides nothing of the meeting.
class RoomScreenController final : public QObject {
    Q_OBJECT
public:
    struct Services {
        MeetingRoomHolder *meeting = nullptr;
        // The reader of the meeting's rooms, whose signals become notices, prompts and the way
        // out.
        MeetingSession *session = nullptr;
        core::AppConfigCubit *settings = nullptr;
        core::NotificationBloc *banners = nullptr;
        protocol::EventLogSink *log = nullptr;
        std::shared_ptr<platform::WakeLock> wakeLock;
    };
    struct Navigation {
        std::function<void(const QString &roomId)> openFeedback;
        std::function<void()> openMeetings;
        // A guest removed from a meeting for signed-in users only.
        std::function<void()> guestRemoved;
        std::function<void(models::RoomPrivacy)> confirmRemoveGuests;
        // The room's metadata names a new running poll.
        std::function<void()> pollStarted;
    };

    // page is the meeting page: notices sit over it, prompts open over it, the pointer over its
    // window keeps the bars shown. roomId names the meeting for the feedback.
    RoomScreenController(models::MeetingRoomHandle room, QString roomId, QWidget *page,
                         Services services, Navigation navigation);
    ~RoomScreenController() override;

    // Once the page is made: follows the holders from now on.
    void start();

    // The app bar's traffic-saving action: for this session only.
    void toggleSaveTraffic();
    // The user's own way out: the notices go, then the feedback (unless hidden) or the
    // meetings. Leaving the page ends its rooms.
    void leaveMeeting(const QString &roomId);
    // Before the user leaves or ends the meeting: the notices shown now go.
    void dismissNotices();
    // The screen-broadcast channel's calls; nothing on the desktop sends them.
    void handleScreenBroadcastCall(const QString &method);
    // The meeting chat's view takes the keyboard when the chat panel opens.
    void setChatFocusTarget(QWidget *target) { m_chatFocus = target; }

    // The pile this controller's notices go to.
    [[nodiscard]] InMeetingNoticeStack &notices() const;
    [[nodiscard]] bool isAutoExitPending() const { return m_exit && m_exit->isAutoExitPending(); }
    [[nodiscard]] bool isReminderRunning() const { return m_reminder && m_reminder->isRunning(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the listeners compare between two states.
    struct Seen {
        bool currentRecording = false;
        std::optional<models::OpenDrawer> openDrawer;
        bool mainBroadcasting = false;
        bool subRoomsStarted = false;
    };
    static Seen seenOf(const models::RoomNewState &state);
    void onMeetingState(const models::RoomNewState &state);
    void onSettings(const core::AppConfigState &settings);
    void handleRoomEffect(const models::RoomEffect &effect);
    void dismissModeratorCalls();

    // What the policies ask the screen to do.
    void makePolicies();
    void autoExit();
    void remindOfRecording();
    void withdrawRecordingReminder();
    void askToTurnOnMicrophone(bool inSubRoom);
    void roomEnded(platform::media::DisconnectReason reason, models::RoomType roomType);
    void leadOut(const QString &roomId);

    // The notices of the main room's and the sub-room's signals.
    void handleRoomSignal(const RoomSignal &roomSignal);

    void show(const InMeetingNotice &notice);
    [[nodiscard]] Language language() const;

    models::MeetingRoomHandle m_room;
    QString m_roomId;
    QPointer<QWidget> m_page;
    Services m_services;
    Navigation m_navigation;
    ControlsAutoHide m_controls;
    QPointer<MeetingExitPolicy> m_exit;
    QPointer<RecordingReminderPolicy> m_reminder;
    QPointer<TurnOnRequestPolicy> m_turnOn;
    QPointer<RecordingEndsDialog> m_reminderPrompt;
    QPointer<TurnOnDeviceRequestDialog> m_turnOnPrompt;
    QPointer<QWidget> m_chatFocus;
    Seen m_seen;
    // The settings may go first when the whole program closes.
    QPointer<core::AppConfigCubit> m_settingsAlive;
    bool m_saveTraffic = false;
    bool m_started = false;
};

} // namespace kelvara::room
