/*
 * Shows one breakout room as a folding section: a header with title, count and menu, and the
 * participants beneath. It does not watch the holder itself; its owner passes the room and the
 * state to showRoom, and user actions go out as events, except adding participants, which goes to
 * a callback. Renaming makes a full circle: the menu asks for it, and the title field appears when
 * showRoom brings a state whose renamingRoomId is this room's.
 */
#include "features/participants/ui/breakout/session_room_section.h"

#include "core/texts/texts_table.h"
#include "features/participants/domain/participants_texts.h"
#include "features/participants/domain/session_room_texts.h"
#include "features/participants/ui/breakout/selectable_participant_list.h"
#include "ui_kit/controls/animation/turning_icon.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/layout/expandable_section.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QApplication>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::room_sessions_event;

// The values travel through the menu as plain ints and are cast back in chooseAction, so both ends
// must use this enum.
enum class RoomAction { addParticipants, rename, remove };

// The labels are fixed strings in the context's current language, so the entries have to be built
// anew when the language changes.
std::vector<ui::MenuEntry> roomMenu(const QObject *context)
{
    const ParticipantsTexts &texts = textsOf<ParticipantsTexts>(context);
    return {ui::MenuActionItem{int(RoomAction::addParticipants),
                               texts.addParticipants,
                               {},
                               u"assets/new_icons/size24/ic_person_head_crop_badge_plus.svg"_s},
            ui::MenuActionItem{int(RoomAction::rename),
                               texts.renameRoom,
                               {},
                               u"assets/new_icons/size24/ic_pencil.svg"_s},
            ui::MenuActionItem{int(RoomAction::remove),
                               texts.deleteRoom,
                               {},
                               u"assets/new_icons/size24/ic_trash.svg"_s}};
}

} // namespace

SessionRoomSection::SessionRoomSection(
    RoomSessionsHolder &sessions, QString roomId,
    std::function<void(const models::SessionRoomEntity &)> addParticipants, QWidget *parent)
    : QWidget(parent)
    , m_sessions(sessions)
    , m_id(std::move(roomId))
    , m_addParticipants(std::move(addParticipants))
    , m_chevron(new ui::TurningIcon(u"assets/new_icons/size24/ic_chevron_down.svg"_s, 24))
    , m_title(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium16; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }))
    , m_count(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular14; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textSecondary; }))
    , m_field(new ui::AppTextField({.maxLength = kMaxTitle, .contentPadding = 12}))
    , m_menu(new ui::PopupMenuPanel(
          [](bool) {
              return new ui::SvgIconButton(u"assets/new_icons/size24/ic_ellipsis_vertical.svg"_s);
          },
          roomMenu(this), [this](const QVariant &action) { chooseAction(action); },
          {.menuWidth = 225}))
    , m_people(new SelectableParticipantList(
          [this](const QString &id) { m_sessions.add(event::SelectParticipant{id}); }))
    , m_turning(new QVariantAnimation(this))
{
    // The name is built from m_id because roomId has already been moved from.
    setObjectName(u"sessionRoomSection:"_s + m_id);
    m_title->setObjectName(u"sessionRoomTitle"_s);
    m_title->setMaxLines(1);
    m_count->setObjectName(u"sessionRoomCount"_s);
    m_count->setMaxLines(1);
    m_field->setObjectName(u"sessionRoomTitleField"_s);
    m_field->hide();
    connect(m_field, &ui::AppTextField::submitted, this, [this] { commitTitle(); });
    m_menu->setObjectName(u"sessionRoomMenu"_s);

    auto *header = new QWidget;
    header->setObjectName(u"sessionRoomHeader"_s);
    header->setCursor(Qt::PointingHandCursor);
    m_chevron->setParent(header);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(8);
    row->addWidget(m_chevron);
    row->addWidget(m_title);
    row->addSpacing(8);
    row->addWidget(m_count);
    // The field shares the header row with the title and the count; showRoom shows either those
    // two or the field, so the row is never rebuilt.
    row->addWidget(m_field, 1);
    row->addStretch();
    row->addWidget(m_menu);
    m_section = new ui::ExpandableSection(header, m_people, false, this);
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_section);

    m_turning->setDuration(kChevronMs);
    m_turning->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_turning, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_chevron->setTurn(value.toReal()); });
    connect(m_section, &ui::ExpandableSection::expandedChanged, this, [this](bool expanded) {
        m_turning->stop();
        // The turn starts from where the chevron is now, not from an end position. Folded again at
        // -0.3 on its way to -0.5, it runs from -0.3 back to 0 without a jump.
        m_turning->setStartValue(m_chevron->turn());
        m_turning->setEndValue(expanded ? -0.5 : 0.0);
        m_turning->start();
    });
    onLanguageChange(this, [this] { m_menu->setEntries(roomMenu(this)); });
}

void SessionRoomSection::showRoom(const models::SessionRoomEntity &room, const QString &title,
                                  const models::RoomSessionsState &state)
{
    // The copy is kept for the menu, which may be used long after the caller's reference has gone;
    // addParticipants thus gets the room as last shown.
    m_room = room;
    const bool renaming = state.renamingRoomId == m_id;
    // The field is filled only on entering the renaming mode. Doing it for each state would
    // overwrite what the user has typed since.
    if (renaming && !m_renaming) {
        // The field gets the room's own name, not the displayed title, so an unnamed room starts
        // with an empty field and not with its generated title.
        m_field->setText(room.name);
        m_field->input()->setFocus(Qt::OtherFocusReason);
    }
    m_renaming = renaming;
    m_title->setText(title);
    m_count->setText(participantCountText(room.participants.size(), languageOf(this)));
    m_title->setVisible(!renaming);
    m_count->setVisible(!renaming);
    m_field->setVisible(renaming);
    // The selection is shared state: while one is present, the rows here carry checkboxes too, and
    // without it they have none. No search text is passed, so nothing is highlighted.
    m_people->showPeople(room.participants, state.selectedParticipantIdsForSubRoom, {});
}

void SessionRoomSection::open()
{
    // Going through m_section lets its expandedChanged handler turn the chevron, the same as for
    // any other change of the section.
    m_section->setExpanded(true);
}

qreal SessionRoomSection::chevronTurn() const
{
    // While the animation runs this is a value in between, from 0 closed to -0.5 open; isOpen
    // gives the settled answer at once.
    return m_chevron->turn();
}

bool SessionRoomSection::isOpen() const
{
    return m_section->isExpanded();
}

void SessionRoomSection::commitTitle()
{
    // "  Red  " is sent as "Red". A field of spaces only becomes empty, and then just the renaming
    // mode is ended and no rename is sent.
    const QString title = m_field->text().trimmed();
    if (title.isEmpty())
        m_sessions.add(event::ChangeRenamingRoomId{std::nullopt});
    else
        m_sessions.add(event::RenameSubRoom{title, m_id});
}

void SessionRoomSection::chooseAction(const QVariant &action)
{
    // A number outside the enum matches no case and does nothing.
    switch (RoomAction(action.toInt())) {
    case RoomAction::addParticipants:
        m_addParticipants(m_room);
        return;
    case RoomAction::rename:
        // The old focus is dropped before the event is sent. In the other order, a state that came
        // back at once would focus the title field, and this would take the focus away again.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        m_sessions.add(event::ChangeRenamingRoomId{m_id});
        return;
    case RoomAction::remove:
        // The section does not remove itself; it only asks the holder to delete the room.
        m_sessions.add(event::DeleteSubRoom{m_id});
        return;
    }
}

} // namespace kelvara::room
