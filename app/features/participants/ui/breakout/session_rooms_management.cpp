/*
 * Draws the rooms and their controls from two holders and sends the user's actions back as events.
 * A change of the rooms state runs the full render, while a change of the started flag in the
 * meeting state redraws just the part that depends on it. Room sections are cached by room id, so
 * a render updates and reorders them instead of building them again. The main button has three
 * meanings, and its label and its tap handler choose between them by the same two conditions.
 */
#include "features/participants/ui/breakout/session_rooms_management.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/domain/session_room_admin.h"
#include "features/meeting_session/ui/panel_scroll_area.h"
#include "features/participants/domain/participants_texts.h"
#include "features/participants/domain/session_room_texts.h"
#include "features/participants/ui/breakout/session_room_dialogs.h"
#include "features/participants/ui/breakout/session_room_section.h"
#include "features/participants/ui/breakout/session_rooms_warning.h"
#include "features/participants/ui/panel/roomless_participants_section.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/text_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::room_sessions_event;

ui::PriorityButton *wideButton(const QString &name, ui::PriorityButtonStyle style)
{
    auto *made = new ui::PriorityButton({}, ui::PriorityButtonSize::large, style);
    made->setObjectName(name);
    made->setButtonWidth(-1);
    return made;
}

// True just for a start that failed for want of rooms. With another failure, or with none, it is
// false and the warning stays hidden.
bool tooFewRooms(const RequestStatus &start)
{
    const Failure *failure = failureIn(start);
    return failure && failure->is<NotEnoughSubRoomsFailure>();
}

} // namespace

SessionRoomsManagement::SessionRoomsManagement(MeetingRoomHolder &meeting,
                                               RoomSessionsHolder &sessions,
                                               AddParticipants addParticipants, QWidget *parent)
    : QWidget(parent)
    , m_meeting(meeting)
    , m_sessions(sessions)
    , m_addParticipants(std::move(addParticipants))
    , m_hint(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }))
    , m_action(wideButton(u"sessionRoomsAction"_s, ui::PriorityButtonStyle::primaryInvert))
    , m_sections(new QVBoxLayout)
    , m_tooFew(sessionRoomsWarning(&ParticipantsTexts::tooFewRoomsTitle,
                                   &ParticipantsTexts::tooFewRoomsText))
    , m_addRoom(new ui::AppTextButton)
    , m_addRoomRow(new QWidget)
    , m_start(wideButton(u"sessionRoomsStart"_s, ui::PriorityButtonStyle::primary))
{
    setObjectName(u"sessionRoomsManagement"_s);
    auto *title = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium18; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    localizeText(title, &ui::KitLabel::setText, &ParticipantsTexts::rooms);
    m_hint->setObjectName(u"sessionRoomsHint"_s);
    m_action->setOnTap([this] { act(); });
    m_tooFew->setObjectName(u"sessionRoomsTooFew"_s);
    m_addRoom->setObjectName(u"sessionRoomsAddRoom"_s);
    localizeText(m_addRoom, &ui::AppTextButton::setLabel, &ParticipantsTexts::addRoom);
    m_addRoom->setOnTap([this] { m_sessions.add(event::AddSubRoom{}); });
    auto *plus = new ui::SvgIcon(u"assets/new_icons/size20/ic_plus.svg"_s, {}, 20);
    plus->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    auto *addRoom = new QHBoxLayout(m_addRoomRow);
    addRoom->setContentsMargins(0, 0, 0, 0);
    addRoom->setSpacing(8);
    addRoom->addWidget(plus);
    addRoom->addWidget(m_addRoom);
    addRoom->addStretch();
    localizeText(m_start, &ui::PriorityButton::setLabel, &ParticipantsTexts::startSession);
    m_start->setOnTap([this] { m_sessions.add(event::StartSession{}); });
    m_sections->setContentsMargins(0, 0, 0, 0);
    m_sections->setSpacing(0);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(title);
    column->addSpacing(4);
    column->addWidget(m_hint);
    column->addSpacing(20);
    column->addWidget(m_action);
    column->addSpacing(8);
    column->addLayout(m_sections);
    column->addWidget(m_tooFew);
    column->addSpacing(8);
    column->addWidget(m_addRoomRow);
    column->addSpacing(32);
    column->addWidget(new RoomlessParticipantsSection(m_sessions));
    column->addStretch(1);
    auto *scroller = panelScrollArea(content, u"sessionRoomsScroll"_s);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(12);
    page->addWidget(scroller, 1);
    // Start sits outside the scroller, so it stays in view however long the list of rooms grows.
    page->addWidget(m_start);

    onLanguageChange(this, [this] { render(m_sessions.state()); });
    m_sessions.watch(this, [this](const models::RoomSessionsState &state) { render(state); });
    // The started flag belongs to the meeting state, so a change of the rooms state alone would
    // not report it. The callback ignores the flag it is given, as renderStarted reads it from the
    // state again.
    m_meeting.watch(
        this,
        [](const models::RoomNewState &state) {
            return mainRoomMetaOrDefault(state).isSubRoomsStarted;
        },
        [this](bool) { renderStarted(m_meeting.state()); });
}

// Gives null for an id that has no section, so the caller has to check the result.
SessionRoomSection *SessionRoomsManagement::section(const QString &roomId) const
{
    return m_byId.value(roomId);
}

// Runs on a language change too, because the hint and the main button get their texts here as
// plain strings, and room titles depend on the language.
void SessionRoomsManagement::render(const models::RoomSessionsState &state)
{
    const bool everyonePlaced = state.participantsWithoutSubRooms.isEmpty();
    const ParticipantsTexts &texts = textsOf<ParticipantsTexts>(this);
    m_hint->setText(everyonePlaced ? texts.everyonePlacedHint : texts.distributeHint);
    arrangeSections(state);
    m_tooFew->setVisible(tooFewRooms(state.startSubRoomsStatus));
    // The whole row is hidden, not just the button, or the plus icon would be left standing alone.
    // It also goes while subRoomToAddParticipants is set.
    m_addRoomRow->setVisible(canAddSessionRoom(state.sessionRooms.size()) &&
                             !state.subRoomToAddParticipants);
    m_addRoom->setBusyState(isLoading(state.addSubRoomStatus));
    renderStarted(m_meeting.state());
}

// Holds what depends on both holders, which is why both watchers reach it: one directly, the other
// through render. The rooms state is read from its holder here, not passed in.
void SessionRoomsManagement::renderStarted(const models::RoomNewState &meeting)
{
    const bool started = mainRoomMetaOrDefault(meeting).isSubRoomsStarted;
    const bool everyonePlaced = m_sessions.state().participantsWithoutSubRooms.isEmpty();
    const ParticipantsTexts &texts = textsOf<ParticipantsTexts>(this);
    // The order of the conditions must match act(): started comes before the distribution. With
    // the rooms running and everyone placed, the label says close, not reset. If only one of the
    // two places were changed, a tap would do something other than what the label says.
    m_action->setLabel(started          ? texts.closeSessionRooms
                       : everyonePlaced ? texts.resetDistribution
                                        : texts.autoDistribute);
    m_start->setVisible(!started);
    m_start->setBusyState(isLoading(m_sessions.state().startSubRoomsStatus));
}

// Sections follow the set of rooms: those still there are kept with what they hold.
void SessionRoomsManagement::arrangeSections(const models::RoomSessionsState &state)
{
    // Works in three steps: move the sections of remaining rooms out of m_byId, drop what is left
    // there, then put the kept ones in room order. With sections A and B and rooms B and C, B is
    // carried over, C is made, A is dropped, and the layout ends as B, C.
    QMap<QString, SessionRoomSection *> kept;
    for (const models::SessionRoomEntity &room : state.sessionRooms) {
        // A repeated id must not reach the code below: its section has already been taken, so a
        // second one would be made and would push the first out of the map.
        if (kept.contains(room.id))
            continue;
        // take() also removes the entry, so after the loop m_byId holds just the sections whose
        // rooms are gone.
        SessionRoomSection *section = m_byId.take(room.id);
        if (!section)
            section = new SessionRoomSection(m_sessions, room.id,
                                             [this](const auto &chosen) { openAddPage(chosen); });
        kept.insert(room.id, section);
    }
    for (SessionRoomSection *gone : std::as_const(m_byId)) {
        gone->hide();
        // Losing its parent takes the section out of the layout at once. With deleteLater alone it
        // would stay there until the event loop runs, and the positions compared below would count
        // it.
        gone->setParent(nullptr);
        gone->deleteLater(); // its menu may be the sender of the deletion
    }
    m_byId = std::move(kept);
    const Language language = languageOf(this);
    for (qsizetype i = 0; i < state.sessionRooms.size(); ++i) {
        const models::SessionRoomEntity &room = state.sessionRooms[i];
        SessionRoomSection *section = m_byId.value(room.id);
        // A section already in its place is not touched. A new one has index -1, so it takes the
        // same path and gets its parent from the insertion. With A, B, C laid out and rooms C, A,
        // B, only C moves, to 0; A and B then match.
        if (m_sections->indexOf(section) != int(i)) {
            m_sections->removeWidget(section);
            m_sections->insertWidget(int(i), section);
        }
        // Kept sections are refreshed as well, since a room's title number is its place in the
        // list counted from one and shifts when an earlier room goes.
        section->showRoom(room, sessionRoomTitle(room, i + 1, language), state);
        section->show();
    }
}

// Decides from the state at the time of the tap, in the order renderStarted uses for the label.
// Closing and resetting ask first and add their event only on a yes; distributing goes ahead
// without a question.
void SessionRoomsManagement::act()
{
    if (mainRoomMetaOrDefault(m_meeting.state()).isSubRoomsStarted) {
        openCloseSessionRoomsDialog(window(), [this](bool close) {
            if (close)
                m_sessions.add(event::CloseSubRooms{});
        });
    } else if (m_sessions.state().participantsWithoutSubRooms.isEmpty()) {
        openResetDistributionDialog(window(), [this](bool reset) {
            if (reset)
                m_sessions.add(event::CancelAutoDistribution{});
        });
    } else {
        m_sessions.add(event::AutoDistributeToSubRooms{});
    }
}

void SessionRoomsManagement::openAddPage(const models::SessionRoomEntity &room)
{
    const models::RoomSessionsState &state = m_sessions.state();
    const auto at = std::ranges::find(state.sessionRooms, room.id, &models::SessionRoomEntity::id);
    // For the third room the distance is 2, and the title below gets 3, the same number
    // arrangeSections gives its section. A room that is not in the list gets position 0.
    const qsizetype position = at == state.sessionRooms.end() ? 0 : at - state.sessionRooms.begin();
    const QString title = sessionRoomTitle(room, position + 1, languageOf(this));
    m_sessions.add(event::SelectRoomToAddParticipants{room});
    // Keeps the id, not the section: the room may go while the add page is open, and its section
    // with it. The lookup then gives null and nothing is opened; the same holds when the page was
    // left without saving.
    m_addParticipants(room, title, [this, id = room.id](bool saved) {
        if (SessionRoomSection *section = m_byId.value(id); saved && section)
            section->open();
    });
}

} // namespace kelvara::room
