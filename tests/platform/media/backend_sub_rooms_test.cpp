/*
 * Checks sub-rooms from the calls that make and fill them down to the media rooms behind them.
 * Alice steers over gRPC, while bob and gina hold Node peers, one for the main room and another
 * for a sub-room they have entered. The usual path is makeSubRooms(), place(), then enter(), which
 * accepts the invitation and connects with the sub-room's token. Results are read in three ways:
 * from the media server's lists after flushing the link, from events that a peer was sent, and
 * from the claims in tokens. A few tests also look into the backend's state under its mutex.
 */
#include "backend_media_fixture.h"
#include "rtc_node_peer.h"

#include "grpc/sub_rooms.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <thread>

using namespace Qt::StringLiterals;
using namespace kelvara::testing;
namespace seed = kelvara::backend::seed;
namespace v1 = kelvara::v1;

namespace {

const std::string kRoom = seed::freeRoom;
// The backend forms these ids from the room's id and a number that starts at 1; tests use number 9
// for a sub-room that does not exist.
const std::string kFirst = "room-free-sub-1";
const std::string kSecond = "room-free-sub-2";
constexpr int kRoomDeleted = 5; // the media server's DisconnectReason

// Decodes JSON text held in a JSON value; anything else gives an empty object.
QJsonObject parsed(const QJsonValue &text)
{
    return QJsonDocument::fromJson(text.toString().toUtf8()).object();
}

// The room a token opens, as named in its video claim; empty if the token cannot be read.
QString roomOf(const std::string &token)
{
    return claimsOf(token).value(u"video"_s).toObject().value(u"room"_s).toString();
}

// Where a participant's metadata says it stands: its subRoomId and invitedToSubRoom.
struct Place {
    std::string subRoomId;
    bool invited = false;
    // Lets a place be compared as a whole, so a check covers the sub-room and the invitation
    // together.
    bool operator==(const Place &) const = default;
};

// GoogleTest finds this by its argument's type and uses it to print a Place in a failed check, so
// it has to stay in the same namespace as Place.
void PrintTo(const Place &place, std::ostream *out)
{
    *out << "{\"" << place.subRoomId << "\", " << (place.invited ? "invited" : "not invited")
         << "}";
}

// Keys that are missing read as an empty id and false, so metadata without a place equals the
// place of someone in no sub-room.
Place placeIn(const QJsonObject &meta)
{
    return {meta.value(u"subRoomId"_s).toString().toStdString(),
            meta.value(u"invitedToSubRoom"_s).toBool()};
}

// Fits any request type with a roomid field. The type cannot be deduced and must be named at the
// call.
template <class Request> Request forRoom()
{
    Request request;
    request.set_roomid(kRoom);
    return request;
}

// For requests that name the main room and a sub-room apart. Some moderation calls take the
// sub-room's id in roomid instead, and the tests for these overwrite that field.
template <class Request> Request forSubRoom(const std::string &subRoomId)
{
    auto request = forRoom<Request>();
    request.set_subroomid(subRoomId);
    return request;
}

// Breakout rooms of the seeded free room: alice, its owner, runs them over gRPC; bob and gina
// take part with peers of the media SDK for Node, one per media room they are in.
class BackendSubRoomsTest : public BackendMediaFixture {
protected:
    // A peer that joined the media room of the token.
    std::unique_ptr<RtcNodePeer> joined(const std::string &token, QJsonObject *answer = nullptr)
    {
        // On the heap, so that a test can hold several peers, and each lives as long as its
        // pointer.
        auto peer = std::make_unique<RtcNodePeer>();
        EXPECT_TRUE(peer->isReady()) << peer->whyNotReady().toStdString();
        const auto reply = peer->call(
            u"connect"_s, {{u"url"_s, signalUrl()}, {u"token"_s, QString::fromStdString(token)}});
        EXPECT_TRUE(reply) << peer->lastError().toStdString();
        // The caller's object is left as it was when the connection failed.
        if (reply && answer)
            *answer = *reply;
        return peer;
    }
    std::unique_ptr<RtcNodePeer> inMainRoom(const BackendAccount &account)
    {
        return joined(mediaToken(account, kRoom));
    }

    // Sub-rooms made by alice, and started unless told otherwise.
    void makeSubRooms(int count, bool start = true)
    {
        auto create = forRoom<v1::CreateSubRoomsRequest>();
        // The sub-rooms are numbered 1 to count, so a count of 2 gives those named by kFirst and
        // kSecond.
        create.set_subroomscount(uint32_t(count));
        ASSERT_TRUE(manager->CreateSubRooms(as(kAlice).get(), create, &empty).ok());
        if (start)
            startSubRooms();
    }
    void startSubRooms()
    {
        // A failed ASSERT leaves just this helper; the test is marked as failed but runs on.
        ASSERT_TRUE(
            manager->StartSubRooms(as(kAlice).get(), forRoom<v1::StartSubRoomsRequest>(), &empty)
                .ok());
    }
    // Hands back the status instead of checking it, because some tests expect a refusal.
    grpc::Status place(const std::string &subRoomId, const std::vector<std::string> &ids)
    {
        auto request = forSubRoom<v1::AddParticipantsToSubRoomRequest>(subRoomId);
        for (const auto &id : ids)
            request.add_participantids(id);
        return manager->AddParticipantsToSubRoom(as(kAlice).get(), request, &empty);
    }
    // The reply is the caller's, since it holds two tokens, one for the sub-room and one for the
    // main room, and tests use either.
    grpc::Status accept(const BackendAccount &account, v1::AcceptSubRoomInviteResponse &reply)
    {
        return manager->AcceptSubRoomInvite(as(account).get(),
                                            forRoom<v1::AcceptSubRoomInviteRequest>(), &reply);
    }
    // The account accepts its invitation and joins the sub-room's media room.
    std::unique_ptr<RtcNodePeer> enter(const BackendAccount &account)
    {
        v1::AcceptSubRoomInviteResponse reply;
        const auto status = accept(account, reply);
        // A refusal is noted without stopping, and the connection is then tried with whatever
        // token the reply holds.
        EXPECT_TRUE(status.ok()) << status.error_message();
        return joined(reply.subroomtoken());
    }

    // The participant's metadata as the media server holds it now.
    QJsonObject metadataAtServer(const std::string &room, const char *identity)
    {
        // Changes go to the media server through a queue in the link. Flushing it first means the
        // list shows the effect of calls that have already returned, so no polling is needed.
        link->flush();
        const auto listed = sfu.control(
            u"/rooms/"_s + QString::fromStdString(room) + u"/participants"_s, {}, "GET");
        for (const auto &entry : listed ? listed->array() : QJsonArray())
            if (entry[u"identity"_s] == QString::fromLatin1(identity))
                return parsed(entry[u"metadata"_s]);
        // An absent participant has to fail by itself: the empty object returned here would
        // otherwise pass for someone who is in no sub-room.
        ADD_FAILURE() << identity << " is not in " << room;
        return {};
    }
    // Looks in the main room, so the participant needs a peer connected there, even while it is
    // inside a sub-room.
    Place placeOf(const char *identity) { return placeIn(metadataAtServer(kRoom, identity)); }

    QStringList mediaRooms()
    {
        // Flushed for the same reason as above, so that rooms just made or deleted are counted
        // rightly.
        link->flush();
        const auto listed = sfu.control(u"/rooms"_s, {}, "GET");
        QStringList names;
        for (const auto &name : listed ? listed->array() : QJsonArray())
            names << name.toString();
        return names;
    }

    // The newest room metadata the peer was sent shows what `shows` looks for.
    static bool metadataShows(RtcNodePeer &peer,
                              const std::function<bool(const QJsonObject &)> &shows)
    {
        // Runs the event loop between attempts for at most 10 seconds, and returns false when the
        // time is up.
        return QTest::qWaitFor(
            [&] {
                const auto &events = peer.events();
                // Searches from the newest event back, so metadata that has since been replaced
                // cannot satisfy the check.
                const auto newest = std::ranges::find_if(
                    events.rbegin(), events.rend(), [](const QJsonObject &event) {
                        return event.value(u"event"_s) == u"roomMetadataChanged"_s;
                    });
                return newest != events.rend() && shows(parsed(newest->value(u"metadata"_s)));
            },
            10000);
    }
    static bool toldByServer(RtcNodePeer &peer, const QString &topic)
    {
        // A null identity means that the data came from the server and not from another
        // participant, so a peer sending the same topic would not count.
        return peer.waitForEvent(u"dataReceived"_s,
                                 {{u"identity"_s, QJsonValue::Null}, {u"topic"_s, topic}});
    }

    // Takes the reply of the calls that return nothing; its content is not looked at.
    google::protobuf::Empty empty;
};

// Walks one meeting through a table of steps and compares both places after each, so a step that
// moved the wrong person would show too. The sub-rooms are made but not started, because the first
// step needs that state.
TEST_F(BackendSubRoomsTest, PlacesAndInvitationsReachTheParticipantsMetadata)
{
    auto bob = inMainRoom(kBob);
    auto gina = inMainRoom(kGina);
    makeSubRooms(2, false);
    const Place nowhere{"", false};
    struct Step {
        const char *what;
        std::function<grpc::Status()> make;
        Place bob;
        Place gina;
    };
    // Each step starts from the places the one before has left, so steps cannot be reordered or
    // dropped without changing the expected values.
    const std::vector<Step> steps{
        {"bob is put in the first before the start",
         [&] { return place(kFirst, {seed::bobId}); },
         {kFirst, false},
         nowhere},
        {"the start invites him",
         [&] {
             return manager->StartSubRooms(as(kAlice).get(), forRoom<v1::StartSubRoomsRequest>(),
                                           &empty);
         },
         {kFirst, true},
         nowhere},
        {"the distribution sends gina to the emptiest",
         [&] {
             // Bob already stands in the first sub-room, so the counts are 1 and 0 and gina goes
             // to the second. Bob's place does not change.
             return manager->AutoDistributeToSubRooms(
                 as(kAlice).get(), forRoom<v1::AutoDistributeToSubRoomsRequest>(), &empty);
         },
         {kFirst, true},
         {kSecond, true}},
        {"gina turns her invitation down",
         [&] {
             return manager->RejectSubRoomInvite(as(kGina).get(),
                                                 forRoom<v1::RejectSubRoomInviteRequest>(), &empty);
         },
         {kFirst, true},
         nowhere},
        {"bob is moved to the second",
         [&] { return place(kSecond, {seed::bobId}); },
         {kSecond, true},
         nowhere},
        {"the distribution is undone",
         [&] {
             // Takes places and invitations back from everybody but leaves the sub-rooms running,
             // as the placing of gina after the loop shows.
             return manager->CancelSubRoomsDistribution(
                 as(kAlice).get(), forRoom<v1::CancelSubRoomsDistributionRequest>(), &empty);
         },
         nowhere, nowhere},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        const auto status = step.make();
        ASSERT_TRUE(status.ok()) << status.error_message();
        // Compared once without waiting, as placeOf() flushes the link before it reads.
        EXPECT_EQ(placeOf(seed::bobId), step.bob);
        EXPECT_EQ(placeOf(seed::guestId), step.gina);
    }
    // The participant itself was sent its invitation, and a new token carries its place.
    EXPECT_TRUE(std::ranges::any_of(bob->events(), [](const QJsonObject &event) {
        // Looks through all events and not just the newest, because later steps have already moved
        // bob on and taken his place away.
        return event.value(u"event"_s) == u"participantMetadataChanged"_s &&
               placeIn(parsed(event.value(u"metadata"_s))) == Place{kFirst, true};
    }));
    // The sub-rooms are running by now, so being placed brings the invitation at once, unlike
    // bob's first step.
    ASSERT_TRUE(place(kFirst, {seed::guestId}).ok());
    EXPECT_EQ(placeIn(parsed(claimsOf(mediaToken(kGina, kRoom)).value(u"metadata"_s))),
              (Place{kFirst, true}));
    // An empty participant id is refused as a bad argument, while an unknown sub-room is reported
    // as not found.
    EXPECT_EQ(place(kFirst, {""}).error_code(), grpc::StatusCode::INVALID_ARGUMENT);
    EXPECT_EQ(place("room-free-sub-9", {seed::guestId}).error_code(), grpc::StatusCode::NOT_FOUND);
}

// The two ways into a sub-room: by an invitation, or by going there unasked where the room allows
// it.
enum class Entry { AcceptTheInvitation, MoveThere };

// Adds the parameter to the fixture, so that the same checks run for either way in.
class BackendSubRoomEntryTest : public BackendSubRoomsTest,
                                public ::testing::WithParamInterface<Entry> {};

// Both ways must end alike: a token for the sub-room's media room, one for the main room, and a
// place without an open invitation.
TEST_P(BackendSubRoomEntryTest, TheTokenJoinsTheSubRoomsOwnMediaRoom)
{
    // This name is given just here, so finding it later in the sub-room shows that the backend
    // remembered it.
    auto bobInMain = joined(mediaToken(kBob, kRoom, "Bobby"));
    makeSubRooms(2);
    std::string subRoomToken;
    std::string roomToken;
    // However busy the link is, the answer comes after the sub-room's metadata is there.
    link->afterQueuedCalls([] { std::this_thread::sleep_for(std::chrono::milliseconds(400)); });
    if (GetParam() == Entry::AcceptTheInvitation) {
        // The sub-rooms are already running, so this placing invites bob and he can accept
        // straight away.
        ASSERT_TRUE(place(kFirst, {seed::bobId}).ok());
        v1::AcceptSubRoomInviteResponse reply;
        ASSERT_TRUE(accept(kBob, reply).ok());
        subRoomToken = reply.subroomtoken();
        roomToken = reply.roomtoken();
    } else {
        auto allow = forRoom<v1::UpdateActiveRoomRequest>();
        // Bob has been placed nowhere and is no moderator, so without this setting he would be
        // refused.
        allow.set_allowroomtransition(true);
        ASSERT_TRUE(manager->UpdateActiveRoom(as(kAlice).get(), allow, &empty).ok());
        v1::MoveToSubRoomResponse reply;
        ASSERT_TRUE(manager
                        ->MoveToSubRoom(as(kBob).get(),
                                        forSubRoom<v1::MoveToSubRoomRequest>(kFirst), &reply)
                        .ok());
        subRoomToken = reply.subroomtoken();
        roomToken = reply.roomtoken();
    }
    QJsonObject answer;
    auto bobInside = joined(subRoomToken, &answer);
    EXPECT_EQ(roomOf(subRoomToken), QString::fromStdString(kFirst));
    EXPECT_EQ(roomOf(roomToken), QString::fromStdString(kRoom));
    EXPECT_EQ(placeOf(seed::bobId), (Place{kFirst, false})); // inside, no longer invited
    EXPECT_EQ(answer.value(u"room"_s), QString::fromStdString(kFirst));
    const auto meta = parsed(answer.value(u"metadata"_s));
    // The sub-room's metadata takes owner, type and permanence from the main room, but has its own
    // title and lists no sub-rooms of its own.
    EXPECT_EQ(meta.value(u"isSubRoom"_s), true);
    EXPECT_EQ(meta.value(u"title"_s), u""_s) << "untitled until renamed";
    EXPECT_EQ(meta.value(u"ownerId"_s), u"user-alice"_s);
    EXPECT_EQ(meta.value(u"roomType"_s), u"ROOM_TYPE_ALL_ON_SCREEN"_s);
    EXPECT_EQ(meta.value(u"permanent"_s), true);
    EXPECT_GT(meta.value(u"startTS"_s).toInteger(), 0);
    EXPECT_EQ(meta.value(u"subRooms"_s), QJsonArray());
    EXPECT_EQ(meta.value(u"isSubRoomsStarted"_s), false);
    // What the server holds about bob himself inside the sub-room, as opposed to the room's
    // metadata above.
    const auto own = parsed(answer.value(u"ownMetadata"_s));
    EXPECT_EQ(placeIn(own), (Place{kFirst, false}));
    EXPECT_EQ(own.value(u"displayName"_s), u"Bobby"_s);
    EXPECT_TRUE(own.value(u"permissions"_s).toArray().contains(u"ROOM_PERMISSION_SEND_CHAT"_s));

    // The main room's token must carry the new place as well; otherwise connecting with it again
    // would bring back the old one.
    EXPECT_EQ(claimsOf(roomToken).value(u"sub"_s), u"user-bob"_s);
    EXPECT_EQ(placeIn(parsed(claimsOf(roomToken).value(u"metadata"_s))), (Place{kFirst, false}));

    // Back in the common room, his metadata says so.
    ASSERT_TRUE(
        manager->MoveToCommonRoom(as(kBob).get(), forRoom<v1::MoveToCommonRoomRequest>(), &empty)
            .ok());
    // An empty id stands for the common room.
    EXPECT_EQ(placeOf(seed::bobId), (Place{"", false}));
}

// Runs the test above once for each way in.
INSTANTIATE_TEST_SUITE_P(Ways, BackendSubRoomEntryTest,
                         ::testing::Values(Entry::AcceptTheInvitation, Entry::MoveThere));

// Goes through the refusals in an order that changes one condition at a time: first the sub-rooms
// are not running, then gina has no leave to choose, then bob has no invitation.
TEST_F(BackendSubRoomsTest, EntryIsRefusedWithoutARunningSubRoomOrLeave)
{
    // Asking for a token is enough to bring gina into the meeting; this test connects no peers.
    mediaToken(kGina, kRoom);
    makeSubRooms(2, false);
    v1::AcceptSubRoomInviteResponse accepted;
    v1::MoveToSubRoomResponse moved;
    const auto moveGina = [&](const std::string &subRoomId) {
        return manager->MoveToSubRoom(as(kGina).get(),
                                      forSubRoom<v1::MoveToSubRoomRequest>(subRoomId), &moved);
    };
    ASSERT_TRUE(place(kFirst, {seed::guestId}).ok());
    // She has a place, but nothing is running yet, so accepting and moving are both refused
    // because of the state and not for lack of a right.
    EXPECT_EQ(accept(kGina, accepted).error_code(), grpc::StatusCode::FAILED_PRECONDITION);
    EXPECT_EQ(moveGina(kFirst).error_code(), grpc::StatusCode::FAILED_PRECONDITION);
    startSubRooms();
    // Now that the sub-rooms run, the answer depends on which one she names: another than her own
    // is denied, an unknown one is not found.
    EXPECT_EQ(moveGina(kSecond).error_code(), grpc::StatusCode::PERMISSION_DENIED);
    EXPECT_EQ(moveGina("room-free-sub-9").error_code(), grpc::StatusCode::NOT_FOUND);
    EXPECT_TRUE(moveGina(kFirst).ok()); // where she was put
    // Bob was placed nowhere, so he has no invitation to accept.
    EXPECT_EQ(accept(kBob, accepted).error_code(), grpc::StatusCode::FAILED_PRECONDITION);
    // The media room exists from gina's successful move, though no peer has connected to it. The
    // second was refused to her, and so none was made for it.
    EXPECT_TRUE(mediaRooms().contains(QString::fromStdString(kFirst)));
    EXPECT_FALSE(mediaRooms().contains(QString::fromStdString(kSecond)));
}

// Follows the call mark through its whole life: raised, kept over a rename, withdrawn, raised
// again, and answered by a moderator coming in.
TEST_F(BackendSubRoomsTest, AModeratorCallReachesTheMainRoomsMetadataUntilAnswered)
{
    QJsonObject answer;
    auto alice = joined(mediaToken(kAlice, kRoom), &answer);
    // Bob needs no peer in the main room here; the token request makes him part of the meeting.
    mediaToken(kBob, kRoom);
    makeSubRooms(2);
    ASSERT_TRUE(place(kFirst, {seed::bobId}).ok());
    auto bobInside = enter(kBob);
    // Leaves the status to the caller, since the last call below is meant to fail.
    const auto call = [&](const BackendAccount &account, bool on,
                          const std::string &subRoomId = kFirst) {
        auto request = forSubRoom<v1::CallModeratorRequest>(subRoomId);
        request.set_call(on);
        return manager->CallModerator(as(account).get(), request, &empty);
    };
    // Compares the whole entry of the first sub-room as alice's peer in the main room was told, so
    // the title is checked along with the mark.
    const auto called = [&](bool on, const QString &title = u""_s) {
        return metadataShows(*alice, [&](const QJsonObject &meta) {
            return meta.value(u"subRooms"_s)[0].toObject() ==
                   QJsonObject{{u"roomId"_s, QString::fromStdString(kFirst)},
                               {u"title"_s, title},
                               {u"isModeratorCalled"_s, on}};
        });
    };
    ASSERT_TRUE(call(kBob, true).ok());
    EXPECT_TRUE(called(true));

    // A rename keeps the call, and the sub-room's own media room hears the new title.
    auto rename = forSubRoom<v1::UpdateSubRoomRequest>(kFirst);
    rename.set_title("Design");
    ASSERT_TRUE(manager->UpdateSubRoom(as(kAlice).get(), rename, &empty).ok());
    EXPECT_TRUE(called(true, u"Design"_s));
    EXPECT_TRUE(metadataShows(*bobInside, [](const QJsonObject &meta) {
        return meta.value(u"title"_s) == u"Design"_s && meta.value(u"isSubRoom"_s) == true;
    }));

    ASSERT_TRUE(call(kBob, false).ok()); // withdrawn
    EXPECT_TRUE(called(false, u"Design"_s));
    // Called once more, because the withdrawal has left nothing for the moderator to answer.
    ASSERT_TRUE(call(kBob, true).ok());
    EXPECT_TRUE(called(true, u"Design"_s));
    // A moderator who comes in answers it.
    v1::MoveToSubRoomResponse moved;
    // The call alone answers it: alice opens no connection to the sub-room's media room.
    ASSERT_TRUE(
        manager
            ->MoveToSubRoom(as(kAlice).get(), forSubRoom<v1::MoveToSubRoomRequest>(kFirst), &moved)
            .ok());
    EXPECT_TRUE(called(false, u"Design"_s));
    EXPECT_EQ(call(kBob, true, "room-free-sub-9").error_code(), grpc::StatusCode::NOT_FOUND);
}

// Covers the two messages sent by the server itself: one to a person taken out of a sub-room, the
// other to the whole main room when the sub-rooms close.
TEST_F(BackendSubRoomsTest, TheServerTellsThoseRemovedAndEveryoneAtTheClose)
{
    auto bob = inMainRoom(kBob);
    auto gina = inMainRoom(kGina);
    makeSubRooms(2);
    ASSERT_TRUE(place(kFirst, {seed::bobId, seed::guestId}).ok());
    // Bob enters and gina does not, which is the difference the removal below depends on.
    auto bobInside = enter(kBob);

    // Bob was inside and hears it; gina, only invited, loses the invitation quietly.
    auto remove = forSubRoom<v1::RemoveParticipantsFromSubRoomRequest>(kFirst);
    remove.add_participantids(seed::bobId);
    remove.add_participantids(seed::guestId);
    ASSERT_TRUE(manager->RemoveParticipantsFromSubRoom(as(kAlice).get(), remove, &empty).ok());
    EXPECT_TRUE(toldByServer(*bob, u"removedFromSubRoom"_s));
    EXPECT_EQ(placeOf(seed::bobId), (Place{"", false}));
    EXPECT_EQ(placeOf(seed::guestId), (Place{"", false}));
    const auto log =
        sfu.control(u"/rooms/room-free/data-log"_s, {}, "GET").value_or(QJsonDocument()).array();
    // Exactly one message was sent so far, and it names bob alone, which also proves that gina was
    // told nothing. If the log could not be fetched, the array is empty and the test stops here.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0][u"destinations"_s].toArray(), QJsonArray{u"user-bob"_s});
    EXPECT_TRUE(log[0][u"sender"_s].isNull());

    // Closing tells the whole main room and ends every sub-room's media room.
    ASSERT_TRUE(place(kSecond, {seed::bobId}).ok());
    // Someone must be inside when the sub-rooms close, so that the end of their media room can be
    // observed.
    auto bobInSecond = enter(kBob);
    ASSERT_TRUE(
        manager->CloseSubRooms(as(kAlice).get(), forRoom<v1::CloseSubRoomsRequest>(), &empty).ok());
    EXPECT_TRUE(toldByServer(*bob, u"closeSubRooms"_s));
    EXPECT_TRUE(toldByServer(*gina, u"closeSubRooms"_s));
    // The reason tells a deleted room from a participant who was removed by itself.
    EXPECT_TRUE(bobInSecond->waitForEvent(u"disconnected"_s, {{u"reason"_s, kRoomDeleted}}));
    // Compared as a full list, so a media room left over from either sub-room would fail the
    // check.
    EXPECT_EQ(mediaRooms(), QStringList{QString::fromStdString(kRoom)});
    EXPECT_EQ(placeOf(seed::bobId), (Place{"", false}));
    // Closing stops the sub-rooms but keeps them: both are still listed and could be started
    // again.
    EXPECT_TRUE(metadataShows(*gina, [](const QJsonObject &meta) {
        return meta.value(u"isSubRoomsStarted"_s) == false &&
               meta.value(u"subRooms"_s).toArray().size() == 2;
    }));
    // Nothing is running any more, so a second close is refused instead of quietly succeeding.
    EXPECT_EQ(manager->CloseSubRooms(as(kAlice).get(), forRoom<v1::CloseSubRoomsRequest>(), &empty)
                  .error_code(),
              grpc::StatusCode::FAILED_PRECONDITION);
}

// Puts one person into each of two sub-rooms and deletes the first, so that the second can show it
// was left alone.
TEST_F(BackendSubRoomsTest, DeletingASubRoomDeletesItsMediaRoomOnly)
{
    auto bob = inMainRoom(kBob);
    // Gina has no peer in the main room, so her place is not looked up in this test; her peer
    // inside the second sub-room is what matters.
    mediaToken(kGina, kRoom);
    makeSubRooms(2);
    ASSERT_TRUE(place(kFirst, {seed::bobId}).ok());
    ASSERT_TRUE(place(kSecond, {seed::guestId}).ok());
    auto bobInside = enter(kBob);
    auto ginaInside = enter(kGina);

    ASSERT_TRUE(
        manager
            ->DeleteSubRoom(as(kAlice).get(), forSubRoom<v1::DeleteSubRoomRequest>(kFirst), &empty)
            .ok());
    EXPECT_TRUE(bobInside->waitForEvent(u"disconnected"_s, {{u"reason"_s, kRoomDeleted}}));
    // The comparison minds the order in which the server lists the rooms, and both must be there.
    EXPECT_EQ(mediaRooms(),
              (QStringList{QString::fromStdString(kRoom), QString::fromStdString(kSecond)}));
    EXPECT_EQ(placeOf(seed::bobId), (Place{"", false}));
    // Bob's peer in the main room has to see the list shrink to the one remaining sub-room.
    EXPECT_TRUE(metadataShows(*bob, [](const QJsonObject &meta) {
        const auto subRooms = meta.value(u"subRooms"_s).toArray();
        return subRooms.size() == 1 && subRooms[0][u"roomId"_s] == QString::fromStdString(kSecond);
    }));
    // This looks at the events received so far and does not wait, so it stands after the waits
    // above, which gave a wrong disconnection time to arrive.
    EXPECT_FALSE(ginaInside->hasEvent(u"disconnected"_s));
    EXPECT_EQ(
        manager
            ->DeleteSubRoom(as(kAlice).get(), forSubRoom<v1::DeleteSubRoomRequest>(kFirst), &empty)
            .error_code(),
        grpc::StatusCode::NOT_FOUND);
}

// The kick names the main room, and both of bob's connections must end, though they belong to
// different media rooms.
TEST_F(BackendSubRoomsTest, AKickedParticipantLeavesItsSubRoomToo)
{
    auto bob = inMainRoom(kBob);
    makeSubRooms(2);
    ASSERT_TRUE(place(kFirst, {seed::bobId}).ok());
    auto bobInside = enter(kBob);
    auto kick = forRoom<v1::KickParticipantRequest>();
    kick.set_participantid(seed::bobId);
    ASSERT_TRUE(manager->KickParticipant(as(kAlice).get(), kick, &empty).ok());
    EXPECT_TRUE(bob->waitForEvent(u"disconnected"_s));
    EXPECT_TRUE(bobInside->waitForEvent(u"disconnected"_s));
}

// Changes made to bob in the main room, and the end of the meeting, must reach him in the
// sub-room's media room, where his one peer is.
TEST_F(BackendSubRoomsTest, InsideASubRoomItsMediaRoomFollowsTheParticipantAndTheMeeting)
{
    // Brings bob into the meeting without a main-room peer, so that the events below can come from
    // the sub-room alone.
    mediaToken(kBob, kRoom);
    makeSubRooms(1);
    ASSERT_TRUE(place(kFirst, {seed::bobId}).ok());
    auto bobInside = enter(kBob);
    // Any event so far may match, not just the newest, so use it for something that no earlier
    // change can have shown. The identity keeps out changes of other participants.
    const auto ownMetadataShows = [&](const std::function<bool(const QJsonObject &)> &shows) {
        return QTest::qWaitFor(
            [&] {
                return std::ranges::any_of(bobInside->events(), [&](const QJsonObject &event) {
                    return event.value(u"event"_s) == u"participantMetadataChanged"_s &&
                           event.value(u"identity"_s) == u"user-bob"_s &&
                           shows(parsed(event.value(u"metadata"_s)));
                });
            },
            10000);
    };

    auto take = forRoom<v1::RemovePermissionsRequest>();
    take.set_participantid(seed::bobId);
    take.add_permissions(v1::ROOM_PERMISSION_SHARE_SCREEN);
    ASSERT_TRUE(manager->RemovePermissions(as(kAlice).get(), take, &empty).ok());
    // The one right must go while another stays, and the place must survive the rewriting of the
    // metadata.
    EXPECT_TRUE(ownMetadataShows([](const QJsonObject &meta) {
        const auto permissions = meta.value(u"permissions"_s).toArray();
        return permissions.contains(u"ROOM_PERMISSION_SEND_CHAT"_s) &&
               !permissions.contains(u"ROOM_PERMISSION_SHARE_SCREEN"_s) &&
               placeIn(meta) == Place{kFirst, false};
    }));
    auto hand = forRoom<v1::RaiseHandRequest>();
    hand.set_raise(true);
    ASSERT_TRUE(manager->RaiseHand(as(kBob).get(), hand, &empty).ok());
    EXPECT_TRUE(ownMetadataShows(
        [](const QJsonObject &meta) { return meta.value(u"handRaisedTS"_s).toInteger() > 0; }));

    // The meeting's end ends its sub-rooms.
    ASSERT_TRUE(manager->CloseRoom(as(kAlice).get(), forRoom<v1::CloseRoomRequest>(), &empty).ok());
    // Deleted as a room, not left by bob being removed from it.
    EXPECT_TRUE(bobInside->waitForEvent(u"disconnected"_s, {{u"reason"_s, kRoomDeleted}}));
    // The main room's media room is gone as well, so the end of the meeting leaves nothing behind
    // on the server.
    EXPECT_TRUE(mediaRooms().isEmpty());
}

// Here the requests carry the sub-room's id in the roomid field. The backend must find the main
// room it belongs to, check rights there, and act in the right media room.
TEST_F(BackendSubRoomsTest, ModerationNamingASubRoomActsInItsMediaRoom)
{
    auto bob = inMainRoom(kBob);
    makeSubRooms(2);
    ASSERT_TRUE(place(kFirst, {seed::bobId}).ok());
    auto bobInside = enter(kBob);
    // Gives bob a track, since muting needs one that exists.
    ASSERT_TRUE(bobInside->call(u"publishAudio"_s)) << bobInside->lastError().toStdString();
    // Unlike metadataAtServer(), this returns an empty object for an absent participant without
    // failing the test, so it can be asked repeatedly while waiting.
    const auto insideEntry = [&] {
        link->flush();
        const auto listed = sfu.control(
            u"/rooms/"_s + QString::fromStdString(kFirst) + u"/participants"_s, {}, "GET");
        for (const auto &entry : listed ? listed->array() : QJsonArray())
            if (entry[u"identity"_s] == u"user-bob"_s)
                return entry.toObject();
        return QJsonObject();
    };
    QString trackSid;
    // The server may list the track a little after it was published, so the list is polled. The
    // lambda leaves the sid it finds in trackSid for the mute request.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto tracks = insideEntry().value(u"tracks"_s).toArray();
            trackSid = tracks.isEmpty() ? QString() : tracks[0][u"sid"_s].toString();
            return !trackSid.isEmpty();
        },
        10000));

    // Gina is no moderator of the main room, so none of its sub-rooms either.
    auto mute = forRoom<v1::MuteParticipantTrackRequest>();
    // Overwrites the main room's id that forRoom() has filled in; the same request is then reused
    // with other ids.
    mute.set_roomid(kFirst);
    mute.set_participantid(seed::bobId);
    mute.set_tracksid(trackSid.toStdString());
    EXPECT_EQ(manager->MuteParticipantTrack(as(kGina).get(), mute, &empty).error_code(),
              grpc::StatusCode::PERMISSION_DENIED);
    // Sent by alice, who has the right, so that the unknown room is the one thing wrong with the
    // request.
    mute.set_roomid("room-free-sub-9");
    EXPECT_EQ(manager->MuteParticipantTrack(as(kAlice).get(), mute, &empty).error_code(),
              grpc::StatusCode::NOT_FOUND);

    mute.set_roomid(kFirst);
    ASSERT_TRUE(manager->MuteParticipantTrack(as(kAlice).get(), mute, &empty).ok());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return insideEntry().value(u"tracks"_s).toArray()[0][u"muted"_s].toBool(); }, 10000))
        << "muted in the sub-room's media room";

    auto give = forRoom<v1::GivePermissionsRequest>();
    give.set_roomid(kFirst);
    give.set_participantid(seed::bobId);
    give.add_permissions(v1::ROOM_PERMISSION_SHARE_SCREEN);
    ASSERT_TRUE(manager->GivePermissions(as(kAlice).get(), give, &empty).ok());
    // The right was given under the sub-room's id, but it belongs to the person, so it must show
    // in both media rooms.
    for (const auto &room : {kRoom, kFirst}) {
        SCOPED_TRACE(room);
        EXPECT_TRUE(metadataAtServer(room, seed::bobId)
                        .value(u"permissions"_s)
                        .toArray()
                        .contains(u"ROOM_PERMISSION_SHARE_SCREEN"_s));
    }
    auto take = forRoom<v1::RemovePermissionsRequest>();
    take.set_roomid(kFirst);
    take.set_participantid(seed::bobId);
    take.add_permissions(v1::ROOM_PERMISSION_SHARE_SCREEN);
    ASSERT_TRUE(manager->RemovePermissions(as(kAlice).get(), take, &empty).ok());
    // Read in the main room, to show that a removal named for the sub-room takes effect there too.
    EXPECT_FALSE(metadataAtServer(kRoom, seed::bobId)
                     .value(u"permissions"_s)
                     .toArray()
                     .contains(u"ROOM_PERMISSION_SHARE_SCREEN"_s));

    auto kick = forRoom<v1::KickParticipantRequest>();
    kick.set_roomid(kFirst);
    kick.set_participantid(seed::bobId);
    ASSERT_TRUE(manager->KickParticipant(as(kAlice).get(), kick, &empty).ok());
    // The kick named the sub-room, so this connection ends first of all; the main room's must
    // follow.
    EXPECT_TRUE(bobInside->waitForEvent(u"disconnected"_s));
    EXPECT_TRUE(bob->waitForEvent(u"disconnected"_s)) << "out of the main room as well";
}

// Follows a ban through everything it touches: open connections, the ban list, new tokens and the
// distribution. Then it is lifted, and bob can come back.
TEST_F(BackendSubRoomsTest, ABanTakesThePersonOutOfEveryMediaRoomAndTheDistribution)
{
    auto alice = inMainRoom(kAlice);
    auto bob = inMainRoom(kBob);
    auto gina = inMainRoom(kGina);
    makeSubRooms(2);
    ASSERT_TRUE(place(kFirst, {seed::bobId}).ok());
    auto bobInside = enter(kBob);

    // Sent from inside the sub-room, as the client names the media room the person is in.
    auto ban = forRoom<v1::BanParticipantRequest>();
    ban.set_roomid(kFirst);
    ban.set_participantid(seed::bobId);
    ban.set_ban(true);
    ASSERT_TRUE(manager->BanParticipant(as(kAlice).get(), ban, &empty).ok());
    EXPECT_TRUE(bobInside->waitForEvent(u"disconnected"_s));
    EXPECT_TRUE(bob->waitForEvent(u"disconnected"_s));
    // Checked without waiting, after both of bob's disconnections have arrived, so a ban that hit
    // everybody would most likely have shown.
    EXPECT_FALSE(gina->hasEvent(u"disconnected"_s));

    v1::BanListResponse listed;
    // The list asked for under the sub-room's id must be the main room's, as there is one list for
    // the meeting.
    for (const auto &asked : {kRoom, kFirst}) {
        SCOPED_TRACE(asked);
        v1::BanListRequest list;
        list.set_roomid(asked);
        ASSERT_TRUE(rooms->BanList(as(kAlice).get(), list, &listed).ok());
        EXPECT_EQ(listed.bannedusers().size(), 1);
        EXPECT_TRUE(listed.bannedusers().contains(seed::bobId));
    }
    // Built by hand because mediaToken() expects success, and here the refusal is the result being
    // tested.
    v1::GetRoomTokenRequest again;
    again.set_roomid(kRoom);
    again.set_devicetype(v1::PARTICIPANT_DEVICE_TYPE_DESKTOP);
    v1::GetRoomTokenResponse token;
    EXPECT_EQ(manager->GetRoomToken(as(kBob).get(), again, &token).error_code(),
              grpc::StatusCode::PERMISSION_DENIED);
    ASSERT_TRUE(manager
                    ->AutoDistributeToSubRooms(
                        as(kAlice).get(), forRoom<v1::AutoDistributeToSubRoomsRequest>(), &empty)
                    .ok());
    {
        // The block frees the mutex before the next gRPC call, so that the backend is not kept
        // waiting for its own state.
        std::lock_guard lock(handles.state->mutex);
        auto &room = handles.state->rooms[kRoom];
        EXPECT_EQ(kelvara::backend::subRoomOf(room, seed::bobId), nullptr)
            << "a banned person is distributed nowhere";
        // Gina's place shows that the distribution did run, so bob's missing one is not just the
        // result of nothing having happened.
        EXPECT_NE(kelvara::backend::subRoomOf(room, seed::guestId), nullptr);
    }

    // The same request with the flag turned round, still naming the sub-room, lifts the ban for
    // the whole meeting.
    ban.set_ban(false);
    ASSERT_TRUE(manager->BanParticipant(as(kAlice).get(), ban, &empty).ok());
    ASSERT_TRUE(rooms->BanList(as(kAlice).get(), forRoom<v1::BanListRequest>(), &listed).ok());
    EXPECT_TRUE(listed.bannedusers().empty());
    // A token is given again, where the same user was denied one above.
    EXPECT_FALSE(mediaToken(kBob, kRoom).empty());
    ban.set_participantid("");
    EXPECT_EQ(manager->BanParticipant(as(kAlice).get(), ban, &empty).error_code(),
              grpc::StatusCode::INVALID_ARGUMENT);
}

// Four more people are added so that the order of coming and the order of ids lead to different
// results, and the outcome is read from the backend's state.
TEST_F(BackendSubRoomsTest, DistributionFollowsTheOrderPeopleCameInAndLeavesTheOwnerOut)
{
    // Ids in another order than their coming, so that an order by id would show.
    const std::vector<std::string> came{"user-dora", "user-abe", "user-cleo", "user-bea"};
    {
        std::lock_guard lock(handles.state->mutex);
        for (const auto &id : came) {
            // The access token is formed from the id, so the loop below can build the same one
            // again to act as this user.
            auto &user = handles.state->users[id];
            user.id = id;
            user.displayName = id;
            user.accessToken = id + "-token";
        }
    }
    // The owner comes first, so if she were counted she would take the first place and shift
    // everybody after her.
    ASSERT_FALSE(mediaToken(kAlice, kRoom).empty());
    for (const auto &id : came) {
        // Kept in a variable because the account holds a bare pointer to it, which must stay valid
        // throughout the call.
        const std::string token = id + "-token";
        ASSERT_FALSE(mediaToken({token.c_str(), ""}, kRoom).empty()) << id;
    }
    makeSubRooms(2);
    ASSERT_TRUE(manager
                    ->AutoDistributeToSubRooms(
                        as(kAlice).get(), forRoom<v1::AutoDistributeToSubRoomsRequest>(), &empty)
                    .ok());
    // Held until the test ends, so no further gRPC call belongs after this line.
    std::lock_guard lock(handles.state->mutex);
    auto &room = handles.state->rooms[kRoom];
    // Gathers ids into a set, so the check is about who is in a sub-room and not in what order
    // they are kept.
    const auto idsIn = [](const kelvara::backend::BackendSubRoom &subRoom) {
        std::set<std::string> ids;
        for (const auto &[id, place] : subRoom.participants)
            ids.insert(id);
        return ids;
    };
    // The sub-rooms fill in turn: dora to the first, abe to the second, cleo to the first, bea to
    // the second. By id the order would be abe, bea, cleo, dora, which would put abe and cleo
    // together in the first.
    EXPECT_EQ(idsIn(room.subRooms[0]), (std::set<std::string>{"user-dora", "user-cleo"}));
    EXPECT_EQ(idsIn(room.subRooms[1]), (std::set<std::string>{"user-abe", "user-bea"}));
    EXPECT_EQ(kelvara::backend::subRoomOf(room, seed::aliceId), nullptr);
}

// The backend's answer succeeds even with the spoiled token, so the failure comes up at the media
// server. Asking again must then give a token that works.
TEST_F(BackendSubRoomsTest, AnExpiredSubRoomTokenIsRefusedByTheMediaServerAndTheNextWorks)
{
    auto bob = inMainRoom(kBob);
    makeSubRooms(1);
    ASSERT_TRUE(place(kFirst, {seed::bobId}).ok());
    {
        // The lock must end before accept(), whose call uses up the setting.
        std::lock_guard lock(handles.state->mutex);
        handles.state->spoilNextMediaToken = kelvara::backend::SpoiledMediaToken::Expired;
    }
    v1::AcceptSubRoomInviteResponse reply;
    ASSERT_TRUE(accept(kBob, reply).ok());
    // The token still names the right room, so its expiry is the one thing that was spoiled.
    EXPECT_EQ(roomOf(reply.subroomtoken()), QString::fromStdString(kFirst));
    EXPECT_LT(claimsOf(reply.subroomtoken()).value(u"exp"_s).toInteger(),
              QDateTime::currentSecsSinceEpoch());
    // A bare peer and not joined(), which would count the expected refusal as a failure.
    RtcNodePeer refused;
    EXPECT_FALSE(
        refused.call(u"connect"_s, {{u"url"_s, signalUrl()},
                                    {u"token"_s, QString::fromStdString(reply.subroomtoken())}}));
    EXPECT_GT(claimsOf(reply.roomtoken()).value(u"exp"_s).toInteger(),
              QDateTime::currentSecsSinceEpoch())
        << "only the sub-room's token is spoiled";

    // Bob's invitation was already taken up by the first call, so this also shows that accepting
    // can be repeated to get a new token.
    ASSERT_TRUE(accept(kBob, reply).ok());
    const auto lifetime = claimsOf(reply.subroomtoken()).value(u"exp"_s).toInteger() -
                          QDateTime::currentSecsSinceEpoch();
    EXPECT_GT(lifetime, 3600) << "it expires like the main room's";
    // The allowance of 5 seconds covers the clock moving on between the two readings and between
    // the making of the two tokens.
    EXPECT_NEAR(double(lifetime),
                double(claimsOf(reply.roomtoken()).value(u"exp"_s).toInteger() -
                       QDateTime::currentSecsSinceEpoch()),
                5);
    auto inside = joined(reply.subroomtoken());
    // Asks the server, so the check proves that bob really arrived in the sub-room's media room.
    EXPECT_FALSE(metadataAtServer(kFirst, seed::bobId).isEmpty());
}

} // namespace
