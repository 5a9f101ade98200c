#pragma once

#include "kelvara/v1/auth_service.pb.h"
#include "kelvara/v1/poll_service.pb.h"
#include "kelvara/v1/room_manager_service.pb.h"
#include "kelvara/v1/room_service.pb.h"
#include "kelvara/v1/user_room_history_service.pb.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelvara::backend {

struct BackendUser {
    std::string id;
    std::string displayName;
    std::string accessToken;   // sent as "Bearer <token>"
    std::string validationKey; // marketplace users only
    bool guest = false;
    bool exists = true; // false once deleted: calls answer "user doesn't exist"
    bool employee = false;
    bool adopted = false; // an outside identity: its token is the sign-in's to judge
    v1::GetUserInfoResponse info;
};

// Where a participant stands with a sub-room: put there by a moderator (which, while the
// sub-rooms run, is an invitation), or inside it.
enum class SubRoomPlace { Placed, Inside };

struct BackendSubRoom {
    std::string id; // also the name of its room on the media server
    std::string title;
    bool moderatorCalled = false;
    std::map<std::string, SubRoomPlace> participants;
    bool hasMediaRoom = false; // a media token for it was handed out
};

// Something a moderator started in a room: who, and when (seconds since the epoch).
struct RoomActivity {
    std::string by;
    int64_t since = 0;
};

// The meeting that the first media token of a room opens, until the room is closed.
struct MediaSession {
    std::string id;
    int64_t startedAt = 0; // seconds since the epoch
};

struct BackendRoom {
    v1::GetRoomResponse settings;
    bool allowRoomTransition = false;
    bool localRecordingAllowed = false;
    std::map<std::string, std::string> invites; // invite id -> user who settled it ("" = free)
    std::set<std::string> banned;
    std::set<std::string> joinRequests; // who waits in the waiting room
    std::set<std::string> admitted;     // let in from the waiting room during this meeting
    std::set<std::string> raisedHands;
    std::map<std::string, std::string> displayNames; // participant -> name of its media token
    // Who took a media token for the main room during this meeting, first token first; one
    // kicked or banned is taken off.
    std::vector<std::string> meetingOrder;
    std::map<std::string, std::set<int>> permissions; // participant -> RoomPermission numbers
    std::vector<BackendSubRoom> subRooms;
    bool subRoomsStarted = false;
    std::optional<RoomActivity> broadcasting;
    std::optional<RoomActivity> recording;
    std::optional<std::string> activePollId;
    std::vector<std::string> pollIds;
    std::vector<v1::GetRoomSessionsResponse::RoomSession> sessions;
    std::vector<v1::GetRoomSessionParticipantsResponse::Participant> sessionParticipants;
    int nextSubRoom = 1;
    std::optional<MediaSession> mediaSession;
    int nextMediaSession = 1;
};

// How the backend spoils the next media token it hands out (tests).
enum class SpoiledMediaToken {
    None,      // it is as good as any
    Expired,   // its lifetime is over before it arrives
    OtherRoom, // it grants a room other than the one asked for
    Empty,     // the reply's token is the empty text
};

// A caller whom another part of the backend signed in (the sign-in services):
// known by its bearer token, adopted into the state on its first call.
struct OutsideIdentity {
    std::string id;
    std::string displayName;
    std::string validationKey; // marketplace users only
    bool guest = false;
};
using OutsideIdentityLookup =
    std::function<std::optional<OutsideIdentity>(const std::string &accessToken)>;

class MediaServerLink;

// A room's chat on the real-time server: its channel is "chat:<id>".
struct BackendChat {
    int id = 0;
    std::string roomId;
    std::map<std::string, std::string> displayNames; // member -> name it asked the chat with
    std::set<std::string> viewers;                   // members watching the broadcast
};

// A poll as it runs: what StartPoll was given besides the questions, and who chose what.
struct BackendPollRun {
    std::string roomId;
    v1::StartPollRequest::PollSettings settings;
    int64_t startedAt = 0; // seconds since the epoch
    bool active = true;
    // user -> question id -> the option ids chosen, in the question's order
    std::map<std::string, std::map<std::string, std::vector<std::string>>> choices;
};

// What the real-time server's tokens are signed with and how long they last (tests shorten it).
struct RealtimeTokenRules {
    std::string secret = "local-realtime-secret";
    std::chrono::seconds lifetime{std::chrono::hours(1)};
};

// The local backend's whole world, seeded with a few users and rooms. Every
// service locks `mutex` for the length of one call; tests lock it to look or
// to arrange.
struct BackendState {
    BackendState();

    std::mutex mutex;
    std::map<std::string, BackendUser> users;                     // by id
    std::map<std::string, BackendRoom> rooms;                     // by id
    std::map<std::string, std::vector<v1::UserRoomItem>> history; // by user id
    std::map<std::string, v1::GetPollResponse> polls;             // by poll id
    std::map<std::string, BackendPollRun> pollRuns;               // by poll id, once started
    // StartPoll answers FAILED_PRECONDITION "poll start refused" while set (tests).
    bool refuseStartPoll = false;
    // Told (on the service's thread, under the mutex) of every poll StartPoll started; the
    // real-time server announces it on its own thread.
    std::function<void(const std::string &roomId, const std::string &pollId)> pollStarted;
    // Their urls are paths of the HTTP server, listed under webBase.
    std::vector<v1::GetBackgroundsResponse::Background> backgrounds;
    std::string webBase; // "https://127.0.0.1:<http port>" once started
    std::vector<v1::LogRequest> logEvents;
    int nextRoom = 1;
    int nextGuest = 1;
    std::map<int, BackendChat> chats; // by chat id, made by the first GetChatInfo of a room
    int nextChat = 100;
    RealtimeTokenRules realtimeTokens;
    OutsideIdentityLookup outsideIdentities;      // unset: only the state's own users
    std::shared_ptr<MediaServerLink> mediaServer; // unset: placeholder media tokens
    // Taken by the next GetRoomToken that answers with a token, or by the next entry into a
    // sub-room, whose sub-room token it spoils; Expired and OtherRoom need the media server.
    std::optional<SpoiledMediaToken> spoilNextMediaToken;
    // The next StartRecord is accepted and nothing more: no recording, no metadata (tests).
    bool leaveNextRecordingUnconfirmed = false;
    // Rows the favourites and history pages give beyond the limit they were asked for (tests).
    int listPageOverrun = 0;

    // The user of a bearer token: one of the state's, or an outside identity,
    // which is then kept (or renewed after a token refresh) as a user.
    BackendUser *userByToken(const std::string &accessToken);
    BackendRoom *room(const std::string &roomId);
    // The room's chat, made on first use.
    BackendChat &chatOfRoom(const std::string &roomId);
    BackendChat *chat(int chatId);
};

// A room of Alice's as the seeded ones are made (permanent, for everyone, sharing allowed), and
// a history row of it.
BackendRoom seededRoom(const std::string &id, const std::string &title, v1::RoomPrivacy privacy);
v1::UserRoomItem historyRowOf(const BackendRoom &room, int64_t lastVisited, bool favorite);

// Seeded identities, for tests and for a person's run.
namespace seed {
inline constexpr const char *aliceId = "user-alice"; // marketplace, owns the seeded rooms
inline constexpr const char *aliceToken = "alice-access-token";
inline constexpr const char *aliceValidationKey = "alice-validation-key";
inline constexpr const char *bobId = "user-bob"; // marketplace, employee
inline constexpr const char *bobToken = "bob-access-token";
inline constexpr const char *bobValidationKey = "bob-validation-key";
inline constexpr const char *guestId = "guest-gina";
inline constexpr const char *guestToken = "gina-guest-token";

inline constexpr const char *freeRoom = "room-free";       // permanent, planned, free
inline constexpr const char *authRoom = "room-auth";       // marketplace users only
inline constexpr const char *inviteRoom = "room-invites";  // single-use invitations
inline constexpr const char *waitingRoom = "room-waiting"; // waiting room, one join request
inline constexpr const char *temporaryRoom = "room-temp";  // temporary
inline constexpr const char *bannedRoom = "room-banned";   // bob and gina are banned
inline constexpr const char *inviteOne = "invite-one";
inline constexpr const char *inviteTwo = "invite-two";
inline constexpr const char *sessionSid = "sid-free-1";
} // namespace seed

} // namespace kelvara::backend
