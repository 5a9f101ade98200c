#pragma once

#include "core/settings/app_config_holder.h"
#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/meeting_session/ui/device_menus.h"
#include "ui_kit/controls/icons.h"

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class KitLabel;
class PriorityButton;
class SvgIcon;
} // namespace kelvara::ui

namespace kelvara::room {

class ParticipantVideoView;

// A large two-state tile of On-The-Go: full width, 120 high, the state's glyph and label;
// without a tap it is disabled.
class OnTheGoToggleTile final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 120;
    struct Face {
        ui::IconGlyph glyph;
        QString label;
    };

    OnTheGoToggleTile(const QString &name, QWidget *parent = nullptr);
    void show(bool on, const Face &off, const Face &onFace, std::function<void()> tap);
    [[nodiscard]] bool isOn() const { return m_on; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_on = false;
    std::function<void()> m_tap;
    ui::SvgIcon *m_icon;
    ui::KitLabel *m_label;
};

// The large controls that stand in for the control bar: hand and audio, microphone, End and
// the way back out of the mode.
class OnTheGoControls final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        MeetingRoomHolder *meeting = nullptr;
        HardwareHolder *hardware = nullptr;
        std::function<void(const QString &roomId)> leaveMeeting{};
        // The audio tile's choice of muting; none: the tile flips the mute itself.
        std::function<void()> chooseAudio{};
    };

    explicit OnTheGoControls(Services services, QWidget *parent = nullptr);

private:
    void render();

    Services m_services;
    OnTheGoToggleTile *m_hand;
    OnTheGoToggleTile *m_audio;
    OnTheGoToggleTile *m_microphone;
};

// The active speaker's avatar (never the video) with the name under it; the border is lit
// while the speaker speaks, and off while the sound is muted. Nothing without a speaker. When
// first shown it tells once what the mode does.
class OnTheGoSpeakerView final : public QWidget {
    Q_OBJECT
public:
    OnTheGoSpeakerView(MeetingRoomHolder &meeting, HardwareHolder &hardware,
                       QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();

    MeetingRoomHolder &m_meeting;
    HardwareHolder &m_hardware;
    ParticipantVideoView *m_view;
    ui::KitLabel *m_name;
    bool m_told = false;
};

// The sheet that tells what the mode does, with "Thank you" to close it.
void showOnTheGoNotice(QWidget *context);

} // namespace kelvara::room
