/*
 * Runs the sub-rooms of a meeting: makes, names and deletes them, places people in them, lets them
 * in and closes them again. A participant is either Placed, which is an invitation, or Inside,
 * which enterSubRoom makes of it; takeOutOfSubRoom ends both. People may be placed before the
 * start, but entering needs subRoomsStarted, which onStartSubRooms sets before it sends the
 * invitations. A sub-room counts as having a media room from the first entry with a media server
 * until closeMediaRoom deletes it. Room metadata is sent after the change it reports.
 */
#include "meeting_media.h"
#include "room_manager_service_impl.h"
#include "room_rules.h"
#include "sub_rooms.h"

#include "media/media_server_link.h"
#include "media/participant_metadata.h"
#include "media/room_metadata.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kelvara::backend {
namespace {

using grpc::Status;
using grpc::StatusCode;

// The name the participant's main-room token gave it.
std::string displayNameIn(const BackendRoom &room, const BackendUser &user)
{
    // Someone who has not yet fetched a main-room token has no entry here, so the name of the
    // account is used.
    const auto known = room.displayNames.find(user.id);
    return known == room.displayNames.end() ? user.displayName : known->second;
}

// The caller goes inside the sub-room, and the reply carries its media tokens: one for the
// sub-room's media room, whose metadata is there before the answer, and one for the main room.
// A moderator who comes in answers the sub-room's call.
template <class Response>
void enterSubRoom(CallGate &gate, Caller &caller, BackendRoom &room, BackendSubRoom &subRoom,
                  Response &response)
{
    const BackendUser &user = *caller.user;
    auto *server = mediaServer(gate);
    // Comes before the tokens are made, so the participant metadata below is built from a room
    // that already has the user inside.
    placeInSubRoom(room, subRoom, user.id, SubRoomPlace::Inside, server);
    // The order of the two operands matters: the flag is cleared only when a moderator comes in,
    // so the arrival of anyone else leaves the call pending.
    const bool callAnswered =
        isModerator(room, user) && std::exchange(subRoom.moderatorCalled, false);
    if (!server) {
        // For room "r1", sub-room "r1-sub-1" and user "u1" the tokens are "media-r1-sub-1-u1" and
        // "media-r1-u1".
        response.set_subroomtoken("media-" + subRoom.id + "-" + user.id);
        response.set_roomtoken("media-" + room.settings.roomid() + "-" + user.id);
        return;
    }
    // Set before sendRoomMetadata, which passes over sub-rooms without a media room.
    subRoom.hasMediaRoom = true;
    // An answered call is news for the whole meeting, so all metadata is sent, this sub-room's
    // included. Otherwise this sub-room's own metadata is enough.
    if (callAnswered)
        sendRoomMetadata(gate, room);
    else
        server->setRoomMetadata(subRoom.id, subRoomMetadata(room, subRoom).dump());
    const auto name = displayNameIn(room, user);
    MediaGrant grant{.room = subRoom.id,
                     .identity = user.id,
                     .name = name,
                     .metadata = participantMetadata(room, user, name).dump()};
    // Only this token can be spoiled by the state's wish, as the main-room token is renewed by the
    // server directly.
    response.set_subroomtoken(issueMediaToken(gate, std::move(grant)));
    response.set_roomtoken(server->renewToken(room.settings.roomid(), user.id, name));
    answerAfterMediaServer(gate, caller);
}

// The sub-room's media room goes; whoever is in it leaves with ROOM_DELETED.
void closeMediaRoom(CallGate &gate, BackendSubRoom &subRoom)
{
    auto *server = mediaServer(gate);
    // The flag is cleared together with the deletion, so a second call does nothing. Without a
    // server it is not touched.
    if (server && std::exchange(subRoom.hasMediaRoom, false))
        server->deleteRoom(subRoom.id);
}

void takeEveryoneOut(CallGate &gate, BackendRoom &room, BackendSubRoom &subRoom)
{
    const auto participants = subRoom.participants; // the loop empties the sub-room
    for (const auto &[participantId, place] : participants)
        takeOutOfSubRoom(room, participantId, mediaServer(gate));
}

} // namespace

Status RoomManagerServiceImpl::onCallModerator(Caller &, const v1::CallModeratorRequest &request,
                                               Empty &)
{
    KELVARA_JOINED(request.roomid());
    if (request.subroomid().empty())
        return Status::OK; // a call from the common room reaches the moderators there
    BackendSubRoom *target = findSubRoom(*room, request.subroomid());
    if (!target)
        return notFound("sub-room");
    // The request may also carry false, which withdraws a pending call.
    target->moderatorCalled = request.call();
    sendRoomMetadata(m_gate, *room);
    return Status::OK;
}

Status RoomManagerServiceImpl::onMoveToCommonRoom(Caller &caller,
                                                  const v1::MoveToCommonRoomRequest &request,
                                                  Empty &)
{
    KELVARA_JOINED(request.roomid());
    takeOutOfSubRoom(*room, caller.user->id, mediaServer(m_gate));
    return Status::OK;
}

Status RoomManagerServiceImpl::onRejectSubRoomInvite(Caller &caller,
                                                     const v1::RejectSubRoomInviteRequest &request,
                                                     Empty &)
{
    KELVARA_JOINED(request.roomid());
    // Only an invitation is turned down: a participant inside a sub-room stays there.
    const BackendSubRoom *invited = subRoomOf(*room, caller.user->id);
    // The test for null comes first, so a caller without any sub-room gets OK and nothing changes.
    // at relies on subRoomOf returning a sub-room that lists the caller.
    if (invited && invited->participants.at(caller.user->id) == SubRoomPlace::Placed)
        takeOutOfSubRoom(*room, caller.user->id, mediaServer(m_gate));
    return Status::OK;
}

Status RoomManagerServiceImpl::onAcceptSubRoomInvite(Caller &caller,
                                                     const v1::AcceptSubRoomInviteRequest &request,
                                                     v1::AcceptSubRoomInviteResponse &response)
{
    KELVARA_JOINED(request.roomid());
    // Before the start a place is held but cannot be taken.
    if (!room->subRoomsStarted)
        return precondition("sub-rooms are not started");
    // A caller who is already inside is found as well and gets new tokens for the same sub-room.
    BackendSubRoom *invited = subRoomOf(*room, caller.user->id);
    if (!invited)
        return precondition("no sub-room invite");
    enterSubRoom(m_gate, caller, *room, *invited, response);
    return Status::OK;
}

Status RoomManagerServiceImpl::onMoveToSubRoom(Caller &caller,
                                               const v1::MoveToSubRoomRequest &request,
                                               v1::MoveToSubRoomResponse &response)
{
    KELVARA_JOINED(request.roomid());
    if (!room->subRoomsStarted)
        return precondition("sub-rooms are not started");
    BackendSubRoom *target = findSubRoom(*room, request.subroomid());
    if (!target)
        return notFound("sub-room");
    // There are three ways in: free movement is allowed, the caller moderates, or the caller is
    // already listed in this very sub-room. A place in "r1-sub-1" does not open "r1-sub-2".
    if (!room->allowRoomTransition && !isModerator(*room, *caller.user) &&
        !target->participants.contains(caller.user->id))
        return denied("room transition is not allowed");
    enterSubRoom(m_gate, caller, *room, *target, response);
    return Status::OK;
}

Status RoomManagerServiceImpl::onDeleteSubRoom(Caller &caller,
                                               const v1::DeleteSubRoomRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    BackendSubRoom *target = findSubRoom(*room, request.subroomid());
    if (!target)
        return notFound("sub-room");
    // The order is fixed: people leave while the sub-room still exists, then its media room is
    // deleted by its id, and only then is the entry erased. After that target must not be used.
    takeEveryoneOut(m_gate, *room, *target);
    closeMediaRoom(m_gate, *target);
    // Compares with the id from the request, since target points into the container that is being
    // changed.
    std::erase_if(room->subRooms, [&](const BackendSubRoom &candidate) {
        return candidate.id == request.subroomid();
    });
    sendRoomMetadata(m_gate, *room);
    return Status::OK;
}

Status RoomManagerServiceImpl::onCreateSubRooms(Caller &caller,
                                                const v1::CreateSubRoomsRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (request.subroomscount() == 0)
        return {StatusCode::INVALID_ARGUMENT, "subRoomsCount must be positive"};
    // Tested for the whole request, so it makes all the sub-rooms or none: with 48 present, 2 more
    // are accepted and 3 are refused.
    if (room->subRooms.size() + request.subroomscount() > 50)
        return {StatusCode::OUT_OF_RANGE, "too many sub-rooms"};
    for (uint32_t i = 0; i < request.subroomscount(); ++i) {
        // The counter is not lowered when a sub-room is deleted, so ids are not taken over. With
        // the counter at 3 the next is "r1-sub-3", even if "r1-sub-2" is gone by then.
        const int number = room->nextSubRoom++;
        BackendSubRoom made;
        made.id = request.roomid() + "-sub-" + std::to_string(number);
        // No title until one is given: each client names an untitled room in its language.
        room->subRooms.push_back(std::move(made));
    }
    sendRoomMetadata(m_gate, *room);
    return Status::OK;
}

Status RoomManagerServiceImpl::onCancelSubRoomsDistribution(
    Caller &caller, const v1::CancelSubRoomsDistributionRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    // Those who went inside already stay; only the places not taken yet are undone.
    for (const auto &subRoom : room->subRooms) {
        const auto participants = subRoom.participants; // the loop changes the sub-room
        for (const auto &[participantId, place] : participants)
            if (place == SubRoomPlace::Placed)
                takeOutOfSubRoom(*room, participantId, mediaServer(m_gate));
    }
    return Status::OK;
}

Status RoomManagerServiceImpl::onAutoDistributeToSubRooms(
    Caller &caller, const v1::AutoDistributeToSubRoomsRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    // Also guards min_element below, which returns the end of an empty range, and that must not be
    // dereferenced.
    if (room->subRooms.empty())
        return precondition("no sub-rooms");
    // Everyone in the meeting but its owner and those still waiting, in the order they came,
    // goes to the emptiest sub-room (the first of equals) unless already in one.
    for (const auto &participantId : room->meetingOrder)
        if (participantId != room->settings.ownerid() &&
            !room->joinRequests.contains(participantId) && !subRoomOf(*room, participantId))
            placeInSubRoom(*room,
                           *std::ranges::min_element(room->subRooms, {},
                                                     [](const BackendSubRoom &subRoom) {
                                                         // Placed and inside count alike, and the sizes are
                                                         // read anew for each person. With sizes 1, 0 and 0
                                                         // the next three people go to the second, the third
                                                         // and then the first sub-room.
                                                         return subRoom.participants.size();
                                                     }),
                           participantId, SubRoomPlace::Placed, mediaServer(m_gate));
    return Status::OK;
}

Status RoomManagerServiceImpl::onUpdateSubRoom(Caller &caller,
                                               const v1::UpdateSubRoomRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    BackendSubRoom *target = findSubRoom(*room, request.subroomid());
    if (!target)
        return notFound("sub-room");
    // A sub-room starts without a title, but once it has one this call can only replace it.
    if (request.title().empty())
        return {StatusCode::INVALID_ARGUMENT, "title is required"};
    // A rename keeps a pending moderator call: clients never send isModeratorCalled here.
    target->title = request.title();
    sendRoomMetadata(m_gate, *room);
    return Status::OK;
}

Status RoomManagerServiceImpl::onRemoveParticipantsFromSubRoom(
    Caller &caller, const v1::RemoveParticipantsFromSubRoomRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    BackendSubRoom *target = findSubRoom(*room, request.subroomid());
    if (!target)
        return notFound("sub-room");
    auto *server = mediaServer(m_gate);
    std::vector<std::string> wereInside;
    for (const auto &id : request.participantids()) {
        // Someone in another sub-room, or in none, is skipped without an error, so the call cannot
        // pull people out of a sub-room it did not name.
        if (!target->participants.contains(id))
            continue;
        // takeOutOfSubRoom returns the place that was given up. People who were only invited leave
        // as well but are not put on the list for the message.
        if (takeOutOfSubRoom(*room, id, server) == SubRoomPlace::Inside)
            wereInside.push_back(id);
    }
    // Those inside hear it on the main room's connection, which they keep for the meeting.
    if (server && room->mediaSession && !wereInside.empty()) {
        const nlohmann::ordered_json payload = {{"roomId", request.roomid()},
                                                {"subRoomId", request.subroomid()}};
        server->sendServerData(request.roomid(), wereInside, removedFromSubRoomTopic,
                               payload.dump());
    }
    return Status::OK;
}

Status RoomManagerServiceImpl::onAddParticipantsToSubRoom(
    Caller &caller, const v1::AddParticipantsToSubRoomRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    BackendSubRoom *target = findSubRoom(*room, request.subroomid());
    if (!target)
        return notFound("sub-room");
    // Every id is checked before the first one is placed, so a refused request leaves the sub-room
    // as it was.
    if (std::ranges::any_of(request.participantids(),
                            [](const std::string &id) { return id.empty(); }))
        return {StatusCode::INVALID_ARGUMENT, "participantIds must not be empty"};
    for (const auto &id : request.participantids()) {
        // Whoever is inside is passed over, as placing again would turn Inside back into Placed.
        // Only the target is looked at, so a person listed in another sub-room is handed to
        // placeInSubRoom too.
        const auto already = target->participants.find(id);
        if (already == target->participants.end() || already->second != SubRoomPlace::Inside)
            placeInSubRoom(*room, *target, id, SubRoomPlace::Placed, mediaServer(m_gate));
    }
    return Status::OK;
}

Status RoomManagerServiceImpl::onCloseSubRooms(Caller &caller,
                                               const v1::CloseSubRoomsRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (!room->subRoomsStarted)
        return precondition("sub-rooms are not started");
    // Cleared before people are taken out, so the steps below work on a room whose sub-rooms are
    // closed. The sub-rooms and their titles stay, and they can be started again.
    room->subRoomsStarted = false;
    for (auto &subRoom : room->subRooms)
        takeEveryoneOut(m_gate, *room, subRoom);
    sendRoomMetadata(m_gate, *room);
    auto *server = mediaServer(m_gate);
    // The message travels over the main room, so it needs a running media session, and it is sent
    // ahead of the deletions below.
    if (server && room->mediaSession) {
        const nlohmann::ordered_json payload = {{"roomId", request.roomid()}};
        server->sendServerData(request.roomid(), {}, closeSubRoomsTopic, payload.dump());
    }
    // Deleted media rooms send everyone inside back to the main room.
    for (auto &subRoom : room->subRooms)
        closeMediaRoom(m_gate, subRoom);
    return Status::OK;
}

Status RoomManagerServiceImpl::onStartSubRooms(Caller &caller,
                                               const v1::StartSubRoomsRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (room->subRooms.empty())
        return precondition("no sub-rooms");
    // Set before the keys and the metadata are sent, as both are given the room in its started
    // state. A second start is not refused and simply sends them again.
    room->subRoomsStarted = true;
    // Everyone placed so far is invited now.
    resendSubRoomKeys(*room, mediaServer(m_gate));
    sendRoomMetadata(m_gate, *room);
    return Status::OK;
}

} // namespace kelvara::backend
