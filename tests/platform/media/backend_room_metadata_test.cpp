/*
 * Checks that what happens to a meeting over gRPC shows up in the metadata of its media room. A
 * Node peer connects with a token from the backend, reads the metadata in the answer to its
 * connect call, and later collects roomMetadataChanged events. One test looks at the metadata
 * written for a new meeting and at the next meeting after a close. The other runs a table of
 * changes in order against a single meeting and waits after each for the peer to be told.
 */
#include "backend_media_fixture.h"
#include "rtc_node_peer.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace Qt::StringLiterals;
using namespace kelvara::testing;
namespace seed = kelvara::backend::seed;
namespace v1 = kelvara::v1;

namespace {

// Metadata travels as JSON text inside a JSON value, so it is decoded a second time here. A
// missing value, or text that is no JSON object, ends as an empty object, on which later lookups
// simply find nothing.
QJsonObject parsed(const QJsonValue &text)
{
    return QJsonDocument::fromJson(text.toString().toUtf8()).object();
}

// A peer of the media SDK for Node watches the seeded free room's metadata while its owner,
// alice, changes the meeting over gRPC.
class BackendRoomMetadataTest : public BackendMediaFixture {
protected:
    // The room's metadata as the peer finds it on joining with the token.
    QJsonObject metadataOnJoining(const std::string &token)
    {
        // These checks do not stop the test: a failed connection is recorded and an empty object
        // returned, so the comparisons that follow fail as well.
        EXPECT_TRUE(peer.isReady()) << peer.whyNotReady().toStdString();
        const auto joined = peer.call(
            u"connect"_s, {{u"url"_s, signalUrl()}, {u"token"_s, QString::fromStdString(token)}});
        EXPECT_TRUE(joined) << peer.lastError().toStdString();
        return joined ? parsed(joined->value(u"metadata"_s)) : QJsonObject();
    }

    // The newest room metadata the peer was sent shows what `shows` looks for.
    bool metadataShows(const std::function<bool(const QJsonObject &)> &shows)
    {
        // qWaitFor keeps the event loop running while it asks again, so that new events can
        // arrive, and gives up with false after 10 seconds.
        return QTest::qWaitFor(
            [&] {
                // Searching from the back and returning at the first hit means that the latest
                // metadata decides. An older event that matched does not count once a newer one
                // has replaced it.
                for (auto event = peer.events().rbegin(); event != peer.events().rend(); ++event)
                    if (event->value(u"event"_s) == u"roomMetadataChanged"_s)
                        return shows(parsed(event->value(u"metadata"_s)));
                return false;
            },
            10000);
    }

    // Whole seconds, the unit of the TS fields it is compared with.
    static qint64 now() { return QDateTime::currentSecsSinceEpoch(); }

    // Made anew for each test along with the fixture, so events of one test cannot satisfy a wait
    // in another.
    RtcNodePeer peer;
    google::protobuf::Empty empty;
};

// The token must come after the metadata is written, so a peer that connects at once finds it
// complete in the answer, without waiting for an event.
TEST_F(BackendRoomMetadataTest, TheFirstTokenOfAMeetingWritesTheRoomsMetadata)
{
    // However busy the link is, the token comes after the metadata is on the media server,
    // and a delay switched on for the answer follows that wait.
    link->afterQueuedCalls([] { std::this_thread::sleep_for(std::chrono::milliseconds(400)); });
    // The fault holds for one call of this method, so the later GetRoomToken for bob is not
    // delayed by it.
    kelvara::backend::Fault late;
    late.delay = std::chrono::milliseconds(300);
    late.times = 1;
    handles.faults->set("/kelvara.v1.RoomManagerService/GetRoomToken", late);
    // Read before the request, so it is a lower bound for startTS even if the second changes
    // during the call.
    const qint64 before = now();
    QElapsedTimer answered;
    answered.start();
    const auto token = mediaToken(kAlice, seed::freeRoom);
    // 400 ms of the held link plus 300 ms of the fault. If the two ran side by side, about 400 ms
    // would do and this check would fail.
    EXPECT_GE(answered.elapsed(), 700);
    const auto meta = metadataOnJoining(token);
    const QJsonObject expected{
        {u"ownerId"_s, u"user-alice"_s},
        {u"roomType"_s, u"ROOM_TYPE_ALL_ON_SCREEN"_s},
        {u"roomPrivacy"_s, u"ROOM_PRIVACY_FREE"_s},
        {u"permanent"_s, true},
        {u"hasWaitingRoom"_s, false},
        {u"recording"_s, false},
        {u"title"_s, u"Daily"_s},
        {u"usersCanShareAudio"_s, true},
        {u"usersCanShareVideo"_s, true},
        {u"usersCanShareScreen"_s, true},
        {u"usersCanLocalRecording"_s, false},
        {u"allowRoomTransition"_s, false},
        {u"subRooms"_s, QJsonArray()},
        {u"isSubRoomsStarted"_s, false},
        {u"isSubRoom"_s, false},
        {u"broadcastEnabled"_s, true},
        {u"broadcasting"_s, false},
        {u"activePollID"_s, u""_s},
        {u"pendingLocalRecordRequests"_s, QJsonArray()},
        {u"recordingAudio"_s, false},
    };
    // Goes through the expected keys, so further keys in the metadata are allowed; a missing one
    // reads as undefined and equals none of these values.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(meta.value(it.key()), it.value()) << it.key().toStdString();
    // In seconds, when the first token was asked for.
    EXPECT_GE(meta.value(u"startTS"_s).toInteger(), before);
    EXPECT_LE(meta.value(u"startTS"_s).toInteger(), now());
    // The id differs from meeting to meeting, so it is kept out of the table above and compared
    // with the next meeting's further down.
    EXPECT_FALSE(meta.value(u"roomSessionId"_s).toString().isEmpty());
    // While nothing is recorded or broadcast these keys must be absent altogether; an empty string
    // or a zero would fail here.
    for (const auto &key :
         {u"recorderId"_s, u"recordStartTS"_s, u"broadcasterId"_s, u"broadcastStartTS"_s})
        EXPECT_FALSE(meta.contains(key)) << key.toStdString();

    // Closing the room ends the meeting; the next token opens another.
    v1::CloseRoomRequest close;
    close.set_roomid(seed::freeRoom);
    ASSERT_TRUE(manager->CloseRoom(as(kAlice).get(), close, &empty).ok());
    // The peer's disconnection shows that the close has reached the media server before the next
    // meeting is asked for.
    ASSERT_TRUE(peer.waitForEvent(u"disconnected"_s));
    // A second peer, so the answer to its connect call belongs to the new meeting and no event of
    // the old one is mixed in.
    RtcNodePeer next;
    const auto bobs = QString::fromStdString(mediaToken(kBob, seed::freeRoom));
    const auto joined = next.call(u"connect"_s, {{u"url"_s, signalUrl()}, {u"token"_s, bobs}});
    ASSERT_TRUE(joined) << next.lastError().toStdString();
    const auto again = parsed(joined->value(u"metadata"_s));
    // A different session id proves that the metadata was written anew and not left over from the
    // closed meeting.
    EXPECT_NE(again.value(u"roomSessionId"_s), meta.value(u"roomSessionId"_s));
    // Bob asked for this meeting's first token, yet the owner is still alice: the field follows
    // the room, not the one who opened the meeting.
    EXPECT_EQ(again.value(u"ownerId"_s), u"user-alice"_s);
}

// The steps share one meeting and build on one another, so their order is part of the test:
// sub-rooms are made before they start, and recording stops while the broadcast still runs.
TEST_F(BackendRoomMetadataTest, EachChangeOfTheMeetingReachesTheRoomsMetadata)
{
    const qint64 before = now();
    // The joined metadata is not needed here; the call is made to connect the peer, so that later
    // changes reach it as events.
    metadataOnJoining(mediaToken(kAlice, seed::freeRoom));
    // Takes the names of the two keys, so that it serves recording and broadcast alike. The time
    // must lie between the start of the test and the moment of the check, since now() is read
    // again at each call.
    const auto startedByAlice = [&](const QJsonObject &meta, const QString &by,
                                    const QString &since) {
        return meta.value(by) == u"user-alice"_s && meta.value(since).toInteger() >= before &&
               meta.value(since).toInteger() <= now();
    };
    const std::string room = seed::freeRoom;
    struct Change {
        const char *what;
        std::function<grpc::Status()> make;
        std::function<bool(const QJsonObject &)> shows;
    };
    const std::vector<Change> changes{
        {"recording starts",
         [&] {
             v1::StartRecordRequest request;
             request.set_roomid(room);
             return manager->StartRecord(as(kAlice).get(), request, &empty);
         },
         [&](const QJsonObject &meta) {
             return meta.value(u"recording"_s) == true &&
                    startedByAlice(meta, u"recorderId"_s, u"recordStartTS"_s);
         }},
        {"a broadcast starts",
         [&] {
             v1::StartBroadcastRequest request;
             request.set_roomid(room);
             return manager->StartBroadcast(as(kAlice).get(), request, &empty);
         },
         [&](const QJsonObject &meta) {
             // Recording is looked at again, because starting a broadcast must not wipe what the
             // step before has set.
             return meta.value(u"broadcasting"_s) == true && meta.value(u"recording"_s) == true &&
                    startedByAlice(meta, u"broadcasterId"_s, u"broadcastStartTS"_s);
         }},
        {"the settings change",
         [&] {
             v1::UpdateActiveRoomRequest request;
             request.set_roomid(room);
             request.set_title("Retro");
             request.set_roomprivacy(v1::ROOM_PRIVACY_PASSWORD);
             request.set_haswaitingroom(true);
             request.set_userscansharescreen(false);
             request.set_allowroomtransition(true);
             return manager->UpdateActiveRoom(as(kAlice).get(), request, &empty);
         },
         [](const QJsonObject &meta) {
             // The request says nothing about usersCanShareVideo, so its true shows that a setting
             // left out keeps its value.
             return meta.value(u"title"_s) == u"Retro"_s &&
                    meta.value(u"roomPrivacy"_s) == u"ROOM_PRIVACY_PASSWORD"_s &&
                    meta.value(u"hasWaitingRoom"_s) == true &&
                    meta.value(u"usersCanShareScreen"_s) == false &&
                    meta.value(u"usersCanShareVideo"_s) == true &&
                    meta.value(u"allowRoomTransition"_s) == true;
         }},
        {"sub-rooms are made",
         [&] {
             v1::CreateSubRoomsRequest request;
             request.set_roomid(room);
             request.set_subroomscount(2);
             return manager->CreateSubRooms(as(kAlice).get(), request, &empty);
         },
         [](const QJsonObject &meta) {
             const auto subRooms = meta.value(u"subRooms"_s).toArray();
             // The sub-room is compared as a whole object, so an extra key would fail too. Its id
             // shows that numbering starts at 1: index 1 holds the sub-room ending in 2.
             return subRooms.size() == 2 &&
                    subRooms[1].toObject() == QJsonObject{{u"roomId"_s, u"room-free-sub-2"_s},
                                                          {u"title"_s, u""_s},
                                                          {u"isModeratorCalled"_s, false}};
         }},
        {"sub-rooms start",
         [&] {
             v1::StartSubRoomsRequest request;
             request.set_roomid(room);
             return manager->StartSubRooms(as(kAlice).get(), request, &empty);
         },
         [](const QJsonObject &meta) { return meta.value(u"isSubRoomsStarted"_s) == true; }},
        {"a sub-room calls the moderator",
         [&] {
             v1::CallModeratorRequest request;
             request.set_roomid(room);
             request.set_subroomid("room-free-sub-1");
             request.set_call(true);
             return manager->CallModerator(as(kBob).get(), request, &empty);
         },
         [](const QJsonObject &meta) {
             // Without any sub-rooms the index gives an undefined value and then an empty object,
             // so the predicate is false and the wait goes on.
             return meta.value(u"subRooms"_s)[0].toObject().value(u"isModeratorCalled"_s) == true;
         }},
        {"a poll starts",
         [&] {
             v1::StartPollRequest request;
             request.set_roomid(room);
             auto *question = request.add_questions();
             question->set_id("q");
             question->set_question("Lunch?");
             question->add_answers()->set_answer("Yes");
             return manager->StartPoll(as(kAlice).get(), request, &empty);
         },
         [](const QJsonObject &meta) {
             return !meta.value(u"activePollID"_s).toString().isEmpty();
         }},
        {"recording stops",
         [&] {
             v1::StopRecordRequest request;
             request.set_roomid(room);
             return manager->StopRecord(as(kAlice).get(), request, &empty);
         },
         [](const QJsonObject &meta) {
             // Stopping must remove both recording keys, not blank them, and must leave the
             // running broadcast alone.
             return meta.value(u"recording"_s) == false && !meta.contains(u"recorderId"_s) &&
                    !meta.contains(u"recordStartTS"_s) && meta.value(u"broadcasting"_s) == true;
         }},
    };
    for (const auto &change : changes) {
        SCOPED_TRACE(change.what);
        const auto status = change.make();
        // A refused call ends the test, as later steps rely on it; metadata that fails to show is
        // noted and the loop goes on.
        ASSERT_TRUE(status.ok()) << status.error_message();
        // The owner is checked with every change, so an update that sent just the changed fields
        // and lost the rest would be noticed.
        EXPECT_TRUE(metadataShows([&](const QJsonObject &meta) {
            return change.shows(meta) && meta.value(u"ownerId"_s) == u"user-alice"_s;
        }));
    }
}

} // namespace
