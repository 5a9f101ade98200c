#pragma once

#include "features/room/ui/meeting_room_holder.h"

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class KitButton;
class KitLabel;
} // namespace kelvara::ui

namespace kelvara::room {

// The moderator's controls of the running meeting: recording, broadcast, who may enter, the
// waiting room, what participants may share and muting every microphone. Drawn from the
// meeting holder's state (a control is busy while its request runs, its failure shown under
// it) and acting only through the holder's events.
class MeetingManagePanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 320;

    explicit MeetingManagePanel(MeetingRoomHolder &meeting, QWidget *parent = nullptr);

    void showState(const models::RoomNewState &state);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Control {
        ui::KitButton *button;
        ui::KitLabel *failure; // null for a control whose request shows nothing
    };
    Control addControl(const QString &name, std::function<void()> tap, bool withFailure = true);
    void applyTexts();

    MeetingRoomHolder &m_meeting;
    ui::KitLabel *m_title;
    Control m_recording;
    Control m_broadcast;
    Control m_free;
    Control m_authorisedOnly;
    Control m_invitedOnly;
    ui::KitLabel *m_privacyFailure;
    Control m_waitingRoom;
    Control m_shareAudio;
    Control m_shareVideo;
    Control m_shareScreen;
    Control m_muteAll;
};

} // namespace kelvara::room
