/*
 * Keeps a search field in step with the search text in the shared sessions state. Typing adds a
 * SearchParticipant event, and a state change sets the visibility and writes the text back. The
 * holder is kept by reference, so it has to outlive the field.
 */
#include "features/room/ui/session_room_search_field.h"

#include "core/texts/localization_scope.h"
#include "ui_kit/controls/text_fields.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

SessionRoomSearchField::SessionRoomSearchField(RoomSessionsHolder &sessions, QWidget *parent)
    : QWidget(parent)
    , m_sessions(sessions)
    , m_field(new ui::AppTextField({}, this))
{
    setObjectName(u"sessionRoomSearch"_s);
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 8, 0, 8);
    fill->addWidget(m_field);
    localizeText(m_field, &ui::AppTextField::setHint, u"Введите данные"_s, u"Enter details"_s);
    connect(m_field, &ui::AppTextField::textChanged, this, [this](const QString &text) {
        // Text written by the watcher below already equals the state, so it is not sent back as a
        // new search. A missing search text counts as an empty one.
        if (text != m_sessions.state().participantWithoutRoomSearchText.value_or(QString()))
            m_sessions.add(models::room_sessions_event::SearchParticipant{text});
    });
    m_sessions.watch(this, [this](const models::RoomSessionsState &state) {
        setVisible(state.isSearchParticipantsWithoutSubRooms);
        // The other field's typing, or Close clearing it.
        const QString text = state.participantWithoutRoomSearchText.value_or(QString());
        if (m_field->text() != text)
            m_field->setText(text);
    });
}

void SessionRoomSearchField::focusField()
{
    m_field->input()->setFocus(Qt::OtherFocusReason);
}

} // namespace kelvara::room
