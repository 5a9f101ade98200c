#pragma once

#include "core/settings/app_config_holder.h"
#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/meeting_session/ui/device_menus.h"

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class KitLabel;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

class MeetingContinuesText;
class MeetingTimerText;

// The handset meeting's top bar: the title (the recording's time while the room records) over
// how long the meeting has run, the people count, and the audio output, camera switch and
// layout toggle.
class CompactRoomAppBar final : public QWidget {
    Q_OBJECT
public:
    CompactRoomAppBar(MeetingRoomHolder &meeting, HardwareHolder &hardware,
                      core::AppConfigHolder &settings,
                      std::function<void(core::RoomLayoutType)> changeRoomLayout,
                      QString givenTitle, QWidget *parent = nullptr);

    // Another feature's button among the actions, before the camera switch.
    void addControl(QWidget *control);

private:
    void render();

    MeetingRoomHolder &m_meeting;
    HardwareHolder &m_hardware;
    core::AppConfigHolder &m_settings;
    std::function<void(core::RoomLayoutType)> m_changeRoomLayout;
    QString m_given;
    ui::KitLabel *m_title;
    MeetingTimerText *m_recording = nullptr;
    std::optional<qint64> m_recordingFrom;
    MeetingContinuesText *m_continues;
    ui::PriorityButton *m_cameraSwitch;
    ui::PriorityButton *m_layout;
    QWidget *m_titleColumn;
};

} // namespace kelvara::room
