/*
 * Carries out the meeting-wide calls of the room manager: rights, moderation, joining, broadcasts,
 * recording, settings, raised hands and polls. A handler that concerns a room gets it from one of
 * the KELVARA_ macros, checks the request, changes the BackendRoom and then passes the result to
 * the media server. That order matters, because the metadata is built from the room as it stands
 * when it is sent. The media server is optional: without one the room state still changes, and the
 * steps that address the server are skipped.
 */
#include "room_manager_service_impl.h"

#include "meeting_media.h"
#include "room_rules.h"
#include "sub_rooms.h"
#include "waiting_room.h"

#include "media/media_server_link.h"
#include "media/participant_metadata.h"
#include "realtime/realtime_tokens.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace kelvara::backend {
namespace {

using grpc::Status;
using grpc::StatusCode;

// Whole seconds of the system clock, which stamp media sessions, broadcasts, recordings and raised
// hands.
int64_t nowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void admitEveryone(CallGate &gate, BackendRoom &room)
{
    // Walks a copy, because admit receives the room itself and may change joinRequests, which
    // would invalidate the iterator in use.
    for (const auto &participantId : std::set<std::string>(room.joinRequests))
        admit(room, participantId, mediaServer(gate));
}

// A participant's metadata changes in the main room and in the sub-room it is inside.
void editParticipantMetadata(CallGate &gate, BackendRoom &room, const std::string &participantId,
                             const nlohmann::ordered_json &changes)
{
    auto *server = mediaServer(gate);
    if (!server)
        return;
    // The main room and the sub-room are separate media rooms, each with its own copy of the
    // participant, so one edit would leave the other copy stale.
    server->editParticipantMetadata(room.settings.roomid(), participantId, changes);
    if (const BackendSubRoom *subRoom = mediaSubRoomOf(room, participantId))
        server->editParticipantMetadata(subRoom->id, participantId, changes);
}

// Signed-in users only: the guests leave the media rooms, sub-rooms too.
void removeGuests(CallGate &gate, BackendRoom &room)
{
    auto *server = mediaServer(gate);
    if (!server)
        return;
    // displayNames gains an entry when onGetRoomToken serves a user with a media server present,
    // so it covers those who may be connected to the main room. An id without a user record is
    // passed over, not treated as a guest.
    for (const auto &[participantId, name] : room.displayNames) {
        const auto user = gate.state().users.find(participantId);
        if (user == gate.state().users.end() || !user->second.guest)
            continue;
        // Only media connections are cut here; this function leaves permissions, the meeting order
        // and sub-room places as they are.
        server->removeParticipant(room.settings.roomid(), participantId);
        if (const BackendSubRoom *subRoom = mediaSubRoomOf(room, participantId))
            server->removeParticipant(subRoom->id, participantId);
    }
}

// True for every value but the three signed-in ones, so ROOM_PRIVACY_FREE and the unspecified
// value both admit guests.
bool admitsGuests(v1::RoomPrivacy privacy)
{
    return privacy != v1::ROOM_PRIVACY_ZQ_AUTH && privacy != v1::ROOM_PRIVACY_ZQ_AUTH_INVITES &&
           privacy != v1::ROOM_PRIVACY_ZQ_AUTH_EMPLOYEES;
}

// Nobody acts on the room's owner, and only the owner acts on another moderator.
Status mayActOn(const BackendRoom &room, const BackendUser &caller,
                const std::string &participantId)
{
    // Looks only at the target and at whether the caller is the owner; the caller's own right to
    // moderate is not tested here.
    const auto &ownerId = room.settings.ownerid();
    if (participantId == ownerId)
        return denied("the room owner cannot be moderated");
    const auto granted = room.permissions.find(participantId);
    // A moderator who names another moderator, or itself, is refused, while the owner naming the
    // same person is not. A participant with other rights, or with no entry at all, passes.
    if (caller.id != ownerId && granted != room.permissions.end() &&
        granted->second.contains(v1::ROOM_PERMISSION_MODERATE_ROOM))
        return denied("only the room owner moderates moderators");
    return Status::OK;
}

// The participant leaves the meeting's media rooms, its sub-room, the waiting room and the order
// of the meeting.
void removeFromMeeting(CallGate &gate, BackendRoom &room, const std::string &participantId)
{
    auto *server = mediaServer(gate);
    // Out of its sub-room as well, or it would go on talking there.
    if (server) {
        server->removeParticipant(room.settings.roomid(), participantId);
        // Looked up before takeOutOfSubRoom below, while the participant still counts as being in
        // its sub-room; afterwards there would be no sub-room id to remove it from.
        if (const BackendSubRoom *subRoom = mediaSubRoomOf(room, participantId))
            server->removeParticipant(subRoom->id, participantId);
    }
    takeOutOfSubRoom(room, participantId, server);
    // Erasing an absent id does nothing, so callers need not know whether the participant was
    // waiting or already had a place in the order.
    room.joinRequests.erase(participantId);
    std::erase(room.meetingOrder, participantId);
}

void sendPermissions(CallGate &gate, BackendRoom &room, const std::string &participantId)
{
    // The whole list is sent rather than the difference, so one function serves giving and
    // removing alike. A participant without an entry gets an empty list.
    const auto granted = room.permissions.find(participantId);
    editParticipantMetadata(
        gate, room, participantId,
        {{"permissions",
          permissionNames(granted == room.permissions.end() ? std::set<int>{} : granted->second)}});
}

} // namespace

Status RoomManagerServiceImpl::onLogEvent(Caller &, const v1::LogRequest &request, Empty &)
{
    if (request.eventtype().empty())
        return {StatusCode::INVALID_ARGUMENT, "eventType is required"};
    // No room is involved: events are appended to the state in the order they arrive.
    m_gate.state().logEvents.push_back(request);
    return Status::OK;
}

Status RoomManagerServiceImpl::onGivePermissions(Caller &caller,
                                                 const v1::GivePermissionsRequest &request, Empty &)
{
    // Rights are the meeting's: given in a sub-room, they hold in the main room too.
    KELVARA_MODERATED_MEDIA(request.roomid());
    if (auto status = mayActOn(*room, *caller.user, request.participantid()); !status.ok())
        return status;
    // The entry is created when the participant has none yet, and the set ignores a right that is
    // given twice.
    for (int permission : request.permissions())
        room->permissions[request.participantid()].insert(permission);
    sendPermissions(m_gate, *room, request.participantid());
    return Status::OK;
}

Status RoomManagerServiceImpl::onRemovePermissions(Caller &caller,
                                                   const v1::RemovePermissionsRequest &request,
                                                   Empty &)
{
    KELVARA_MODERATED_MEDIA(request.roomid());
    if (auto status = mayActOn(*room, *caller.user, request.participantid()); !status.ok())
        return status;
    // Taking the last right away leaves an empty entry behind, which onKickParticipant still
    // counts as an entry.
    for (int permission : request.permissions())
        room->permissions[request.participantid()].erase(permission);
    sendPermissions(m_gate, *room, request.participantid());
    return Status::OK;
}

Status RoomManagerServiceImpl::onCloseRoom(Caller &caller, const v1::CloseRoomRequest &request,
                                           Empty &)
{
    KELVARA_MODERATED(request.roomid());
    // The room and its settings remain; what is cleared from here on belongs to the running
    // meeting. Once mediaSession is reset, the next token issued with a media server opens a new
    // session.
    room->permissions.clear();
    room->raisedHands.clear();
    room->broadcasting = room->recording = std::nullopt;
    room->joinRequests.clear();
    room->admitted.clear();
    room->mediaSession.reset();
    room->meetingOrder.clear();
    if (auto *server = mediaServer(m_gate)) {
        server->deleteRoom(request.roomid());
        // Runs while subRooms still lists them, as the ids of their media rooms are lost once it
        // is cleared.
        for (const auto &subRoom : room->subRooms)
            if (subRoom.hasMediaRoom)
                server->deleteRoom(subRoom.id);
    }
    // Sub-rooms belong to the meeting that ends here.
    room->subRooms.clear();
    room->subRoomsStarted = false;
    return Status::OK;
}

Status RoomManagerServiceImpl::onMuteParticipantTrack(
    Caller &caller, const v1::MuteParticipantTrackRequest &request, Empty &)
{
    // The track is muted in the media room named, a sub-room's included.
    KELVARA_MODERATED_MEDIA(request.roomid());
    if (auto status = mayActOn(*room, *caller.user, request.participantid()); !status.ok())
        return status;
    // Tested before the server is looked up, so an empty sid gets the same answer with or without
    // a media server.
    if (request.tracksid().empty())
        return {StatusCode::INVALID_ARGUMENT, "trackSid is required"};
    if (auto *server = mediaServer(m_gate))
        server->muteTrack(request.roomid(), request.participantid(), request.tracksid());
    return Status::OK;
}

Status RoomManagerServiceImpl::onBanParticipant(Caller &caller,
                                                const v1::BanParticipantRequest &request, Empty &)
{
    // The ban list is the main room's, whichever of its media rooms the ban came from.
    KELVARA_MODERATED_MEDIA(request.roomid());
    const auto &participantId = request.participantid();
    // An empty id could otherwise pass mayActOn and end up in the ban list.
    if (participantId.empty())
        return {StatusCode::INVALID_ARGUMENT, "participantId is required"};
    // Lifting a ban skips mayActOn and succeeds even if there was none. It gives back neither the
    // permissions nor the place in the meeting that the ban took away.
    if (!request.ban()) {
        room->banned.erase(participantId);
        return Status::OK;
    }
    if (auto status = mayActOn(*room, *caller.user, participantId); !status.ok())
        return status;
    // Stored under the user id that onGetRoomToken looks up, so the person cannot come back with a
    // new token after being removed below.
    room->banned.insert(participantId);
    room->permissions.erase(participantId);
    removeFromMeeting(m_gate, *room, participantId);
    return Status::OK;
}

Status RoomManagerServiceImpl::onKickParticipant(Caller &caller,
                                                 const v1::KickParticipantRequest &request, Empty &)
{
    KELVARA_MODERATED_MEDIA(request.roomid());
    const auto &participantId = request.participantid();
    if (auto status = mayActOn(*room, *caller.user, participantId); !status.ok())
        return status;
    // erase returns the number of entries removed: 0 means the participant held no permissions
    // entry, and the call ends before anything else is changed.
    if (!room->permissions.erase(participantId))
        return notFound("participant");
    removeFromMeeting(m_gate, *room, participantId);
    return Status::OK;
}

Status RoomManagerServiceImpl::onGetRoomToken(Caller &caller,
                                              const v1::GetRoomTokenRequest &request,
                                              v1::GetRoomTokenResponse &response)
{
    KELVARA_JOINED(request.roomid());
    if (room->banned.contains(caller.user->id))
        return denied("user banned");
    // Refused before any state changes, so a wrong device type neither queues the caller nor gives
    // it a place in the order.
    if (request.devicetype() != v1::PARTICIPANT_DEVICE_TYPE_DESKTOP)
        return {StatusCode::INVALID_ARGUMENT, "unsupported device type"};
    auto &state = m_gate.state();
    // Having to wait does not end the call: a token is issued all the same. The request is
    // recorded first, so the participant metadata below is built from a room that already lists
    // it.
    if (mustWait(*room, *caller.user))
        room->joinRequests.insert(caller.user->id);
    // Handled here and not left to issueMediaToken, so the wish works without a media server too.
    // The caller gets OK with no token, and takes no place in the order and opens no session.
    if (state.spoilNextMediaToken == SpoiledMediaToken::Empty) {
        state.spoilNextMediaToken.reset();
        return Status::OK;
    }
    // Asking again keeps the earlier place instead of adding a second one.
    // onAutoDistributeToSubRooms hands out sub-rooms in this order.
    if (std::ranges::find(room->meetingOrder, caller.user->id) == room->meetingOrder.end())
        room->meetingOrder.push_back(caller.user->id);
    if (mediaServer(m_gate)) {
        const bool opensMeeting = !room->mediaSession;
        // For room "r1" with the counter at 1 the session is "r1-meeting-1" and the counter moves
        // to 2, so a meeting opened after onCloseRoom gets a different id.
        if (opensMeeting)
            room->mediaSession = MediaSession{request.roomid() + "-meeting-" +
                                                  std::to_string(room->nextMediaSession++),
                                              nowSeconds()};
        const auto &name =
            request.displayname().empty() ? caller.user->displayName : request.displayname();
        // Kept because tokens for sub-rooms reuse this name and removeGuests finds the people to
        // remove through these entries.
        room->displayNames[caller.user->id] = name;
        MediaGrant grant{.room = request.roomid(),
                         .identity = caller.user->id,
                         .name = name,
                         .metadata = participantMetadata(*room, *caller.user, name).dump()};
        response.set_roomtoken(issueMediaToken(m_gate, std::move(grant)));
        if (opensMeeting) {
            // Has to follow the creation of mediaSession, since sendRoomMetadata passes over a
            // main room without one. Later tokens of the same session do not send it again.
            sendRoomMetadata(m_gate, *room);
            // The meeting's first participant finds the room's metadata there when it joins.
            answerAfterMediaServer(m_gate, caller);
        }
        return Status::OK;
    }
    state.spoilNextMediaToken.reset(); // placeholder tokens are never spoiled
    // For room "r1" and user "u1" this gives "media-r1-u1", or "media-r1-u1-analytics" with the
    // agreement.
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
    // Sent after the reset, so that the metadata is built from a room that no longer broadcasts.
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
    // The presence of this value is the running flag that start and stop both test; it also
    // records who started and when.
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
    // An empty title or an unspecified enum value means no change, so the title cannot be blanked
    // through this call.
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
    // One send covers all the settings changed above.
    sendRoomMetadata(m_gate, *room);
    // Guests are put out only when the request names a privacy, so an update of other settings
    // does not repeat the removal in a room already closed to guests.
    if (request.roomprivacy() != v1::ROOM_PRIVACY_UNSPECIFIED && !admitsGuests(s.roomprivacy()))
        removeGuests(m_gate, *room);
    return Status::OK;
}

Status RoomManagerServiceImpl::onStartRecord(Caller &caller, const v1::StartRecordRequest &request,
                                             Empty &)
{
    KELVARA_RECORDED_BY_CALLER(request.roomid());
    if (room->recording)
        return precondition("recording is already running");
    // Taking the flag clears it, so a single start is answered OK while nothing is stored or
    // announced. A start refused above, because a recording is running, does not use it up.
    if (std::exchange(m_gate.state().leaveNextRecordingUnconfirmed, false))
        return Status::OK;
    room->recording = RoomActivity{caller.user->id, nowSeconds()};
    sendRoomMetadata(m_gate, *room);
    return Status::OK;
}

Status RoomManagerServiceImpl::onStopRecord(Caller &caller, const v1::StopRecordRequest &request,
                                            Empty &)
{
    KELVARA_RECORDED_BY_CALLER(request.roomid());
    // A start that was left unconfirmed stored nothing, so a stop that follows it ends here.
    if (!room->recording)
        return precondition("recording is not running");
    room->recording.reset();
    sendRoomMetadata(m_gate, *room);
    return Status::OK;
}

Status RoomManagerServiceImpl::onApproveAllJoinRequests(
    Caller &caller, const v1::ApproveAllRoomJoinsRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    // With nobody waiting this changes nothing and still answers OK, unlike onApproveJoinRequest,
    // which reports an id that is not waiting.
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
    admit(*room, request.participantid(), mediaServer(m_gate));
    return Status::OK;
}

Status RoomManagerServiceImpl::onRejectJoinRequest(Caller &caller,
                                                   const v1::RejectRoomJoinRequest &request,
                                                   Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (!room->joinRequests.contains(request.participantid()))
        return notFound("join request");
    turnAway(*room, request.participantid(), mediaServer(m_gate));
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
    // A raised hand carries the time it went up; a lowered one sends JSON null, which is what the
    // empty ordered_json holds. Raising twice keeps one entry in the set but sends a new time.
    editParticipantMetadata(m_gate, *room, caller.user->id,
                            {{"handRaisedTS", request.raise() ? nlohmann::ordered_json(nowSeconds())
                                                              : nlohmann::ordered_json()}});
    return Status::OK;
}

Status RoomManagerServiceImpl::onMuteAllTracks(Caller &caller,
                                               const v1::MuteAllTracksRequest &request, Empty &)
{
    KELVARA_MODERATED(request.roomid());
    if (request.tracksource() == v1::TRACK_SOURCE_UNSPECIFIED)
        return {StatusCode::INVALID_ARGUMENT, "trackSource is required"};
    // Only the room named in the request is addressed; its sub-rooms are not walked here.
    if (auto *server = mediaServer(m_gate))
        server->muteSourceForAll(request.roomid(), mediaSourceName(request.tracksource()));
    return Status::OK;
}

Status RoomManagerServiceImpl::onStartPoll(Caller &caller, const v1::StartPollRequest &request,
                                           Empty &)
{
    KELVARA_MODERATED(request.roomid());
    // This switch is only read, so it refuses every start until it is turned off elsewhere, unlike
    // the one-time wishes that are cleared when taken.
    if (m_gate.state().refuseStartPoll)
        return precondition("poll start refused");
    if (room->activePollId)
        return precondition("poll already started");
    if (request.questions().empty())
        return {StatusCode::INVALID_ARGUMENT, "questions are required"};
    auto &state = m_gate.state();
    // With two polls stored the next one is "poll-3". The number runs across all rooms, and it
    // stays unique only while polls are not erased from the map.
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
    // Created under the same id as the poll, so one key finds both the questions and the run.
    BackendPollRun &run = state.pollRuns[id];
    run.roomId = request.roomid();
    run.settings = request.settings();
    run.startedAt = secondsSinceEpoch();
    // pollIds collects the polls started in this room, while activePollId names the current one
    // and is what refuses a second start.
    room->pollIds.push_back(id);
    room->activePollId = id;
    sendRoomMetadata(m_gate, *room);
    // Called last, when the poll, its run and the room all agree, so the callback can look the
    // poll up. It is skipped when none is set.
    if (state.pollStarted)
        state.pollStarted(request.roomid(), id);
    return Status::OK;
}

} // namespace kelvara::backend
