#include "models/records/participant_meta.h"

namespace kelvara::models {

ParticipantMeta toParticipantMeta(const ParticipantMetaModel &model)
{
    return {
        .firstName = model.firstName,
        .lastName = model.lastName,
        .displayName = model.displayName,
        .statusText = model.statusText,
        .avatarUrl = model.avatarUrl,
        .phone = model.phone,
        .email = model.email,
        .deviceType = model.deviceType,
        .handRaisedTS = model.handRaisedTS,
        .permissions = model.permissions,
        .waiting = model.waiting,
        .hidden = model.hidden,
        .allowedSubRoomIDs = model.allowedSubRoomIDs,
        .subRoomId = model.subRoomId,
        .invitedToSubRoom = model.invitedToSubRoom,
        .isModeratorCalled = model.isModeratorCalled,
        .guest = model.guest,
        .isLocalRecordApproved = model.isLocalRecordApproved,
        .isLocalRecording = model.isLocalRecording,
    };
}

} // namespace kelvara::models
