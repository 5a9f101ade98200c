/*
 * Turns the user's choices into events on the rooms holder and draws the controls back from state.
 * The dropdown, the switch and the button add the events; the two watchers at the end of the
 * constructor write values and loading flags into the same controls. The switch is fed by both
 * holders: its value comes from the meeting state, its loading flag from the rooms state.
 */
#include "features/participants/ui/breakout/session_rooms_create_form.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/domain/session_room_admin.h"
#include "features/participants/domain/participants_texts.h"
#include "features/participants/ui/breakout/session_rooms_warning.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::room_sessions_event;
using models::SessionRoomsCountEnum;

// Both ends of the range are included. An item's value is the number of rooms itself, as an int,
// which the dropdown's change handler reads back with toInt().
std::vector<ui::DropdownItem> countItems()
{
    std::vector<ui::DropdownItem> items;
    for (int rooms = int(kMinSessionRooms); rooms <= int(kMaxSessionRooms); ++rooms)
        items.push_back({rooms, QString::number(rooms)});
    return items;
}

// Takes a pointer to a member of the texts table rather than a string, because localizeText has to
// know which text the label carries. The label starts empty and without a parent; it gets one when
// its layout joins the form's.
ui::KitLabel *rowTitle(QString ParticipantsTexts::*text)
{
    auto *label = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    localizeText(label, &ui::KitLabel::setText, text);
    return label;
}

} // namespace

SessionRoomsCreateForm::SessionRoomsCreateForm(MeetingRoomHolder &meeting,
                                               RoomSessionsHolder &sessions, QWidget *parent)
    : QWidget(parent)
    , m_sessions(sessions)
    , m_count(new ui::AppDropdown(countItems(), roomCountOf(sessions.state().subRoomsCount), {}))
    , m_navigation(new ui::AppSwitch(false))
    , m_create(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                      ui::PriorityButtonStyle::primary))
{
    setObjectName(u"sessionRoomsCreateForm"_s);
    m_count->setObjectName(u"sessionRoomsCount"_s);
    localizeText(m_count, &ui::AppDropdown::setLabel, &ParticipantsTexts::roomsCount);
    m_count->setOnChanged([this](const QVariant &value) {
        const int rooms = value.toInt();
        // The enum value is the distance from the smallest allowed count, so picking
        // kMinSessionRooms sends 0 and one room more sends 1.
        m_sessions.add(event::ChangeRoomsCount{SessionRoomsCountEnum(rooms - kMinSessionRooms)});
    });
    m_navigation->setObjectName(u"sessionRoomsNavigation"_s);
    m_navigation->setOnChanged(
        [this](bool allow) { m_sessions.add(event::ToggleAllowTransitionBetweenRooms{allow}); });
    m_create->setObjectName(u"sessionRoomsCreate"_s);
    m_create->setButtonWidth(-1);
    localizeText(m_create, &ui::PriorityButton::setLabel, &ParticipantsTexts::createRooms);
    m_create->setOnTap([this] {
        // The status is read at the moment of the tap, so it reflects a creation begun after the
        // form was built.
        if (!isLoading(m_sessions.state().createSubRoomsStatus))
            m_sessions.add(event::CreateSubRooms{});
    });

    auto *navigation = new QHBoxLayout;
    navigation->addWidget(rowTitle(&ParticipantsTexts::roomNavigation), 1);
    navigation->addWidget(m_navigation);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_count);
    column->addSpacing(16);
    column->addLayout(navigation);
    column->addSpacing(16);
    column->addWidget(sessionRoomsWarning(&ParticipantsTexts::mobileRestrictionsTitle,
                                          &ParticipantsTexts::mobileRestrictionsText));
    // Takes the spare height, which keeps the button at the bottom of the form.
    column->addStretch(1);
    column->addWidget(m_create);

    // The flag is the main room's, also while the user is inside a sub-room.
    meeting.watch(
        this,
        [](const models::RoomNewState &state) {
            return mainRoomMetaOrDefault(state).allowRoomTransition;
        },
        [this](bool allowed) { m_navigation->setValue(allowed); });
    m_sessions.watch(this, [this](const models::RoomSessionsState &state) {
        // A pick goes out as an event and the dropdown is set from the count held in the state, so
        // the state has the last word on what is displayed.
        m_count->setValue(roomCountOf(state.subRoomsCount));
        m_navigation->setLoading(isLoading(state.allowTransitionBetweenRoomsStatus));
        m_create->setBusyState(isLoading(state.createSubRoomsStatus));
    });
}

} // namespace kelvara::room
