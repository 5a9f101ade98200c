#pragma once

#include "base/time/delay_timer.h"
#include "features/meeting_screen/ui/bars/controls_auto_hide.h"
#include "features/meeting_session/state/room_sessions_bloc.h"
#include "features/meeting_session/ui/in_meeting_notice_stack.h"
#include "features/meeting_session/ui/meeting_room_holder.h"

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

class AlertsBloc;
class RecordingEndsDialog;
class TurnOnDeviceRequestDialog;

// Wires the meeting page to the meeting's holders while the page lives: media-room events
// become notices, alerts, prompts and the way out; the meeting is left after it emptied; a
// moderator recording alone is reminded; the bars hide after a quiet pointer; the screen is
// kept awake. It owns no meeting data.
class RoomScreenController final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kAutoExitDelay{10};
    static constexpr std::chrono::seconds kRecordingReminderPeriod{600};

    struct Services {
        MeetingRoomHolder *meeting = nullptr;
        core::AppConfigCubit *settings = nullptr;
        AlertsBloc *alerts = nullptr;
        core::NotificationBloc *banners = nullptr;
        protocol::EventLogSink *log = nullptr;
        std::shared_ptr<platform::WakeLock> wakeLock;
        // Given the sub-rooms and participants whenever they change; none: nobody runs them.
        RoomSessionsHolder *sessions = nullptr;
    };
    struct Navigation {
        std::function<void(const QString &roomId)> openFeedback;
        std::function<void()> openMeetings;
        // A guest removed from a meeting for signed-in users only.
        std::function<void()> guestRemoved;
        std::function<void(models::RoomPrivacy)> confirmRemoveGuests;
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
    [[nodiscard]] const ControlsAutoHide &controlsAutoHide() const { return m_controls; }
    [[nodiscard]] bool isAutoExitPending() const { return m_autoExit.isActive(); }
    [[nodiscard]] bool isReminderRunning() const { return m_reminder.isActive(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the listeners compare between two states.
    struct Seen {
        models::PermissionChangedNotification permissionChange;
        bool currentRecording = false;
        // A moderator with nobody else in the room while it records.
        bool aloneRecording = false;
        qsizetype remoteCount = 0;
        models::PermissionList localPermissions;
        models::RoomEventHandle lastRoomEvent;
        models::RoomEventHandle lastSubRoomEvent;
        std::optional<models::OpenDrawer> openDrawer;
        bool mainBroadcasting = false;
        QList<models::ParticipantWithMeta> allParticipants;
        QList<models::SessionRoomEntity> sessionRooms;
    };
    static Seen seenOf(const models::RoomNewState &state);
    void onMeetingState(const models::RoomNewState &state);
    void onSettings(const core::AppConfigState &settings);
    void handleRoomEffect(const models::RoomEffect &effect);

    // The meeting emptied out.
    void checkAutoExit(const models::RoomNewState &state);
    void autoExit();
    // A moderator alone while recording: asked at once and every period after, until that ends.
    void startRecordingReminder();
    void remindOfRecording();
    void cancelRecordingReminder();

    // Media-room events of the main room and of the sub-room.
    void handleRoomEvents(const platform::media::RoomEvent &event, bool fromSubRoom);
    void notifyParticipantJoined(const platform::media::ParticipantPtr &participant);
    void notifyParticipantLeft(const platform::media::ParticipantPtr &participant);
    void notifyHandRaised(const platform::media::ParticipantMetadataChanged &change);
    void handleRoomDataMessage(const platform::media::DataMessage &message, bool fromSubRoom);
    void askToTurnOnMicrophone(bool fromSubRoom);
    void handleRoomDisconnected(platform::media::DisconnectReason reason, bool fromSubRoom);
    void leadOut(const QString &roomId);

    void show(const InMeetingNotice &notice);
    [[nodiscard]] Language language() const;
    [[nodiscard]] platform::media::MediaRoom *roomOf(bool fromSubRoom) const;

    models::MeetingRoomHandle m_room;
    QString m_roomId;
    QPointer<QWidget> m_page;
    Services m_services;
    Navigation m_navigation;
    ControlsAutoHide m_controls;
    DelayTimer m_autoExit;
    DelayTimer m_reminder;
    QPointer<RecordingEndsDialog> m_reminderPrompt;
    QPointer<TurnOnDeviceRequestDialog> m_turnOnPrompt;
    QPointer<QWidget> m_chatFocus;
    Seen m_seen;
    bool m_saveTraffic = false;
    bool m_started = false;
    // The meeting's end is handled once.
    bool m_disconnectHandled = false;
};

} // namespace kelvara::room
