/*
 * Steers a Node client through named calls and compares what it reports with what the server
 * recorded. A call returns an answer object, or nothing when it failed, in which case lastError
 * and lastErrorCode tell why. Pushes and state changes gather in the peer's event log, which
 * waitForEvents and countOf search by name and fields. The log covers the whole test, so expected
 * counts include the events caused by join.
 */
#include "realtime/chat_channels.h"
#include "support/realtime_fixture.h"
#include "support/realtime_node_peer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <gtest/gtest.h>

// The local backend's real-time server against an independent client: the public
// `centrifuge` package for Node.
namespace kelvara::testing {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
namespace seed = backend::seed;

// Builds the message request as a QJsonObject, because the peer's calls take their arguments in
// that form. The text is the one part that varies.
QJsonObject sendRequest(const QString &text)
{
    return QJsonObject{
        {u"payload"_s, QJsonObject{{u"repliedMessageId"_s, QJsonValue::Null},
                                   {u"textPayload"_s, QJsonObject{{u"text"_s, text}}},
                                   {u"attachments"_s, QJsonArray{}}}},
        {u"type"_s, u"sendMessageRequest"_s},
        {u"runtimeType"_s, u"sendMessageRequest"_s}};
}

class RealtimePeerTest : public RealtimeFixture {
protected:
    void SetUp() override
    {
        RealtimeFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a peer that did not
        // start is reported once with its reason instead of as a series of failed calls.
        ASSERT_TRUE(m_peer.isReady()) << m_peer.whyNotReady().toStdString();
        m_chat = chatOfRoom(seed::freeRoom);
        m_channel = u"chat:%1"_s.arg(m_chat);
    }

    QJsonObject connectArguments(const std::string &token)
    {
        return {{u"url"_s, addresses().realtimeUrl().toString()},
                {u"token"_s, QString::fromStdString(token)}};
    }
    // The lifetime is adjustable so that a test can ask for a token that is already expired, for
    // example with -10s. The token is tied to m_channel, which SetUp fills in.
    QString chatToken(const std::string &user, std::chrono::seconds lifetime = 1h)
    {
        return QString::fromStdString(subscriptionToken(user, m_channel.toStdString(), lifetime));
    }
    // Connected and subscribed to the free room's chat.
    void join(const std::string &user = seed::aliceId)
    {
        // Two checks are needed, since a refused connect is still an answered call: the first
        // catches a call that failed, the second an answer with a state other than connected.
        // Subscribe below works the same way.
        const auto connected = m_peer.call(u"connect"_s, connectArguments(connectionToken(user)));
        ASSERT_TRUE(connected) << m_peer.lastError().toStdString();
        ASSERT_EQ(connected->value(u"state"_s).toString(), u"connected"_s);
        const auto subscribed =
            m_peer.call(u"subscribe"_s, {{u"channel"_s, m_channel}, {u"token"_s, chatToken(user)}});
        ASSERT_TRUE(subscribed) << m_peer.lastError().toStdString();
        ASSERT_EQ(subscribed->value(u"state"_s).toString(), u"subscribed"_s);
    }

    RealtimeNodePeer m_peer;
    int m_chat = 0;
    QString m_channel;
};

TEST_F(RealtimePeerTest, ConnectsWithItsUserChannelAndPublishesOnTheChat)
{
    join();
    ASSERT_TRUE(
        m_peer.call(u"publish"_s, {{u"channel"_s, m_channel}, {u"data"_s, sendRequest(u"hi"_s)}}))
        << m_peer.lastError().toStdString();
    ASSERT_TRUE(m_peer.waitForEvents(u"publication"_s, 1, {{u"channel"_s, m_channel}}));
    // Takes the newest event in the log, so nothing else may be triggered between the wait and
    // this line.
    const QJsonObject event = m_peer.events().last().value(u"data"_s).toObject();
    EXPECT_EQ(event.value(u"type"_s).toString(), u"messageCreated"_s);
    EXPECT_EQ(event.value(u"payload"_s).toObject().value(u"text"_s).toString(), u"hi"_s);

    // The server's own channel of the user reaches it without a subscribe of its own.
    server().publishToUser(seed::aliceId, {{"type", "note"}});
    ASSERT_TRUE(
        m_peer.waitForEvents(u"serverPublication"_s, 1, {{u"channel"_s, u"#user-alice"_s}}));
    // The one subscribe is the chat's, from join; the user's channel was never asked for.
    EXPECT_EQ(server().commandsOf("subscribe").size(), 1U);
}

TEST_F(RealtimePeerTest, RefusalsCarryTheProtocolsCodes)
{
    // The call itself succeeds and the refusal is in the answer: state disconnected with code 101.
    // The server must not keep such a connection, hence the count of zero.
    const auto forged = m_peer.call(u"connect"_s, connectArguments("forged"));
    ASSERT_TRUE(forged) << m_peer.lastError().toStdString();
    EXPECT_EQ(forged->value(u"state"_s).toString(), u"disconnected"_s);
    EXPECT_EQ(forged->value(u"code"_s).toInt(), 101);
    EXPECT_EQ(server().connectionCount(), 0);

    m_peer.call(u"disconnect"_s);
    const auto connected =
        m_peer.call(u"connect"_s, connectArguments(connectionToken(seed::aliceId)));
    ASSERT_TRUE(connected && connected->value(u"state"_s) == u"connected"_s);
    // A valid connection for Alice with a token issued to Bob. The refusal leaves the subscription
    // unsubscribed with code 103, and does not show as a failed call.
    const auto refused = m_peer.call(
        u"subscribe"_s, {{u"channel"_s, m_channel}, {u"token"_s, chatToken(seed::bobId)}});
    ASSERT_TRUE(refused) << m_peer.lastError().toStdString();
    EXPECT_EQ(refused->value(u"state"_s).toString(), u"unsubscribed"_s);
    EXPECT_EQ(refused->value(u"code"_s).toInt(), 103);
}

TEST_F(RealtimePeerTest, AMutedMembersPublishIsRefusedWith103)
{
    join(seed::bobId);
    // The room's owner mutes Bob.
    const nlohmann::ordered_json mute = {{"payload", {{"userId", seed::bobId}, {"mute", true}}},
                                         {"type", "muteChatUserRequest"},
                                         {"runtimeType", "muteChatUserRequest"}};
    // The request is handed straight to the chat logic in Alice's name, so she needs no connection
    // of her own. The callback does nothing, and a result of 0 means the request was accepted.
    ASSERT_EQ(server().chats().handle(m_chat, seed::aliceId, mute, [](const auto &) {}), 0);
    // Bob sees the mute as a publication on the chat. Waiting for it keeps the order fixed: the
    // mute is in force before his publish is sent.
    ASSERT_TRUE(m_peer.waitForEvents(u"publication"_s, 1));
    // Unlike connect and subscribe, a refused publish makes the call come back empty, so the code
    // is read from lastErrorCode.
    EXPECT_FALSE(
        m_peer.call(u"publish"_s, {{u"channel"_s, m_channel}, {u"data"_s, sendRequest(u"no"_s)}}));
    EXPECT_EQ(m_peer.lastErrorCode(), 103);
    // The newest stored message is still a system message, so Bob's refused text was not stored.
    EXPECT_TRUE(server().chats().messages(m_chat).back()["isSystemMessage"].get<bool>());
}

TEST_F(RealtimePeerTest, BatchedCommandsAndRepliesShareFrames)
{
    join();
    const QJsonArray items{sendRequest(u"one"_s), sendRequest(u"two"_s), sendRequest(u"three"_s)};
    // The three items go over in one call, which lets the peer send them as one batch; three
    // separate calls would not have to share a frame.
    ASSERT_TRUE(m_peer.call(u"publishBatch"_s, {{u"channel"_s, m_channel}, {u"items"_s, items}}))
        << m_peer.lastError().toStdString();
    const auto publishes = server().commandsOf("publish");
    ASSERT_EQ(publishes.size(), 3U);
    EXPECT_EQ(publishes[0].frame, publishes[2].frame);
    EXPECT_TRUE(m_peer.waitForEvents(u"publication"_s, 3));
}

TEST_F(RealtimePeerTest, AnswersAOneSecondPingAndStaysConnected)
{
    server().setPingInterval(1s);
    QJsonObject arguments = connectArguments(connectionToken(seed::aliceId));
    // Half a second of grace on top of the 1 s interval, so a gap of about 1.5 s between pings
    // would make the peer reconnect.
    arguments.insert(u"pingDelayMs"_s, 500);
    ASSERT_TRUE(m_peer.call(u"connect"_s, arguments));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server().pingsAnswered() >= 2; }, kStateWaitMs));
    EXPECT_EQ(m_peer.countOf(u"connecting"_s), 1) << "only the first connect";
    EXPECT_EQ(server().commandsOf("connect").size(), 1U);
}

TEST_F(RealtimePeerTest, ReconnectsAndResubscribesAfterADrop)
{
    join();
    server().dropConnections();
    // The log still holds the subscribed event from join, so the second one marks the return after
    // the drop. The same holds for the two connected events below.
    ASSERT_TRUE(m_peer.waitForEvents(u"subscribed"_s, 2, {{u"channel"_s, m_channel}}));
    EXPECT_EQ(m_peer.countOf(u"connected"_s), 2);
    EXPECT_EQ(server().commandsOf("subscribe").size(), 2U);
}

TEST_F(RealtimePeerTest, ExpiredTokensAreRefreshedThroughGetToken)
{
    // The peer gets the expired token to start with and a valid one to hand out when its client
    // asks for a new token.
    QJsonObject arguments = connectArguments(connectionToken(seed::aliceId, -10s));
    arguments.insert(u"refreshToken"_s, QString::fromStdString(connectionToken(seed::aliceId)));
    const auto connected = m_peer.call(u"connect"_s, arguments);
    ASSERT_TRUE(connected) << m_peer.lastError().toStdString();
    EXPECT_EQ(connected->value(u"state"_s).toString(), u"connected"_s);
    // The peer logs each request for a token with its kind, so connection and subscription
    // refreshes are counted apart, and a needless extra refresh would show.
    EXPECT_EQ(m_peer.countOf(u"getToken"_s, {{u"kind"_s, u"connection"_s}}), 1);

    const auto subscribed =
        m_peer.call(u"subscribe"_s, {{u"channel"_s, m_channel},
                                     {u"token"_s, chatToken(seed::aliceId, -10s)},
                                     {u"refreshToken"_s, chatToken(seed::aliceId)}});
    ASSERT_TRUE(subscribed) << m_peer.lastError().toStdString();
    EXPECT_EQ(subscribed->value(u"state"_s).toString(), u"subscribed"_s);
    EXPECT_EQ(m_peer.countOf(u"getToken"_s, {{u"kind"_s, u"subscription"_s}}), 1);
}

} // namespace
} // namespace kelvara::testing
