/*
 * Shows one of three lists, the active participants, the waiting room or the banned users, under a
 * common search field and header. showState stores each new state, works out which list the user
 * may see, and rebuilds the participant and waiting rows only when they differ from the last ones.
 * Searches, filter choices, answers to waiting people and moderation go out through the callbacks
 * in m_actions; their handlers do not edit the lists, which follow the next state shown. The
 * stored state also serves the context menus and language changes, which come between updates.
 */
#include "features/room/ui/meeting_participants_panel.h"

#include "core/texts/localization_scope.h"
#include "features/room/domain/meeting_state_accessors.h"
#include "features/room/domain/participant_actions.h"
#include "features/room/ui/banned_users_model.h"
#include "features/room/ui/participant_menu.h"
#include "features/room/ui/participants_panel_header.h"
#include "ui_kit/controls/kit_buttons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using models::ParticipantFilter;

// The rows in the theme's colours and type, without a frame or a selection.
template <class List> List *makeList(const QString &name, QWidget *parent)
{
    auto *list = new List(parent);
    list->setObjectName(name);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setIconSize(QSize(20, 20));
    list->setSpacing(2);
    // The view may take one row's size for all, so the rows of a list must be equally high. The
    // waiting rows keep to this because each holds the same two small buttons.
    list->setUniformItemSizes(true);
    // An unfilled viewport and a transparent base colour let the panel's own rounded background
    // show through the list.
    list->viewport()->setAutoFillBackground(false);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, ui::appUiColorsOf(list).textPrimary);
    list->setPalette(palette);
    list->setFont(ui::appTextStylesOf(list).regular16.font(list->font()));
    return list;
}

// The display name wins, then the participant's identity; an entry with neither gives an empty
// string.
QString nameOf(const models::ParticipantWithMeta &entry)
{
    if (!entry.participantMeta.displayName.isEmpty())
        return entry.participantMeta.displayName;
    return entry.participant ? entry.participant->identity : QString();
}

// A raised hand beside the name, in the text's colour.
QIcon handIcon(const QWidget *context)
{
    // The pixmap is sized in device pixels, so at a ratio of 2 it is 40 by 40. Setting the ratio
    // before painting lets the drawing below keep using 20 by 20 coordinates. The fill is needed
    // because a new pixmap's content is undefined.
    QPixmap picture(QSize(20, 20) * context->devicePixelRatio());
    picture.setDevicePixelRatio(context->devicePixelRatio());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    ui::paintSvg(painter, u"assets/new_icons/size20/ic_hand.svg"_s, QRectF(0, 0, 20, 20),
                 ui::appUiColorsOf(context).textPrimary);
    return QIcon(picture);
}

// The number for the header, taken from the state's lists and not from the rows on screen. With
// five banned users and a search that matches two, it is still five.
qsizetype countOf(const models::RoomNewState &state, ParticipantFilter filter)
{
    switch (filter) {
    case ParticipantFilter::active:
        return state.allParticipantsListTile.size();
    case ParticipantFilter::waitingRoom:
        return state.waitingParticipantList.size();
    case ParticipantFilter::banned:
        return state.bannedUsers.size();
    }
    return 0;
}

} // namespace

MeetingParticipantsPanel::MeetingParticipantsPanel(Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_title(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).medium20; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }, this))
    , m_search(new ui::AppTextField({.contentPadding = 16}, this))
    , m_header(new ParticipantsPanelHeader(
          [this](ParticipantFilter filter) {
              if (m_actions.selectFilter)
                  m_actions.selectFilter(filter);
          },
          this))
    , m_list(makeList<QListWidget>(u"participantList"_s, this))
    , m_acceptAll(
          new ui::KitButton(ui::KitButtonKind::secondary, {}, ui::KitButtonScale::small, this))
    , m_waiting(makeList<QListWidget>(u"waitingList"_s, this))
    , m_banned(makeList<QListView>(u"bannedList"_s, this))
    , m_bannedUsers(new BannedUsersModel(this))
{
    setObjectName(u"participantsPanel"_s);
    setFixedWidth(kWidth);
    m_header->setObjectName(u"participantsHeader"_s);
    searchField()->setObjectName(u"participantSearch"_s);
    // textEdited fires for the user's typing but not for setText, so text set from code starts no
    // search. Calling an empty std::function would throw, hence the check here and in the other
    // handlers.
    connect(searchField(), &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_actions.search)
            m_actions.search(text);
    });
    m_banned->setModel(m_bannedUsers);
    m_acceptAll->setObjectName(u"acceptAll"_s);
    m_acceptAll->setOnTap([this] {
        if (m_actions.acceptAllWaiting)
            m_actions.acceptAllWaiting();
    });
    // Both menu handlers call moderate without checking it, so they are connected only when it is
    // set. Without it the lists have no context menu.
    if (m_actions.moderate) {
        m_list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_list, &QWidget::customContextMenuRequested, this,
                &MeetingParticipantsPanel::openParticipantMenuAt);
        m_banned->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_banned, &QWidget::customContextMenuRequested, this,
                &MeetingParticipantsPanel::openBannedMenuAt);
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(m_title);
    column->addWidget(m_search);
    column->addWidget(m_header);
    // All three lists have the same stretch, but showState leaves only one visible, and a hidden
    // widget takes no space, so the visible list gets the free height.
    column->addWidget(m_list, 1);
    column->addWidget(m_acceptAll, 0, Qt::AlignRight);
    column->addWidget(m_waiting, 1);
    column->addWidget(m_banned, 1);
    onLanguageChange(this, [this] { applyTexts(); });
}

QLineEdit *MeetingParticipantsPanel::searchField() const
{
    // The cast gives null for any other kind of widget, and the constructor uses the result
    // directly, so the search input has to be a QLineEdit.
    return qobject_cast<QLineEdit *>(m_search->input());
}

void MeetingParticipantsPanel::applyTexts()
{
    m_title->setText(localized(this, u"Участники"_s, u"Participants"_s));
    m_search->setHint(localized(this, u"Поиск"_s, u"Search"_s));
    m_acceptAll->setLabel(localized(this, u"Принять всех"_s, u"Accept all"_s));
    // Forgetting the rows makes showState see a difference and build the waiting buttons again in
    // the new language. Participant rows hold only names and icons, so m_rows can stay.
    m_waitingRows.clear(); // their buttons' labels too
    showState(m_state);
}

void MeetingParticipantsPanel::showState(const models::RoomNewState &state)
{
    // Kept for the menus, which work out their actions when opened, and for applyTexts, which
    // passes this same member back in.
    m_state = state;
    const bool moderator = isModerator(localParticipantMetaOf(state));
    const auto table = participantFilterTable(this, currentRoomMeta(state).hasWaitingRoom);
    // Only a moderator switches the list; everybody else sees the active one.
    ParticipantFilter filter =
        moderator ? state.selectedParticipantFilter : ParticipantFilter::active;
    // The table depends on whether the room has a waiting room, so a filter chosen earlier may
    // have no entry in it. The active list is shown then, while the selection in the state stays
    // as it was.
    if (std::ranges::find(table, filter, &ParticipantFilterEntry::filter) == table.end())
        filter = ParticipantFilter::active;
    m_header->showFilter(table, filter, moderator, countOf(state, filter));
    m_list->setVisible(filter == ParticipantFilter::active);
    m_waiting->setVisible(filter == ParticipantFilter::waitingRoom);
    m_banned->setVisible(filter == ParticipantFilter::banned);

    // Runs under every filter, so the participant list is up to date when the user switches back
    // to it.
    showRows(state);
    QList<std::pair<QString, QString>> waiting;
    // Under another filter the list stays empty, which also removes old rows and hides the
    // accept-all button. Entries without a participant are skipped because an answer needs an
    // identity.
    if (filter == ParticipantFilter::waitingRoom)
        for (const models::ParticipantWithMeta &entry : state.waitingParticipantsListTile)
            if (entry.participant)
                waiting.append({entry.participant->identity, nameOf(entry)});
    // Rebuilding replaces the buttons, so it is done only on a real change; otherwise a button
    // could vanish under the pointer.
    if (waiting != m_waitingRows)
        showWaiting(waiting);
    m_acceptAll->setVisible(!waiting.isEmpty());
    // An unset search text and an empty one both mean no search, and the full banned list is
    // shown.
    const bool searching = state.participantSearchText && !state.participantSearchText->isEmpty();
    m_bannedUsers->setUsers(filter != ParticipantFilter::banned ? QList<models::BannedUserEntity>()
                            : searching                         ? state.searchedBannedUsers
                                                                : state.bannedUsers);
}

// The sub-room's participants inside one; else raised hands first, then the moderators.
void MeetingParticipantsPanel::showRows(const models::RoomNewState &state)
{
    // rows is what the user sees and m_entries what the menu acts on, and both must keep the same
    // order. With one raised hand, one moderator and two active participants, row 2 is the first
    // active one. m_entries is refilled even if the rows turn out equal, so the menu gets current
    // data behind unchanged names.
    QList<std::pair<QString, bool>> rows;
    m_entries.clear();
    auto add = [&rows, this](const QList<models::ParticipantWithMeta> &entries, bool hand) {
        for (const models::ParticipantWithMeta &entry : entries) {
            rows.append({nameOf(entry), hand});
            m_entries.append(entry);
        }
    };
    if (state.stateSubRoom) {
        add(state.subRoomParticipantsListTile, false);
    } else {
        add(state.handRaisedParticipantsListTile, true);
        add(state.moderatorsParticipantsListTile, false);
        add(state.activeParticipantsListTile, false);
    }
    // Speaker updates come often and leave the rows as they are.
    if (rows == m_rows)
        return;
    m_rows = rows;
    m_list->clear();
    // Drawn once per rebuild and shared by the rows with a raised hand; the others get an empty
    // icon.
    const QIcon hand = handIcon(this);
    for (const auto &[name, raised] : rows)
        m_list->addItem(new QListWidgetItem(raised ? hand : QIcon(), name));
}

void MeetingParticipantsPanel::showWaiting(const QList<std::pair<QString, QString>> &rows)
{
    m_waitingRows = rows;
    m_waiting->clear();
    for (const auto &[identity, name] : rows) {
        // Passing the list as parent also appends the item, so no addItem call follows.
        auto *item = new QListWidgetItem(name, m_waiting);
        auto *answers = new QWidget;
        auto *layout = new QHBoxLayout(answers);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        layout->addStretch();
        auto answer = [&](const QString &prefix, const QString &label,
                          const std::function<void(const QString &)> &act) {
            auto *button = new ui::KitButton(ui::KitButtonKind::secondary, label,
                                             ui::KitButtonScale::small, answers);
            button->setObjectName(prefix + identity);
            // The callback and the identity are captured by copy because a tap comes long after
            // this loop and its references are gone.
            button->setOnTap([act, id = identity] {
                if (act)
                    act(id);
            });
            layout->addWidget(button);
        };
        answer(u"acceptWaiting:"_s, localized(this, u"Принять"_s, u"Accept"_s),
               m_actions.acceptWaiting);
        answer(u"rejectWaiting:"_s, localized(this, u"Отклонить"_s, u"Reject"_s),
               m_actions.rejectWaiting);
        // Must come after both buttons are added, since the height is taken from their layout. The
        // zero width means the row asks for no width of its own.
        item->setSizeHint(QSize(0, answers->sizeHint().height()));
        // The list takes ownership of the widget, which was made without a parent.
        m_waiting->setItemWidget(item, answers);
    }
}

void MeetingParticipantsPanel::openParticipantMenuAt(QPoint position)
{
    // The position is relative to the viewport, as indexAt expects and as the mapping to the
    // screen below needs. Empty space gives row -1 and no menu.
    const int row = m_list->indexAt(position).row();
    if (row < 0 || row >= m_entries.size())
        return;
    // A copy, because a new state may refill m_entries while the menu is open.
    const models::ParticipantWithMeta entry = m_entries.at(row);
    openParticipantMenu(
        this, participantActionsOf(m_state, entry), m_list->viewport()->mapToGlobal(position),
        [this, entry](ParticipantAction action) {
            // One action can stand for several events, sent in order. They are worked out from the
            // state at the moment of choice, which may be newer than the one the menu was opened
            // with.
            for (models::ModeratorEvent &event : moderatorEventsOf(action, m_state, entry))
                m_actions.moderate(std::move(event));
        });
}

void MeetingParticipantsPanel::openBannedMenuAt(QPoint position)
{
    const models::BannedUserEntity *user = m_bannedUsers->userAt(m_banned->indexAt(position));
    if (!user)
        return;
    // Only the user's id is captured, not the pointer into the model, whose users may be replaced
    // before the choice is made. The room id, in contrast, is read at the choice.
    openBannedUserMenu(
        this, m_banned->viewport()->mapToGlobal(position), [this, userId = user->userId] {
            m_actions.moderate(
                models::moderator_event::Banned{currentRoomIdOf(m_state), userId, false});
        });
}

void MeetingParticipantsPanel::paintEvent(QPaintEvent *)
{
    ui::fillRoundedRect(*this, 16, ui::appUiColorsOf(this).backgroundRaised);
}

} // namespace kelvara::room
