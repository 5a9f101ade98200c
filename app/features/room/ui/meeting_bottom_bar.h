#pragma once

#include "features/room/ui/device_menus.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace kelvara::ui {
class HintTooltip;
class PopupMenuPanel;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

// What the bar shows.
struct BottomBarView {
    bool cameraOn = false;
    bool canShareVideo = false;
    bool microphoneOn = false;
    bool canShareAudio = false;
    QList<DeviceChoice> cameras;
    QList<DeviceChoice> microphones;
    QList<DeviceChoice> speakers;
    bool reactionsOpen = false;
    bool handRaised = false;
    bool handBusy = false;
    bool saveTraffic = false;
    bool participantsOpen = false;
    friend bool operator==(const BottomBarView &, const BottomBarView &) = default;
};

// The meeting's control bar: traffic saving on the left; camera, microphone and speaker with
// their device menus, reactions, the hand and Leave in the middle; the participants on the
// right. Every button has its hover label.
class MeetingBottomBar final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> toggleCamera;
        std::function<void()> toggleMicrophone;
        std::function<void(const platform::media::MediaDevice &)> chooseDevice;
        std::function<void()> toggleReactions;
        std::function<void()> toggleHand;
        std::function<void()> toggleSaveTraffic;
        std::function<void()> toggleParticipants;
    };

    // leave: the way out, placed after the share entry.
    MeetingBottomBar(Actions actions, QWidget *leave, QWidget *parent = nullptr);

    void showView(const BottomBarView &view);
    // What the share entry opens; none leaves it disabled.
    void setShareScreen(std::function<void()> open);
    // Another feature's button, before the participants.
    void addControl(QWidget *control);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTexts();
    ui::PriorityButton *addButton(const QString &name, const QString &asset,
                                  std::function<void()> tap);
    ui::PopupMenuPanel *addMenu(const QString &name, QList<platform::media::MediaDevice> *devices);

    Actions m_actions;
    std::optional<BottomBarView> m_view;
    QList<platform::media::MediaDevice> m_cameras;
    QList<platform::media::MediaDevice> m_microphones;
    QList<platform::media::MediaDevice> m_speakers;
    std::map<QString, ui::HintTooltip *> m_hints; // by button name
    ui::PriorityButton *m_saveTraffic;
    ui::PriorityButton *m_camera;
    ui::PopupMenuPanel *m_cameraMenu;
    ui::PriorityButton *m_microphone;
    ui::PopupMenuPanel *m_microphoneMenu;
    ui::PopupMenuPanel *m_speakerMenu;
    ui::PriorityButton *m_reactions;
    ui::PriorityButton *m_hand;
    QWidget *m_leave;
    ui::PriorityButton *m_participants;
    ui::PriorityButton *m_shareScreen;
};

} // namespace kelvara::room
