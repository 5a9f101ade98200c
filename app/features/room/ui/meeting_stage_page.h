#pragma once

#include "core/settings/app_config_state.h"
#include "features/room/ui/device_menus.h"
#include "features/room/ui/meeting_moderation.h"
#include "features/room/ui/meeting_room_holder.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace kelvara::ui {
class KitButton;
} // namespace kelvara::ui

namespace kelvara::room {

class MeetingManagePanel;
class MeetingParticipantsPanel;
class MeetingBodySwitcher;
class MeetingSubRoomStrip;
class RoomAppbarDesktop;
class RoomBottomControlsDesktopWidget;

// The meeting page until the full meeting screen comes: the app bar with the meeting's title,
// the stage, the participants panel, the session-room controls and the control bar, all drawn
// from the meeting holder's state and acting only through its events (and the device holder
// for device choices). The bars follow the holder's isControlsVisible.
class MeetingStagePage final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        MeetingRoomHolder *meeting = nullptr;
        HardwareHolder *hardware = nullptr; // the application's, outlives the page
        StateHolder<core::AppConfigState, NoEvent> *settings = nullptr;
        std::function<void()> toggleSaveTraffic;
        ModeratorHolder *moderation = nullptr; // none: no moderation on the page
        std::function<void(core::RoomLayoutType)> changeRoomLayout{}; // for this session
        std::function<void()> toggleNotifications{};
        QString mainUrl{}; // the web address meeting links start with
    };

    // title names the meeting until its metadata gives one.
    MeetingStagePage(QString title, Services services, QWidget *parent = nullptr);

    [[nodiscard]] MeetingBodySwitcher *stage() const { return m_stage; }
    // What the bar's share entry opens.
    void setShareScreen(std::function<void()> open);
    // A control of another feature: after the title in the app bar, or before the participants
    // in the bottom bar.
    void addAppBarControl(QWidget *control);
    void addBottomBarControl(QWidget *control);

private:
    void render(const models::RoomNewState &state);
    void renderBars();
    void renderStage();
    void sendCapacity(int capacity);
    void leave();
    void closeRoom();

    QString m_title;
    Services m_services;
    RoomAppbarDesktop *m_appBar;
    QWidget *m_appBarGap;
    MeetingManagePanel *m_manage;
    MeetingBodySwitcher *m_stage;
    MeetingModeration *m_moderation;
    ui::KitButton *m_closeRoom;
    MeetingParticipantsPanel *m_participants;
    MeetingSubRoomStrip *m_subRooms;
    RoomBottomControlsDesktopWidget *m_bottomBar;
    bool m_left = false;
    int m_capacity = 0;
};

} // namespace kelvara::room
