#include "composition/composition_areas.h"

#include "protocol/room/room_repository.h"
#include "protocol/room/room_use_cases.h"

namespace kelvara::composition {
namespace {

// One room operation: a new use case over the room repository at every lookup. The use
// cases are instances of one template, so each is journalled under its row's name.
template <class UseCase> void addRoomOperation(Registrar &registrar, const char *name)
{
    core::ServiceLocator &locator = registrar.locator();
    registrar.addFactory<UseCase>(
        [&locator] {
            return std::make_shared<UseCase>(*lookUp<protocol::RoomRepository>(locator));
        },
        QString::fromLatin1(name));
}

} // namespace

// Rows 151 to 198, in their order, as their classes land.
void registerRoomUseCasesAndHolders(Registrar &registrar)
{
    using namespace protocol;
    addRoomOperation<AcceptSubRoomInviteUseCase>(registrar, "AcceptSubRoomInviteUseCase");
    addRoomOperation<ApproveAllJoinRequestsUseCase>(registrar, "ApproveAllJoinRequestsUseCase");
    addRoomOperation<ApproveJoinRequestUseCase>(registrar, "ApproveJoinRequestUseCase");
    addRoomOperation<SetParticipantBanUseCase>(registrar, "SetParticipantBanUseCase");
    addRoomOperation<CallModeratorUseCase>(registrar, "CallModeratorUseCase");
    addRoomOperation<CloseRoomUseCase>(registrar, "CloseRoomUseCase");
    addRoomOperation<CreateSubRoomsUseCase>(registrar, "CreateSubRoomsUseCase");
    addRoomOperation<DeleteSubRoomUseCase>(registrar, "DeleteSubRoomUseCase");
    addRoomOperation<GetBanListUseCase>(registrar, "GetBanListUseCase");
    addRoomOperation<GetRoomTokenUseCase>(registrar, "GetRoomTokenUseCase");
    addRoomOperation<GetRoomUseCase>(registrar, "GetRoomUseCase");
    addRoomOperation<GivePermissionsUseCase>(registrar, "GivePermissionsUseCase");
    addRoomOperation<JoinRoomUseCase>(registrar, "JoinRoomUseCase");
    addRoomOperation<KickParticipantUseCase>(registrar, "KickParticipantUseCase");
    addRoomOperation<MoveToCommonRoomUseCase>(registrar, "MoveToCommonRoomUseCase");
    addRoomOperation<MoveToSubRoomUseCase>(registrar, "MoveToSubRoomUseCase");
    addRoomOperation<MuteAllMicrophonesUseCase>(registrar, "MuteAllMicrophonesUseCase");
    addRoomOperation<MuteParticipantTrackUseCase>(registrar, "MuteParticipantTrackUseCase");
    addRoomOperation<RaiseHandUseCase>(registrar, "RaiseHandUseCase");
    addRoomOperation<RejectJoinRequestUseCase>(registrar, "RejectJoinRequestUseCase");
    addRoomOperation<RejectSubRoomInviteUseCase>(registrar, "RejectSubRoomInviteUseCase");
    addRoomOperation<RemovePermissionsUseCase>(registrar, "RemovePermissionsUseCase");
    addRoomOperation<StartBroadcastUseCase>(registrar, "StartBroadcastUseCase");
    addRoomOperation<StartRecordingUseCase>(registrar, "StartRecordingUseCase");
    addRoomOperation<StartSubRoomsUseCase>(registrar, "StartSubRoomsUseCase");
    addRoomOperation<StopBroadcastUseCase>(registrar, "StopBroadcastUseCase");
    addRoomOperation<StopRecordingUseCase>(registrar, "StopRecordingUseCase");
    addRoomOperation<UpdateActiveRoomUseCase>(registrar, "UpdateActiveRoomUseCase");
    addRoomOperation<UpdateSubRoomUseCase>(registrar, "UpdateSubRoomUseCase");
    addRoomOperation<CloseSubRoomsUseCase>(registrar, "CloseSubRoomsUseCase");
}

} // namespace kelvara::composition
