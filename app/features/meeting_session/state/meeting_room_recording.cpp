/*
 * Sends the requests to start and stop recording and broadcast and to change the room's privacy,
 * keeping a status for each of the three in the state. Start and stop share one helper and one
 * status, so neither runs while the other loads. Broadcast and privacy settle with the server's
 * answer; an accepted recording request stays loading until the room's metadata shows the change
 * or a timer gives up. Recording and privacy concern the room the user is in, broadcast the main
 * room.
 */
#include "base/time/delay_timer.h"
#include "base/values/copy_with.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/state/meeting_room_bloc.h"

// Recording, broadcast and the room's privacy. Every call has the protocol layer's deadline;
// nothing touches the holder after an await before asking the emitter whether it still lives.
namespace kelvara::room {

using models::MeetingRequests;
using models::RoomNewState;
namespace event = models::meeting_room_event;

namespace {

bool isAuthorisedKind(models::RoomPrivacy privacy)
{
    using models::RoomPrivacy;
    // Privacy kinds outside these three do not count as authorised, and onChangeRoomPrivacy
    // replaces them with zqAuth when authorised users only are wanted.
    return privacy == RoomPrivacy::zqAuth || privacy == RoomPrivacy::zqAuthInvites ||
           privacy == RoomPrivacy::zqAuthEmployees;
}

// The guests of the room whose privacy changes: the sub-room's while the user is in one.
bool currentRoomHasGuests(const RoomNewState &state)
{
    if (!state.rooms.subRoom)
        return !state.lists.guestParticipantsList.isEmpty();
    // The sub-room's tiles can include the user, who must not be asked to confirm removing
    // themselves. A guest alone in a sub-room therefore gives false; without a local participant,
    // any guest entry counts.
    const auto local = currentLocalParticipant(state);
    return std::ranges::any_of(state.lists.subRoomParticipantsListTile,
                               [&local](const models::ParticipantWithMeta &entry) {
                                   return entry.participantMeta.guest && entry.participant &&
                                          (!local ||
                                           entry.participant->identity != local->identity);
                               });
}

} // namespace

QCoro::Task<> MeetingRoomBloc::onStartRecording(const event::StartRecording &, Emitter emit)
{
    const models::RoomParams params{currentRoomIdOf(state())};
    auto requesting = requestRecording(
        [this, params] { return m_useCases.startRecording.call(params); }, std::move(emit));
    co_await requesting;
}

QCoro::Task<> MeetingRoomBloc::onStopRecording(const event::StopRecording &, Emitter emit)
{
    const models::RoomParams params{currentRoomIdOf(state())};
    auto requesting = requestRecording(
        [this, params] { return m_useCases.stopRecording.call(params); }, std::move(emit));
    co_await requesting;
}

QCoro::Task<> MeetingRoomBloc::requestRecording(std::function<QCoro::Task<FailureOr<Unit>>()> ask,
                                                Emitter emit)
{
    if (isLoading(state().requests.recording))
        co_return;
    // Ties the timer below to this request. If request 4 is confirmed and request 5 starts before
    // the timer of 4 fires, 4 no longer matches and request 5 goes on loading.
    const quint64 request = ++m_recordingRequest;
    emit(copyWithIn(state(), &RoomNewState::requests, &MeetingRequests::recording,
                    RequestLoading{}));
    auto asking = ask();
    const FailureOr<Unit> answer = co_await asking;
    if (emit.isDone())
        co_return;
    // Only a refusal settles the status here; an accepted request leaves it untouched.
    if (!answer) {
        emit(copyWithIn(state(), &RoomNewState::requests, &MeetingRequests::recording,
                        RequestFailure{answer.error()}));
        emit.raise(models::room_effect::RequestFailed{answer.error()});
        co_return;
    }
    // The change shows in the room's metadata, which ends the loading; a server that accepted
    // it and never shows it must not keep every later recording request out.
    DelayTimer::singleShot(kRecordingConfirmation, this, [this, request] {
        // The metadata may have ended the loading already, even before the answer came, and then
        // there is nothing left to do. The timer outlives the handler and its emitter, hence
        // isClosed, publish and raise.
        if (isClosed() || request != m_recordingRequest || !isLoading(state().requests.recording))
            return;
        publish(copyWithIn(state(), &RoomNewState::requests, &MeetingRequests::recording,
                           RequestFailure{Failure(DeadlineExceededFailure{})}));
        raise(models::room_effect::RequestFailed{DeadlineExceededFailure{}});
    });
}

QCoro::Task<> MeetingRoomBloc::onStartBroadcast(const event::StartBroadcast &, Emitter emit)
{
    const models::RoomParams params{mainRoomIdOf(state())};
    auto requesting = requestBroadcast(
        [this, params] { return m_useCases.startBroadcast.call(params); }, std::move(emit));
    co_await requesting;
}

QCoro::Task<> MeetingRoomBloc::onStopBroadcast(const event::StopBroadcast &, Emitter emit)
{
    const models::RoomParams params{mainRoomIdOf(state())};
    auto requesting = requestBroadcast(
        [this, params] { return m_useCases.stopBroadcast.call(params); }, std::move(emit));
    co_await requesting;
}

QCoro::Task<> MeetingRoomBloc::requestBroadcast(std::function<QCoro::Task<FailureOr<Unit>>()> ask,
                                                Emitter emit)
{
    if (isLoading(state().requests.broadcasting))
        co_return;
    emit(copyWithIn(state(), &RoomNewState::requests, &MeetingRequests::broadcasting,
                    RequestLoading{}));
    auto asking = ask();
    const FailureOr<Unit> answer = co_await asking;
    if (emit.isDone())
        co_return;
    // Unlike recording, the answer itself decides the outcome, so no timer is needed.
    emit(copyWithIn(state(), &RoomNewState::requests, &MeetingRequests::broadcasting,
                    statusOf(answer)));
    if (!answer)
        emit.raise(models::room_effect::RequestFailed{answer.error()});
}

QCoro::Task<> MeetingRoomBloc::onChangeRoomPrivacy(const models::RoomPrivacyChangeEvent &e,
                                                   Emitter emit)
{
    if (isLoading(state().requests.onlyAuthUsersRoom))
        co_return;
    // With authorisedOnly false the result is free, whatever privacy the event names. With it
    // true, zqAuthInvites stays as it is, while free becomes zqAuth.
    const models::RoomPrivacy privacy = !e.authorisedOnly             ? models::RoomPrivacy::free
                                        : isAuthorisedKind(e.privacy) ? e.privacy
                                                                      : models::RoomPrivacy::zqAuth;
    // Asks before anything is loading or sent, so a dismissed dialog leaves nothing to undo. The
    // effect carries the privacy already worked out, and an event with confirmIfGuests false goes
    // past this check.
    if (e.authorisedOnly && e.confirmIfGuests && currentRoomHasGuests(state())) {
        emit.raise(models::room_effect::ShowConfirmRemoveGuestsDialog{privacy});
        co_return;
    }
    // privateRoom is reset together with the new status, so an old outcome there is not taken for
    // the result of this change.
    emit(copyWithIn(state(), &RoomNewState::requests, &MeetingRequests::privateRoom,
                    RequestInitial{}, &MeetingRequests::onlyAuthUsersRoom, RequestLoading{}));
    models::UpdateActiveRoomParams params;
    params.roomId = currentRoomIdOf(state());
    params.roomPrivacy = privacy;
    auto updating = m_useCases.updateActiveRoom.call(std::move(params));
    const FailureOr<Unit> answer = co_await updating;
    if (emit.isDone())
        co_return;
    emit(copyWithIn(state(), &RoomNewState::requests, &MeetingRequests::privateRoom,
                    RequestInitial{}, &MeetingRequests::onlyAuthUsersRoom, statusOf(answer)));
    if (!answer)
        emit.raise(models::room_effect::RequestFailed{answer.error()});
}

} // namespace kelvara::room
