#pragma once

#include "protocol/meetings/meeting_repository.h"
#include "protocol/room/room_repository.h"

namespace kelvara::protocol {

// One use-case object per backend operation: call() forwards its parameters to
// the repository method and hands back its result unchanged.
template <auto Method> class RepositoryUseCase;

template <class Repository, class Params, class Result,
          QCoro::Task<FailureOr<Result>> (Repository::*Method)(Params)>
class RepositoryUseCase<Method> final {
public:
    explicit RepositoryUseCase(Repository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<FailureOr<Result>> call(Params params)
    {
        return (m_repository.*Method)(std::move(params));
    }

private:
    Repository &m_repository;
};

using GetRoomUseCase = RepositoryUseCase<&RoomRepository::getRoom>;
using JoinRoomUseCase = RepositoryUseCase<&RoomRepository::joinRoom>;
using GetRoomTokenUseCase = RepositoryUseCase<&RoomRepository::getRoomToken>;
using CreateRoomUseCase = RepositoryUseCase<&MeetingRepository::createRoom>;
using CreateInvitesUseCase = RepositoryUseCase<&RoomRepository::createInvites>;
using DeleteInvitesUseCase = RepositoryUseCase<&RoomRepository::deleteInvites>;

using GivePermissionsUseCase = RepositoryUseCase<&RoomRepository::givePermissions>;
using RemovePermissionsUseCase = RepositoryUseCase<&RoomRepository::removePermissions>;
using MuteParticipantTrackUseCase = RepositoryUseCase<&RoomRepository::muteParticipantTrack>;
using SetParticipantBanUseCase = RepositoryUseCase<&RoomRepository::setParticipantBan>;
using KickParticipantUseCase = RepositoryUseCase<&RoomRepository::kickParticipant>;
using GetBanListUseCase = RepositoryUseCase<&RoomRepository::getBanList>;
using CloseRoomUseCase = RepositoryUseCase<&RoomRepository::closeRoom>;

using StartBroadcastUseCase = RepositoryUseCase<&RoomRepository::startBroadcast>;
using StopBroadcastUseCase = RepositoryUseCase<&RoomRepository::stopBroadcast>;
using StartRecordingUseCase = RepositoryUseCase<&RoomRepository::startRecording>;
using StopRecordingUseCase = RepositoryUseCase<&RoomRepository::stopRecording>;
using UpdateActiveRoomUseCase = RepositoryUseCase<&RoomRepository::updateActiveRoom>;

using ApproveAllJoinRequestsUseCase = RepositoryUseCase<&RoomRepository::approveAllJoinRequests>;
using ApproveJoinRequestUseCase = RepositoryUseCase<&RoomRepository::approveJoinRequest>;
using RejectJoinRequestUseCase = RepositoryUseCase<&RoomRepository::rejectJoinRequest>;
using RaiseHandUseCase = RepositoryUseCase<&RoomRepository::raiseHand>;
using MuteAllMicrophonesUseCase = RepositoryUseCase<&RoomRepository::muteAllMicrophones>;

using CallModeratorUseCase = RepositoryUseCase<&RoomRepository::callModerator>;
using MoveToCommonRoomUseCase = RepositoryUseCase<&RoomRepository::moveToCommonRoom>;
using RejectSubRoomInviteUseCase = RepositoryUseCase<&RoomRepository::rejectSubRoomInvite>;
using AcceptSubRoomInviteUseCase = RepositoryUseCase<&RoomRepository::acceptSubRoomInvite>;
using MoveToSubRoomUseCase = RepositoryUseCase<&RoomRepository::moveToSubRoom>;

using DeleteSubRoomUseCase = RepositoryUseCase<&RoomRepository::deleteSubRoom>;
using CreateSubRoomsUseCase = RepositoryUseCase<&RoomRepository::createSubRooms>;
using CancelSubRoomsDistributionUseCase =
    RepositoryUseCase<&RoomRepository::cancelSubRoomsDistribution>;
using AutoDistributeToSubRoomsUseCase =
    RepositoryUseCase<&RoomRepository::autoDistributeToSubRooms>;
using UpdateSubRoomUseCase = RepositoryUseCase<&RoomRepository::updateSubRoom>;
using RemoveParticipantsFromSubRoomUseCase =
    RepositoryUseCase<&RoomRepository::removeParticipantsFromSubRoom>;
using AddParticipantsToSubRoomUseCase =
    RepositoryUseCase<&RoomRepository::addParticipantsToSubRoom>;
using CloseSubRoomsUseCase = RepositoryUseCase<&RoomRepository::closeSubRooms>;
using StartSubRoomsUseCase = RepositoryUseCase<&RoomRepository::startSubRooms>;

} // namespace kelvara::protocol
