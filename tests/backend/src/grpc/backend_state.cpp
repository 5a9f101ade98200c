/*
 * Builds the seeded world of the local backend and finds users, rooms and chats in it. The
 * constructor fills users first, then rooms, then the history and the poll that refer to them. The
 * lookups return pointers or references into std::map entries, which stay valid while other
 * entries come and go. They take no lock, so the caller holds the state's mutex for as long as it
 * uses a result.
 */
#include "backend_state.h"

namespace kelvara::backend {
namespace {

// Id and name are written both to the user and to its profile, because token lookups use the
// former and profile calls answer from the latter. The name also serves as first name; the last
// name stays empty.
BackendUser makeUser(const char *id, const char *name, const char *token, const char *key,
                     bool guest)
{
    BackendUser user;
    user.id = id;
    user.displayName = name;
    user.accessToken = token;
    user.validationKey = key;
    user.guest = guest;
    user.info.set_userid(id);
    user.info.set_displayname(name);
    user.info.set_firstname(name);
    return user;
}

} // namespace

// The owner is Alice whatever the arguments. Callers alter the returned value for a special case,
// as the temporary room does with its permanent flag.
BackendRoom seededRoom(const std::string &id, const std::string &title, v1::RoomPrivacy privacy)
{
    BackendRoom room;
    auto &s = room.settings;
    s.set_roomid(id);
    s.set_ownerid(seed::aliceId);
    s.set_title(title);
    s.set_permanent(true);
    s.set_roomtype(v1::ROOM_TYPE_ALL_ON_SCREEN);
    s.set_roomprivacy(privacy);
    s.set_userscanshareaudio(true);
    s.set_userscansharevideo(true);
    s.set_userscansharescreen(true);
    return room;
}

// Copies the room's settings as they are now; a later change of title or privacy does not reach
// the row.
v1::UserRoomItem historyRowOf(const BackendRoom &room, int64_t lastVisited, bool favorite)
{
    v1::UserRoomItem item;
    item.set_roomid(room.settings.roomid());
    item.set_ownerid(room.settings.ownerid());
    item.set_roomtitle(room.settings.title());
    item.mutable_lastvisited()->set_seconds(lastVisited);
    item.set_favorite(favorite);
    item.set_permanent(room.settings.permanent());
    item.set_roomtype(room.settings.roomtype());
    item.set_roomprivacy(room.settings.roomprivacy());
    item.set_duration(1'800'000); // milliseconds: half an hour
    return item;
}

BackendState::BackendState()
{
    users[seed::aliceId] =
        makeUser(seed::aliceId, "Alice", seed::aliceToken, seed::aliceValidationKey, false);
    users[seed::bobId] =
        makeUser(seed::bobId, "Bob", seed::bobToken, seed::bobValidationKey, false);
    users[seed::bobId].employee = true;
    users[seed::guestId] = makeUser(seed::guestId, "Gina", seed::guestToken, "", true);

    // A local value that is copied into the map further down. Whatever belongs to the room must be
    // set before that copy or, like the poll id, through the map.
    BackendRoom free = seededRoom(seed::freeRoom, "Daily", v1::ROOM_PRIVACY_FREE);
    free.settings.mutable_planneddate()->set_year(2026);
    free.settings.mutable_planneddate()->set_month(3);
    free.settings.mutable_planneddate()->set_day(14);
    free.settings.mutable_plannedtime()->set_hours(9);
    free.settings.mutable_plannedtime()->set_minutes(30);
    free.settings.mutable_plannedduration()->set_seconds(3600);
    free.settings.set_broadcastenabled(true);
    free.settings.set_requiredanalyticsagreement(true);
    v1::GetRoomSessionsResponse::RoomSession session;
    session.set_roomid(seed::freeRoom);
    session.set_roomsid(seed::sessionSid);
    session.set_duration(1'800'000); // milliseconds, as far as startTs to endTs
    // The end less the start, 1767001800 - 1767000000, is 1800 seconds, which matches the
    // 1'800'000 milliseconds above. Change the three together.
    session.mutable_startts()->set_seconds(1767000000);
    session.mutable_endts()->set_seconds(1767001800);
    session.set_totalusers(2);
    // Lies below 100, where nextChat starts, so no chat made later gets the same id.
    session.set_chatid(71);
    // Each person is entered twice: in the session's own list and in the room's list of session
    // participants, which also carries permissions. Two passes agree with the total of 2 set
    // above.
    for (const char *id : {seed::aliceId, seed::bobId}) {
        auto *who = session.add_participants();
        who->set_userid(id);
        who->set_displayname(users[id].displayName);
        auto *participant = free.sessionParticipants.emplace_back().mutable_userid();
        *participant = id;
        free.sessionParticipants.back().set_displayname(users[id].displayName);
        free.sessionParticipants.back().add_userpermissions(v1::ROOM_PERMISSION_SHARE_AUDIO);
    }
    free.sessions.push_back(session);
    rooms[seed::freeRoom] = free;

    rooms[seed::authRoom] = seededRoom(seed::authRoom, "Members only", v1::ROOM_PRIVACY_ZQ_AUTH);
    BackendRoom invites =
        seededRoom(seed::inviteRoom, "By invitation", v1::ROOM_PRIVACY_ZQ_AUTH_INVITES);
    invites.invites[seed::inviteOne] = "";
    invites.invites[seed::inviteTwo] = "";
    rooms[seed::inviteRoom] = invites;
    BackendRoom waiting = seededRoom(seed::waitingRoom, "Waiting", v1::ROOM_PRIVACY_FREE);
    waiting.settings.set_haswaitingroom(true);
    waiting.joinRequests.insert(seed::bobId);
    rooms[seed::waitingRoom] = waiting;
    BackendRoom temporary = seededRoom(seed::temporaryRoom, "Quick call", v1::ROOM_PRIVACY_FREE);
    temporary.settings.set_permanent(false);
    rooms[seed::temporaryRoom] = temporary;
    BackendRoom banned = seededRoom(seed::bannedRoom, "Strict", v1::ROOM_PRIVACY_FREE);
    banned.banned = {seed::bobId, seed::guestId};
    rooms[seed::bannedRoom] = banned;

    // Newest visit first, each 100000 seconds before the last. The rooms must already be stored:
    // operator[] would otherwise create empty ones and the rows would have no title.
    history[seed::aliceId] = {historyRowOf(rooms[seed::freeRoom], 1767000000, true),
                              historyRowOf(rooms[seed::temporaryRoom], 1766900000, false),
                              historyRowOf(rooms[seed::authRoom], 1766800000, false)};

    v1::GetPollResponse poll;
    poll.set_id("poll-1");
    poll.set_ownerid(seed::aliceId);
    auto *question = poll.add_questions();
    question->mutable_config()->set_id("q-1");
    question->mutable_config()->set_question("Lunch?");
    auto *yes = question->mutable_config()->add_answers();
    yes->set_id("a-yes");
    yes->set_answer("Yes");
    // The totals and the count per answer describe the same single vote for "a-yes" and have to
    // agree. The poll has no entry in pollRuns, so it is seeded as one not yet started.
    question->mutable_vote()->set_totalvotes(1);
    question->mutable_vote()->set_totalvotedusers(1);
    (*question->mutable_vote()->mutable_answerconfigidtovote())["a-yes"] = 1;
    polls["poll-1"] = poll;
    // Goes through the map because the local room was copied into it earlier.
    rooms[seed::freeRoom].pollIds.push_back("poll-1");

    // Number 1 is the system background and the selected one; number 2 is custom and can be
    // deleted. The paths start with a slash, by which the listing knows to put the web address in
    // front.
    for (int64_t id : {1, 2}) {
        auto &background = backgrounds.emplace_back();
        background.set_id(id);
        background.set_url("/backgrounds/" + std::to_string(id) + ".png");
        background.set_previewurl(background.url() + "?preview");
        background.set_issystem(id == 1);
        background.set_selected(id == 1);
    }
}

// Tries the state's own users first and then the outside lookup, whose answer is stored as a user.
// Gives null when neither knows the token.
BackendUser *BackendState::userByToken(const std::string &accessToken)
{
    // Adopted users are passed over even if the stored token matches, so that a token the sign-in
    // no longer accepts is not honoured from this copy.
    for (auto &[id, user] : users)
        if (user.accessToken == accessToken && !user.adopted)
            return &user;
    // Asked at every call: the sign-in may have let the token expire since.
    const auto outside =
        outsideIdentities && !accessToken.empty() ? outsideIdentities(accessToken) : std::nullopt;
    if (!outside)
        return nullptr;
    // Keyed by id and not by token: when a person returns with a refreshed token, the same entry
    // is found and its token replaced, with the rest of the profile kept.
    auto [entry, added] = users.try_emplace(outside->id);
    BackendUser &user = entry->second;
    // The id is written once; the fields below are renewed at each call. The exists flag is not
    // among them, so a deleted user does not come back by calling again.
    if (added) {
        user.id = outside->id;
        user.info.set_userid(outside->id);
    }
    user.displayName = outside->displayName;
    user.info.set_displayname(outside->displayName);
    user.accessToken = accessToken;
    user.validationKey = outside->validationKey;
    user.guest = outside->guest;
    user.adopted = true;
    return &user;
}

// Uses find and not operator[], so asking for an unknown id gives null and adds no empty room.
BackendRoom *BackendState::room(const std::string &roomId)
{
    auto found = rooms.find(roomId);
    return found == rooms.end() ? nullptr : &found->second;
}

// Chats are keyed by their own number, so the room's chat is found by going through them. Whether
// the room exists is not checked.
BackendChat &BackendState::chatOfRoom(const std::string &roomId)
{
    for (auto &[id, chat] : chats)
        if (chat.roomId == roomId)
            return chat;
    // Numbers only go up, from 100: the first room to ask gets 100, the second 101, and the first
    // gets 100 again when it asks once more.
    const int id = nextChat++;
    return chats.emplace(id, BackendChat{id, roomId, {}, {}}).first->second;
}

// Unlike chatOfRoom this makes nothing: an unknown number gives null.
BackendChat *BackendState::chat(int chatId)
{
    auto found = chats.find(chatId);
    return found == chats.end() ? nullptr : &found->second;
}

} // namespace kelvara::backend
