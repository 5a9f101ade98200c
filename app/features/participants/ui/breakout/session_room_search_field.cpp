/*
 * Mirrors the holder's search in a text field that slides open and shut. Typed text goes to the
 * holder as an event and the holder's text comes back into the field, with a comparison in both
 * directions that ends the loop. Focus is kept as a wish: focusField records it, and
 * takeFocusIfWanted grants it once the field is visible.
 */
#include "features/participants/ui/breakout/session_room_search_field.h"

#include "core/texts/texts_table.h"
#include "features/participants/domain/participants_texts.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/layout/expandable_section.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

SessionRoomSearchField::SessionRoomSearchField(RoomSessionsHolder &sessions, QWidget *parent)
    : QWidget(parent)
    , m_sessions(sessions)
    , m_field(new ui::AppTextField({}))
{
    setObjectName(u"sessionRoomSearch"_s);
    auto *padded = new QWidget;
    auto *pad = new QVBoxLayout(padded);
    pad->setContentsMargins(0, 8, 0, 8);
    pad->addWidget(m_field);
    auto *noHeader = new QWidget;
    // The section takes a header widget; one of zero height leaves only the field to be seen.
    noHeader->setFixedHeight(0);
    m_slide = new ui::ExpandableSection(noHeader, padded, false, this, kSlideMs);
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_slide);
    hide();
    // Closed, it takes no room at all once it has slid shut.
    connect(m_slide, &ui::ExpandableSection::opennessChanged, this, [this](qreal openness) {
        // Openness alone is not enough: as an opening starts it is still at or near 0, and the
        // isExpanded test keeps the field from being hidden then.
        if (openness <= 0 && !m_slide->isExpanded())
            hide();
        takeFocusIfWanted();
    });
    localizeText(m_field, &ui::AppTextField::setHint, &ParticipantsTexts::roomSearchHint);
    connect(m_field, &ui::AppTextField::textChanged, this, [this](const QString &text) {
        // When the watcher below writes the state's text into the field, the two are already equal
        // and no event goes back.
        if (text != m_sessions.state().participantWithoutRoomSearchText.value_or(QString()))
            m_sessions.add(models::room_sessions_event::SearchParticipant{text});
    });
    m_sessions.watch(this, [this](const models::RoomSessionsState &state) {
        const bool open = state.isSearchParticipantsWithoutSubRooms;
        if (open)
            show();
        else
            m_wantsFocus = false;
        // On opening, this follows show(), so the slide runs in a visible widget. On closing,
        // hiding is left to the openness handler, or the slide would be cut short.
        m_slide->setExpanded(open);
        // The other field's typing, or Close clearing it.
        const QString text = state.participantWithoutRoomSearchText.value_or(QString());
        // Writing back an equal text could move the cursor while the user is typing.
        if (m_field->text() != text)
            m_field->setText(text);
    });
}

void SessionRoomSearchField::focusField()
{
    m_wantsFocus = true;
    takeFocusIfWanted();
}

// A field still folded away cannot take the focus: it takes it as it slides open.
void SessionRoomSearchField::takeFocusIfWanted()
{
    if (!m_wantsFocus || !m_field->isVisible())
        return;
    // The wish is spent on first use; otherwise later steps of the slide would take the focus back
    // from wherever the user has moved it.
    m_wantsFocus = false;
    m_field->input()->setFocus(Qt::OtherFocusReason);
}

} // namespace kelvara::room
