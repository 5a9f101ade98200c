/*
 * Sends the host's and the user's room requests to the backend and reports how they went. Each
 * handler takes the room id from the current state, awaits one use case and passes the reply to
 * tellIfFailed(). The hand and the settings also keep a status in the state's requests, set to
 * loading before the call and to the outcome after it. The share settings pass through
 * updateShareSetting() and, like the waiting room, end in updateRoomSetting().
 */
#include "base/values/copy_with.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/state/meeting_room_bloc.h"
#include "features/meeting_session/state/meeting_room_log.h"

// Join requests, the raised hand, the room's share and waiting-room settings and muting all.
// Their effect comes back through the media room (participants, metadata, tracks), not the
// replies; only the hand and the settings have a status. A refusal is told on screen.
namespace kelvara::room {

using models::MeetingRequests;
using models::RoomNewState;
namespace event = models::meeting_room_event;

namespace {

// A success passes silently. A failure is logged at debug level and raised as a one-time effect,
// so it leaves no trace in the state.
void tellIfFailed(const FailureOr<Unit> &answer, const char *what,
                  const MeetingRoomBloc::Emitter &emit)
{
    if (answer)
        return;
    qCDebug(lcMeeting).noquote() << what << "failed:" << toText(answer.error());
    emit.raise(models::room_effect::RequestFailed{answer.error()});
}

} // namespace

QCoro::Task<> MeetingRoomBloc::onAcceptAllJoinRequests(const event::AcceptAllJoinRequests &,
                                                       Emitter emit)
{
    // Join requests and muting address the main room, even when the user is in a sub-room; the
    // hand and the share settings use the current room instead.
    auto approving = m_useCases.approveAllJoinRequests.call({mainRoomIdOf(state())});
    const FailureOr<Unit> answer = co_await approving;
    tellIfFailed(answer, "Approving all join requests", emit);
}

QCoro::Task<> MeetingRoomBloc::onAcceptJoinRequest(const event::AcceptJoinRequest &e, Emitter emit)
{
    auto approving = m_useCases.approveJoinRequest.call({mainRoomIdOf(state()), e.identity});
    const FailureOr<Unit> answer = co_await approving;
    tellIfFailed(answer, "Approving a join request", emit);
}

QCoro::Task<> MeetingRoomBloc::onRejectJoinRequest(const event::RejectJoinRequest &e, Emitter emit)
{
    auto rejecting = m_useCases.rejectJoinRequest.call({mainRoomIdOf(state()), e.identity});
    const FailureOr<Unit> answer = co_await rejecting;
    tellIfFailed(answer, "Rejecting a join request", emit);
}

QCoro::Task<> MeetingRoomBloc::onMuteAll(const event::MuteAll &, Emitter emit)
{
    auto muting = m_useCases.muteAllMicrophones.call({mainRoomIdOf(state())});
    const FailureOr<Unit> answer = co_await muting;
    tellIfFailed(answer, "Muting all microphones", emit);
}

QCoro::Task<> MeetingRoomBloc::onToggleRaiseHand(const event::ToggleRaiseHand &, Emitter emit)
{
    // The hand shows from our metadata once the server changes it, not from this status.
    emit(copyWithIn(state(), &RoomNewState::requests, &MeetingRequests::handRaise,
                    RequestLoading{}));
    // The wanted value is the opposite of what our metadata says now: with no handRaisedTS it is
    // true and raises the hand, with one it is false and lowers it. Until the metadata changes, a
    // second toggle sends the same value again.
    const models::RaiseHandParams params{currentRoomIdOf(state()),
                                         !localParticipantMetaOf(state()).handRaisedTS};
    auto raising = m_useCases.raiseHand.call(params);
    const FailureOr<Unit> answer = co_await raising;
    if (emit.isDone())
        co_return;
    // Copied from the state as it is after the await, so changes that came in during the request
    // are kept.
    emit(copyWithIn(state(), &RoomNewState::requests, &MeetingRequests::handRaise,
                    statusOf(answer)));
    tellIfFailed(answer, "Raising the hand", emit);
}

QCoro::Task<> MeetingRoomBloc::onSetWaitingRoom(const event::SetWaitingRoom &e, Emitter emit)
{
    // The title is filled in only when it is known; an empty one is left unset rather than sent as
    // a new title.
    models::UpdateActiveRoomParams params;
    params.roomId = mainRoomIdOf(state());
    // The meeting's own title, so that a change from a sub-room never renames the meeting.
    if (const QString &title = mainRoomMetaOrDefault(state()).title; !title.isEmpty())
        params.title = title;
    params.hasWaitingRoom = e.value;
    auto updating =
        updateRoomSetting(&MeetingRequests::waitingRoom, std::move(params), std::move(emit));
    co_await updating;
}

QCoro::Task<> MeetingRoomBloc::onSetUsersCanShareAudio(const event::SetUsersCanShareAudio &e,
                                                       Emitter emit)
{
    // The two member pointers choose what is sent and which status follows it. With e.value false,
    // usersCanShareAudio is set to false and audioShare goes to loading, while the video and
    // screen settings and their statuses stay untouched.
    auto updating = updateShareSetting(&models::UpdateActiveRoomParams::usersCanShareAudio,
                                       &MeetingRequests::audioShare, e.value, std::move(emit));
    co_await updating;
}

QCoro::Task<> MeetingRoomBloc::onSetUsersCanShareVideo(const event::SetUsersCanShareVideo &e,
                                                       Emitter emit)
{
    auto updating = updateShareSetting(&models::UpdateActiveRoomParams::usersCanShareVideo,
                                       &MeetingRequests::videoShare, e.value, std::move(emit));
    co_await updating;
}

QCoro::Task<> MeetingRoomBloc::onSetUsersCanShareScreen(const event::SetUsersCanShareScreen &e,
                                                        Emitter emit)
{
    auto updating = updateShareSetting(&models::UpdateActiveRoomParams::usersCanShareScreen,
                                       &MeetingRequests::screenShare, e.value, std::move(emit));
    co_await updating;
}

QCoro::Task<>
MeetingRoomBloc::updateShareSetting(std::optional<bool> models::UpdateActiveRoomParams::*field,
                                    RequestStatus MeetingRequests::*status, bool value,
                                    Emitter emit)
{
    // Just the one optional named by field is given a value; the other share settings stay unset
    // in the request.
    models::UpdateActiveRoomParams params;
    params.roomId = currentRoomIdOf(state());
    params.*field = value;
    auto updating = updateRoomSetting(status, std::move(params), std::move(emit));
    co_await updating;
}

QCoro::Task<> MeetingRoomBloc::updateRoomSetting(RequestStatus MeetingRequests::*status,
                                                 models::UpdateActiveRoomParams params,
                                                 Emitter emit)
{
    // A change to a setting whose request is still running is dropped, not queued: switching audio
    // on and at once off sends only the first. Each setting has its own status, so audio and video
    // can be updated at the same time.
    if (isLoading(state().requests.*status))
        co_return;
    // Emitted before the await, because this status is what the check above relies on.
    emit(copyWithIn(state(), &RoomNewState::requests, status, RequestLoading{}));
    auto updating = m_useCases.updateActiveRoom.call(std::move(params));
    const FailureOr<Unit> answer = co_await updating;
    if (emit.isDone())
        co_return;
    emit(copyWithIn(state(), &RoomNewState::requests, status, statusOf(answer)));
    tellIfFailed(answer, "Updating the room", emit);
}

} // namespace kelvara::room
