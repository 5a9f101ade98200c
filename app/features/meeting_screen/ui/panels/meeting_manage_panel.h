#pragma once

#include "features/meeting_session/state/meeting_room_holder.h"
#include "models/support/feature_flags.h"

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class AppSwitch;
class KitLabel;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

class SessionRoomsEntry;

// "Meeting manage": muting every microphone, then the room's options. A webinar adds what
// participants may share and the session rooms; the waiting room and (for marketplace
// sign-ins) authorised-only entry and the polls follow. Items behind a feature flag hide
// while it is off. The options can be changed only outside a sub-room and while no move runs;
// each shows its request as busy and changes only through the meeting holder's events.
class MeetingManagePanel final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        models::FeatureFlagsHolder *featureFlags = nullptr; // none: every flag on
        bool marketplaceSignIn = false;
        std::function<void()> openSessionRooms{};
    };

    MeetingManagePanel(MeetingRoomHolder &meeting, Inputs inputs, QWidget *parent = nullptr);

    // The polls of another feature, in their place below the options; shown to marketplace
    // sign-ins only.
    void setPollsSection(QWidget *section);

private:
    struct OptionSwitch {
        QWidget *row;
        ui::KitLabel *label;
        ui::AppSwitch *toggle;
        std::function<void(bool)> change; // given only while the options may be changed
    };
    OptionSwitch addSwitch(const QString &name, std::function<void(bool)> change);
    [[nodiscard]] bool flag(const QString &key) const;
    void applyTexts();
    void render();

    MeetingRoomHolder &m_meeting;
    Inputs m_inputs;
    ui::KitLabel *m_title;
    ui::PriorityButton *m_muteAll;
    QWidget *m_list;
    ui::KitLabel *m_allowTitle;
    OptionSwitch m_shareAudio;
    OptionSwitch m_shareVideo;
    OptionSwitch m_shareScreen;
    QWidget *m_generalGap;
    ui::KitLabel *m_generalTitle;
    SessionRoomsEntry *m_sessionRooms;
    OptionSwitch m_waitingRoom;
    OptionSwitch m_authorisedOnly;
    QWidget *m_polls;
};

} // namespace kelvara::room
