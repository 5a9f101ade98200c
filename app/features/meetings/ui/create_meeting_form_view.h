#pragma once

#include "features/meetings/domain/meetings_texts.h"
#include "models/meetings/room_list_values.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>

namespace kelvara::ui {
class AppSwitch;
class AppTextField;
class PriorityButton;
class RadioOptionRow;
} // namespace kelvara::ui

namespace kelvara::meetings {

// The create-meeting form as drawn from its holder's state: the name field it is given, the
// room kind, the permanent, private, waiting-room and marketplace-users switches and the
// create button. Each control calls back; an absent callback leaves its control out (the
// private switch) or inert.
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
    };

    CreateMeetingFormView(ui::AppTextField *nameField, Callbacks callbacks, bool isSignedInWithZq,
                          QWidget *parent = nullptr);

    // nameFailure: the message shown under the name field, none to clear it.
    void render(const models::RoomCreateState &state, std::optional<QString> nameFailure);

private:
    ui::AppSwitch *addSwitchRow(const QString &name, QString MeetingsTexts::*label,
                                const std::function<void()> &onToggle);

    ui::AppTextField *m_name;
    Callbacks m_callbacks;
    std::map<models::MeetingRoomType, ui::RadioOptionRow *> m_kinds;
    ui::AppSwitch *m_permanent;
    ui::AppSwitch *m_private = nullptr;
    ui::AppSwitch *m_waitingRoom;
    ui::AppSwitch *m_zqUsers;
    ui::PriorityButton *m_create;
};

} // namespace kelvara::meetings
