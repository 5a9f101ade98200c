/*
 * Answers the room service's calls from the shared backend state. A room begins in onCreateRoomV2,
 * which stores the settings the other handlers read; onJoinRoom turns those settings into
 * permissions and may settle an invite made by onCreateInvites. Handlers that change a room do so
 * after their checks have passed, so a refused call leaves it as it was. The invite and ban list
 * handlers demand a moderator, while onGetPlannedRooms looks only at rooms the caller owns.
 */
#include "room_service_impl.h"

#include "room_rules.h"

#include <chrono>

namespace kelvara::backend {
namespace {

// The first start of a planned room: its planned date and time of day, in UTC.
google::protobuf::Timestamp plannedStart(const v1::GetRoomResponse &s)
{
    using namespace std::chrono;
    const auto &date = s.planneddate();
    const sys_days firstDay{year(date.year()) / month(unsigned(date.month())) /
                            std::chrono::day(unsigned(date.day()))};
    // Hours and minutes are added to a whole UTC day, with no time zone shift. An absent planned
    // time reads as zero, which gives midnight. The day after the epoch at 1:30 becomes 86400 +
    // 5400 = 91800 seconds.
    const auto start =
        firstDay + hours(s.plannedtime().hours()) + minutes(s.plannedtime().minutes());
    google::protobuf::Timestamp stamp;
    stamp.set_seconds(duration_cast<seconds>(start.time_since_epoch()).count());
    return stamp;
}

// Both onJoinRoom and onCreateRoomV2 refuse guests through this test, so a new privacy kind that
// excludes guests has to be added here.
bool needsMarketplaceAccount(v1::RoomPrivacy privacy)
{
    return privacy == v1::ROOM_PRIVACY_ZQ_AUTH || privacy == v1::ROOM_PRIVACY_ZQ_AUTH_INVITES ||
           privacy == v1::ROOM_PRIVACY_ZQ_AUTH_EMPLOYEES;
}

// Invitation rooms admit a user once per invitation, and only with one invitation.
grpc::Status settleInvite(BackendRoom &room, const BackendUser &user, const std::string &invite)
{
    auto found = room.invites.find(invite);
    if (invite.empty() || found == room.invites.end())
        return denied("invite not found");
    // An empty value means nobody has settled the invite yet. The user who settled it may present
    // it again, which is how a rejoin gets through.
    if (!found->second.empty() && found->second != user.id)
        return denied("invite settled by another user");
    // Looks through the room's other invites so that one person cannot take two. With A settled by
    // u1 and B still open, u1 is refused with B but passes with A, and u2 may settle B.
    for (const auto &[id, settledBy] : room.invites)
        if (id != invite && settledBy == user.id)
            return denied("you`ve already accepted another invite");
    found->second = user.id;
    return grpc::Status::OK;
}

} // namespace

grpc::Status RoomServiceImpl::onGetRoom(Caller &, const v1::GetRoomRequest &request,
                                        v1::GetRoomResponse &response)
{
    BackendRoom *room = nullptr;
    if (auto status = findRoom(m_gate.state(), request.roomid(), room); !status.ok())
        return status;
    // Assignment replaces the whole message, so it has to come before the banned ids are added.
    // They go into the response's copy, and the stored settings stay unchanged.
    response = room->settings;
    for (const auto &banned : room->banned)
        response.add_bannedusers(banned);
    return grpc::Status::OK;
}

grpc::Status RoomServiceImpl::onJoinRoom(Caller &caller, const v1::JoinRoomRequest &request,
                                         v1::JoinRoomResponse &response)
{
    BackendRoom *room = nullptr;
    if (auto status = findRoom(m_gate.state(), request.roomid(), room); !status.ok())
        return status;
    const BackendUser &user = *caller.user;
    const bool owner = room->settings.ownerid() == user.id;
    // Stands before the owner exceptions below, so a ban holds for the owner as well.
    if (room->banned.contains(user.id))
        return denied("user banned");
    const auto privacy = room->settings.roomprivacy();
    if (needsMarketplaceAccount(privacy) && user.guest)
        return denied("user not zq authorized");
    if (privacy == v1::ROOM_PRIVACY_ZQ_AUTH_EMPLOYEES && !user.employee && !owner)
        return denied();
    if (privacy == v1::ROOM_PRIVACY_PASSWORD && request.password().empty() && !owner)
        return denied("password required");
    // The last check, because settleInvite writes to the room: someone refused for another reason
    // must not use up an invite. The owner needs none and leaves them all open.
    if (privacy == v1::ROOM_PRIVACY_ZQ_AUTH_INVITES && !owner)
        if (auto status = settleInvite(*room, user, request.inviteid()); !status.ok())
            return status;

    std::set<int> granted{v1::ROOM_PERMISSION_SEND_CHAT};
    if (owner) {
        // Walks the enum by number, so the owner gets the values from SEND_CHAT to LOCAL_RECORD
        // inclusive. A permission numbered outside that range would not be granted here.
        for (int permission = v1::ROOM_PERMISSION_SEND_CHAT;
             permission <= v1::ROOM_PERMISSION_LOCAL_RECORD; ++permission)
            granted.insert(permission);
    } else {
        if (room->settings.userscanshareaudio())
            granted.insert(v1::ROOM_PERMISSION_SHARE_AUDIO);
        if (room->settings.userscansharevideo())
            granted.insert(v1::ROOM_PERMISSION_SHARE_VIDEO);
        if (room->settings.userscansharescreen())
            granted.insert(v1::ROOM_PERMISSION_SHARE_SCREEN);
    }
    // Rights given during the meeting stay when the person joins again: a moderator stays one.
    auto &held = room->permissions[user.id];
    // This is a union, so turning off userscansharevideo later does not take video from someone
    // who already holds it when they rejoin. The response lists the whole held set, not just what
    // this join granted.
    held.insert(granted.begin(), granted.end());
    response.set_roomtype(room->settings.roomtype());
    for (int permission : held)
        response.add_permissions(v1::RoomPermission(permission));
    return grpc::Status::OK;
}

grpc::Status RoomServiceImpl::onBanList(Caller &caller, const v1::BanListRequest &request,
                                        v1::BanListResponse &response)
{
    // Asked from a sub-room, the list is the main room's, where bans are kept.
    BackendRoom *room = nullptr;
    if (auto status = findModeratedMediaRoom(m_gate.state(), caller, request.roomid(), room);
        !status.ok())
        return status;
    // Each is named as the room knew them, with the picture their account has (if any).
    for (const auto &id : room->banned) {
        // Indexing creates the entry, so a banned id is listed even when neither a room name nor
        // an account is known for it; its name then stays unset.
        auto &entry = (*response.mutable_bannedusers())[id];
        auto user = m_gate.state().users.find(id);
        const auto named = room->displayNames.find(id);
        if (named != room->displayNames.end())
            entry.set_displayname(named->second);
        else if (user != m_gate.state().users.end())
            entry.set_displayname(user->second.displayName);
        if (user != m_gate.state().users.end())
            entry.set_avatarurl(user->second.info.avatarurl());
        entry.add_permissions(v1::ROOM_PERMISSION_SEND_CHAT);
    }
    return grpc::Status::OK;
}

grpc::Status RoomServiceImpl::onCreateRoomV2(Caller &caller, const v1::CreateRoomV2Request &request,
                                             v1::CreateRoomV2Response &response)
{
    const BackendUser &user = *caller.user;
    const auto privacy = request.roomprivacy();
    if ((needsMarketplaceAccount(privacy) && user.guest) ||
        (privacy == v1::ROOM_PRIVACY_ZQ_AUTH_EMPLOYEES && !user.employee))
        return denied("permission denied to create room with such privacy");
    // A temporary room may go untitled; a standing one is listed by its title.
    if (request.title().empty() && request.permanent())
        return {grpc::StatusCode::INVALID_ARGUMENT, "title is required"};
    auto &state = m_gate.state();
    // The number is taken only after the checks above, so a refused request uses none up. With
    // nextRoom at 7 the id is "room-7" and the counter moves on to 8.
    const std::string id = "room-" + std::to_string(state.nextRoom++);
    BackendRoom room;
    auto &s = room.settings;
    s.set_roomid(id);
    s.set_ownerid(user.id);
    s.set_title(request.title());
    s.set_permanent(request.permanent());
    s.set_roomtype(request.roomtype());
    s.set_roomprivacy(privacy);
    s.set_haswaitingroom(request.haswaitingroom());
    s.set_description(request.description());
    s.set_broadcastenabled(request.broadcastenabled());
    // Sharing starts enabled for everyone; onJoinRoom reads these three flags when it grants
    // rights to people other than the owner.
    s.set_userscanshareaudio(true);
    s.set_userscansharevideo(true);
    s.set_userscansharescreen(true);
    // Optional parts are copied only when sent, because calling the mutable accessor would mark
    // them present. onGetPlannedRooms relies on has_planneddate to tell planned rooms from the
    // rest.
    if (request.has_planneddate())
        *s.mutable_planneddate() = request.planneddate();
    if (request.has_plannedtime())
        *s.mutable_plannedtime() = request.plannedtime();
    if (request.has_plannedduration())
        *s.mutable_plannedduration() = request.plannedduration();
    if (request.has_stoprepeatdate())
        *s.mutable_stoprepeatdate() = request.stoprepeatdate();
    *s.mutable_repeatat() = request.repeatat();
    *s.mutable_participantids() = request.participantids();
    state.rooms[id] = room;
    response.set_roomid(id);
    return grpc::Status::OK;
}

grpc::Status RoomServiceImpl::onDeleteInvites(Caller &caller,
                                              const v1::DeleteInvitesRequest &request, Empty &)
{
    BackendRoom *room = nullptr;
    if (auto status = findModeratedRoom(m_gate.state(), caller, request.roomid(), room);
        !status.ok())
        return status;
    // Removing a settled invite also removes the record of who used it: that user can no longer
    // join with it, but may settle another one.
    if (request.deleteall())
        room->invites.clear();
    // Ids the room does not hold are passed over without an error, as are ids sent along with
    // deleteall.
    for (const auto &id : request.invitesids())
        room->invites.erase(id);
    return grpc::Status::OK;
}

grpc::Status RoomServiceImpl::onCreateInvites(Caller &caller,
                                              const v1::CreateInvitesRequest &request,
                                              v1::CreateInvitesResponse &response)
{
    BackendRoom *room = nullptr;
    if (auto status = findModeratedRoom(m_gate.state(), caller, request.roomid(), room);
        !status.ok())
        return status;
    // Checked before the loop, so a bad count creates no invites at all rather than some of them.
    if (request.invitescount() == 0 || request.invitescount() > 100)
        return {grpc::StatusCode::INVALID_ARGUMENT, "invitesCount must be 1 to 100"};
    for (uint32_t i = 0; i < request.invitescount(); ++i) {
        const std::string id =
            request.roomid() + "-invite-" + std::to_string(room->invites.size() + 1);
        room->invites[id] = "";
        response.add_invites(id);
    }
    return grpc::Status::OK;
}

grpc::Status RoomServiceImpl::onGetPlannedRooms(Caller &caller,
                                                const v1::GetPlannedRoomsRequest &request,
                                                v1::GetPlannedRoomsResponse &response)
{
    std::vector<v1::GetPlannedRoomsResponse::PlannedRoom> planned;
    for (const auto &[id, room] : m_gate.state().rooms) {
        const auto &s = room.settings;
        // The date check also guards plannedStart below, which reads the planned date without
        // testing that it is there.
        if (s.ownerid() != caller.user->id || !s.has_planneddate())
            continue;
        auto &entry = planned.emplace_back();
        entry.set_roomid(id);
        entry.set_title(s.title());
        entry.set_description(s.description());
        *entry.mutable_planneddate() = s.planneddate();
        *entry.mutable_nextscheduleddate() = plannedStart(s);
        if (s.has_plannedtime())
            *entry.mutable_plannedtime() = s.plannedtime();
        if (s.has_plannedduration())
            *entry.mutable_plannedduration() = s.plannedduration();
        *entry.mutable_repeatat() = s.repeatat();
        *entry.mutable_participantids() = s.participantids();
    }
    // Counts the matches before paging, so a client can tell how many there are in all. With 5
    // planned rooms, skip 2 and limit 2, the total is 5 and the third and fourth are returned.
    response.set_total(int64_t(planned.size()));
    for (auto &entry : page(planned, request.skip(), request.limit()))
        *response.add_plannedrooms() = entry;
    return grpc::Status::OK;
}

} // namespace kelvara::backend
