/*
 * Builds the bundles of use cases that the meeting, breakout-room and moderation holders are
 * constructed from, so a test can equip a holder in a single call. Each function wraps the given
 * repository in one use case object per action and returns the bundle by value. Bundles made from
 * the same repository therefore act on the same backend. The repository comes in by reference and
 * stays the caller's, who keeps it alive for as long as a holder made from a bundle is in use.
 */
#pragma once

#include "features/meeting_session/state/meeting_room_bloc.h"
#include "features/meeting_session/state/moderator_bloc.h"
#include "features/meeting_session/state/room_sessions_bloc.h"
#include "protocol/room/room_repository.h"

namespace kelvara::testing {

// The meeting holder's backend actions, all over one room repository.
inline room::MeetingRoomUseCases meetingRoomUseCasesOver(protocol::RoomRepository &r)
{
    // The entries are positional: a use case added to or moved within MeetingRoomUseCases has to
    // take the same place in this list.
    return room::MeetingRoomUseCases{
        protocol::UpdateActiveRoomUseCase(r),    protocol::MuteAllMicrophonesUseCase(r),
        protocol::RaiseHandUseCase(r),           protocol::ApproveAllJoinRequestsUseCase(r),
        protocol::ApproveJoinRequestUseCase(r),  protocol::RejectJoinRequestUseCase(r),
        protocol::MoveToSubRoomUseCase(r),       protocol::AcceptSubRoomInviteUseCase(r),
        protocol::RejectSubRoomInviteUseCase(r), protocol::MoveToCommonRoomUseCase(r),
        protocol::CallModeratorUseCase(r),       protocol::StartRecordingUseCase(r),
        protocol::StopRecordingUseCase(r),       protocol::StartBroadcastUseCase(r),
        protocol::StopBroadcastUseCase(r)};
}

// The breakout-room holder's backend actions over the same repository.
inline room::RoomSessionsUseCases roomSessionsUseCasesOver(protocol::RoomRepository &r)
{
    // UpdateActiveRoomUseCase is in this bundle and in the meeting holder's, as two separate
    // objects over the one repository.
    return room::RoomSessionsUseCases{protocol::StartSubRoomsUseCase(r),
                                      protocol::CreateSubRoomsUseCase(r),
                                      protocol::UpdateSubRoomUseCase(r),
                                      protocol::DeleteSubRoomUseCase(r),
                                      protocol::AddParticipantsToSubRoomUseCase(r),
                                      protocol::RemoveParticipantsFromSubRoomUseCase(r),
                                      protocol::AutoDistributeToSubRoomsUseCase(r),
                                      protocol::CloseSubRoomsUseCase(r),
                                      protocol::UpdateActiveRoomUseCase(r),
                                      protocol::CancelSubRoomsDistributionUseCase(r)};
}

// The moderation holder's backend actions over the same repository.
inline room::ModeratorUseCases moderatorUseCasesOver(protocol::RoomRepository &r)
{
    return room::ModeratorUseCases{
        protocol::GivePermissionsUseCase(r),   protocol::RemovePermissionsUseCase(r),
        protocol::KickParticipantUseCase(r),   protocol::MuteParticipantTrackUseCase(r),
        protocol::SetParticipantBanUseCase(r), protocol::GetBanListUseCase(r),
        protocol::CloseRoomUseCase(r)};
}

} // namespace kelvara::testing
