/*
 * Builds a panel section that mirrors the room sessions state and sends the user's actions back to
 * the same holder as events. The constructor lays out a header, a search field, a note and a list,
 * then registers render for state changes and for language changes. Taps change no widget
 * directly: they add an event, and the view follows when the holder reports a new state. The
 * holder is kept by reference, so it has to outlive this widget.
 */
#include "features/participants/ui/panel/roomless_participants_section.h"

#include "core/texts/texts_table.h"
#include "features/participants/domain/participants_texts.h"
#include "features/participants/ui/breakout/selectable_participant_list.h"
#include "features/participants/ui/breakout/session_room_search_field.h"
#include "ui_kit/controls/buttons/text_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::room_sessions_event;

// Takes a pointer to a member of ParticipantsTexts instead of a finished string, so localizeText
// can look the text up for the label. The label has no parent until a layout adopts it.
ui::KitLabel *centredText(QString ParticipantsTexts::*text, bool primary)
{
    auto *label = new ui::KitLabel(
        {},
        [primary](const QWidget *w) {
            return primary ? ui::appTextStylesOf(w).medium16 : ui::appTextStylesOf(w).regular14;
        },
        [primary](const QWidget *w) {
            return primary ? ui::appUiColorsOf(w).textPrimary : ui::appUiColorsOf(w).textSecondary;
        });
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    localizeText(label, &ui::KitLabel::setText, text);
    return label;
}

// Returns a widget without a parent; the caller must put it in a layout or otherwise own it. Its
// icon and labels become its children through the column.
QWidget *everyonePlacedNote()
{
    auto *note = new QWidget;
    note->setObjectName(u"roomlessEmpty"_s);
    auto *icon =
        new ui::SvgIcon(u"assets/new_icons/size24/ic_person_head_crop_doubled.svg"_s, {}, 24);
    icon->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconSecondary; });
    auto *column = new QVBoxLayout(note);
    column->setContentsMargins(0, 40, 0, 40);
    column->setSpacing(8);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(centredText(&ParticipantsTexts::noParticipants, true));
    column->addWidget(centredText(&ParticipantsTexts::everyoneDistributed, false));
    return note;
}

} // namespace

RoomlessParticipantsSection::RoomlessParticipantsSection(RoomSessionsHolder &sessions,
                                                         QWidget *parent)
    : QWidget(parent)
    , m_sessions(sessions)
    , m_title(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium18; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this))
    , m_search(
          new ui::SvgIconButton(u"assets/new_icons/size24/ic_magnifyingglass.svg"_s, 24, {}, this))
    , m_closeSearch(new ui::AppTextButton({}, this))
    , m_empty(everyonePlacedNote())
    , m_people(new SelectableParticipantList(
          [this](const QString &id) { m_sessions.add(event::SelectParticipant{id}); }, this))
{
    setObjectName(u"roomlessParticipants"_s);
    m_title->setObjectName(u"roomlessTitle"_s);
    m_title->setMaxLines(1);
    m_search->setObjectName(u"roomlessSearch"_s);
    m_search->setOnTap([this] {
        // Focus is taken from whichever widget of the application holds it before the event is
        // added, so typing does not go on in a field used earlier.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        // No value is given here, while the close button passes an explicit false.
        m_sessions.add(event::ToggleSearch{std::nullopt});
    });
    m_closeSearch->setObjectName(u"roomlessCloseSearch"_s);
    localizeText(m_closeSearch, &ui::AppTextButton::setLabel, &ParticipantsTexts::closeSearch);
    m_closeSearch->setOnTap([this] { m_sessions.add(event::ToggleSearch{false}); });

    auto *header = new QHBoxLayout;
    // The stretch of 1 hands the title all spare width and keeps the buttons at the far end of the
    // header.
    header->addWidget(m_title, 1);
    header->addWidget(m_search);
    header->addWidget(m_closeSearch);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header);
    column->addWidget(new SessionRoomSearchField(m_sessions, this));
    // Adding the note to the layout makes it a child of this section, which then owns it.
    column->addWidget(m_empty);
    column->addWidget(m_people);
    // The title is put together in render from a text and a count, so localizeText can't keep it
    // current; a language change has to render again.
    onLanguageChange(this, [this] { render(m_sessions.state()); });
    m_sessions.watch(this, [this](const models::RoomSessionsState &state) { render(state); });
}

void RoomlessParticipantsSection::render(const models::RoomSessionsState &state)
{
    const bool searching = state.isSearchParticipantsWithoutSubRooms;
    // With three people and no search the title is the localized text followed by " (3)"; during a
    // search it is the search title with no count.
    m_title->setText(searching
                         ? textsOf<ParticipantsTexts>(this).searchParticipants
                         : textsOf<ParticipantsTexts>(this).participantsWithoutRoom + u" ("_s +
                               QString::number(state.participantsWithoutSubRooms.size()) + u")"_s);
    // The two buttons have opposite visibility, so one of them is shown in either mode.
    m_search->setVisible(!searching);
    m_closeSearch->setVisible(searching);
    // The note depends on the state's list alone, not on the search text: a search that matches
    // nobody does not bring it up.
    m_empty->setVisible(state.participantsWithoutSubRooms.isEmpty());
    // An absent search text is passed on as an empty string.
    m_people->showPeople(state.participantsWithoutSubRooms, state.selectedParticipantIdsForSubRoom,
                         state.participantWithoutRoomSearchText.value_or(QString()));
}

} // namespace kelvara::room
