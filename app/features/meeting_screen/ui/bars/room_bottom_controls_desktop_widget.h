#pragma once

#include "core/settings/app_config_holder.h"
#include "features/meeting_screen/ui/bars/control_bar_button.h"
#include "features/meeting_screen/ui/bars/control_bar_items.h"
#include "features/meeting_screen/ui/bars/more_options_menu.h"
#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/meeting_session/ui/device_menus.h"
#include "models/support/feature_flags.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>

class QHBoxLayout;

namespace kelvara::ui {
class LabelBadge;
class PopupMenuPanel;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

class ChatNewMessagesBadge;
class DeviceToggleButton;
class ReactionsMenuButton;
class RecordingButton;
class ShareBroadcastMenu;

// The control bar under the stage: invite, camera and microphone on the left, the meeting's
// controls in the centre (the optional ones only as far as they fit) and Leave on the right.
// It draws the meeting, device and settings state and acts through their holders.
class RoomBottomControlsDesktopWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 100;
    static constexpr int kSidePadding = 32;
    static constexpr int kWideFrom = 1000;

    struct Services {
        MeetingRoomHolder *meeting = nullptr;
        HardwareHolder *hardware = nullptr;
        core::AppConfigHolder *settings = nullptr;
        std::function<void()> toggleNotifications{};
        // Opens the settings window from the anchor; none: a placeholder card.
        std::function<void(QWidget *anchor)> openSettings{};
        // The feedback form over the meeting; none: a placeholder card.
        std::function<void()> openFeedback{};
        // The leave control, made by the page.
        QWidget *leave = nullptr;
        // The web address meeting links start with.
        QString mainUrl{};
        // The support chat's flags; none: every flag on.
        models::FeatureFlagsHolder *featureFlags = nullptr;
        // The meeting chat's unread text; none: no badge.
        StateHolder<QString, NoEvent> *chatUnreadText = nullptr;
    };

    explicit RoomBottomControlsDesktopWidget(Services services, QWidget *parent = nullptr);

    // What opens the screen-share source picker; none leaves sharing off.
    void setShareScreen(std::function<void()> openPicker);
    // Another feature's control, after the optional items; shown or hidden as its owner says.
    void addControl(QWidget *control);

    void toggleScreenShareFromBar();
    void dispatchMeetingMenuAction(MeetingMenuAction action);
    void selectMediaDevice(const platform::media::MediaDevice &device);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void render();
    void renderCentre(const models::RoomNewState &state);
    void placeCentre(const QList<ControlBarItem> &items, int gap);
    void fillMoreOptions(const QList<ControlBarItem> &overflow,
                         const std::map<ControlBarItem, ControlBarButtonLook> &looks);
    void chooseMoreOption(const QVariant &value);
    void copyParticipantLink();
    void openPlaceholder(const QString &title);
    [[nodiscard]] bool flag(const QString &key) const;
    [[nodiscard]] QWidget *widgetOf(ControlBarItem item) const;
    [[nodiscard]] ui::PriorityButton *buttonOf(ControlBarItem item) const;

    Services m_services;
    std::function<void()> m_openSharePicker;
    std::optional<models::HardwareBlocState> m_devices;
    ui::PriorityButton *m_invite;
    DeviceToggleButton *m_camera;
    DeviceToggleButton *m_microphone;
    QWidget *m_centre;
    QHBoxLayout *m_centreRow;
    ui::PriorityButton *m_callModerator;
    ui::PriorityButton *m_hand;
    ReactionsMenuButton *m_reactions;
    QWidget *m_separator;
    ui::PriorityButton *m_share;
    ui::PriorityButton *m_participants;
    ui::LabelBadge *m_waitingBadge;
    ui::PriorityButton *m_chat;
    ChatNewMessagesBadge *m_chatBadge;
    ShareBroadcastMenu *m_broadcastStatus;
    ui::PriorityButton *m_startRecording;
    QPointer<RecordingButton> m_recording;
    ui::PriorityButton *m_manage;
    ui::PopupMenuPanel *m_moreOptions;
    QList<QWidget *> m_added;
    QList<ControlBarItem> m_items;
    int m_gap = 0;
    // What "More options" lists besides its own entries: the items left out of the bar and,
    // while the bar is compact, the devices; its values index these.
    QStringList m_moreKey;
    QList<std::function<void()>> m_moreActions;
    QList<platform::media::MediaDevice> m_moreDevices;
};

} // namespace kelvara::room
