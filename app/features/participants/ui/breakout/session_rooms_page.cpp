/*
 * Puts a header over a stack of two bodies, the create form and the management of existing rooms,
 * and turns between them as the meeting state gains or loses rooms. It also links the management
 * to the panel: a request to fill a room becomes a pushed page, and that page's result pops it and
 * travels back to the management. Back goes through the navigation callbacks, close through an
 * event on the meeting holder.
 */
#include "features/participants/ui/breakout/session_rooms_page.h"

#include "core/texts/texts_table.h"
#include "features/participants/domain/participants_texts.h"
#include "features/participants/ui/breakout/add_participants_to_room_page.h"
#include "features/participants/ui/breakout/session_rooms_create_form.h"
#include "features/participants/ui/breakout/session_rooms_management.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

// Both holders are kept by reference, here and in the lambda for the add page, so they must
// outlive the page. The navigation callbacks are copied in and called later, on taps and when an
// add page ends.
SessionRoomsPage::SessionRoomsPage(MeetingRoomHolder &meeting, RoomSessionsHolder &sessions,
                                   Navigation navigation, QWidget *parent)
    : QWidget(parent)
    , m_meeting(meeting)
    , m_navigation(std::move(navigation))
    , m_body(new QStackedLayout)
    , m_create(new SessionRoomsCreateForm(meeting, sessions))
    , m_management(new SessionRoomsManagement(
          meeting, sessions,
          [this, &sessions, &meeting](const models::SessionRoomEntity &room, const QString &title,
                                      std::function<void(bool)> done) {
              // A new page is made for each request, so nothing chosen for one room carries over
              // to the next.
              auto *page = new AddParticipantsToRoomPage(
                  sessions, title, room.id,
                  [&meeting] {
                      meeting.add(models::meeting_room_event::OpenDrawer{std::nullopt, 0});
                  },
                  [this, done = std::move(done)](bool saved) {
                      // The page is popped whether or not it was saved; the flag is only passed
                      // on, and the management decides by it whether to open the room's section.
                      m_navigation.pop();
                      done(saved);
                  });
              m_navigation.push(page);
          }))
{
    setObjectName(u"sessionRoomsPage"_s);
    auto *back = new ui::SvgIconButton(u"assets/new_icons/size24/ic_chevron_left.svg"_s);
    back->setObjectName(u"sessionRoomsBack"_s);
    back->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    back->setOnTap([this] { m_navigation.back(); });
    auto *title = new ui::KitLabel(
        {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium20; },
        [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    title->setMaxLines(1);
    localizeText(title, &ui::KitLabel::setText, &ParticipantsTexts::sessionRooms);
    auto *close = new ui::SvgIconButton(u"assets/new_icons/size24/ic_xmark.svg"_s);
    close->setObjectName(u"sessionRoomsClose"_s);
    close->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).iconPrimary; });
    close->setOnTap([this] {
        m_meeting.add(models::meeting_room_event::OpenDrawer{std::nullopt, 0});
    });
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(back);
    header->addWidget(title, 1);
    header->addWidget(close);
    // The first widget added to a stacked layout becomes its current one, so the create form is in
    // front until the watcher below reports rooms. Both bodies exist from the start and keep
    // watching their holders while out of view.
    m_body->addWidget(m_create);
    m_body->addWidget(m_management);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(24);
    column->addLayout(header);
    column->addLayout(m_body, 1);
    // The turn follows the room list of the meeting state. Adding the create event does not by
    // itself change the page; the rooms have to appear in that list first.
    m_meeting.watch(
        this, [](const models::RoomNewState &state) { return !state.lists.sessionRooms.isEmpty(); },
        [this](bool rooms) { showBody(rooms); });
}

void SessionRoomsPage::showBody(bool rooms)
{
    // The two bodies have unrelated pointer types, so one is cast to the common base for the
    // conditional to compile.
    QWidget *body = rooms ? static_cast<QWidget *>(m_management) : m_create;
    if (m_body->currentWidget() == body)
        return;
    m_body->setCurrentWidget(body);
}

} // namespace kelvara::room
