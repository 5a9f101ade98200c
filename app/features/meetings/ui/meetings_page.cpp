/*
 * Shows the meetings lists and, in their place, the details of a selected room. User actions
 * become events added to the lists' bloc; the state it sends back is stored in m_state, rendered
 * into the panes and checked for a new selection. The row builders read m_state by index, so it
 * must be replaced before the panes receive new keys. The compact layout hands its lists to one
 * widget and leaves the planned meetings out, while the wide one has three panes behind a tab bar.
 */
#include "features/meetings/ui/meetings_page.h"

#include "core/texts/texts_table.h"
#include "features/meetings/domain/meeting_lists_texts.h"
#include "features/meetings/ui/compact_meeting_lists.h"
#include "features/meetings/ui/delete_meeting_question.h"
#include "features/meetings/ui/meeting_details_page.h"
#include "features/meetings/ui/meeting_list_pane.h"
#include "features/meetings/ui/meeting_room_cards.h"
#include "ui_kit/controls/lists/tab_bars.h"
#include "ui_kit/layout/full_view_watch.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

namespace event = models::room_list_event;
using models::RoomListState;

// The values serve as indexes into the tab labels, m_paneOf and the stacked panes, so all of these
// must keep this order.
enum Tab { planned = 0, favourites = 1, history = 2 };

QStringList tabLabels(const QWidget *context)
{
    const MeetingListsTexts &texts = textsOf<MeetingListsTexts>(context);
    return {texts.plannedTab, texts.favouritesTab, texts.historyTab};
}

// Both views move in step: the incoming fades in as the outgoing fades out.
void crossFade(QStackedWidget *stack, QWidget *incoming)
{
    // Read before the switch, because afterwards currentWidget() is already the incoming view.
    QWidget *outgoing = stack->currentWidget();
    stack->setCurrentWidget(incoming);
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // A symmetric ease in and out: slow at both ends, and at half the time the opacity is exactly
    // 0.5.
    curve.addCubicBezierSegment({0.42, 0}, {0.58, 1}, {1, 1});
    auto *effect = new QGraphicsOpacityEffect(incoming);
    incoming->setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", incoming);
    fade->setDuration(MeetingsPage::kSwapMs);
    fade->setEasingCurve(curve);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // Removing the effect also deletes it, so the view is painted directly again once the fade is
    // over.
    QObject::connect(fade, &QPropertyAnimation::finished, incoming,
                     [incoming] { incoming->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    // The outgoing view may still carry the effect of an unfinished fade; without this it could
    // come back half transparent. When both views are the same one, the effect just installed has
    // to stay.
    if (outgoing && outgoing != incoming)
        outgoing->setGraphicsEffect(nullptr);
}

} // namespace

MeetingsPage::MeetingsPage(Services services, std::optional<int> initialTab, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_zq(m_services.signedInWithZq ? m_services.signedInWithZq() : false)
    , m_body(new QWidget(this))
    , m_swap(new QStackedWidget(m_body))
    , m_listView(new QWidget)
{
    setObjectName(u"meetingsPage"_s);
    m_body->setObjectName(u"MeetingsDesktopPageBody"_s);
    m_listView->setObjectName(u"MeetingsListDesktop"_s);
    if (m_services.compact) {
        m_compact = new CompactMeetingLists(
            m_services.lists, [this](bool favouritesList) { return roomActions(favouritesList); },
            m_services.now);
        auto *fill = new QVBoxLayout(m_listView);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(m_compact);
        m_swap->addWidget(m_listView);
    } else {
        // Without an initial tab the history opens. Other values are clamped to the three tabs: 5
        // becomes 2 and -1 becomes 0. The compact layout does not use initialTab.
        m_tabs = new ui::LineTabBar(tabLabels(this), std::clamp(initialTab.value_or(history), 0, 2),
                                    [this](int index) { showTab(index); });
        m_tabs->setObjectName(u"meetingsTabs"_s);
        m_panes = new QStackedWidget;
        onLanguageChange(m_tabs, [this] { m_tabs->setLabels(tabLabels(this)); });
        // Listed in the order of Tab. The panes' builders hold a pointer to a list inside the
        // state, not the list itself, so they see each new m_state.
        m_paneOf = {makePlannedPane(), makeRoomPane(&RoomListState::favourite, true),
                    makeRoomPane(&RoomListState::history, false)};
        for (MeetingListPane *pane : m_paneOf)
            m_panes->addWidget(pane);
        // Set only after the panes are added, as an empty stack has no page to select.
        m_panes->setCurrentIndex(m_tabs->current());

        auto *listColumn = new QVBoxLayout;
        listColumn->setContentsMargins(0, 0, 0, 0);
        listColumn->setSpacing(16);
        listColumn->addWidget(m_tabs);
        listColumn->addWidget(m_panes, 1);
        auto *listHolder = new QWidget;
        listHolder->setFixedWidth(kListWidth);
        listHolder->setLayout(listColumn);
        auto *listRow = new QHBoxLayout(m_listView);
        listRow->setContentsMargins(24, 24, 24, 0);
        listRow->addWidget(listHolder);
        listRow->addStretch();
        m_swap->addWidget(m_listView);
    }
    auto *bodyFill = new QVBoxLayout(m_body);
    bodyFill->setContentsMargins(0, 0, 0, 0);
    bodyFill->addWidget(m_swap);
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_body);

    RoomListBloc &lists = *m_services.lists;
    // The compact layout has no planned list, so it is not fetched here, nor refreshed or fetched
    // again below.
    if (m_services.compact) {
        lists.add(event::FetchRoomsFavorites{});
        lists.add(event::FetchRoomsHistory{});
    } else {
        lists.add(event::FetchRoomsPlanned{});
        lists.add(event::FetchRoomsFavorites{});
        lists.add(event::FetchRoomsHistory{});
    }
    // The start fetched the lists; each later return to full view refreshes them.
    auto shownBefore = std::make_shared<bool>(false);
    // The flag is shared because the callback outlives this constructor. On the first call
    // exchange returns false and nothing is refreshed; from the second call on it returns true and
    // the refresh events go out.
    new ui::FullViewWatch(m_body, [this, shownBefore] {
        if (!std::exchange(*shownBefore, true))
            return;
        m_services.lists->add(event::RefreshRoomsFavorites{});
        m_services.lists->add(event::RefreshRoomsHistory{});
        if (!m_services.compact)
            m_services.lists->add(event::RefreshRoomsPlanned{});
    });
    if (m_services.watchZq)
        m_services.watchZq(this, [this](bool zq) {
            // Worked out before m_zq is overwritten; afterwards the two values would be equal and
            // this could never be true.
            const bool became = zq && !m_zq;
            // A card's kind is fixed when it is built, and an update changes only its room. The
            // keys are therefore emptied first, and render then supplies them again so that new
            // cards are built with the new m_zq.
            if (zq != m_zq) {
                m_zq = zq;
                // The wide cards differ by the sign-in case: all are built again.
                if (!m_compact)
                    for (MeetingListPane *pane : {m_paneOf[favourites], m_paneOf[history]})
                        pane->rows()->setKeys({});
                render(m_state);
            }
            // Only the change from false to true fetches the lists again; the opposite change just
            // rebuilds the cards.
            if (became) {
                if (!m_compact)
                    m_services.lists->add(event::FetchRoomsPlanned{});
                m_services.lists->add(event::FetchRoomsHistory{});
                m_services.lists->add(event::FetchRoomsFavorites{});
            }
        });
    // The selection is compared before m_state is replaced, and m_state is replaced before render,
    // because the row builders index into it. The selection is also shown when a room is selected
    // but no details page stands, even if the selection itself did not change.
    lists.watch(this, [this](const RoomListState &state) {
        const bool selectionChanged = state.selectedRoomItem != m_state.selectedRoomItem;
        m_state = state;
        render(state);
        if (selectionChanged || (!m_details && state.selectedRoomItem))
            showSelection(state.selectedRoomItem);
    });
}

MeetingsPage::~MeetingsPage() = default;

int MeetingsPage::currentTab() const
{
    return m_compact ? m_compact->currentTab() : m_tabs->current();
}

void MeetingsPage::showTab(int index)
{
    if (m_compact) {
        m_compact->showTab(index);
        return;
    }
    // The tab bar's own callback and outside callers both come through here, which keeps the bar
    // and the panes on the same index.
    m_tabs->setCurrent(index);
    m_panes->setCurrentIndex(index);
}

MeetingListPane *MeetingsPage::pane(int index) const
{
    return m_compact ? m_compact->pane(index) : m_paneOf.at(std::size_t(index));
}

// Expects m_state to hold this same state already: the panes take their keys from the argument,
// but their rows are filled from m_state. A list with 20 rows of a total of 45 goes on loading
// pages; at 45 of 45 it stops.
void MeetingsPage::render(const RoomListState &state)
{
    if (m_compact) {
        m_compact->show(state);
        return;
    }
    m_paneOf[planned]->show(listPaneViewOf(state.plannedStatus, state.loadMorePlannedStatus,
                                           state.planned, state.totalPlannedRooms));
    m_paneOf[favourites]->show(listPaneViewOf(state.favouriteStatus, state.loadMoreFavouriteStatus,
                                              state.favourite, state.totalFavouriteRooms));
    m_paneOf[history]->show(listPaneViewOf(state.historyStatus, state.loadMoreHistoryStatus,
                                           state.history, state.totalHistoryRooms));
}

// Replaces the details page, or returns to the list when no room is selected or no details bloc
// can be made. If the list is already in front, nothing fades.
void MeetingsPage::showSelection(const std::optional<models::RoomItemEntity> &room)
{
    QWidget *gone = std::exchange(m_details, nullptr);
    if (room && m_services.makeDetailsBloc) {
        // The services are given by position, so their order must match the fields of
        // MeetingDetailsPage::Services.
        MeetingDetailsPage::Services details{m_services.makeDetailsBloc(),
                                             m_services.lists,
                                             [this](const models::RoomItemEntity &shown) {
                                                 openRoom(shown.roomId, displayTitleOf(shown));
                                             },
                                             m_services.copyRoomLink,
                                             m_services.copyMeetingCode,
                                             m_services.openRecording,
                                             m_services.now};
        m_details = new MeetingDetailsPage(*room, std::move(details), m_swap);
        m_details->setObjectName(u"meetingDetails:"_s + room->roomId);
        m_swap->addWidget(m_details);
        crossFade(m_swap, m_details);
    } else if (m_swap->currentWidget() != m_listView) {
        crossFade(m_swap, m_listView);
    }
    // The old page goes only after the stack shows another view; removing the current one would
    // make the stack choose a page itself. deleteLater lets a handler of the old page that led
    // here finish first.
    if (gone) {
        m_swap->removeWidget(gone);
        gone->deleteLater();
    }
}

// The title may be missing: planned meetings pass theirs on as it is, while room cards and the
// details page pass the display title, which falls back to the room id.
void MeetingsPage::openRoom(const QString &roomId, std::optional<QString> title)
{
    if (!m_services.openPrepareRoom)
        return;
    models::PrepareRoomArgs args;
    auto link = std::make_shared<models::RoomConnectInfoPayload>();
    link->roomId = roomId;
    link->roomTitle = std::move(title);
    // The payload is filled before this line because the move leaves the local pointer empty.
    args.roomLink = std::move(link);
    m_services.openPrepareRoom(args);
}

// The event is added from the question's callback, not here. The room is captured by value, so the
// callback does not depend on the caller's reference.
void MeetingsPage::confirmHistoryRemoval(const models::RoomItemEntity &room)
{
    askToDeleteMeeting(this,
                       [this, room] { m_services.lists->add(event::DeleteRoomHistoryItem{room}); });
}

// Makes the handlers for the cards of one list. favouritesList affects only remove: a favourite is
// removed at once, a history entry after a question.
RoomCardActions MeetingsPage::roomActions(bool favouritesList)
{
    RoomCardActions actions;
    actions.open = [this](const models::RoomItemEntity &room) {
        openRoom(room.roomId, displayTitleOf(room));
    };
    actions.toggleFavourite = [this](const models::RoomItemEntity &room) {
        m_services.lists->add(event::ToggleFavorite{room});
    };
    actions.copyLink = [this](const models::RoomItemEntity &room) {
        if (m_services.copyRoomLink)
            m_services.copyRoomLink(this, room.roomId);
    };
    actions.remove = [this, favouritesList](const models::RoomItemEntity &room) {
        if (favouritesList)
            m_services.lists->add(event::DeleteRoomFavouriteItem{room});
        else
            confirmHistoryRemoval(room);
    };
    // Opens nothing directly: the event sets the selection in the bloc, and the watcher in the
    // constructor shows the details when the new state arrives.
    actions.showDetails = [this](const models::RoomItemEntity &room) {
        m_services.lists->add(event::SelectRoomItem{room});
    };
    return actions;
}

MeetingListPane *MeetingsPage::makeRoomPane(QList<models::RoomItemEntity> RoomListState::*rows,
                                            bool favouritesList)
{
    const RoomCardActions actions = roomActions(favouritesList);
    const MeetingListPane::Notice notice =
        favouritesList ? MeetingListPane::Notice{&MeetingListsTexts::noFavouritesTitle,
                                                 &MeetingListsTexts::noFavouritesHint}
                       : MeetingListPane::Notice{&MeetingListsTexts::noHistoryTitle,
                                                 &MeetingListsTexts::noHistoryHint};
    const RoomCardKind menuKind =
        favouritesList ? RoomCardKind::favouritesMenu : RoomCardKind::historyMenu;
    // m_zq is read when a row is built, not when the pane is made, so emptying the keys is enough
    // to switch the kind of card. The index must lie within the current list in m_state.
    auto build = [this, rows, actions, menuKind](int index, QWidget *parent) -> QWidget * {
        auto *card = new MeetingRoomCard(m_zq ? RoomCardKind::details : menuKind, actions,
                                         m_services.now, parent);
        card->setRoom((m_state.*rows).at(index));
        return card;
    };
    // The cast holds because this pane's build makes nothing but MeetingRoomCard. The card keeps
    // its kind and handlers and gets only another room.
    auto update = [this, rows](QWidget *row, int index) {
        static_cast<MeetingRoomCard *>(row)->setRoom((m_state.*rows).at(index));
    };
    // The event is chosen once for the list, and a copy of it is added for each page asked for.
    const auto loadMore = favouritesList ? models::RoomListEvent{event::LoadMoreRoomsFavorites{}}
                                         : models::RoomListEvent{event::LoadMoreRoomsHistory{}};
    return new MeetingListPane(
        notice, MeetingRoomCard::kHeight, std::move(build), std::move(update),
        [this, loadMore] { m_services.lists->add(loadMore); }, RoomListBloc::pageWindow);
}

// Like makeRoomPane, but with a single card kind that does not depend on m_zq, which is why a
// sign-in change leaves these rows standing.
MeetingListPane *MeetingsPage::makePlannedPane()
{
    auto open = [this](const models::RoomPlannedItemEntity &item) {
        openRoom(item.roomId, item.title);
    };
    auto build = [this, open](int index, QWidget *parent) -> QWidget * {
        auto *card = new PlannedMeetingCard(open, m_services.now, parent);
        card->setItem(m_state.planned.at(index));
        return card;
    };
    // Only PlannedMeetingCard rows are built for this pane, so the cast holds here too.
    auto update = [this](QWidget *row, int index) {
        static_cast<PlannedMeetingCard *>(row)->setItem(m_state.planned.at(index));
    };
    return new MeetingListPane(
        {&MeetingListsTexts::noPlannedTitle, &MeetingListsTexts::noPlannedHint},
        PlannedMeetingCard::kHeight, std::move(build), std::move(update),
        [this] { m_services.lists->add(event::LoadMoreRoomsPlanned{}); }, RoomListBloc::pageWindow);
}

} // namespace kelvara::meetings
