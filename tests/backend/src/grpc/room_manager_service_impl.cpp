#include "room_manager_service_impl.h"

#include "room_rules.h"
#include "waiting_room.h"

#include "media/media_server_link.h"
#include "media/participant_metadata.h"
#include "media/room_metadata.h"

#include <chrono>
#include <utility>

namespace kelvara::backend {
namespace {

using grpc::Status;
using grpc::StatusCode;

Status precondition(const std::string &text)
{
    return {StatusCode::FAILED_PRECONDITION, text};
}

// The media server, when the backend has one: moderation reaches the media room.
MediaServerLink *media(CallGate &gate)
{
    return gate.state().mediaServer.get();
}

int64_t nowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The room's metadata on the media server follows every change of its meeting.
void sendRoomMetadata(CallGate &gate, const BackendRoom &room)
{
    auto *server = media(gate);
    if (server && room.mediaSession)
        server->setRoomMetadata(room.settings.roomid(), roomMetadata(room).dump());
}

void admitEveryone(CallGate &gate, BackendRoom &room)
{
    for (const auto &participantId : std::set<std::string>(room.joinRequests))
        admit(room, participantId, media(gate));
}

void sendPermissions(CallGate &gate, const BackendRoom &room, const std::string &roomId,
                     const std::string &participantId)
{
    if (auto *server = media(gate)) {
        const auto granted = room.permissions.find(participantId);
        server->editParticipantMetadata(
            roomId, participantId,
            {{"permissions",
              permissionNames(granted == room.permissions.end() ? std::set<int>{}
                                                                : granted->second)}});
    }
}

BackendSubRoom *subRoom(BackendRoom &room, const std::string &id)
{
    for (auto &candidate : room.subRooms)
        if (candidate.id == id)
            return &candidate;
    return nullptr;
}

template <class Response>
void mediaTokens(Response &response, const BackendRoom &room, const std::string &subRoomId,
                 const BackendUser &user)
{
    response.set_subroomtoken("media-" + subRoomId + "-" + user.id);
    response.set_roomtoken("media-" + room.settings.roomid() + "-" + user.id);
}

} // namespace

#define KELVARA_MODERATED(roomId)                                                                  \
    BackendRoom *room = nullptr;                                                                   \
    if (auto status = findModeratedRoom(m_gate.state(), caller, roomId, room); !status.ok())       \
        return status;
#define KELVARA_JOINED(roomId)                                                                     \
    BackendRoom *room = nullptr;                                                                   \
    if (auto status = findRoom(m_gate.state(), roomId, room); !status.ok())                        \
        return status;

Status RoomManagerServiceImpl::onLogEvent(Caller &, const v1::LogRequest &request, Empty &)
{
    if (request.eventtype().empty())
        return {StatusCode::INVALID_ARGUMENT, "eventType is required"};
    m_gate.state().logEvents.push_back(request);
    return Status::OK;
}

Status RoomManagerServiceImpl::onGivePermissions(Caller &caller,
                                                 const v1::GivePermissionsRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    for (int permission : request.permissions())
        room->permissions[request.participantid()].insert(permission);
    sendPermissions(m_gate, *room, request.roomid(), request.participantid());
    return Status::OK;
}

Status RoomManagerServiceImpl::onRemovePermissions(Caller &caller,
                                                   const v1::RemovePermissionsRequest &request,
                                                   Empty &)
{
    KELVARA_MODERATED(request.roomid());
    for (int permission : request.permissions())
        room->permissions[request.participantid()].erase(permission);
    sendPermissions(m_gate, *room, request.roomid(), request.participantid());
    return Status::OK;
}

Status RoomManagerServiceImpl::onCloseRoom(Caller &caller, const v1::CloseRoomRequest &request,
                                           Empty &)
{
    KELVARA_MODERATED(request.roomid());
    room->permissions.clear();
    room->raisedHands.clear();
    room->broadcasting = room->recording = std::nullopt;
    room->joinRequests.clear();
    room->admitted.clear();
    room->mediaSession.reset();
    if (auto *server = media(m_gate))
        server->deleteRoom(request.roomid());
    return Status::OK;
}

Status RoomManagerServiceImpl::onMuteParticipantTrack(
    Caller &caller, const v1::MuteParticipantTrackRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (request.tracksid().empty())
        return {StatusCode::INVALID_ARGUMENT, "trackSid is required"};
    if (auto *server = media(m_gate))
        server->muteTrack(request.roomid(), request.participantid(), request.tracksid());
    return Status::OK;
}

Status RoomManagerServiceImpl::onBanParticipant(Caller &caller,
                                                const v1::BanParticipantRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (request.ban())
        room->banned.insert(request.participantid());
    else
        room->banned.erase(request.participantid());
    return Status::OK;
}

Status RoomManagerServiceImpl::onKickParticipant(Caller &caller,
                                                 const v1::KickParticipantRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (!room->permissions.erase(request.participantid()))
        return notFound("participant");
    if (auto *server = media(m_gate))
        server->removeParticipant(request.roomid(), request.participantid());
    return Status::OK;
}

Status RoomManagerServiceImpl::onGetRoomToken(Caller &caller,
                                              const v1::GetRoomTokenRequest &request,
                                              v1::GetRoomTokenResponse &response)
{
    KELVARA_JOINED(request.roomid());
    if (room->banned.contains(caller.user->id))
        return denied("user banned");
    if (request.devicetype() != v1::PARTICIPANT_DEVICE_TYPE_DESKTOP)
        return {StatusCode::INVALID_ARGUMENT, "unsupported device type"};
    auto &state = m_gate.state();
    const auto spoiled = std::exchange(state.spoilNextMediaToken, std::nullopt);
    if (mustWait(*room, *caller.user))
        room->joinRequests.insert(caller.user->id);
    if (spoiled == SpoiledMediaToken::Empty)
        return Status::OK;
    if (auto *server = media(m_gate)) {
        const bool opensMeeting = !room->mediaSession;
        if (opensMeeting)
            room->mediaSession = MediaSession{request.roomid() + "-meeting-" +
                                                  std::to_string(room->nextMediaSession++),
                                              nowSeconds()};
        const auto &name =
            request.displayname().empty() ? caller.user->displayName : request.displayname();
        MediaGrant grant{.room = request.roomid(),
                         .identity = caller.user->id,
                         .name = name,
                         .metadata = participantMetadata(*room, *caller.user, name).dump()};
        if (spoiled == SpoiledMediaToken::Expired)
            grant.lifetime = -std::chrono::minutes(1);
        if (spoiled == SpoiledMediaToken::OtherRoom)
            grant.room += "-elsewhere";
        response.set_roomtoken(server->issueToken(grant));
        if (opensMeeting) {
            sendRoomMetadata(m_gate, *room);
            // The meeting's first participant finds the room's metadata there when it joins.
            caller.answerAfter = [link = state.mediaServer](std::function<void()> answer) {
                link->afterQueuedCalls(std::move(answer));
            };
        }
        return Status::OK;
    }
    std::string token = "media-" + request.roomid() + "-" + caller.user->id;
    if (request.givenanalyticsagreement())
        token += "-analytics";
    response.set_roomtoken(token);
    return Status::OK;
}

Status RoomManagerServiceImpl::onStopBroadcast(Caller &caller,
                                               const v1::StopBroadcastRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (!room->broadcasting)
        return precondition("broadcast is not running");
    room->broadcasting.reset();
    sendRoomMetadata(m_gate, *room);
    return Status::OK;
}

Status RoomManagerServiceImpl::onStartBroadcast(Caller &caller,
                                                const v1::StartBroadcastRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (!room->settings.broadcastenabled())
        return precondition("broadcast is disabled");
    if (room->broadcasting)
        return precondition("broadcast is already running");
    room->broadcasting = RoomActivity{caller.user->id, nowSeconds()};
    sendRoomMetadata(m_gate, *room);
    return Status::OK;
}

Status RoomManagerServiceImpl::onUpdateActiveRoom(Caller &caller,
                                                  const v1::UpdateActiveRoomRequest &request,
                                                  Empty &)
{
    KELVARA_MODERATED(request.roomid());
    auto &s = room->settings;
    if (!request.title().empty())
        s.set_title(request.title());
    if (request.roomtype() != v1::ROOM_TYPE_UNSPECIFIED)
        s.set_roomtype(request.roomtype());
    if (request.roomprivacy() != v1::ROOM_PRIVACY_UNSPECIFIED)
        s.set_roomprivacy(request.roomprivacy());
    // Only the flags that travel change: an absent one keeps its value.
    if (request.has_haswaitingroom())
        s.set_haswaitingroom(request.haswaitingroom());
    if (request.has_userscanshareaudio())
        s.set_userscanshareaudio(request.userscanshareaudio());
    if (request.has_userscansharevideo())
        s.set_userscansharevideo(request.userscansharevideo());
    if (request.has_userscansharescreen())
        s.set_userscansharescreen(request.userscansharescreen());
    if (request.has_userscanlocalrecording())
        s.set_userscanlocalrecording(request.userscanlocalrecording());
    if (request.has_broadcastenabled())
        s.set_broadcastenabled(request.broadcastenabled());
    if (request.has_allowroomtransition())
        room->allowRoomTransition = request.allowroomtransition();
    if (request.has_localrecordingallowed())
        room->localRecordingAllowed = request.localrecordingallowed();
    // With the waiting room gone, nobody waits any longer.
    if (!s.haswaitingroom())
        admitEveryone(m_gate, *room);
    sendRoomMetadata(m_gate, *room);
    return Status::OK;
}

Status RoomManagerServiceImpl::onStartRecord(Caller &caller, const v1::StartRecordRequest &request,
                                             Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (room->recording)
        return precondition("recording is already running");
    room->recording = RoomActivity{caller.user->id, nowSeconds()};
    sendRoomMetadata(m_gate, *room);
    return Status::OK;
}

Status RoomManagerServiceImpl::onStopRecord(Caller &caller, const v1::StopRecordRequest &request,
                                            Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (!room->recording)
        return precondition("recording is not running");
    room->recording.reset();
    sendRoomMetadata(m_gate, *room);
    return Status::OK;
}

Status RoomManagerServiceImpl::onCallModerator(Caller &, const v1::CallModeratorRequest &request,
                                               Empty &)
{
    KELVARA_JOINED(request.roomid());
    if (request.subroomid().empty())
        return Status::OK; // a call from the common room reaches the moderators there
    BackendSubRoom *target = subRoom(*room, request.subroomid());
    if (!target)
        return notFound("sub-room");
    target->moderatorCalled = request.call();
    sendRoomMetadata(m_gate, *room);
    return Status::OK;
}

Status RoomManagerServiceImpl::onMoveToCommonRoom(Caller &caller,
                                                  const v1::MoveToCommonRoomRequest &request,
                                                  Empty &)
{
    KELVARA_JOINED(request.roomid());
    for (auto &candidate : room->subRooms)
        candidate.participants.erase(caller.user->id);
    return Status::OK;
}

Status RoomManagerServiceImpl::onRejectSubRoomInvite(Caller &,
                                                     const v1::RejectSubRoomInviteRequest &request,
                                                     Empty &)
{
    KELVARA_JOINED(request.roomid());
    return Status::OK;
}

Status RoomManagerServiceImpl::onAcceptSubRoomInvite(Caller &caller,
                                                     const v1::AcceptSubRoomInviteRequest &request,
                                                     v1::AcceptSubRoomInviteResponse &response)
{
    KELVARA_JOINED(request.roomid());
    if (!room->subRoomsStarted)
        return precondition("sub-rooms are not started");
    for (const auto &candidate : room->subRooms)
        if (candidate.participants.contains(caller.user->id)) {
            mediaTokens(response, *room, candidate.id, *caller.user);
            return Status::OK;
        }
    return precondition("no sub-room invite");
}

Status RoomManagerServiceImpl::onMoveToSubRoom(Caller &caller,
                                               const v1::MoveToSubRoomRequest &request,
                                               v1::MoveToSubRoomResponse &response)
{
    KELVARA_JOINED(request.roomid());
    if (!room->subRoomsStarted)
        return precondition("sub-rooms are not started");
    BackendSubRoom *target = subRoom(*room, request.subroomid());
    if (!target)
        return notFound("sub-room");
    if (!room->allowRoomTransition && !isModerator(*room, *caller.user) &&
        !target->participants.contains(caller.user->id))
        return denied("room transition is not allowed");
    for (auto &candidate : room->subRooms)
        candidate.participants.erase(caller.user->id);
    target->participants.insert(caller.user->id);
    mediaTokens(response, *room, target->id, *caller.user);
    return Status::OK;
}

Status RoomManagerServiceImpl::onApproveAllJoinRequests(
    Caller &caller, const v1::ApproveAllRoomJoinsRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    admitEveryone(m_gate, *room);
    return Status::OK;
}

Status RoomManagerServiceImpl::onApproveJoinRequest(Caller &caller,
                                                    const v1::ApproveRoomJoinRequest &request,
                                                    Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (!room->joinRequests.contains(request.participantid()))
        return notFound("join request");
    admit(*room, request.participantid(), media(m_gate));
    return Status::OK;
}

Status RoomManagerServiceImpl::onRejectJoinRequest(Caller &caller,
                                                   const v1::RejectRoomJoinRequest &request,
                                                   Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (!room->joinRequests.contains(request.participantid()))
        return notFound("join request");
    turnAway(*room, request.participantid(), media(m_gate));
    return Status::OK;
}

Status RoomManagerServiceImpl::onRaiseHand(Caller &caller, const v1::RaiseHandRequest &request,
                                           Empty &)
{
    KELVARA_JOINED(request.roomid());
    if (request.raise())
        room->raisedHands.insert(caller.user->id);
    else
        room->raisedHands.erase(caller.user->id);
    if (auto *server = media(m_gate))
        server->editParticipantMetadata(
            request.roomid(), caller.user->id,
            {{"handRaisedTS",
              request.raise() ? nlohmann::ordered_json(nowSeconds()) : nlohmann::ordered_json()}});
    return Status::OK;
}

Status RoomManagerServiceImpl::onMuteAllTracks(Caller &caller,
                                               const v1::MuteAllTracksRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (request.tracksource() == v1::TRACK_SOURCE_UNSPECIFIED)
        return {StatusCode::INVALID_ARGUMENT, "trackSource is required"};
    if (auto *server = media(m_gate))
        server->muteSourceForAll(request.roomid(), mediaSourceName(request.tracksource()));
    return Status::OK;
}

Status RoomManagerServiceImpl::onDeleteSubRoom(Caller &caller,
                                               const v1::DeleteSubRoomRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    auto &all = room->subRooms;
    auto erased = std::erase_if(
        all, [&](const BackendSubRoom &candidate) { return candidate.id == request.subroomid(); });
    if (!erased)
        return notFound("sub-room");
    sendRoomMetadata(m_gate, *room);
    return Status::OK;
}

Status RoomManagerServiceImpl::onCreateSubRooms(Caller &caller,
                                                const v1::CreateSubRoomsRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (request.subroomscount() == 0)
        return {StatusCode::INVALID_ARGUMENT, "subRoomsCount must be positive"};
    if (room->subRooms.size() + request.subroomscount() > 50)
        return {StatusCode::OUT_OF_RANGE, "too many sub-rooms"};
    for (uint32_t i = 0; i < request.subroomscount(); ++i) {
        const int number = room->nextSubRoom++;
        room->subRooms.push_back({request.roomid() + "-sub-" + std::to_string(number),
                                  "Room " + std::to_string(number),
                                  false,
                                  {}});
    }
    sendRoomMetadata(m_gate, *room);
    return Status::OK;
}

Status RoomManagerServiceImpl::onCancelSubRoomsDistribution(
    Caller &caller, const v1::CancelSubRoomsDistributionRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    for (auto &candidate : room->subRooms)
        candidate.participants.clear();
    return Status::OK;
}

Status RoomManagerServiceImpl::onAutoDistributeToSubRooms(
    Caller &caller, const v1::AutoDistributeToSubRoomsRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (room->subRooms.empty())
        return precondition("no sub-rooms");
    size_t next = 0;
    for (const auto &[participant, permissions] : room->permissions) {
        if (participant == room->settings.ownerid())
            continue;
        room->subRooms[next++ % room->subRooms.size()].participants.insert(participant);
    }
    return Status::OK;
}

Status RoomManagerServiceImpl::onUpdateSubRoom(Caller &caller,
                                               const v1::UpdateSubRoomRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    BackendSubRoom *target = subRoom(*room, request.subroomid());
    if (!target)
        return notFound("sub-room");
    if (request.title().empty())
        return {StatusCode::INVALID_ARGUMENT, "title is required"};
    target->title = request.title();
    target->moderatorCalled = request.ismoderatorcalled();
    sendRoomMetadata(m_gate, *room);
    return Status::OK;
}

Status RoomManagerServiceImpl::onRemoveParticipantsFromSubRoom(
    Caller &caller, const v1::RemoveParticipantsFromSubRoomRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    BackendSubRoom *target = subRoom(*room, request.subroomid());
    if (!target)
        return notFound("sub-room");
    for (const auto &id : request.participantids())
        target->participants.erase(id);
    return Status::OK;
}

Status RoomManagerServiceImpl::onAddParticipantsToSubRoom(
    Caller &caller, const v1::AddParticipantsToSubRoomRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    BackendSubRoom *target = subRoom(*room, request.subroomid());
    if (!target)
        return notFound("sub-room");
    for (const auto &id : request.participantids()) {
        for (auto &candidate : room->subRooms)
            candidate.participants.erase(id);
        target->participants.insert(id);
    }
    return Status::OK;
}

Status RoomManagerServiceImpl::onCloseSubRooms(Caller &caller,
                                               const v1::CloseSubRoomsRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (!room->subRoomsStarted)
        return precondition("sub-rooms are not started");
    room->subRoomsStarted = false;
    sendRoomMetadata(m_gate, *room);
    return Status::OK;
}

Status RoomManagerServiceImpl::onStartSubRooms(Caller &caller,
                                               const v1::StartSubRoomsRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (room->subRooms.empty())
        return precondition("no sub-rooms");
    room->subRoomsStarted = true;
    sendRoomMetadata(m_gate, *room);
    return Status::OK;
}

Status RoomManagerServiceImpl::onStartPoll(Caller &caller, const v1::StartPollRequest &request,
                                           Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (room->activePollId)
        return precondition("poll already started");
    if (request.questions().empty())
        return {StatusCode::INVALID_ARGUMENT, "questions are required"};
    auto &state = m_gate.state();
    const std::string id = "poll-" + std::to_string(state.polls.size() + 1);
    v1::GetPollResponse poll;
    poll.set_id(id);
    poll.set_ownerid(caller.user->id);
    for (const auto &question : request.questions()) {
        auto *config = poll.add_questions()->mutable_config();
        config->set_id(question.id());
        config->set_question(question.question());
        config->set_multianswers(question.multianswers());
        config->set_required(question.required());
        for (const auto &answer : question.answers()) {
            auto *entry = config->add_answers();
            entry->set_id(answer.id());
            entry->set_answer(answer.answer());
            entry->set_type(v1::AnswerType(answer.type()));
        }
    }
    state.polls[id] = poll;
    room->pollIds.push_back(id);
    room->activePollId = id;
    sendRoomMetadata(m_gate, *room);
    return Status::OK;
}

} // namespace kelvara::backend
