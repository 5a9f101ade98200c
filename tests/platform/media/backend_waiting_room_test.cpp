/*
 * Plays through a meeting's waiting room end to end: people whose tokens mark them as waiting
 * connect as media peers, the owner answers by gRPC, and the outcome is read from several sides.
 * These are the gRPC status, the events the peers received, the join requests in the state shared
 * through handles, and the media server's log of relayed data. Peers connect before any answer is
 * given, because the notice and the metadata change are looked for as events on a live connection.
 */
#include "backend_media_fixture.h"
#include "rtc_node_peer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;
using namespace kelvara::testing;
namespace seed = kelvara::backend::seed;
namespace v1 = kelvara::v1;

namespace {

// Topics of the server's data messages; toldByServer and the absence checks match on them.
const QString kApproved = u"joinRequestApproved"_s;
const QString kRejected = u"joinRequestRejected"_s;

// Metadata is JSON text held inside another JSON value, hence the second parse. A missing key, a
// non-string or malformed text all yield an empty object, so later lookups give undefined instead
// of failing.
QJsonObject parsed(const QJsonValue &text)
{
    return QJsonDocument::fromJson(text.toString().toUtf8()).object();
}

// A token without metadata or without the key counts as not waiting, since toBool falls back to
// false.
bool waits(const std::string &token)
{
    return parsed(claimsOf(token).value(u"metadata"_s)).value(u"waiting"_s).toBool();
}

// The seeded waiting room (bob's join request is seeded): its owner alice answers over gRPC,
// the people who wait are peers of the media SDK for Node.
class BackendWaitingRoomTest : public BackendMediaFixture {
protected:
    // A peer that joined the waiting room with the account's token.
    std::unique_ptr<RtcNodePeer> waitingPeer(const BackendAccount &account)
    {
        auto peer = std::make_unique<RtcNodePeer>();
        // These checks are EXPECT because a fatal ASSERT only works in functions returning void. A
        // peer that failed to connect is therefore still returned, and the test goes on with its
        // failure recorded.
        EXPECT_TRUE(peer->isReady()) << peer->whyNotReady().toStdString();
        const auto token = mediaToken(account, seed::waitingRoom);
        EXPECT_TRUE(waits(token));
        const auto joined = peer->call(
            u"connect"_s, {{u"url"_s, signalUrl()}, {u"token"_s, QString::fromStdString(token)}});
        EXPECT_TRUE(joined) << peer->lastError().toStdString();
        if (joined) {
            EXPECT_TRUE(parsed(joined->value(u"ownMetadata"_s)).value(u"waiting"_s).toBool());
        }
        return peer;
    }

    // Hands back the bare status, so a test can check for success or for NOT_FOUND.
    grpc::Status approve(const std::string &participantId)
    {
        v1::ApproveRoomJoinRequest request;
        request.set_roomid(seed::waitingRoom);
        request.set_participantid(participantId);
        google::protobuf::Empty empty;
        return manager->ApproveJoinRequest(as(kAlice).get(), request, &empty);
    }
    grpc::Status reject(const std::string &participantId)
    {
        v1::RejectRoomJoinRequest request;
        request.set_roomid(seed::waitingRoom);
        request.set_participantid(participantId);
        google::protobuf::Empty empty;
        return manager->RejectJoinRequest(as(kAlice).get(), request, &empty);
    }

    // The set is copied while the lock is held, so callers compare a snapshot that later changes
    // to the room cannot touch.
    std::set<std::string> joinRequests()
    {
        std::lock_guard lock(handles.state->mutex);
        return handles.state->rooms[seed::waitingRoom].joinRequests;
    }

    // Every data message the media server relayed in the waiting room.
    QJsonArray dataLog()
    {
        const auto log = sfu.control(
            u"/rooms/"_s + QString::fromLatin1(seed::waitingRoom) + u"/data-log"_s, {}, "GET");
        // A failed request reads as an empty log, which the caller's size check then reports.
        return log ? log->array() : QJsonArray();
    }

    // The media server itself (no sender identity) sent the peer a message of that topic.
    static bool toldByServer(RtcNodePeer &peer, const QString &topic)
    {
        return peer.waitForEvent(u"dataReceived"_s,
                                 {{u"identity"_s, QJsonValue::Null}, {u"topic"_s, topic}});
    }

    // The peer's own metadata changed to say it no longer waits, keeping who it is.
    static bool sawItsWaitEnd(RtcNodePeer &peer, const char *identity)
    {
        // Each poll scans the peer's events again, so a change that arrived before this call
        // counts too.
        return QTest::qWaitFor(
            [&] {
                return std::ranges::any_of(peer.events(), [&](const QJsonObject &event) {
                    const auto meta = parsed(event.value(u"metadata"_s));
                    // Comparing with false is stricter than toBool: a missing key is undefined,
                    // which does not equal false, so metadata emptied to {} does not pass.
                    return event.value(u"event"_s) == u"participantMetadataChanged"_s &&
                           event.value(u"identity"_s) == QString::fromLatin1(identity) &&
                           meta.value(u"waiting"_s) == false &&
                           !meta.value(u"displayName"_s).toString().isEmpty();
                });
            },
            10000);
    }
};

TEST_F(BackendWaitingRoomTest, AnApprovedParticipantIsToldByTheServerAndWaitsNoLonger)
{
    EXPECT_FALSE(waits(mediaToken(kAlice, seed::waitingRoom))); // the owner never waits
    auto gina = waitingPeer(kGina);
    // bob is listed though he never connects in this test; gina appears under seed::guestId, the
    // id used to answer her.
    EXPECT_EQ(joinRequests(), (std::set<std::string>{seed::bobId, seed::guestId}));

    ASSERT_TRUE(approve(seed::guestId).ok());
    EXPECT_TRUE(toldByServer(*gina, kApproved));
    EXPECT_TRUE(sawItsWaitEnd(*gina, seed::guestId));
    EXPECT_EQ(joinRequests(), std::set<std::string>{seed::bobId});

    // Sent by the server to gina alone.
    const auto log = dataLog();
    // Reading the log after gina got her message ensures the relay has already happened. Exactly
    // one entry also rules out a second notice, say to bob, whose request is still open.
    ASSERT_EQ(log.size(), 1);
    const auto sent = log[0].toObject();
    EXPECT_TRUE(sent.value(u"sender"_s).isNull());
    EXPECT_EQ(sent.value(u"destinations"_s).toArray(), QJsonArray{u"guest-gina"_s});
    // The log holds the payload as base64 text, so it is decoded before being parsed as JSON.
    const auto payload = QJsonDocument::fromJson(
                             QByteArray::fromBase64(sent.value(u"payload"_s).toString().toLatin1()))
                             .object();
    EXPECT_EQ(payload.value(u"participantId"_s), u"guest-gina"_s);

    // Let in for the rest of the meeting: a new token does not wait, nothing is left to approve.
    EXPECT_FALSE(waits(mediaToken(kGina, seed::waitingRoom)));
    EXPECT_EQ(approve(seed::guestId).error_code(), grpc::StatusCode::NOT_FOUND);
}

TEST_F(BackendWaitingRoomTest, ARejectedParticipantIsToldAndStillWaits)
{
    auto gina = waitingPeer(kGina);
    auto bob = waitingPeer(kBob);

    ASSERT_TRUE(reject(seed::guestId).ok());
    EXPECT_TRUE(toldByServer(*gina, kRejected));
    EXPECT_EQ(joinRequests(), std::set<std::string>{seed::bobId});
    // A rejection uses up the request just as an approval does, so repeating it finds nothing.
    EXPECT_EQ(reject(seed::guestId).error_code(), grpc::StatusCode::NOT_FOUND);

    // Both peers are connected when either answer goes out, so each could have received the
    // other's; the absence checks below depend on that.
    ASSERT_TRUE(approve(seed::bobId).ok());
    EXPECT_TRUE(toldByServer(*bob, kApproved));
    EXPECT_TRUE(sawItsWaitEnd(*bob, seed::bobId));
    // Each answer reached its own addressee only, and gina's metadata was left as it was.
    EXPECT_FALSE(bob->hasEvent(u"dataReceived"_s, {{u"topic"_s, kRejected}}));
    EXPECT_FALSE(gina->hasEvent(u"dataReceived"_s, {{u"topic"_s, kApproved}}));
    // The identity filter matters because the event names whose metadata changed, and a change of
    // bob's says nothing about gina.
    EXPECT_FALSE(
        gina->hasEvent(u"participantMetadataChanged"_s, {{u"identity"_s, u"guest-gina"_s}}));
}

enum class LetEveryoneIn { ApproveAll, SwitchTheWaitingRoomOff };

class BackendWaitingRoomForAllTest : public BackendWaitingRoomTest,
                                     public ::testing::WithParamInterface<LetEveryoneIn> {};

// Both ways must look the same to those who wait, so only the request differs and the checks after
// the branch are shared.
TEST_P(BackendWaitingRoomForAllTest, EveryoneWaitingIsLetIn)
{
    auto gina = waitingPeer(kGina);
    auto bob = waitingPeer(kBob);
    google::protobuf::Empty empty;
    grpc::Status status;
    if (GetParam() == LetEveryoneIn::ApproveAll) {
        v1::ApproveAllRoomJoinsRequest request;
        request.set_roomid(seed::waitingRoom);
        status = manager->ApproveAllJoinRequests(as(kAlice).get(), request, &empty);
    } else {
        // No participant is named here: letting people in has to follow from turning the waiting
        // room off.
        v1::UpdateActiveRoomRequest request;
        request.set_roomid(seed::waitingRoom);
        request.set_haswaitingroom(false);
        status = manager->UpdateActiveRoom(as(kAlice).get(), request, &empty);
    }
    ASSERT_TRUE(status.ok()) << status.error_message();
    EXPECT_TRUE(toldByServer(*gina, kApproved));
    EXPECT_TRUE(toldByServer(*bob, kApproved));
    EXPECT_TRUE(sawItsWaitEnd(*gina, seed::guestId));
    EXPECT_TRUE(sawItsWaitEnd(*bob, seed::bobId));
    EXPECT_TRUE(joinRequests().empty());
}

// Yields two runs, with suffix /0 for approving all and /1 for switching off.
INSTANTIATE_TEST_SUITE_P(Ways, BackendWaitingRoomForAllTest,
                         ::testing::Values(LetEveryoneIn::ApproveAll,
                                           LetEveryoneIn::SwitchTheWaitingRoomOff));

} // namespace
