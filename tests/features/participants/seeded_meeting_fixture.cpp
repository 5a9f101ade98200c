/*
 * Puts a fixed cast of people into the test backend's state, then brings them into the running
 * meeting as peers whose room tokens are requested over gRPC. The table in people() drives the
 * seeding, the connecting and the expected name lists, so a row changed there changes all three.
 * seedRoom() has to come first: it stores the options that connectSeededPeers() reads and the
 * access tokens that the later calls present. join() belongs between the two, as joinSeeded() does
 * it.
 */
#include "features/participants/seeded_meeting_fixture.h"

#include "features/meeting_session/domain/roster/meeting_state_accessors.h"

#include "kelvara/v1/room_manager_service.grpc.pb.h"

#include <QTest>

#include <grpcpp/grpcpp.h>

#include <chrono>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace seed = backend::seed;

// A row that leaves out the last value is a person already admitted; waits = true keeps them out
// of the room's admitted set and moves their name to the waiting list.
struct SeededPerson {
    const char *id;
    const char *name;
    bool guest;
    std::set<int> permissions;
    bool waits = false;
};

// What JoinRoom would have granted, and what the moderators gave since.
const std::set<int> kListener{v1::ROOM_PERMISSION_SEND_CHAT};
const std::set<int> kSpeaker{v1::ROOM_PERMISSION_SEND_CHAT, v1::ROOM_PERMISSION_SHARE_AUDIO,
                             v1::ROOM_PERMISSION_SHARE_VIDEO, v1::ROOM_PERMISSION_SHARE_SCREEN};
const std::set<int> kModerator{
    v1::ROOM_PERMISSION_SEND_CHAT,          v1::ROOM_PERMISSION_MODERATE_ROOM,
    v1::ROOM_PERMISSION_MODIFY_PERMISSIONS, v1::ROOM_PERMISSION_SHARE_AUDIO,
    v1::ROOM_PERMISSION_SHARE_VIDEO,        v1::ROOM_PERMISSION_SHARE_SCREEN};

std::set<int> ownersPermissions()
{
    std::set<int> all;
    // Counts through the enum's numeric values, both ends included, so it relies on the two named
    // permissions staying the first and the last. A permission numbered outside them would be
    // missing from the owner's set.
    for (int permission = v1::ROOM_PERMISSION_SEND_CHAT;
         permission <= v1::ROOM_PERMISSION_LOCAL_RECORD; ++permission)
        all.insert(permission);
    return all;
}

// In the order they come in.
const std::vector<SeededPerson> &people()
{
    // Built once and never changed, so the pointers personOf() hands out stay valid for the whole
    // run. The row order matters too: the waiting list on the page is compared with these names in
    // sequence.
    static const std::vector<SeededPerson> all{
        {seeded::moderatorId, "Marta Lind", false, kModerator},
        {seeded::handId, "Иван Петров", false, kSpeaker},
        {seeded::guestId, "Gus", true, kListener},
        {seeded::waitingIds[0], "Wanda Weiss", false, kListener, true},
        {seeded::waitingIds[1], "Walter Wolf", false, kListener, true},
    };
    return all;
}

constexpr const char *kBannedName = "Boris Banner";

// seedRoom() stores this token and asSeeded() sends it, so both must derive it the same way:
// "user-ivan" gives "user-ivan-token".
std::string tokenOf(const std::string &identity)
{
    return identity + "-token";
}

// Compares the text of the ids, not their addresses. Returns null for anyone outside the table,
// which includes the owner and the banned person.
const SeededPerson *personOf(const std::string &identity)
{
    for (const auto &person : people())
        if (person.id == identity)
            return &person;
    return nullptr;
}

} // namespace

void SeededMeetingFixture::seedRoom(const SeededMeetingOptions &options)
{
    m_options = options;
    // Held until the function returns, because room and the addUser lambda both write into the
    // shared state.
    std::lock_guard lock(state().mutex);
    auto &room = state().rooms[kRoom];
    room.settings.set_roomtype(options.roomType);
    room.settings.set_broadcastenabled(options.broadcastEnabled);
    room.settings.set_haswaitingroom(true);
    auto addUser = [&](const char *id, const char *name, bool guest) {
        backend::BackendUser user;
        user.id = id;
        user.displayName = name;
        user.accessToken = tokenOf(id);
        user.guest = guest;
        user.info.set_userid(id);
        user.info.set_displayname(name);
        user.info.set_firstname(name);
        // Assigning by id replaces the whole record, so seeding the same person again leaves one
        // user, not two.
        state().users[id] = std::move(user);
    };
    for (const auto &person : people()) {
        addUser(person.id, person.name, person.guest);
        room.permissions[person.id] = person.permissions;
        // The people who wait get their permissions above as well; being absent from this set is
        // what sets them apart.
        if (!person.waits)
            room.admitted.insert(person.id); // let in earlier in the meeting
    }
    // Only the permissions are written for the owner: no user record is added here, and userPeer()
    // signs in through asAlice() instead of a token from tokenOf().
    if (options.ownerPeer)
        room.permissions[seed::aliceId] = ownersPermissions();
    // Has a user record and a place on the ban list, but no row in people(), so no peer is ever
    // connected for this id.
    addUser(seeded::bannedId, kBannedName, false);
    room.banned.insert(seeded::bannedId);
    // The viewer comes in without waiting, whichever way the test signs in, and as a
    // moderator from the first moment when asked.
    room.admitted.insert({seed::bobId, seed::guestId});
    // The rights go to bobId alone; guestId, admitted just above, gets no permissions here.
    if (options.viewerIsModerator)
        room.permissions[seed::bobId] = kModerator;
}

void SeededMeetingFixture::connectSeededPeers()
{
    if (m_options.ownerPeer)
        userPeer(seed::aliceId);
    for (const auto &person : people())
        userPeer(person.id);
    v1::RaiseHandRequest raise;
    raise.set_roomid(kRoom);
    raise.set_raise(true);
    google::protobuf::Empty empty;
    const auto raised = moderator().RaiseHand(asSeeded(seeded::handId).get(), raise, &empty);
    ASSERT_TRUE(raised.ok()) << raised.error_message();
    link->flush();

    const auto &state = meeting().state();
    auto names = [](const QList<models::ParticipantWithMeta> &list) {
        QStringList shown;
        for (const auto &entry : list)
            shown << entry.participantMeta.displayName;
        return shown;
    };
    // Runs the event loop while it polls, up to 20 seconds. The full list only has to contain the
    // seeded names, since the viewer and perhaps the owner are there too, while the raised hands
    // and the waiting list must match exactly, order included.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto all = names(state.lists.allParticipantsListTile);
            const auto everyone = seededActiveNames() + seededWaitingNames();
            return std::ranges::all_of(everyone,
                                       [&](const QString &n) { return all.contains(n); }) &&
                   names(state.lists.handRaisedParticipantsListTile) ==
                       QStringList{QString::fromUtf8(personOf(seeded::handId)->name)} &&
                   names(state.lists.waitingParticipantsListTile) == seededWaitingNames();
        },
        20000))
        << "listed: " << names(state.lists.allParticipantsListTile).join(u", "_s).toStdString()
        << "; hands: "
        << names(state.lists.handRaisedParticipantsListTile).join(u", "_s).toStdString()
        << "; waiting: "
        << names(state.lists.waitingParticipantsListTile).join(u", "_s).toStdString();
}

void SeededMeetingFixture::joinSeeded(const SeededMeetingOptions &options)
{
    seedRoom(options);
    join();
    // A fatal assertion inside join() leaves only that function, so without this check the peers
    // would be connected to a meeting that never opened.
    if (HasFatalFailure())
        return;
    if (options.viewerIsModerator) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return room::isModerator(room::localParticipantMetaOf(meeting().state())); },
            5000))
            << "the page opens for a moderator";
    }
    connectSeededPeers();
}

// Asks for a room token as that person, connects a peer with it and remembers the peer by
// identity. A refused token is recorded with EXPECT, since ASSERT cannot be used in a function
// that returns a value.
RtcNodePeer &SeededMeetingFixture::userPeer(const char *identity)
{
    const SeededPerson *person = personOf(identity);
    v1::GetRoomTokenRequest request;
    request.set_roomid(kRoom);
    request.set_devicetype(v1::PARTICIPANT_DEVICE_TYPE_DESKTOP);
    // The owner is the one identity passed here that has no row in the table, hence the fallback
    // name.
    request.set_displayname(person ? person->name : "Alice");
    v1::GetRoomTokenResponse reply;
    const auto context = std::string(identity) == seed::aliceId ? asAlice() : asSeeded(identity);
    const auto status = moderator().GetRoomToken(context.get(), request, &reply);
    EXPECT_TRUE(status.ok()) << identity << ": " << status.error_message();
    RtcNodePeer &peer = connectPeer(QString::fromStdString(reply.roomtoken()), false, false);
    // The map only points at the peer and doesn't own it. Connecting the same identity again makes
    // the entry point at the newer peer.
    m_byIdentity[identity] = &peer;
    return peer;
}

// at() throws for an identity that was never connected, such as bannedId, or aliceId without
// ownerPeer.
RtcNodePeer &SeededMeetingFixture::seededPeer(const char *identity)
{
    return *m_byIdentity.at(identity);
}

// Holds table names only: neither the viewer nor the owner is included, even with ownerPeer set.
QStringList SeededMeetingFixture::seededActiveNames()
{
    QStringList names;
    for (const auto &person : people())
        if (!person.waits)
            names << QString::fromUtf8(person.name);
    return names;
}

QStringList SeededMeetingFixture::seededWaitingNames()
{
    QStringList names;
    for (const auto &person : people())
        if (person.waits)
            names << QString::fromUtf8(person.name);
    return names;
}

QString SeededMeetingFixture::seededBannedName()
{
    return QString::fromUtf8(kBannedName);
}

// Make a new one for each call: gRPC doesn't allow a client context to be reused, and the
// five-second deadline runs from its creation, not from the call.
std::unique_ptr<grpc::ClientContext> SeededMeetingFixture::asSeeded(const char *identity)
{
    auto context = std::make_unique<grpc::ClientContext>();
    context->AddMetadata("authorization", "Bearer " + tokenOf(identity));
    context->set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(5));
    return context;
}

} // namespace kelvara::testing
