/*
 * Keeps the planned, favourite and past meetings, each with its own rows, total, paging and
 * statuses in one shared state. Three generic steps, namely fetch, refresh and load more, work on
 * whichever list a table of member pointers describes, so the lists differ only in their table and
 * use case. Each step reads the state again after its wait, because other handlers may have
 * changed it meanwhile. Marking a favourite or deleting a meeting waits for the server's answer
 * before touching the rows, so a failure needs no rollback.
 */
#include "features/meetings/state/room_list_bloc.h"

#include "base/state/failure_or_task.h"

#include <QSet>

namespace kelvara::meetings {
namespace {

namespace event = models::room_list_event;
using models::Pagination;
using models::RoomItemEntity;
using models::RoomListState;
using Emitter = StateHolder<RoomListState, models::RoomListEvent>::Emitter;

// Where one list keeps its rows and paging in the state.
template <class Row, class Page> struct ListFields {
    // Member pointers rather than pointers into one object, so the same description applies to any
    // copy of the state a step works on.
    RequestStatus RoomListState::*status;
    QList<Row> RoomListState::*rows;
    int RoomListState::*total;
    Pagination RoomListState::*pagination;
    RequestStatus RoomListState::*loadMoreStatus;
    // The rows inside a reply page, needed because the page types name that field differently:
    // `plannedRooms` in one, `rooms` in the other.
    QList<Row> Page::*pageRows;
    bool keepsRefreshFailure; // a failed refresh is stored in `failure` (not the history's)
};

// Planned meetings have their own row and page types, which is why the steps are templates over
// both.
const ListFields<models::RoomPlannedItemEntity, models::RoomPlannedPageEntity> kPlanned{
    &RoomListState::plannedStatus,
    &RoomListState::planned,
    &RoomListState::totalPlannedRooms,
    &RoomListState::plannedPagination,
    &RoomListState::loadMorePlannedStatus,
    &models::RoomPlannedPageEntity::plannedRooms,
    true};
const ListFields<RoomItemEntity, models::RoomPageEntity> kFavourites{
    &RoomListState::favouriteStatus,
    &RoomListState::favourite,
    &RoomListState::totalFavouriteRooms,
    &RoomListState::favouritePagination,
    &RoomListState::loadMoreFavouriteStatus,
    &models::RoomPageEntity::rooms,
    true};
// Shares its row and page types with the favourites; only the state fields and the refresh failure
// rule differ.
const ListFields<RoomItemEntity, models::RoomPageEntity> kHistory{
    &RoomListState::historyStatus,
    &RoomListState::history,
    &RoomListState::totalHistoryRooms,
    &RoomListState::historyPagination,
    &RoomListState::loadMoreHistoryStatus,
    &models::RoomPageEntity::rooms,
    false};

// The first page in place of the list, with paging past it.
template <class Row, class Page>
void takeFirstPage(RoomListState &state, const ListFields<Row, Page> &list, const Page &page)
{
    // Replaces the rows instead of merging them, so rows loaded by further pages go too. The
    // status is left to the caller, since a refresh does not change it.
    state.*list.rows = page.*list.pageRows;
    state.*list.total = int(page.total); // the planned total is clamped where it is read
    // Keeps the page size and sets the index to 1, the page that the next load more asks for.
    state.*list.pagination =
        Pagination{(state.*list.pagination).first, (state.*list.pagination).pageSize, 1};
}

// Every fetch starts the list over from its first page.
// `fetch` is read only before the first suspension: the holder may be gone after it.
template <class Row, class Page, class UseCase>
QCoro::Task<> fetchFirstPage(ListFields<Row, Page> list, UseCase &fetch, Emitter emit)
{
    // The old rows stay in the state while loading and also after a failure; only the status tells
    // them apart from fresh ones.
    RoomListState loading = emit.state();
    loading.*list.status = RequestLoading{};
    emit(loading);
    auto fetching = fetch.call(models::PageRequest{0}); // named: see failure_or_task.h
    const FailureOr<Page> page = co_await fetching;
    if (emit.isDone())
        co_return;
    RoomListState next = emit.state();
    if (page) {
        takeFirstPage(next, list, *page);
        next.*list.status = RequestSuccess{};
    } else {
        next.*list.status = RequestFailure{};
    }
    emit(next);
}

// Works quietly: no loading status is published, and a failure leaves the rows and the status as
// they were. For the history even the error is not stored.
template <class Row, class Page, class UseCase>
QCoro::Task<> refreshList(ListFields<Row, Page> list, UseCase &fetch, Emitter emit)
{
    auto fetching = fetch.call(models::PageRequest{0}); // named: see failure_or_task.h
    const FailureOr<Page> page = co_await fetching;
    if (emit.isDone())
        co_return;
    RoomListState next = emit.state();
    if (page)
        takeFirstPage(next, list, *page);
    else if (list.keepsRefreshFailure)
        next.failure = page.error();
    emit(next);
}

template <class Row, class Page, class UseCase>
QCoro::Task<> loadNextPage(ListFields<Row, Page> list, UseCase &fetch, Emitter emit)
{
    RoomListState loading = emit.state();
    // Stops while this list is being fetched or extended, as a second request would ask for the
    // same page, and also once the rows reach the total: 20 rows of 45 go on, 45 of 45 do not.
    if (isLoading(loading.*list.status) || isLoading(loading.*list.loadMoreStatus) ||
        (loading.*list.rows).size() >= loading.*list.total)
        co_return;
    loading.*list.loadMoreStatus = RequestLoading{};
    emit(loading);
    const Pagination paging = loading.*list.pagination;
    // With a page size of 20, index 1 gives 20 and index 2 gives 40. The start follows the pages
    // taken, not the rows held, which can be fewer after skipped duplicates.
    const models::PageRequest request{paging.pageIndex * paging.pageSize};
    auto fetching = fetch.call(request);
    const FailureOr<Page> page = co_await fetching;
    if (emit.isDone())
        co_return;
    RoomListState next = emit.state();
    if (!page) {
        next.*list.loadMoreStatus = RequestFailure{};
        next.failure = page.error();
        emit(next);
        co_return;
    }
    // The server's list may have moved between pages: a meeting already held is not added
    // twice.
    QSet<QString> held;
    // Collected from the state after the wait, so rows that another handler added or removed in
    // the meantime count correctly.
    for (const Row &row : next.*list.rows)
        held.insert(row.roomId);
    for (const Row &row : (*page).*list.pageRows)
        if (!held.contains(row.roomId))
            (next.*list.rows).append(row);
    // Moves on even if each row of the page was already held; otherwise the next request would
    // bring the same page again. A failed page leaves the paging alone, so a retry asks for it
    // once more.
    next.*list.pagination = models::nextPage(next.*list.pagination);
    next.*list.loadMoreStatus = RequestSuccess{};
    emit(next);
}

enum class ListStep { fetch, refresh, loadMore };

// Not a coroutine itself: it hands back the chosen step's task, so the three steps share one
// return type and one call.
template <class Row, class Page, class UseCase>
QCoro::Task<> runStep(ListStep step, ListFields<Row, Page> list, UseCase &useCase, Emitter emit)
{
    switch (step) {
    case ListStep::fetch:
        return fetchFirstPage(list, useCase, std::move(emit));
    case ListStep::refresh:
        return refreshList(list, useCase, std::move(emit));
    case ListStep::loadMore:
        // Leaves the switch for the return below, which gives the function a result on each path.
        break;
    }
    return loadNextPage(list, useCase, std::move(emit));
}

// Builds a new list in the same order; an id that is not there gives back equal rows.
QList<RoomItemEntity> withoutRoom(const QList<RoomItemEntity> &rooms, const QString &roomId)
{
    QList<RoomItemEntity> kept;
    for (const RoomItemEntity &room : rooms)
        if (room.roomId != roomId)
            kept.append(room);
    return kept;
}

} // namespace

RoomListBloc::RoomListBloc(protocol::SetRoomFavouriteUseCase setFavourite,
                           protocol::DeleteRoomHistoryUseCase deleteHistory,
                           protocol::GetRoomHistoryUseCase getHistory,
                           protocol::GetFavouriteRoomsUseCase getFavourites,
                           protocol::GetPlannedRoomsUseCase getPlanned, QObject *parent)
    : StateHolder(RoomListState{}, parent)
    , m_setFavourite(setFavourite)
    , m_deleteHistory(deleteHistory)
    , m_getHistory(getHistory)
    , m_getFavourites(getFavourites)
    , m_getPlanned(getPlanned)
{
    constexpr auto throttled = HandlerPolicy::Throttled;
    // Queues the events instead of calling the steps, so the first load passes through the same
    // throttling as later fetches.
    on<event::Init>([this](const event::Init &) {
        add(event::FetchRoomsPlanned{});
        add(event::FetchRoomsHistory{});
        add(event::FetchRoomsFavorites{});
    });
    // A list's step over that list's fields and use case.
    const auto stepOf = [](ListStep step, const auto &list, auto &useCase) {
        // `useCase` refers to a member of this object, so the capture stays valid after `stepOf`
        // returns. The list's table is copied into the handler.
        return [step, list, &useCase](const auto &, Emitter emit) {
            return runStep(step, list, useCase, std::move(emit));
        };
    };
    using enum ListStep;
    on<event::FetchRoomsPlanned>(stepOf(fetch, kPlanned, m_getPlanned), throttled, fetchWindow);
    on<event::FetchRoomsFavorites>(stepOf(fetch, kFavourites, m_getFavourites), throttled,
                                   fetchWindow);
    on<event::FetchRoomsHistory>(stepOf(fetch, kHistory, m_getHistory), throttled, fetchWindow);
    on<event::RefreshRoomsPlanned>(stepOf(refresh, kPlanned, m_getPlanned), throttled, pageWindow);
    on<event::RefreshRoomsFavorites>(stepOf(refresh, kFavourites, m_getFavourites), throttled,
                                     pageWindow);
    on<event::RefreshRoomsHistory>(stepOf(refresh, kHistory, m_getHistory), throttled, pageWindow);
    on<event::LoadMoreRoomsPlanned>(stepOf(loadMore, kPlanned, m_getPlanned), throttled,
                                    pageWindow);
    on<event::LoadMoreRoomsFavorites>(stepOf(loadMore, kFavourites, m_getFavourites), throttled,
                                      pageWindow);
    on<event::LoadMoreRoomsHistory>(stepOf(loadMore, kHistory, m_getHistory), throttled,
                                    pageWindow);
    on<event::ToggleFavorite>(&RoomListBloc::onToggleFavorite);
    // Removing a favourite is a toggle of its mark, so the history rows and the selection are
    // updated by the same code.
    on<event::DeleteRoomFavouriteItem>([this](const event::DeleteRoomFavouriteItem &e) {
        add(event::ToggleFavorite{e.roomItem});
    });
    on<event::DeleteRoomHistoryItem>(&RoomListBloc::onDeleteRoomHistoryItem);
    on<event::DeleteRoomItem>(&RoomListBloc::onDeleteRoomItem);
    on<event::SelectRoomItem>([this](const event::SelectRoomItem &e) {
        RoomListState next = state();
        next.selectedRoomItem = e.roomItem;
        publish(std::move(next));
    });
}

// The direction comes from the mark on the event's room, not from the lists: a marked room is
// unmarked, and one with no mark set counts as unmarked.
QCoro::Task<> RoomListBloc::onToggleFavorite(const event::ToggleFavorite &event, Emitter emit)
{
    // Copied before the wait, because the row is still needed once the answer has come.
    const RoomItemEntity room = event.room;
    const bool was = room.isFavorite.value_or(false);
    const models::SetRoomFavouriteParams params{room.roomId, !was};
    auto setting = m_setFavourite.call(params);
    const FailureOr<Unit> set = co_await setting;
    if (emit.isDone())
        co_return;
    RoomListState next = emit.state();
    if (!set) {
        next.failure = set.error();
        emit(next);
        co_return;
    }
    // The history shows the same meeting with its own copy of the mark, so it has to change along
    // with the favourites.
    for (RoomItemEntity &row : next.history)
        if (row.roomId == room.roomId)
            row.isFavorite = !was;
    // The total moves with the rows, since loading more compares the two: taking one out of 5
    // leaves 4 and adding one gives 6.
    if (was) {
        next.favourite = withoutRoom(next.favourite, room.roomId);
        next.totalFavouriteRooms -= 1;
    } else {
        // The event's copy still carries the old mark, so it is set before the row goes to the top
        // of the favourites.
        RoomItemEntity marked = room;
        marked.isFavorite = true;
        next.favourite.prepend(marked);
        next.totalFavouriteRooms += 1;
    }
    // The selected room is a separate copy too and would otherwise keep showing the old mark.
    if (next.selectedRoomItem && next.selectedRoomItem->roomId == room.roomId)
        next.selectedRoomItem->isFavorite = !was;
    emit(next);
}

// Takes the row out of the history locally once the server has agreed, without loading the list
// again. The favourites are not touched.
QCoro::Task<> RoomListBloc::onDeleteRoomHistoryItem(const event::DeleteRoomHistoryItem &event,
                                                    Emitter emit)
{
    const QString roomId = event.roomItem.roomId;
    const models::DeleteRoomHistoryParams params{QStringList{roomId}};
    auto deleting = m_deleteHistory.call(params);
    const FailureOr<Unit> deleted = co_await deleting;
    if (emit.isDone())
        co_return;
    RoomListState next = emit.state();
    if (!deleted) {
        next.failure = deleted.error();
    } else {
        next.history = withoutRoom(next.history, roomId);
        // The selection is cleared only if it is the deleted meeting; another one chosen during
        // the wait stays.
        if (next.selectedRoomItem && next.selectedRoomItem->roomId == roomId)
            next.selectedRoomItem.reset();
    }
    emit(next);
}

// Sends the same delete request as the history item, but then reloads the history and the
// favourites from the server instead of editing their rows here.
QCoro::Task<> RoomListBloc::onDeleteRoomItem(const event::DeleteRoomItem &event, Emitter emit)
{
    const QString roomId = event.room.roomId;
    const models::DeleteRoomHistoryParams params{QStringList{roomId}};
    auto deleting = m_deleteHistory.call(params);
    const FailureOr<Unit> deleted = co_await deleting;
    if (emit.isDone())
        co_return;
    if (!deleted) {
        RoomListState next = emit.state();
        next.failure = deleted.error();
        emit(next);
        co_return;
    }
    // Queued only after a successful delete, since an earlier refresh could still bring the
    // meeting back. Both go through the refresh throttling.
    add(event::RefreshRoomsHistory{});
    add(event::RefreshRoomsFavorites{});
    RoomListState next = emit.state();
    // Publishes only when the selection changes; the rows follow with the refreshes.
    if (next.selectedRoomItem && next.selectedRoomItem->roomId == roomId) {
        next.selectedRoomItem.reset();
        emit(next);
    }
}

} // namespace kelvara::meetings
