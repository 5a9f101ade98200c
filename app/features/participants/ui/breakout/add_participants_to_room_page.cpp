/*
 * Builds a page over the shared room-sessions holder: taps become events, and the states the
 * holder reports come back through render, which compares the previous state with the new one and
 * updates the widgets. The picks and the search text live in the holder's state, not in the page.
 * The page ends through finish, reached by a save that succeeded, by Cancel or by the room
 * disappearing; after that m_done is empty and render does nothing.
 */
#include "features/participants/ui/breakout/add_participants_to_room_page.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/ui/panel_scroll_area.h"
#include "features/participants/domain/participants_texts.h"
#include "features/participants/ui/breakout/selectable_participant_list.h"
#include "features/participants/ui/breakout/session_room_search_field.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/text_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::room_sessions_event;

// The result points into the state's own list, so it must not outlive that state; null means no
// room has this id.
const models::SessionRoomEntity *roomIn(const models::RoomSessionsState &state, const QString &id)
{
    const auto found = std::ranges::find(state.sessionRooms, id, &models::SessionRoomEntity::id);
    return found == state.sessionRooms.end() ? nullptr : &*found;
}

ui::PriorityButton *wideButton(const QString &name, ui::PriorityButtonStyle style)
{
    auto *made = new ui::PriorityButton({}, ui::PriorityButtonSize::large, style);
    made->setObjectName(name);
    made->setButtonWidth(-1);
    return made;
}

} // namespace

AddParticipantsToRoomPage::AddParticipantsToRoomPage(RoomSessionsHolder &sessions, QString title,
                                                     QString roomId,
                                                     std::function<void()> closePanel,
                                                     std::function<void(bool saved)> done,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_sessions(sessions)
    , m_roomId(std::move(roomId))
    , m_done(std::move(done))
    , m_search(new ui::SvgIconButton(u"assets/new_icons/size24/ic_magnifyingglass.svg"_s))
    , m_closeSearch(new ui::AppTextButton)
    , m_closePanel(new ui::SvgIconButton(u"assets/new_icons/size24/ic_xmark.svg"_s))
    , m_field(new SessionRoomSearchField(sessions))
    , m_people(new SelectableParticipantList(
          [this](const QString &id) { m_sessions.add(event::SelectParticipant{id}); }))
    , m_save(wideButton(u"addParticipantsSave"_s, ui::PriorityButtonStyle::primary))
    , m_shown(sessions.state())
{
    setObjectName(u"addParticipantsToRoomPage"_s);
    auto *heading = new ui::KitLabel(
        std::move(title), [](const QWidget *w) { return ui::appTextStylesOf(w).medium20; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    heading->setObjectName(u"addParticipantsTitle"_s);
    heading->setMaxLines(1);
    m_search->setObjectName(u"addParticipantsSearch"_s);
    m_search->setOnTap([this] { m_sessions.add(event::ToggleSearch{std::nullopt}); });
    m_closeSearch->setObjectName(u"addParticipantsCloseSearch"_s);
    localizeText(m_closeSearch, &ui::AppTextButton::setLabel, &ParticipantsTexts::closeSearch);
    m_closeSearch->setOnTap([this] { m_sessions.add(event::ToggleSearch{false}); });
    m_closePanel->setObjectName(u"addParticipantsClose"_s);
    for (ui::SvgIconButton *icon : {m_search, m_closePanel})
        icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    m_closePanel->setOnTap(std::move(closePanel));
    localizeText(m_save, &ui::PriorityButton::setLabel, &ParticipantsTexts::saveParticipants);
    // Save only sends the event. The page stays open until render sees addSubRoomStatus turn to
    // succeeded, so a save that does not succeed leaves it open.
    m_save->setOnTap([this] { m_sessions.add(event::SaveParticipantsInRoom{true}); });
    auto *cancel = wideButton(u"addParticipantsCancel"_s, ui::PriorityButtonStyle::primaryInvert);
    localizeText(cancel, &ui::PriorityButton::setLabel, &ParticipantsTexts::cancelAdding);
    cancel->setOnTap([this] {
        // The event goes out before finish, because the done handler may close the page and the
        // holder is reached through this page.
        m_sessions.add(event::SaveParticipantsInRoom{false});
        finish(false);
    });

    auto *header = new QHBoxLayout;
    header->setSpacing(16);
    header->addWidget(heading, 1);
    header->addWidget(m_search);
    header->addWidget(m_closeSearch);
    header->addWidget(m_closePanel);
    auto *list = new QWidget;
    auto *listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->addWidget(m_people);
    listColumn->addStretch();
    auto *scroller = panelScrollArea(list, u"addParticipantsList"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addLayout(header);
    column->addWidget(m_field);
    column->addWidget(scroller, 1);
    column->addSpacing(12);
    column->addWidget(m_save);
    column->addSpacing(12);
    column->addWidget(cancel);

    // The first pass gets the same state on both sides, so it holds no transition: a succeeded
    // status left by an earlier save does not close the new page.
    render(m_shown, m_shown);
    m_sessions.watch(this, [this](const models::RoomSessionsState &state) {
        // The exchange stores the new state before render runs and hands over the old one. If an
        // event sent from render brings in another state at once, that one is compared with the
        // right predecessor.
        render(std::exchange(m_shown, state), state);
    });
}

void AddParticipantsToRoomPage::render(const models::RoomSessionsState &before,
                                       const models::RoomSessionsState &now)
{
    // The page may outlive its answer and still receive states; once answered, they are ignored.
    if (!m_done)
        return;
    // Only the step into success counts: loading to succeeded finishes, succeeded to succeeded
    // does not. This comes before the room lookup, so a save that arrives together with the room's
    // removal still answers true.
    if (isSucceeded(now.addSubRoomStatus) && !isSucceeded(before.addSubRoomStatus)) {
        finish(true);
        return;
    }
    const models::SessionRoomEntity *room = roomIn(now, m_roomId);
    if (!room) {
        // Deleted under the page: nothing is left to fill.
        m_sessions.add(event::SaveParticipantsInRoom{false});
        finish(false);
        return;
    }
    const bool searching = now.isSearchParticipantsWithoutSubRooms;
    m_search->setVisible(!searching);
    m_closePanel->setVisible(!searching);
    m_closeSearch->setVisible(searching);
    // Only the change from off to on schedules the focus, so states that arrive while the user
    // types do not pull it back. With m_field as the timer's context, the call is dropped if the
    // field is destroyed first.
    if (searching && !before.isSearchParticipantsWithoutSubRooms)
        // The field shows on this state; the focus goes to it once it is there.
        QTimer::singleShot(kFocusDelayMs, m_field, [field = m_field] { field->focusField(); });
    m_save->setBusyState(isLoading(now.addSubRoomStatus));
    // The room's members a and b and an unassigned c give the rows a, b, c. The search text goes
    // along for highlighting alone: showPeople leaves nobody out, and an absent text counts as
    // empty.
    m_people->showPeople(room->participants + now.participantsWithoutSubRooms,
                         now.selectedParticipantIdsForSubRoom,
                         now.participantWithoutRoomSearchText.value_or(QString()));
}

void AddParticipantsToRoomPage::finish(bool saved)
{
    // m_done is emptied before the call, so a nested or later finish finds nothing to run. The
    // local copy keeps the handler alive while it runs, even if it destroys the page.
    if (auto done = std::exchange(m_done, nullptr))
        done(saved);
}

} // namespace kelvara::room
