#pragma once

#include "features/meetings/domain/create_meeting_texts.h"
#include "features/meetings/domain/meetings_texts.h"
#include "models/meetings/room_list_values.h"
#include "models/support/feature_flags.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace kelvara::ui {
class AppDropdown;
class AppSwitch;
class AppTextField;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::meetings {

// A switch row of the create forms: its title over its description, the switch beside them;
// the texts follow the language. The row is added to the holder's layout.
ui::AppSwitch *addCreateSwitchRow(QWidget *holder, const QString &name,
                                  QString MeetingsTexts::*label,
                                  QString CreateMeetingTexts::*description,
                                  const std::function<void()> &onToggle);

// The first page of the create popup as drawn from its holder's state: the name field it is
// given, the meeting type list (as far as the feature switches offer webinars and broadcasts),
// the standing, private, waiting-room and marketplace-users switches (hidden for a broadcast)
// and the create button; a broadcast gets "Schedule" and "Create now" in its place. Each
// control calls back; an absent callback leaves its control out (the private switch, the
// schedule button) or inert.
class CreateMeetingFormView final : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void(models::MeetingRoomType)> toggleRoomType;
        std::function<void()> toggleRoomPermanent;
        std::function<void()> toggleRoomPrivacy; // only for marketplace users
        std::function<void()> toggleWaitingRoom;
        std::function<void()> toggleRoomForZqUsers;
        std::function<void()> createRoom;
        std::function<void()> scheduleBroadcast;
    };

    // flags: what the support server switched off; every feature is on without them.
    CreateMeetingFormView(ui::AppTextField *nameField, Callbacks callbacks, bool isSignedInWithZq,
                          const models::FeatureFlagMap &flags = {}, QWidget *parent = nullptr);

    // nameFailure: the message shown under the name field, none to clear it.
    void render(const models::RoomCreateState &state, std::optional<QString> nameFailure);

private:
    void addKindList(const models::FeatureFlagMap &flags);
    void addButtons();

    ui::AppTextField *m_name;
    Callbacks m_callbacks;
    ui::AppDropdown *m_kind = nullptr;
    QWidget *m_settings = nullptr;
    ui::AppSwitch *m_permanent = nullptr;
    ui::AppSwitch *m_private = nullptr;
    ui::AppSwitch *m_waitingRoom = nullptr;
    ui::AppSwitch *m_zqUsers = nullptr;
    ui::PriorityButton *m_create = nullptr;
    ui::PriorityButton *m_schedule = nullptr;
    ui::PriorityButton *m_createNow = nullptr;
};

} // namespace kelvara::meetings
