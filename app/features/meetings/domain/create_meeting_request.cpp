/*
 * Turns what the user chose and typed into the values for creating a room and for opening its
 * pre-join screen. These are plain conversions without shared state: one for the create form, one
 * with fixed choices for the quick meeting, and one for the room once it has an id.
 */
#include "features/meetings/domain/create_meeting_request.h"

namespace kelvara::meetings {

models::CreateRoomParams createRoomParamsOf(const models::RoomCreateState &form,
                                            const QString &typedName, const MeetingOwner &owner)
{
    using models::MeetingRoomType;
    using models::RoomPrivacy;
    models::CreateRoomParams params;
    params.roomName = typedName.trimmed();
    params.userName = owner.userName;
    params.ownerId = owner.ownerId;
    params.isPermanent = form.isRoomPermanent;
    params.hasWaitingRoom = form.hasWaitingRoom;
    // The form has more types than the room: anything but allOnScreen becomes a webinar, and a
    // broadcast differs only by broadcastEnabled below.
    params.roomType = form.roomType == MeetingRoomType::allOnScreen ? models::RoomType::allOnScreen
                                                                    : models::RoomType::webinar;
    // The private switch is tested first and wins: with both switches on, the result is
    // zqAuthInvites, not zqAuth.
    params.roomPrivacy = form.isPrivateRoom      ? RoomPrivacy::zqAuthInvites
                         : form.isRoomForZqUsers ? RoomPrivacy::zqAuth
                                                 : RoomPrivacy::free;
    params.recordAutostart = false;
    params.broadcastEnabled = form.roomType == MeetingRoomType::broadcast;
    return params;
}

models::CreateRoomParams quickMeetingParams(const MeetingOwner &owner)
{
    models::CreateRoomParams params;
    params.roomName = QStringLiteral("Kelvara");
    params.userName = owner.userName;
    params.ownerId = owner.ownerId;
    params.isPermanent = false;
    params.hasWaitingRoom = false;
    params.roomType = models::RoomType::allOnScreen;
    params.roomPrivacy = models::RoomPrivacy::free;
    params.recordAutostart = false;
    params.broadcastEnabled = false;
    return params;
}

models::PrepareRoomArgs prepareArgsOfCreatedRoom(const QString &roomId, const QString &typedName)
{
    auto link = std::make_shared<models::RoomConnectInfoPayload>();
    link->roomId = roomId;
    // A name of blanks only counts as none and leaves roomTitle unset.
    if (const QString name = typedName.trimmed(); !name.isEmpty())
        link->roomTitle = name;
    return models::PrepareRoomArgs{link, {}, std::nullopt, nullptr};
}

} // namespace kelvara::meetings
