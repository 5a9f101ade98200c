/*
 * Keeps the breakout-room state and sends its changes to the backend. Roster changes arrive
 * through followRoster as events and are stored, and regroup then sorts the participants into
 * rooms and a list of those outside. Handlers that keep a request status refuse a repeat, take the
 * parameters from the state, wait, stop if the emitter is done, then read the state afresh and
 * write the outcome. A successful call does not touch the room list, which changes only through
 * UpdateSessionRooms and regroup. Init has to come first, because each call sends the stored
 * roomId.
 */
#include "features/meeting_session/state/room_sessions_bloc.h"

#include "base/state/failure_or_task.h"
#include "features/meeting_session/domain/session_room_admin.h"
#include "features/meeting_session/domain/session_rooms.h"

namespace kelvara::room {

namespace ev = models::room_sessions_event;
using models::RoomSessionsState;

namespace {

// A list with nobody to move asks nothing of the backend.
QCoro::Task<FailureOr<Unit>> nothingToDo()
{
    // Stands for a finished success, so saving can await both halves alike even when one of them
    // is empty.
    co_return Unit{};
}

// failure without a value for the statuses whose failure the screens do not tell apart.
RequestStatus plainStatusOf(const FailureOr<Unit> &result)
{
    if (result)
        return RequestSuccess{};
    return RequestFailure{};
}

// The screens tell a failed call; the state keeps only whether it ran.
template <class Emitter, class Value>
void tellFailure(const Emitter &emit, const FailureOr<Value> &result)
{
    if (!result)
        emit.raise(models::room_sessions_effect::RequestFailed{result.error()});
}

} // namespace

RoomSessionsBloc::RoomSessionsBloc(RoomSessionsUseCases useCases, QObject *parent)
    : StateHolder(RoomSessionsState{}, parent)
    , m_useCases(useCases)
{
    using P = HandlerPolicy;
    on<ev::Init>(&RoomSessionsBloc::onInit);
    on<ev::UpdateSessionRooms>(&RoomSessionsBloc::onUpdateSessionRooms);
    // Droppable is the repeat guard for handlers whose bodies hold none. The others that send
    // requests guard themselves, by a loading status or by a set of sub-room ids, and the sets
    // refuse only a repeat for the same sub-room.
    on<ev::CreateSubRooms>(&RoomSessionsBloc::onCreateSubRooms, P::Droppable);
    on<ev::StartSession>(&RoomSessionsBloc::onStartSession);
    on<ev::CloseSubRooms>(&RoomSessionsBloc::onCloseSubRooms, P::Droppable);
    on<ev::SelectRoomToAddParticipants>(&RoomSessionsBloc::onSelectRoomToAddParticipants);
    on<ev::SelectParticipant>(&RoomSessionsBloc::onSelectParticipant);
    on<ev::SaveParticipantsInRoom>(&RoomSessionsBloc::onSaveParticipantsInRoom);
    on<ev::RenameSubRoom>(&RoomSessionsBloc::onRenameSubRoom);
    on<ev::ChangeRenamingRoomId>(&RoomSessionsBloc::onChangeRenamingRoomId);
    on<ev::ToggleSearch>(&RoomSessionsBloc::onToggleSearch);
    on<ev::SearchParticipant>(&RoomSessionsBloc::onSearchParticipant);
    on<ev::AutoDistributeToSubRooms>(&RoomSessionsBloc::onAutoDistributeToSubRooms, P::Droppable);
    on<ev::CancelAutoDistribution>(&RoomSessionsBloc::onCancelAutoDistribution, P::Droppable);
    on<ev::ChangeRoomsCount>(&RoomSessionsBloc::onChangeRoomsCount);
    on<ev::ToggleAllowTransitionBetweenRooms>(
        &RoomSessionsBloc::onToggleAllowTransitionBetweenRooms);
    on<ev::AddSubRoom>(&RoomSessionsBloc::onAddSubRoom);
    on<ev::DeleteSubRoom>(&RoomSessionsBloc::onDeleteSubRoom);
}

void RoomSessionsBloc::followRoster(MeetingSession &session)
{
    const auto list = [this, &session] {
        add(ev::UpdateSessionRooms{session.mainRoomMeta(), session.roster().allParticipants()});
    };
    // Connected before the first listing, and with this as the context, so the connection ends
    // when either object is destroyed.
    connect(&session, &MeetingSession::rosterChanged, this, list);
    list();
}

// Reads the emitter's state, so a handler must emit its own change before calling this. Grouping
// starts from allParticipantsListTile and not from the earlier outside list, so people left out by
// one search can come back when the text changes. The result goes out as a further state.
void RoomSessionsBloc::regroup(const Emitter &emit)
{
    if (emit.isDone())
        return;
    RoomSessionsState next = emit.state();
    auto groups =
        groupBySessionRoom(next.sessionRooms, next.allParticipantsListTile, outsideSearchOf(next));
    next.sessionRooms = std::move(groups.rooms);
    next.participantsWithoutSubRooms = std::move(groups.outside);
    emit(std::move(next));
}

void RoomSessionsBloc::onInit(const ev::Init &event, const Emitter &emit)
{
    RoomSessionsState next = state();
    next.roomId = event.roomId;
    emit(std::move(next));
}

void RoomSessionsBloc::onUpdateSessionRooms(const ev::UpdateSessionRooms &event,
                                            const Emitter &emit)
{
    RoomSessionsState next = state();
    // A roster update may arrive while participants are being picked for a room, so the selection
    // is merged with the new list instead of being left as it was.
    next.selectedParticipantIdsForSubRoom = mergedSelection(
        next.selectedParticipantIdsForSubRoom, next.subRoomToAddParticipants, event.participants);
    next.sessionRooms = sessionRoomsOf(event.roomMeta);
    next.allParticipantsListTile = event.participants;
    emit(std::move(next));
    regroup(emit);
}

QCoro::Task<> RoomSessionsBloc::onCreateSubRooms(const ev::CreateSubRooms &, Emitter emit)
{
    // Busy for the screens; a second press meanwhile is dropped.
    RoomSessionsState loading = state();
    loading.createSubRoomsStatus = RequestLoading{};
    emit(std::move(loading));
    // The count is taken from the state at this moment, so a later ChangeRoomsCount does not alter
    // the running request.
    models::CreateSubRoomsParams params{state().roomId, roomCountOf(state().subRoomsCount)};
    auto creating = m_useCases.createSubRooms.call(std::move(params));
    const auto created = co_await creating;
    if (emit.isDone())
        co_return;
    // Other events may have changed the state during the wait; writing back a copy from before it
    // would undo them.
    RoomSessionsState next = state();
    next.createSubRoomsStatus = plainStatusOf(created);
    emit(std::move(next));
    tellFailure(emit, created);
}

QCoro::Task<> RoomSessionsBloc::onStartSession(const ev::StartSession &, Emitter emit)
{
    if (isLoading(state().startSubRoomsStatus))
        co_return;
    RoomSessionsState next = state();
    // Too few rooms is decided here without a backend call: the reason goes into the status and no
    // RequestFailed is raised.
    if (!canStartSessionRooms(next.sessionRooms.size())) {
        next.startSubRoomsStatus = RequestFailure{Failure(NotEnoughSubRoomsFailure{})};
        emit(std::move(next));
        co_return;
    }
    next.startSubRoomsStatus = RequestLoading{};
    emit(std::move(next));
    models::RoomParams params{state().roomId};
    auto starting = m_useCases.startSubRooms.call(std::move(params));
    const auto started = co_await starting;
    if (emit.isDone())
        co_return;
    next = state();
    next.startSubRoomsStatus = statusOf(started);
    emit(std::move(next));
    tellFailure(emit, started);
}

QCoro::Task<> RoomSessionsBloc::onCloseSubRooms(const ev::CloseSubRooms &, Emitter emit)
{
    models::RoomParams params{state().roomId};
    auto closing = m_useCases.closeSubRooms.call(std::move(params));
    // No status is kept for closing; a success leaves the state alone, and the room list follows
    // with the next metadata.
    const auto closed = co_await closing;
    tellFailure(emit, closed);
}

void RoomSessionsBloc::onSelectRoomToAddParticipants(const ev::SelectRoomToAddParticipants &event,
                                                     const Emitter &emit)
{
    RoomSessionsState next = state();
    next.subRoomToAddParticipants = event.sessionRoom;
    // Starts from the room's present members, since saving later compares the selection with this
    // same room.
    next.selectedParticipantIdsForSubRoom = identitiesOf(event.sessionRoom.participants);
    emit(std::move(next));
}

void RoomSessionsBloc::onSelectParticipant(const ev::SelectParticipant &event, const Emitter &emit)
{
    RoomSessionsState next = state();
    next.selectedParticipantIdsForSubRoom =
        toggledSelection(next.selectedParticipantIdsForSubRoom, event.id);
    emit(std::move(next));
    regroup(emit);
}

QCoro::Task<> RoomSessionsBloc::onSaveParticipantsInRoom(const ev::SaveParticipantsInRoom &event,
                                                         Emitter emit)
{
    RoomSessionsState next = state();
    if (!event.save) {
        next.selectedParticipantIdsForSubRoom.reset();
        next.subRoomToAddParticipants.reset();
        emit(std::move(next));
        regroup(emit);
        co_return;
    }
    // onAddSubRoom uses the same status, so saving is refused while a room is being added, and the
    // other way round.
    if (!next.subRoomToAddParticipants || isLoading(next.addSubRoomStatus))
        co_return;
    const models::SessionRoomEntity room = *next.subRoomToAddParticipants;
    const auto change =
        membershipChange(room, next.selectedParticipantIdsForSubRoom.value_or(QStringList()));
    next.addSubRoomStatus = RequestLoading{};
    emit(std::move(next));
    // Both requests are in flight together.
    auto adding = addToRoom(change.toAdd, room.id);
    // Called before either task is awaited; awaiting the first at its call would hold the removal
    // back until the adding had finished.
    auto removing = removeFromRoom(change.toRemove, room.id);
    const auto added = co_await adding;
    const auto removed = co_await removing;
    if (emit.isDone())
        co_return;
    next = state();
    // One half failing makes the whole a failure, though the other may have taken effect. With
    // adding done and removing refused, the status is a failure and the removal's error is the one
    // raised. The selection is cleared either way.
    next.addSubRoomStatus = added && removed ? RequestStatus{RequestSuccess{}} : RequestFailure{};
    next.selectedParticipantIdsForSubRoom.reset();
    next.subRoomToAddParticipants.reset();
    emit(std::move(next));
    regroup(emit);
    // Both may fail alike: the first failure is told once.
    tellFailure(emit, added ? removed : added);
}

QCoro::Task<FailureOr<Unit>> RoomSessionsBloc::addToRoom(QStringList ids, QString subRoomId)
{
    if (ids.isEmpty())
        return nothingToDo();
    return m_useCases.addParticipantsToSubRoom.call(
        {state().roomId, std::move(subRoomId), std::move(ids)});
}

QCoro::Task<FailureOr<Unit>> RoomSessionsBloc::removeFromRoom(QStringList ids, QString subRoomId)
{
    if (ids.isEmpty())
        return nothingToDo();
    return m_useCases.removeParticipantsFromSubRoom.call(
        {state().roomId, std::move(subRoomId), std::move(ids)});
}

QCoro::Task<> RoomSessionsBloc::onRenameSubRoom(const ev::RenameSubRoom &event, Emitter emit)
{
    // Copied because the id is needed again after the wait.
    const QString subRoomId = event.subRoomId;
    // A title typed as "  Team A " is sent as "Team A", while three spaces become empty and end
    // the renaming.
    const QString title = event.newTitle.trimmed();
    if (title.isEmpty()) {
        // A blank title gives renaming up.
        RoomSessionsState next = state();
        next.renamingRoomId.reset();
        emit(std::move(next));
        co_return;
    }
    if (m_renaming.contains(subRoomId))
        co_return;
    m_renaming.insert(subRoomId);
    // A failure is told, and the name field stays open.
    models::UpdateSubRoomParams params{state().roomId, subRoomId, title};
    auto renaming = m_useCases.updateSubRoom.call(std::move(params));
    const auto renamed = co_await renaming;
    if (emit.isDone())
        co_return;
    // Removed before the result is looked at, so a failed rename can be tried again.
    m_renaming.remove(subRoomId);
    if (!renamed) {
        tellFailure(emit, renamed);
        co_return;
    }
    RoomSessionsState next = state();
    next.renamingRoomId.reset();
    emit(std::move(next));
}

void RoomSessionsBloc::onChangeRenamingRoomId(const ev::ChangeRenamingRoomId &event,
                                              const Emitter &emit)
{
    RoomSessionsState next = state();
    next.renamingRoomId = event.id;
    emit(std::move(next));
}

void RoomSessionsBloc::onToggleSearch(const ev::ToggleSearch &event, const Emitter &emit)
{
    RoomSessionsState next = state();
    // An explicit value wins; without one the switch flips, so false becomes true.
    const bool on = event.value.value_or(!next.isSearchParticipantsWithoutSubRooms);
    next.isSearchParticipantsWithoutSubRooms = on;
    // Closing drops the text, so the regroup below lists the people outside without it. Opening
    // changes no text, so the groups need no new pass.
    if (!on)
        next.participantWithoutRoomSearchText.reset();
    emit(std::move(next));
    if (!on)
        regroup(emit);
}

void RoomSessionsBloc::onSearchParticipant(const ev::SearchParticipant &event, const Emitter &emit)
{
    RoomSessionsState next = state();
    next.participantWithoutRoomSearchText = event.text;
    emit(std::move(next));
    regroup(emit);
}

QCoro::Task<> RoomSessionsBloc::onAutoDistributeToSubRooms(const ev::AutoDistributeToSubRooms &,
                                                           Emitter emit)
{
    if (state().sessionRooms.isEmpty() || state().participantsWithoutSubRooms.isEmpty())
        co_return;
    models::RoomParams params{state().roomId};
    auto distributing = m_useCases.autoDistributeToSubRooms.call(std::move(params));
    const auto distributed = co_await distributing;
    tellFailure(emit, distributed);
}

QCoro::Task<> RoomSessionsBloc::onCancelAutoDistribution(const ev::CancelAutoDistribution &,
                                                         Emitter emit)
{
    models::RoomParams params{state().roomId};
    auto cancelling = m_useCases.cancelSubRoomsDistribution.call(std::move(params));
    const auto cancelled = co_await cancelling;
    tellFailure(emit, cancelled);
}

void RoomSessionsBloc::onChangeRoomsCount(const ev::ChangeRoomsCount &event, const Emitter &emit)
{
    RoomSessionsState next = state();
    // Only stored here; creating rooms reads it later through roomCountOf, which settles the
    // number sent.
    next.subRoomsCount = event.count;
    emit(std::move(next));
}

QCoro::Task<> RoomSessionsBloc::onToggleAllowTransitionBetweenRooms(
    const ev::ToggleAllowTransitionBetweenRooms &event, Emitter emit)
{
    if (isLoading(state().allowTransitionBetweenRoomsStatus))
        co_return;
    RoomSessionsState next = state();
    next.allowTransitionBetweenRoomsStatus = RequestLoading{};
    emit(std::move(next));
    // Just these two fields are set; the rest of the parameters keep their defaults.
    models::UpdateActiveRoomParams params;
    params.roomId = state().roomId;
    params.allowRoomTransition = event.value;
    auto updating = m_useCases.updateActiveRoom.call(std::move(params));
    const auto updated = co_await updating;
    if (emit.isDone())
        co_return;
    next = state();
    next.allowTransitionBetweenRoomsStatus = statusOf(updated);
    emit(std::move(next));
    tellFailure(emit, updated);
}

QCoro::Task<> RoomSessionsBloc::onAddSubRoom(const ev::AddSubRoom &, Emitter emit)
{
    // The limit counts the rooms that the last metadata listed.
    if (!canAddSessionRoom(state().sessionRooms.size()) || isLoading(state().addSubRoomStatus))
        co_return;
    RoomSessionsState next = state();
    next.addSubRoomStatus = RequestLoading{};
    emit(std::move(next));
    // Uses the same operation as onCreateSubRooms, with a fixed 1 in place of the chosen count.
    models::CreateSubRoomsParams params{state().roomId, 1};
    auto creating = m_useCases.createSubRooms.call(std::move(params));
    const auto created = co_await creating;
    if (emit.isDone())
        co_return;
    next = state();
    next.addSubRoomStatus = plainStatusOf(created);
    // A new room makes an earlier start result out of date: a failure for too few rooms goes back
    // to initial and does not linger.
    if (created)
        next.startSubRoomsStatus = RequestInitial{};
    emit(std::move(next));
    tellFailure(emit, created);
}

QCoro::Task<> RoomSessionsBloc::onDeleteSubRoom(const ev::DeleteSubRoom &event, Emitter emit)
{
    const QString subRoomId = event.subRoomId;
    // A repeat for the same id is refused, while another sub-room's deletion passes this check.
    if (m_deleting.contains(subRoomId))
        co_return;
    m_deleting.insert(subRoomId);
    models::SubRoomParams params{state().roomId, subRoomId};
    auto deleting = m_useCases.deleteSubRoom.call(std::move(params));
    const auto deleted = co_await deleting;
    if (emit.isDone())
        co_return;
    m_deleting.remove(subRoomId);
    RoomSessionsState next = state();
    // A single status serves all deletions, so it holds the outcome of the one that finished last.
    // The room itself stays listed until UpdateSessionRooms brings metadata without it.
    next.deleteSubRoomStatus = plainStatusOf(deleted);
    emit(std::move(next));
    tellFailure(emit, deleted);
}

} // namespace kelvara::room
