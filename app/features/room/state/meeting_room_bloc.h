#pragma once

#include "base/state/state_holder.h"
#include "models/room/in_meeting_values.h"
#include "models/room/meeting_room_event.h"
#include "protocol/room/room_use_cases.h"

#include <chrono>

namespace kelvara::room {

// The backend actions of a running meeting.
struct MeetingRoomUseCases {
    protocol::UpdateActiveRoomUseCase updateActiveRoom;
    protocol::MuteAllMicrophonesUseCase muteAllMicrophones;
    protocol::RaiseHandUseCase raiseHand;
    protocol::ApproveAllJoinRequestsUseCase approveAllJoinRequests;
    protocol::ApproveJoinRequestUseCase approveJoinRequest;
    protocol::RejectJoinRequestUseCase rejectJoinRequest;
    protocol::MoveToSubRoomUseCase moveToSubRoom;
    protocol::AcceptSubRoomInviteUseCase acceptSubRoomInvite;
    protocol::RejectSubRoomInviteUseCase rejectSubRoomInvite;
    protocol::MoveToCommonRoomUseCase moveToCommonRoom;
    protocol::CallModeratorUseCase callModerator;
    protocol::StartRecordingUseCase startRecording;
    protocol::StopRecordingUseCase stopRecording;
    protocol::StartBroadcastUseCase startBroadcast;
    protocol::StopBroadcastUseCase stopBroadcast;
};

// The state of a running meeting: made when the meeting screen opens, given the connected room
// by `started`, following that room (and a sub-room beside it) until closed. Closing disconnects
// the rooms it was given. Reactions the user sends show at once through reactionAdded.
class MeetingRoomBloc final
    : public StateHolder<models::RoomNewState, models::MeetingRoomEvent, models::RoomEffect> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kReactionWindow{300};

    explicit MeetingRoomBloc(MeetingRoomUseCases useCases, QObject *parent = nullptr);
    ~MeetingRoomBloc() override;

    void close() override;

Q_SIGNALS:
    void reactionAdded(const kelvara::models::RoomReactionEntity &reaction);

private:
    void onStarted(const models::meeting_room_event::Started &event);
    QCoro::Task<> onSendReaction(const models::meeting_room_event::SendReaction &event,
                                 Emitter emit);
    // Keeps `lastEvent` at the room's latest event while the holder is open.
    void follow(platform::media::MediaRoom &room,
                models::RoomEventHandle models::RoomNewState::*lastEvent);

    MeetingRoomUseCases m_useCases;
};

} // namespace kelvara::room
