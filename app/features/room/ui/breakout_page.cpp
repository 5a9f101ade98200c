/*
 * Shows the breakout rooms and turns what the moderator does into events for the sessions holder.
 * The holder's new state comes back through a watch into render, which compares it with the last
 * one shown, reports fresh failures and rebuilds the room rows or the filling list only if their
 * data changed. Values set by the code are set with signals blocked, so they do not return as
 * events. The meeting holder supplies the tick for moving between rooms and, on each show, the
 * metadata and people the rooms are read from. breakoutRoomsButton creates the page at the first
 * tap and reuses it.
 */
#include "features/room/ui/breakout_page.h"

#include "core/texts/localization_scope.h"
#include "features/room/domain/meeting_state_accessors.h"
#include "features/room/ui/in_meeting_notice_stack.h"
#include "features/room/ui/plain_button.h"
#include "features/room/ui/session_room_dialogs.h"
#include "ui_kit/controls/priority_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::room_sessions_event;
using models::RoomSessionsState;
using models::SessionRoomsCountEnum;

// The choices in the count box run from 2 to 10, so index 0 means 2 rooms and index 8 means 10.
// The index is cast straight to SessionRoomsCountEnum and back, so that enum has to run in the
// same order from 0. The upper bound also limits adding single rooms.
constexpr int kMinRooms = 2;
constexpr int kMaxRooms = 10;

QPushButton *button(const QString &name, const QString &russian, const QString &english,
                    std::function<void()> tap, QWidget *parent)
{
    QPushButton *made = plainButton(name, russian, english, parent);
    // The button is the context object as well as the sender, so the connection and the captured
    // tap go away with it.
    QObject::connect(made, &QPushButton::clicked, made, [tap = std::move(tap)] { tap(); });
    return made;
}

QString identityOf(const models::ParticipantWithMeta &person)
{
    // An entry may have no participant behind it; the empty string marks that, and renderFilling
    // skips such people.
    return person.participant ? person.participant->identity : QString();
}

QStringList namesOf(const QList<models::ParticipantWithMeta> &people)
{
    QStringList names;
    for (const auto &person : people)
        names.append(person.participantMeta.displayName);
    return names;
}

InMeetingNotice notEnoughRoomsNotice(Language language)
{
    InMeetingNotice notice;
    notice.kind = core::NotificationKind::warn;
    notice.title =
        localized(language, u"Создайте минимум две комнаты"_s, u"Create a minimum of two rooms"_s);
    notice.description =
        localized(language, u"Чтобы продолжить, необходимо создать две или\u00a0более комнаты"_s,
                  u"To continue, you must create two or\u00a0more rooms"_s);
    return notice;
}

// The failure a status turned to, when it has just turned to one; `fallback` names the
// operation's own failure for statuses that carry no value.
std::optional<Failure> newFailure(const RequestStatus &before, const RequestStatus &now,
                                  const Failure &fallback)
{
    // States arrive for many reasons, and a failure that merely stays in the state must not be
    // reported again. If a retry passes through loading, before is no longer the failure and a
    // second, equal one counts as new.
    if (!isFailed(now) || before == now)
        return std::nullopt;
    const Failure *carried = failureIn(now);
    return carried ? *carried : fallback;
}

} // namespace

// The initialisers depend on the order of the members in the class: m_rooms comes before its
// layout m_roomRows, and m_filling before m_fillingTitle and m_fillList, which take it as their
// parent.
BreakoutPage::BreakoutPage(MeetingRoomHolder &meeting, RoomSessionsHolder &sessions,
                           QWidget *parent)
    : QDialog(parent)
    , m_meeting(meeting)
    , m_sessions(sessions)
    , m_count(new QComboBox(this))
    , m_create(button(
          u"breakoutCreate"_s, u"Создать"_s, u"Create"_s,
          [this] { m_sessions.add(event::CreateSubRooms{}); }, this))
    , m_rooms(new QWidget(this))
    , m_roomRows(new QVBoxLayout(m_rooms))
    , m_unassigned(new QLabel(this))
    , m_filling(new QWidget(this))
    , m_fillingTitle(new QLabel(m_filling))
    , m_fillList(new QListWidget(m_filling))
    , m_addRoom(button(
          u"breakoutAddRoom"_s, u"Добавить комнату"_s, u"Add a room"_s,
          [this] {
              // Set before the event goes out, so that reportFailures already knows which
              // operation the shared add status belongs to.
              m_lastAddWasSave = false;
              m_sessions.add(event::AddSubRoom{});
          },
          this))
    , m_start(button(
          u"breakoutStart"_s, u"Начать"_s, u"Start"_s,
          [this] { m_sessions.add(event::StartSession{}); }, this))
    , m_allowMoves(localizeText(new QCheckBox(this), &QCheckBox::setText,
                                u"Разрешить переходить между комнатами"_s,
                                u"Allow moving between rooms"_s))
    , m_failure(new QLabel(this))
{
    setObjectName(u"breakoutPage"_s);
    localizeText(this, &QWidget::setWindowTitle, u"Сессионные комнаты"_s, u"Breakout rooms"_s);
    setModal(false);
    resize(560, 640);

    m_count->setObjectName(u"breakoutCount"_s);
    for (int rooms = kMinRooms; rooms <= kMaxRooms; ++rooms)
        m_count->addItem(QString::number(rooms));
    // Connected after the items are added, because the first item added to an empty box makes
    // index 0 current and would signal a choice nobody made. An index of -1 means no selection,
    // and one equal to the state's count asks for nothing new.
    connect(m_count, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index != int(m_sessions.state().subRoomsCount))
            m_sessions.add(event::ChangeRoomsCount{SessionRoomsCountEnum(index)});
    });
    m_rooms->setObjectName(u"breakoutRooms"_s);
    m_roomRows->setContentsMargins(0, 0, 0, 0);
    m_unassigned->setObjectName(u"breakoutUnassigned"_s);
    m_unassigned->setWordWrap(true);
    m_filling->setObjectName(u"breakoutFilling"_s);
    m_fillList->setObjectName(u"breakoutFillList"_s);
    // The event names the person but not whether the tick was set or removed; the ticks are drawn
    // again from the selected ids in the state.
    connect(m_fillList, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        m_sessions.add(event::SelectParticipant{item->data(Qt::UserRole).toString()});
    });
    m_allowMoves->setObjectName(u"breakoutAllowMoves"_s);
    // Uses clicked because setChecked does not emit it: only the user's own click becomes a
    // request.
    connect(m_allowMoves, &QCheckBox::clicked, this, [this](bool allow) {
        m_sessions.add(event::ToggleAllowTransitionBetweenRooms{allow});
    });
    m_failure->setObjectName(u"breakoutFailure"_s);
    m_failure->setWordWrap(true);

    auto *countRow = new QHBoxLayout;
    countRow->addWidget(
        localizeText(new QLabel(this), &QLabel::setText, u"Комнат:"_s, u"Rooms:"_s));
    countRow->addWidget(m_count);
    countRow->addWidget(m_create);
    countRow->addStretch();

    auto *filling = new QVBoxLayout(m_filling);
    filling->setContentsMargins(0, 0, 0, 0);
    filling->addWidget(m_fillingTitle);
    filling->addWidget(m_fillList);
    auto *fillButtons = new QHBoxLayout;
    fillButtons->addWidget(button(
        u"breakoutFillSave"_s, u"Сохранить"_s, u"Save"_s,
        [this] {
            // Save and Cancel send the same event with true or false. Only Save can lead to a
            // failed add, so only Save sets the flag.
            m_lastAddWasSave = true;
            m_sessions.add(event::SaveParticipantsInRoom{true});
        },
        m_filling));
    fillButtons->addWidget(button(
        u"breakoutFillCancel"_s, u"Отмена"_s, u"Cancel"_s,
        [this] { m_sessions.add(event::SaveParticipantsInRoom{false}); }, m_filling));
    filling->addLayout(fillButtons);

    auto *actions = new QHBoxLayout;
    actions->addWidget(m_addRoom);
    actions->addWidget(button(
        u"breakoutAutoFill"_s, u"Распределить"_s, u"Distribute"_s,
        [this] { m_sessions.add(event::AutoDistributeToSubRooms{}); }, this));
    actions->addWidget(button(
        u"breakoutCancelFill"_s, u"Отменить распределение"_s, u"Cancel distribution"_s,
        [this] {
            // The event is sent from the dialog's answer and not from the tap, so declining leaves
            // the distribution as it is.
            openResetDistributionDialog(this, [this](bool reset) {
                if (reset)
                    m_sessions.add(event::CancelAutoDistribution{});
            });
        },
        this));
    auto *session = new QHBoxLayout;
    session->addWidget(m_start);
    session->addWidget(button(
        u"breakoutClose"_s, u"Закрыть комнаты"_s, u"Close rooms"_s,
        [this] {
            openCloseSessionRoomsDialog(this, [this](bool close) {
                if (close)
                    m_sessions.add(event::CloseSubRooms{});
            });
        },
        this));
    session->addStretch();

    auto *column = new QVBoxLayout(this);
    column->addLayout(countRow);
    column->addWidget(m_rooms);
    column->addWidget(m_unassigned);
    // The only item in the column with a stretch factor, so the list of people gets the spare
    // height while a room is being filled.
    column->addWidget(m_filling, 1);
    column->addLayout(actions);
    column->addWidget(m_allowMoves);
    column->addLayout(session);
    column->addWidget(m_failure);
    column->addStretch();

    // Both watches come after all widgets and layouts are made, since their callbacks touch them.
    // The tick is taken from the meeting's metadata; render only enables or disables this box.
    m_meeting.watch(this, [this](const models::RoomNewState &state) {
        QSignalBlocker quiet(m_allowMoves);
        m_allowMoves->setChecked(mainRoomMetaOrDefault(state).allowRoomTransition);
    });
    m_sessions.watch(this, [this](const RoomSessionsState &state) { render(state); });
}

// The page reads the rooms as the meeting has them now, not only from the next change.
void BreakoutPage::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const models::RoomNewState &state = m_meeting.state();
    // The parameter is named event too, but a name before :: is looked up only among namespaces
    // and types, so this still means the namespace of events.
    m_sessions.add(
        event::UpdateSessionRooms{mainRoomMetaOrDefault(state), state.allParticipantsListTile});
}

void BreakoutPage::render(const RoomSessionsState &state)
{
    // Has to run before m_shown is overwritten below. At the first render there is nothing to
    // compare with, so a failure already in the state is not reported.
    if (m_shown)
        reportFailures(*m_shown, state);
    // Rebuilding rows destroys the rename field, so it is done only when the rooms or the room
    // being renamed differ, not when, say, a status turns to loading.
    const bool roomsChanged = !m_shown || m_shown->sessionRooms != state.sessionRooms ||
                              m_shown->renamingRoomId != state.renamingRoomId;
    // The list depends on three things: the room being filled, the chosen ids and the people
    // without a room. Leaving it alone otherwise keeps its scroll position.
    const bool fillingChanged =
        !m_shown || m_shown->subRoomToAddParticipants != state.subRoomToAddParticipants ||
        m_shown->selectedParticipantIdsForSubRoom != state.selectedParticipantIdsForSubRoom ||
        m_shown->participantsWithoutSubRooms != state.participantsWithoutSubRooms;
    m_shown = state;
    {
        // Following the state is not a choice by the user and must not send ChangeRoomsCount.
        QSignalBlocker quiet(m_count);
        m_count->setCurrentIndex(int(state.subRoomsCount));
    }
    if (roomsChanged)
        renderRooms(state);
    if (fillingChanged)
        renderFilling(state);
    m_unassigned->setText(localized(this, u"Без комнаты: "_s, u"Without a room: "_s) +
                          namesOf(state.participantsWithoutSubRooms).join(u", "_s));
    // With 9 rooms and no add under way the button works; at 10, or while an add is loading, it is
    // disabled.
    m_addRoom->setEnabled(!isLoading(state.addSubRoomStatus) &&
                          state.sessionRooms.size() < kMaxRooms);
    m_start->setEnabled(!isLoading(state.startSubRoomsStatus));
    m_allowMoves->setEnabled(!isLoading(state.allowTransitionBetweenRoomsStatus));
}

void BreakoutPage::renderRooms(const RoomSessionsState &state)
{
    // The rows come again with every change of the rooms' people: a title being typed stays.
    const auto *typing = m_rooms->findChild<QLineEdit *>(u"breakoutRenameField"_s);
    // The optional tells a missing field from one the user has emptied: an emptied field comes
    // back empty instead of being filled with the room's name again.
    const std::optional<QString> typed =
        typing ? std::optional(typing->text()) : std::optional<QString>();
    // Read before the old rows are hidden, because hiding a widget takes its focus away.
    const bool focused = typing && typing->hasFocus();
    // A row may be the sender of the tap that brought this state.
    while (QLayoutItem *item = m_roomRows->takeAt(0)) {
        if (QWidget *row = item->widget()) {
            row->hide();
            row->setParent(nullptr); // out of sight of the lookups below until it goes
            row->deleteLater();
        }
        // takeAt hands the layout item over to the caller. Deleting it does not delete the row,
        // which has its own deferred deletion above.
        delete item;
    }
    for (const models::SessionRoomEntity &room : state.sessionRooms) {
        QWidget *row = roomRow(room, state.renamingRoomId == room.id);
        m_roomRows->addWidget(row);
        row->show(); // the layout would show it only on the next turn of the loop
    }
    auto *field = m_rooms->findChild<QLineEdit *>(u"breakoutRenameField"_s);
    // The typed text belongs to one room. If someone joins while room A is being renamed, A's new
    // field gets the text back; if renaming moves from A to B, the field keeps B's own name.
    if (field && typed && m_shownRenaming == state.renamingRoomId)
        field->setText(*typed);
    // Focus is given when the old field had it or when renaming has just started, so a rebuild
    // does not pull focus from another control the user has moved to.
    if (field && (focused || m_shownRenaming != state.renamingRoomId))
        field->setFocus(Qt::OtherFocusReason);
    // Updated last, since both checks above need the previous value. m_shown cannot serve for
    // them: render has already replaced it with the new state.
    m_shownRenaming = state.renamingRoomId;
}

// Builds one row, with either the title and the people or, while renaming, an edit field in their
// place. The three buttons are there in both forms. The lookups in renderRooms find the field by
// its object name, and at most one row should have it.
QWidget *BreakoutPage::roomRow(const models::SessionRoomEntity &room, bool renaming)
{
    auto *row = new QWidget(m_rooms);
    row->setObjectName(u"breakoutRoom:"_s + room.id);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    // The handlers run long after the reference to room has ended, so they capture copies.
    const QString id = room.id;
    if (renaming) {
        auto *field = new QLineEdit(room.name, row);
        field->setObjectName(u"breakoutRenameField"_s);
        // Only Enter sends the new name; leaving the field changes nothing.
        connect(field, &QLineEdit::returnPressed, field, [this, field, id] {
            m_sessions.add(event::RenameSubRoom{field->text(), id});
        });
        line->addWidget(field, 1);
    } else {
        auto *title = new QLabel(row);
        title->setObjectName(u"breakoutRoomTitle"_s);
        title->setFixedWidth(kTitleWidth);
        title->setText(title->fontMetrics().elidedText(room.name, Qt::ElideRight, kTitleWidth));
        line->addWidget(title);
        auto *people = new QLabel(namesOf(room.participants).join(u", "_s), row);
        people->setObjectName(u"breakoutRoomPeople"_s);
        line->addWidget(people, 1);
    }
    line->addWidget(button(
        u"breakoutRename"_s, u"Переименовать"_s, u"Rename"_s,
        [this, id, renaming] {
            // The same button opens and closes the field: it sends this room's id when the row
            // shows a title, and no id when it already shows the field.
            m_sessions.add(
                event::ChangeRenamingRoomId{renaming ? std::nullopt : std::optional(id)});
        },
        row));
    // Captures the whole room as it was when the row was built. A change of the rooms rebuilds the
    // rows, so the copy is renewed with them.
    line->addWidget(button(
        u"breakoutFill"_s, u"Участники"_s, u"Participants"_s,
        [this, room] { m_sessions.add(event::SelectRoomToAddParticipants{room}); }, row));
    line->addWidget(button(
        u"breakoutDelete"_s, u"Удалить"_s, u"Delete"_s,
        [this, id] { m_sessions.add(event::DeleteSubRoom{id}); }, row));
    return row;
}

// The room being filled: its participants as it was chosen, then those in no room, each
// ticked while chosen.
void BreakoutPage::renderFilling(const RoomSessionsState &state)
{
    // With no room chosen the section is hidden and the old list stays in it unseen; it is cleared
    // when the next room is filled.
    m_filling->setVisible(state.subRoomToAddParticipants.has_value());
    if (!state.subRoomToAddParticipants)
        return;
    m_fillingTitle->setText(m_fillingTitle->fontMetrics().elidedText(
        state.subRoomToAddParticipants->name, Qt::ElideRight, kTitleWidth));
    const QStringList chosen = state.selectedParticipantIdsForSubRoom.value_or(QStringList{});
    // Setting the data, flags and tick of an item that is already in the list emits itemChanged,
    // so without the blocker every person listed would be sent as a selection.
    QSignalBlocker quiet(m_fillList);
    m_fillList->clear();
    QStringList listed;
    const auto list = [&](const QList<models::ParticipantWithMeta> &people) {
        for (const auto &person : people) {
            const QString identity = identityOf(person);
            // Someone without an identity could not be named in the event. Someone in both lists
            // appears once, at the first place found: listing A and B and then B and C gives A, B,
            // C.
            if (identity.isEmpty() || listed.contains(identity))
                continue;
            listed.append(identity);
            // Passing the list as parent adds the item at once, so it needs no addItem call.
            auto *item = new QListWidgetItem(person.participantMeta.displayName, m_fillList);
            item->setData(Qt::UserRole, identity);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(chosen.contains(identity) ? Qt::Checked : Qt::Unchecked);
        }
    };
    // The room's own people go first, which also decides where a person found in both lists is
    // shown.
    list(state.subRoomToAddParticipants->participants);
    list(state.participantsWithoutSubRooms);
}

void BreakoutPage::reportFailures(const RoomSessionsState &before, const RoomSessionsState &now)
{
    const std::optional<Failure> started = newFailure(
        before.startSubRoomsStatus, now.startSubRoomsStatus, Failure(StartSubRoomsFailure{}));
    // This failure is shown twice, as a notice and, being part of the array below, in the page's
    // own label.
    if (started && started->is<NotEnoughSubRoomsFailure>())
        // Over the meeting, with its other notices.
        InMeetingNoticeStack::of(parentWidget() ? parentWidget() : this)
            .show(notEnoughRoomsNotice(languageOf(this)));
    // Each entry is empty unless its status has just failed. The label holds one text, so if
    // several fail in the same state the last in this order stays.
    const std::optional<Failure> failures[] = {
        started,
        newFailure(before.createSubRoomsStatus, now.createSubRoomsStatus,
                   Failure(CreateSubRoomsFailure{})),
        newFailure(before.addSubRoomStatus, now.addSubRoomStatus,
                   m_lastAddWasSave ? Failure(AddParticipantsToSubRoomFailure{})
                                    : Failure(CreateSubRoomsFailure{})),
        newFailure(before.deleteSubRoomStatus, now.deleteSubRoomStatus,
                   Failure(DeleteSubRoomFailure{})),
        newFailure(before.allowTransitionBetweenRoomsStatus, now.allowTransitionBetweenRoomsStatus,
                   Failure(UnexpectedFailure{})),
    };
    // A request that went well since takes the last failure away.
    const auto succeeded = [](const RequestStatus &was, const RequestStatus &is) {
        return isSucceeded(is) && !isSucceeded(was);
    };
    // Clearing comes before showing: if one request succeeds and another fails in the same state,
    // the new failure remains visible.
    if (succeeded(before.startSubRoomsStatus, now.startSubRoomsStatus) ||
        succeeded(before.createSubRoomsStatus, now.createSubRoomsStatus) ||
        succeeded(before.addSubRoomStatus, now.addSubRoomStatus) ||
        succeeded(before.deleteSubRoomStatus, now.deleteSubRoomStatus) ||
        succeeded(before.allowTransitionBetweenRoomsStatus, now.allowTransitionBetweenRoomsStatus))
        m_failure->clear();
    for (const auto &failure : failures)
        if (failure)
            showFailure(*failure);
}

void BreakoutPage::showFailure(const Failure &failure)
{
    m_failure->setText(failureMessage(failure, languageOf(this)));
}

// Both lambdas share one QPointer, which turns null if the page is destroyed, so the next tap
// makes a new one. Closing only hides the page, and showing it again runs showEvent and reads the
// rooms afresh. The page is a child of the button and goes with it. Both holders are captured by
// reference and must outlive the button.
QWidget *breakoutRoomsButton(MeetingRoomHolder &meeting, RoomSessionsHolder &sessions)
{
    auto *open = new ui::PriorityButton({}, ui::PriorityButtonSize::small,
                                        ui::PriorityButtonStyle::secondary);
    open->setObjectName(u"breakoutRooms"_s);
    localizeText(open, &ui::PriorityButton::setLabel, u"Сессионные комнаты"_s, u"Breakout rooms"_s);
    auto page = std::make_shared<QPointer<BreakoutPage>>();
    open->setOnTap([open, page, &meeting, &sessions] {
        if (!*page)
            *page = new BreakoutPage(meeting, sessions, open);
        (*page)->show();
        (*page)->raise();
    });
    meeting.watch(open, [open, page](const models::RoomNewState &state) {
        const bool moderator = isModerator(localParticipantMetaOf(state));
        open->setVisible(moderator);
        // Someone who stops being a moderator loses the open page along with the button.
        if (!moderator && *page)
            (*page)->close();
    });
    return open;
}

} // namespace kelvara::room
