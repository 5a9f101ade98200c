/*
 * Carries the user into a sub-room and back, and sends the two related requests, rejecting an
 * invite and calling a moderator. The move and accept handlers differ in the request they hand to
 * moveInto, which captures the devices, asks for a token, leaves an earlier sub-room, connects the
 * new one and commits it. When capturing, creating the room or connecting fails, leaveSubRoom puts
 * the user back in the main room, as it does for a wanted return. The loading status in
 * moveBetweenRooms keeps a second move out, and m_mainRoomDevices remembers the main room's
 * devices from the first entry until the return.
 */
#include "base/state/failure_or_task.h"
#include "base/values/copy_with.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/domain/wire/room_codec.h"
#include "features/meeting_session/state/meeting_room_bloc.h"
#include "features/meeting_session/state/meeting_room_log.h"
#include "features/meeting_session/state/prejoin/room_prepare_steps.h"

#include <QUrl>

// Moves between the main room and a sub-room. The main room stays connected throughout; a
// sub-room is a second room into which what the user publishes is captured anew. Nothing here
// touches the holder after an await without first asking the emitter whether it still lives.
namespace kelvara::room {

using models::MeetingRequests;
using models::RoomNewState;
namespace event = models::meeting_room_event;
namespace media = platform::media;
using MediaRoomPtr = std::shared_ptr<media::MediaRoom>;

namespace {

RoomNewState withStatus(RoomNewState state, RequestStatus status)
{
    state.requests.moveBetweenRooms = std::move(status);
    return state;
}

} // namespace

QCoro::Task<> MeetingRoomBloc::onMoveToSubRoom(const event::MoveToSubRoom &e, Emitter emit)
{
    if (isLoading(state().requests.moveBetweenRooms))
        co_return;
    // Asking for the sub-room the user is already in ends here, before the status changes or a
    // device is captured.
    if (const auto *subRoom = state().rooms.subRoom.get();
        subRoom && subRoom->name() == e.subRoomId)
        co_return;
    const models::SubRoomParams params{mainRoomIdOf(state()), e.subRoomId};
    // The request goes in as a callable because moveInto first has to capture the devices; params
    // is copied into it.
    auto moving =
        moveInto([this, params] { return m_useCases.moveToSubRoom.call(params); }, std::move(emit));
    co_await moving;
}

QCoro::Task<> MeetingRoomBloc::onAcceptSubRoomInvite(const event::AcceptSubRoomInvite &,
                                                     Emitter emit)
{
    // A second accept while a move loads would close the room the first one opens.
    if (isLoading(state().requests.moveBetweenRooms))
        co_return;
    const models::RoomParams params{mainRoomIdOf(state())};
    auto moving = moveInto([this, params] { return m_useCases.acceptSubRoomInvite.call(params); },
                           std::move(emit));
    co_await moving;
}

QCoro::Task<>
MeetingRoomBloc::moveInto(std::function<QCoro::Task<FailureOr<models::SubRoomTokenResult>>()> ask,
                          Emitter emit)
{
    // No await lies between the callers' loading check and this line, so two moves cannot both get
    // past the check.
    emit(withStatus(state(), RequestLoading{}));
    // Captured while the user still publishes in the room they are in.
    auto capturing = captureDeviceOptions(m_media.engine, currentLocalParticipant(state()));
    const std::optional<CapturedTracks> captured = co_await capturing;
    // From here on the captured tracks belong to this coroutine: a way out that does not end in
    // the new room has to call stopAll, or the devices stay in use.
    if (emit.isDone()) {
        if (captured)
            captured->stopAll();
        co_return;
    }
    if (!captured) {
        // The emitter is moved away here, so nothing after the await may use it. A user who was
        // already in a sub-room leaves that one too.
        auto leaving = leaveSubRoom(std::move(emit), RequestFailure{});
        co_await leaving;
        co_return;
    }
    auto asking = ask();
    // An earlier sub-room is still connected while this waits, so a refusal leaves the user where
    // they were.
    const FailureOr<models::SubRoomTokenResult> answer = co_await asking;
    if (emit.isDone() || !answer) {
        captured->stopAll();
        emit(withStatus(state(),
                        RequestFailure{answer ? std::nullopt : std::optional(answer.error())}));
        if (!answer)
            emit.raise(models::room_effect::RequestFailed{answer.error()});
        co_return;
    }
    // Going from one sub-room to another, the old one is disconnected before the new one is
    // created. The state keeps naming it until the final commit, so leaveSubRoom can still clear
    // it if a later step fails.
    if (const auto previous = state().rooms.subRoom.shared()) {
        auto leaving = previous->disconnect();
        co_await leaving;
        if (emit.isDone()) {
            captured->stopAll();
            co_return;
        }
    }

    const auto main = state().rooms.room.shared();
    // The sub-room takes over the main room's options; without a main room or an engine there is
    // nothing to build it from.
    const MediaRoomPtr room = main && m_media.engine
                                  ? MediaRoomPtr(m_media.engine->createRoom(main->options()))
                                  : nullptr;
    if (!room) {
        captured->stopAll();
        auto leaving = leaveSubRoom(std::move(emit), RequestFailure{});
        co_await leaving;
        co_return;
    }
    // While the connection is pending, the room and its tracks can also be reached through the
    // holder, not just through this frame. Both members are cleared once the wait ends with the
    // holder alive.
    m_connectingSubRoom = room;
    m_connectingTracks = *captured;
    auto connecting = connectSubRoom(
        room, QUrl(m_media.meetingServerUrl ? m_media.meetingServerUrl() : QString()),
        answer->token, *captured);
    const bool connected = co_await connecting;
    if (emit.isDone()) {
        // Closed meanwhile: a room that connected late is left all the same.
        leaveInBackground(room);
        captured->stopAll();
        co_return;
    }
    m_connectingSubRoom.reset();
    m_connectingTracks = {};
    if (!connected) {
        leaveInBackground(room);
        captured->stopAll();
        auto leaving = leaveSubRoom(std::move(emit), RequestFailure{});
        co_await leaving;
        co_return;
    }

    // Status, effect, room, lists and metadata go out in one commit, so no listener sees the move
    // succeeded with the old room still in place.
    Update update{withStatus(state(), RequestSuccess{}), {models::room_effect::EnteredRoom{}}};
    RoomNewState &next = update.state;
    next.rooms.subRoom = models::MeetingRoomHandle(room);
    next.lists.subRoomParticipantsListTile = {};
    // Unreadable metadata does not stop the entry: the empty record stands in for it, and likewise
    // for the user's own below.
    if (auto meta = readRoomMeta(*room))
        next.rooms.subRoomMeta = std::move(*meta);
    else
        next.rooms.subRoomMeta = emptyRoomMeta();
    const auto local = room->localParticipant();
    auto ownMeta = local ? readParticipantMeta(*local) : models::ParticipantMeta{};
    next.rooms.localParticipantMeta = ownMeta ? std::move(*ownMeta) : models::ParticipantMeta{};
    refreshFromRooms(update);
    commit(std::move(update));
    // Followed after the commit, so that signals of the new room meet a state that already names
    // it. An earlier sub-room is dropped by the same call.
    m_session.followSubRoom(room);

    // The main room must not hear the sub-room: its devices wait muted for the return.
    if (!m_mainRoomDevices) {
        // The empty record is set before the await so that a leave during the muting finds
        // something to take; the result is then stored only if nobody took it. Going from main to
        // A to B, the second move skips this block, as the devices read then would already be
        // muted.
        m_mainRoomDevices = MainRoomDevices{};
        auto muting = muteMainRoomDevices(main);
        const MainRoomDevices before = co_await muting;
        if (!emit.isDone() && m_mainRoomDevices)
            m_mainRoomDevices = before;
    }
}

QCoro::Task<> MeetingRoomBloc::onMoveToCommonRoom(const event::MoveToCommonRoom &, Emitter emit)
{
    if (isLoading(state().requests.moveBetweenRooms) || !state().rooms.subRoom)
        co_return;
    emit(withStatus(state(), RequestLoading{}));
    const models::RoomParams params{mainRoomIdOf(state())};
    auto moving = m_useCases.moveToCommonRoom.call(params);
    const FailureOr<Unit> moved = co_await moving;
    if (emit.isDone())
        co_return;
    // The server is asked first: if it refuses, the user stays in the sub-room and only the status
    // and an effect tell of it.
    if (!moved) {
        emit(withStatus(state(), RequestFailure{moved.error()}));
        emit.raise(models::room_effect::RequestFailed{moved.error()});
        co_return;
    }
    auto leaving = leaveSubRoom(std::move(emit), RequestSuccess{});
    co_await leaving;
}

QCoro::Task<> MeetingRoomBloc::onRejectSubRoomInvite(const event::RejectSubRoomInvite &,
                                                     Emitter emit)
{
    const models::RoomParams params{mainRoomIdOf(state())};
    auto rejecting = m_useCases.rejectSubRoomInvite.call(params);
    const FailureOr<Unit> rejected = co_await rejecting;
    if (emit.isDone())
        co_return;
    if (!rejected) {
        emit.raise(models::room_effect::RequestFailed{rejected.error()});
        co_return;
    }
    // Rejecting is not a move, so no status is passed and moveBetweenRooms keeps its value.
    auto leaving = leaveSubRoom(std::move(emit), std::nullopt);
    co_await leaving;
}

QCoro::Task<> MeetingRoomBloc::leaveSubRoom(Emitter emit, std::optional<RequestStatus> status)
{
    const auto subRoom = state().rooms.subRoom.shared();
    // Taken out at once, so a second leave that runs during the awaits below does not restore the
    // devices again.
    if (const auto saved = std::exchange(m_mainRoomDevices, std::nullopt)) {
        // Worked out before the disconnect, while the sub-room can still be asked about its
        // devices.
        const ReturnDevices wanted = devicesToRestore(subRoom, *saved);
        // The sub-room lets go of the devices before the main room takes them up again.
        if (subRoom) {
            auto leaving = subRoom->disconnect();
            co_await leaving;
            if (emit.isDone())
                co_return;
        }
        auto restoring = restoreMainRoomDevices(state().rooms.room.shared(), wanted);
        co_await restoring;
        if (emit.isDone())
            co_return;
    }
    leaveInBackground(subRoom);
    Update update = beginUpdate();
    if (status) {
        // Coming back to the main room counts as entering a room, but a return forced by a failure
        // does not.
        if (isSucceeded(*status))
            update.effects.append(models::room_effect::EnteredRoom{});
        update.state.requests.moveBetweenRooms = std::move(*status);
    }
    // During the awaits the state may have come to name another sub-room, which must then stay.
    if (subRoom && update.state.rooms.subRoom.get() == subRoom.get())
        leaveSubRoomState(update);
    commit(std::move(update));
}

// Works as a switch: it sends the opposite of the own sub-room's isModeratorCalled. If that is
// true, false goes out; if no listed room matches, an empty id and true go out.
QCoro::Task<> MeetingRoomBloc::onCallModerator(const event::CallModerator &, Emitter emit)
{
    emit(copyWithIn(state(), &RoomNewState::requests, &MeetingRequests::callModerator,
                    RequestStatus{RequestLoading{}}));
    const QString subRoomId = localParticipantMetaOf(state()).subRoomId;
    // This reference points into the current state, so what the request needs is copied into
    // params before the await, after which another state may be in place.
    const auto &rooms = state().lists.sessionRooms;
    const auto own =
        std::find_if(rooms.begin(), rooms.end(),
                     [&](const models::SessionRoomEntity &r) { return r.id == subRoomId; });
    const bool found = own != rooms.end();
    const models::CallModeratorParams params{mainRoomIdOf(state()), found ? own->id : QString(),
                                             !found || !own->isModeratorCalled};
    auto calling = m_useCases.callModerator.call(params);
    const FailureOr<Unit> called = co_await calling;
    if (emit.isDone())
        co_return;
    emit(copyWithIn(state(), &RoomNewState::requests, &MeetingRequests::callModerator,
                    statusOf(called)));
    if (!called)
        emit.raise(models::room_effect::RequestFailed{called.error()});
}

} // namespace kelvara::room
