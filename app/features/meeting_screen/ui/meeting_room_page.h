#pragma once

#include "core/settings/app_config_holder.h"
#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/meeting_session/state/room_sessions_bloc.h"
#include "features/meeting_session/ui/device_menus.h"
#include "features/participants/ui/moderation/meeting_moderation.h"
#include "features/participants/ui/panel/share_panel_request.h"
#include "models/support/feature_flags.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace kelvara::room {

class BarSlot;
class LeaveButton;
class MeetingBodySwitcher;
class MeetingManageArea;
class MeetingManagePanel;
class MeetingStageArea;
class ParticipantsPanel;
class RoomAppbarDesktop;
class RoomBottomControlsDesktopWidget;

// The meeting page: one column of the app bar (a 16-px gap while the bars are hidden), the
// stage area with the session-room controls and the side panels (participants, meeting chat,
// online support, meeting manage, session rooms), and the control bar (nothing
// while hidden), all drawn from the meeting holder's state and acting only through its events
// (and the device holder for device choices). The bars follow the holder's isControlsVisible.
class MeetingRoomPage final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        MeetingRoomHolder *meeting = nullptr;
        HardwareHolder *hardware = nullptr; // the application's, outlives the page
        core::AppConfigHolder *settings = nullptr;
        std::function<void()> toggleSaveTraffic{};
        ModeratorHolder *moderation = nullptr;  // none: no moderation on the page
        RoomSessionsHolder *sessions = nullptr; // none: no breakout rooms on the page
        std::function<void(core::RoomLayoutType)> changeRoomLayout{}; // for this session
        std::function<void()> toggleNotifications{};
        // Opens the settings window from the anchor; none: a placeholder card.
        std::function<void(QWidget *anchor)> openSettings{};
        // The feedback form over the meeting; none: a placeholder card.
        std::function<void()> openFeedback{};
        QString mainUrl{}; // the web address meeting links start with
        // The owner's single-use links of a private room; none: the invitations tab names them.
        std::function<QWidget *(const QString &roomId, QWidget *parent)> makeUniqueLinks{};
        // One audience's share panel on the invitations tab; none: the links in plain blocks.
        MakeSharePanel makeSharePanel{};
        // The user's way out; none: the page leads nowhere.
        std::function<void(const QString &roomId)> leaveMeeting{};
        // Takes the notices shown away before the meeting is ended for all.
        std::function<void()> dismissNotices{};
        // The support chat's feature flags; none: every flag on.
        models::FeatureFlagsHolder *featureFlags = nullptr;
        // Signed in with a marketplace account (not as a guest).
        bool marketplaceSignIn = false;
        // The meeting chat's unread text for the chat button's badge; none: no badge.
        StateHolder<QString, NoEvent> *chatUnreadText = nullptr;
        // Makes the meeting chat's side panel, whose close button calls `close`; none: the
        // chat's place stays empty.
        std::function<QWidget *(std::function<void()> close)> makeChatPanel{};
        // Makes the support chat shown in the "Online support" panel; none: the panel is empty.
        std::function<QWidget *()> makeSupportChatBody{};
    };

    // title names the meeting until its metadata gives one.
    MeetingRoomPage(QString title, Services services, QWidget *parent = nullptr);

    [[nodiscard]] MeetingBodySwitcher *stage() const { return m_stage; }
    [[nodiscard]] MeetingStageArea *stageArea() const { return m_area; }
    // What the bar's share entry opens.
    void setShareScreen(std::function<void()> open);
    // A control of another feature, before the participants in the bottom bar.
    void addBottomBarControl(QWidget *control);
    // The polls of another feature in meeting manage.
    void setPollsSection(QWidget *section);
    // A page over the meeting-manage panel's content (a poll's results), and off it again.
    void pushManagePage(QWidget *page);
    void popManagePage();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void render(const models::RoomNewState &state);
    void renderBars();
    void renderStage();
    void sendCapacity(int capacity);
    void endMeetingForAll(const QString &roomId);
    void showModerationEffect(const models::ModeratorEffect &effect);
    void showFailure(const Failure &failure);
    QWidget *makeSessionRoomsDrawer(const std::function<void()> &close);

    QString m_title;
    Services m_services;
    RoomAppbarDesktop *m_appBar;
    MeetingManagePanel *m_manage;
    MeetingBodySwitcher *m_stage;
    MeetingModeration *m_moderation;
    ParticipantsPanel *m_participants;
    LeaveButton *m_leave;
    RoomBottomControlsDesktopWidget *m_bottomBar;
    MeetingStageArea *m_area;
    BarSlot *m_topSlot;
    BarSlot *m_bottomSlot;
    MeetingManageArea *m_manageArea;
    MeetingManageArea *m_sessionRoomsDrawer = nullptr;
    int m_capacity = 0;
};

} // namespace kelvara::room
