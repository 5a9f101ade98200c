/*
 * Runs the real-time client against the fixture's backend and checks both ends: what the client
 * returns or signals, and what the server recorded through commandsOf. Tokens come from the
 * fixture, go into settings made by settingsFor and subscriptionFor, and the client then connects,
 * makes a subscription and publishes through it. Tasks are driven by await, while pushes and state
 * changes are caught by a QSignalSpy and polled with qWaitFor. A spy records only from its
 * construction on, so where it is created decides which signals a test counts.
 */
#include "platform/realtime/realtime_client.h"
#include "platform/realtime/realtime_subscription.h"

#include "grpc/backend_state.h"
#include "realtime/chat_channels.h"
#include "support/realtime_fixture.h"
#include "support/state_wait.h"

#include <QSignalSpy>
#include <QSslCertificate>
#include <QTest>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelvara::realtime {
namespace {

using namespace std::chrono_literals;
using backend::RealtimeServer;
namespace seed = backend::seed;
using Json = nlohmann::ordered_json;

// Builds the body the chat backend accepts as a new message, differing between calls in the text
// alone. Json::array() is spelled out because empty braces would not give a JSON array.
QByteArray sendMessageData(const std::string &text)
{
    const Json request = {{"payload",
                           {{"repliedMessageId", nullptr},
                            {"textPayload", {{"text", text}}},
                            {"attachments", Json::array()}}},
                          {"type", "sendMessageRequest"},
                          {"runtimeType", "sendMessageRequest"}};
    return QByteArray::fromStdString(request.dump());
}

// Blocks the test on a coroutine by spinning a nested event loop, so sockets, timers and signals
// go on working during the wait. A spy may therefore already hold entries when this returns. The
// task is taken by value, so a named task has to be moved in.
template <class T> T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

class RealtimeClientTest : public testing::RealtimeFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the chat id is looked up through the fixture it
        // prepares. The channel name follows from the id: chat 7 gives "chat:7".
        RealtimeFixture::SetUp();
        m_chat = chatOfRoom(seed::freeRoom);
        m_channel = QStringLiteral("chat:%1").arg(m_chat);
    }

    // Gives the base settings that tests then adjust field by field. Reconnect delays of 20 to 100
    // ms let a retry happen well within a test's wait, and the 5 s timeout leaves room for calls
    // that should succeed. No getToken is set, so a client made from these settings keeps the
    // token it was given.
    ClientSettings settingsFor(const std::string &user)
    {
        ClientSettings settings;
        settings.address = addresses().realtimeUrl();
        settings.token = QString::fromStdString(connectionToken(user));
        settings.minReconnectDelay = 20ms;
        settings.maxReconnectDelay = 100ms;
        settings.timeout = 5s;
        return settings;
    }

    // The token is issued for one user on m_channel, so SetUp must have run before this is called.
    // Passing another user than the connection's gives a token the server refuses, which
    // RefusalsEndInFailures relies on.
    SubscriptionSettings subscriptionFor(const std::string &user)
    {
        SubscriptionSettings settings;
        settings.token = QString::fromStdString(subscriptionToken(user, m_channel.toStdString()));
        settings.minResubscribeDelay = 20ms;
        settings.maxResubscribeDelay = 100ms;
        return settings;
    }

    // A client of `user`, connected and subscribed to the free room's chat.
    std::unique_ptr<RealtimeClient> subscribedClient(const std::string &user,
                                                     RealtimeSubscription **subscription)
    {
        // Failures are recorded with EXPECT because the fatal ASSERT forms need a function
        // returning void. The subscription goes out through the pointer parameter, and callers
        // keep the returned client for as long as they use it.
        auto client = std::make_unique<RealtimeClient>(settingsFor(user));
        const auto connected = await(client->connect());
        EXPECT_TRUE(connected.has_value());
        auto made = client->newSubscription(m_channel, subscriptionFor(user));
        EXPECT_TRUE(made.has_value());
        *subscription = *made;
        // The first subscribe is finished before the caller gets the subscription. A spy the
        // caller then puts on subscribed starts at zero, so its first entry is a resubscription.
        const auto subscribed = await((*made)->subscribe());
        EXPECT_TRUE(subscribed.has_value());
        return client;
    }

    int m_chat = 0;
    QString m_channel;
};

TEST_F(RealtimeClientTest, ConnectsSubscribesAndPublishesWithRepliesMatchedById)
{
    ClientSettings settings = settingsFor(seed::aliceId);
    // Name and version have no effect the client can observe, so they are checked further down in
    // the connect command the server recorded.
    settings.name = QStringLiteral("kelvara-test");
    settings.version = QStringLiteral("1.2");
    RealtimeClient client(settings);
    QSignalSpy serverSide(&client, &RealtimeClient::serverPublication);
    ASSERT_TRUE(await(client.connect()).has_value());
    EXPECT_EQ(client.state(), ClientState::connected);

    auto subscription = client.newSubscription(m_channel, subscriptionFor(seed::aliceId));
    ASSERT_TRUE(subscription.has_value());
    // The second request for the channel fails even with empty settings, and the first
    // subscription stays usable, as the calls after it show.
    EXPECT_FALSE(client.newSubscription(m_channel, {}).has_value()) << "one per channel";
    QSignalSpy publications(*subscription, &RealtimeSubscription::publication);
    ASSERT_TRUE(await((*subscription)->subscribe()).has_value());
    ASSERT_TRUE(await((*subscription)->publish(sendMessageData("hello"))).has_value());

    // The reply to publish and the publication itself are separate messages, so a finished publish
    // does not mean the push has arrived. The sender receives its own message back like any other
    // subscriber.
    ASSERT_TRUE(QTest::qWaitFor([&] { return publications.size() == 1; }, testing::kStateWaitMs));
    const Json event = Json::parse(publications.at(0).at(0).toByteArray().toStdString());
    EXPECT_EQ(event["type"], "messageCreated");
    EXPECT_EQ(event["payload"]["text"], "hello");
    EXPECT_EQ(event["payload"]["author"]["id"], seed::aliceId);

    // History comes back on the server-side channel of the asker.
    const Json history = {{"payload",
                           {{"orderDirection", 1},
                            {"cursorDirection", 1},
                            {"query", nullptr},
                            {"cursor", nullptr},
                            {"limit", 100}}},
                          {"type", "getMessagesListRequest"},
                          {"runtimeType", "getMessagesListRequest"}};
    // The request travels as a publish on the chat channel, but its answer comes through the
    // client's serverPublication signal and not through the subscription. The task ending with
    // success says that the request was accepted, not that the list is here.
    ASSERT_TRUE(
        await((*subscription)->publish(QByteArray::fromStdString(history.dump()))).has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return serverSide.size() == 1; }, testing::kStateWaitMs));
    // The signal carries the channel as its first argument and the raw JSON data as its second.
    EXPECT_EQ(serverSide.at(0).at(0).toString(), QStringLiteral("#user-alice"));
    const Json reply = Json::parse(serverSide.at(0).at(1).toByteArray().toStdString());
    EXPECT_EQ(reply["type"], "getMessagesListResponse");
    // The list holds exactly the "hello" published above, as the backend started without messages
    // in this chat.
    EXPECT_EQ(reply["payload"]["messages"].size(), 1U);

    const auto connects = server().commandsOf("connect");
    // The size is asserted fatally before indexing, so a missing command ends the test instead of
    // reading past the end of the list.
    ASSERT_EQ(connects.size(), 1U);
    EXPECT_EQ(connects[0].body["name"], "kelvara-test");
    EXPECT_EQ(connects[0].body["version"], "1.2");
    const auto subscribes = server().commandsOf("subscribe");
    // One subscribe command also shows that the refused second newSubscription sent nothing to the
    // server.
    ASSERT_EQ(subscribes.size(), 1U);
    EXPECT_EQ(subscribes[0].body["channel"], m_channel.toStdString());
    EXPECT_EQ(subscribes[0].user, seed::aliceId);
}

TEST_F(RealtimeClientTest, CommandsOfOneTurnGoOutAsOneFrame)
{
    RealtimeSubscription *subscription = nullptr;
    auto client = subscribedClient(seed::aliceId, &subscription);
    // A QCoro task starts running when it is called, so all three commands are queued before
    // control returns to the event loop. Awaiting the first one here, before starting the others,
    // would let the loop send it alone and the frames would differ.
    auto first = subscription->publish(sendMessageData("one"));
    auto second = subscription->publish(sendMessageData("two"));
    auto third = subscription->publish(sendMessageData("three"));
    EXPECT_TRUE(await(std::move(first)).has_value());
    EXPECT_TRUE(await(std::move(second)).has_value());
    EXPECT_TRUE(await(std::move(third)).has_value());

    const auto publishes = server().commandsOf("publish");
    ASSERT_EQ(publishes.size(), 3U);
    // Each recorded command carries the frame it came in, so equal values for the first and the
    // third mean they travelled together. The replies were still matched one by one, since each of
    // the three tasks finished with its own result.
    EXPECT_EQ(publishes[0].frame, publishes[2].frame);
    EXPECT_EQ(server().chats().messages(m_chat).size(), 3U);
}

TEST_F(RealtimeClientTest, AnswersTheServersPingAndReconnectsWhenItIsLate)
{
    // The interval is set before connecting so that the session starts with it.
    server().setPingInterval(1s);
    ClientSettings settings = settingsFor(seed::aliceId);
    // This delay has to count on top of the ping interval. With 1 s and 300 ms the client puts up
    // with about 1.3 s of silence; if 300 ms counted alone, it would give up before the first ping
    // and the single connect expected below would become two.
    settings.maxServerPingDelay = 300ms;
    RealtimeClient client(settings);
    ASSERT_TRUE(await(client.connect()).has_value());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server().pingsAnswered() >= 1; }, testing::kStateWaitMs));
    EXPECT_EQ(server().commandsOf("connect").size(), 1U) << "pings in time keep the session";

    // The spy starts after the healthy phase, so its first entry belongs to the missing pings.
    QSignalSpy errors(&client, &RealtimeClient::errorOccurred);
    // The connection stays open and merely falls silent, so the client has to notice the loss by
    // its own timer. A second connect command at the server is the proof that it did.
    server().setPinging(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server().commandsOf("connect").size() == 2; },
                                testing::kStateWaitMs));
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.at(0).at(0).value<Failure>().is<ConnectionFailure>());
}

TEST_F(RealtimeClientTest, ADroppedConnectionReconnectsAndResubscribes)
{
    RealtimeSubscription *subscription = nullptr;
    auto client = subscribedClient(seed::aliceId, &subscription);
    // Both spies are made after the first subscribe, so one entry in subscribed already means the
    // channel was joined again.
    QSignalSpy subscribed(subscription, &RealtimeSubscription::subscribed);
    QSignalSpy publications(subscription, &RealtimeSubscription::publication);

    server().dropConnections();
    ASSERT_TRUE(QTest::qWaitFor([&] { return subscribed.size() == 1; }, testing::kStateWaitMs));
    EXPECT_TRUE(subscribed.at(0).at(0).toBool()) << "a resubscription says so";
    // One command is from the helper and one from the resubscription; no call in this test asks
    // for the second.
    EXPECT_EQ(server().commandsOf("subscribe").size(), 2U);
    EXPECT_EQ(client->state(), ClientState::connected);

    // Publishing again proves that the new subscription works in both directions and that the
    // subscription object from before the drop is still the one to use.
    ASSERT_TRUE(await(subscription->publish(sendMessageData("after"))).has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return publications.size() == 1; }, testing::kStateWaitMs));
}

TEST_F(RealtimeClientTest, AServerUnsubscribeResubscribesUnlessItIsFinal)
{
    // Pairs the code the server sends with whether the client should join the channel again by
    // itself: 2000 is temporary, 2500 is final.
    struct Case {
        int code;
        bool resubscribes;
    };
    for (const Case &row : {Case{2000, true}, Case{2500, false}}) {
        SCOPED_TRACE(row.code);
        RealtimeSubscription *subscription = nullptr;
        auto client = subscribedClient(seed::aliceId, &subscription);
        QSignalSpy subscribed(subscription, &RealtimeSubscription::subscribed);
        QSignalSpy unsubscribed(subscription, &RealtimeSubscription::unsubscribed);
        // Both rows share one server, whose record keeps growing, so the check is relative. In the
        // first row the helper has sent one subscribe, before is 1, and the resubscription brings
        // it to 2.
        const std::size_t before = server().commandsOf("subscribe").size();
        server().unsubscribe(seed::aliceId, m_channel.toStdString(), row.code);
        if (row.resubscribes) {
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return subscribed.size() == 1; }, testing::kStateWaitMs));
            EXPECT_EQ(server().commandsOf("subscribe").size(), before + 1);
        } else {
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return unsubscribed.size() == 1; }, testing::kStateWaitMs));
            EXPECT_EQ(subscription->state(), SubscriptionState::unsubscribed);
        }
        // The server's unsubscribe addresses a user and a channel, not a single connection. Ending
        // this client keeps it from taking part in the next row, which uses the same user.
        await(client->disconnect());
    }
}

TEST_F(RealtimeClientTest, ExpiredTokensAreRefreshedThroughTheGetters)
{
    // The getters capture these counters by reference, so they are declared before the client and
    // outlive it.
    int connectionRefreshes = 0;
    int subscriptionRefreshes = 0;
    ClientSettings settings = settingsFor(seed::aliceId);
    // A negative lifetime yields a token that had already expired 10 s ago, so the client cannot
    // connect without calling the getter.
    settings.token = QString::fromStdString(connectionToken(seed::aliceId, -10s));
    settings.getToken = [&]() -> QCoro::Task<FailureOr<QString>> {
        ++connectionRefreshes;
        co_return QString::fromStdString(connectionToken(seed::aliceId));
    };
    RealtimeClient client(settings);
    ASSERT_TRUE(await(client.connect()).has_value());
    // One call to connect covers the refusal, the refresh and the second attempt: the caller sees
    // success, and the getter ran exactly once.
    EXPECT_EQ(connectionRefreshes, 1);

    SubscriptionSettings subscribing = subscriptionFor(seed::aliceId);
    // The subscription has its own token and its own getter, counted separately. The connection's
    // getter cannot help here because a subscription token is also bound to the channel.
    subscribing.token =
        QString::fromStdString(subscriptionToken(seed::aliceId, m_channel.toStdString(), -10s));
    subscribing.getToken = [&]() -> QCoro::Task<FailureOr<QString>> {
        ++subscriptionRefreshes;
        co_return QString::fromStdString(subscriptionToken(seed::aliceId, m_channel.toStdString()));
    };
    auto subscription = client.newSubscription(m_channel, subscribing);
    ASSERT_TRUE(await((*subscription)->subscribe()).has_value());
    EXPECT_EQ(subscriptionRefreshes, 1);
}

TEST_F(RealtimeClientTest, TheTokenIsRenewedBeforeItExpires)
{
    // Pings serve as a clock in this test: at one per second, three answered pings take the
    // session past the 2 s lifetime of the first token.
    server().setPingInterval(1s);
    int renewals = 0;
    ClientSettings settings = settingsFor(seed::aliceId);
    settings.token = QString::fromStdString(connectionToken(seed::aliceId, 2s));
    settings.getToken = [&]() -> QCoro::Task<FailureOr<QString>> {
        ++renewals;
        co_return QString::fromStdString(connectionToken(seed::aliceId));
    };
    RealtimeClient client(settings);
    ASSERT_TRUE(await(client.connect()).has_value());
    // Renewal goes out as a refresh command on the open connection. A new connect would mean that
    // the token had run out first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server().commandsOf("refresh").size() == 1; },
                                testing::kStateWaitMs));
    // The getter's token has the default lifetime, so no second renewal falls due at this point.
    EXPECT_EQ(renewals, 1);
    // Past the first token's end the session is still the first one.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server().pingsAnswered() >= 3; }, testing::kStateWaitMs));
    EXPECT_EQ(server().commandsOf("connect").size(), 1U);
    EXPECT_EQ(client.state(), ClientState::connected);
}

TEST_F(RealtimeClientTest, AServerThatComesBackIsReconnectedAndResubscribed)
{
    RealtimeSubscription *subscription = nullptr;
    auto client = subscribedClient(seed::aliceId, &subscription);
    QSignalSpy subscribed(subscription, &RealtimeSubscription::subscribed);
    // The whole backend goes away here, not just the connection, so retries fail until startAgain.
    // Waiting for the connecting state makes sure the client noticed the loss before the new
    // server appears.
    stopBackend();
    ASSERT_TRUE(QTest::qWaitFor([&] { return client->state() == ClientState::connecting; },
                                testing::kStateWaitMs));
    startAgain();
    // The subscription keeps its channel name, which contains the chat id. With another id the
    // client would ask for a channel that does not belong to this room, so the test stops here if
    // the ids differ.
    ASSERT_EQ(chatOfRoom(seed::freeRoom), m_chat) << "the fresh backend's chat has the same id";
    ASSERT_TRUE(QTest::qWaitFor([&] { return subscribed.size() == 1; }, testing::kStateWaitMs));
    EXPECT_TRUE(subscribed.at(0).at(0).toBool());
    // The record belongs to the new server and starts empty, so attempts made while nothing was
    // listening are not in it. The client has no getter, so it connected with the tokens it was
    // given at the start.
    EXPECT_EQ(server().commandsOf("connect").size(), 1U) << "the fresh server saw one connect";
}

TEST_F(RealtimeClientTest, RefusalsEndInFailures)
{
    // A forged connection token: unauthorized, and the client does not try again.
    ClientSettings forged = settingsFor(seed::aliceId);
    forged.token = QStringLiteral("not-a-token");
    RealtimeClient refused(forged);
    const auto connected = await(refused.connect());
    ASSERT_FALSE(connected.has_value());
    EXPECT_TRUE(connected.error().is<UnauthenticatedFailure>());
    // The state is disconnected and not connecting, which tells a final refusal from a loss that
    // is retried.
    EXPECT_EQ(refused.state(), ClientState::disconnected);

    // An expired token with no getter to refresh it.
    ClientSettings expired = settingsFor(seed::aliceId);
    expired.token = QString::fromStdString(connectionToken(seed::aliceId, -10s));
    RealtimeClient stale(expired);
    // The same kind of token connects in ExpiredTokensAreRefreshedThroughTheGetters; the missing
    // getToken is what turns expiry into a failure here.
    const auto staleConnect = await(stale.connect());
    ASSERT_FALSE(staleConnect.has_value());
    EXPECT_TRUE(staleConnect.error().is<UnauthenticatedFailure>());

    // Bob's subscription token does not open the channel for Alice.
    RealtimeClient client(settingsFor(seed::aliceId));
    ASSERT_TRUE(await(client.connect()).has_value());
    // The connection is Alice's and valid, so the failure comes from the subscription token alone.
    // Creating the subscription still succeeds, because the token is judged when subscribe reaches
    // the server.
    auto subscription = client.newSubscription(m_channel, subscriptionFor(seed::bobId));
    const auto subscribed = await((*subscription)->subscribe());
    ASSERT_FALSE(subscribed.has_value());
    EXPECT_TRUE(subscribed.error().is<PermissionDeniedFailure>());
    EXPECT_EQ((*subscription)->state(), SubscriptionState::unsubscribed);
}

TEST_F(RealtimeClientTest, ARefusedOrSlowPublishFails)
{
    RealtimeSubscription *subscription = nullptr;
    auto client = subscribedClient(seed::aliceId, &subscription);
    // From here on the server answers a publish with code 103, which the client must turn into a
    // PermissionDeniedFailure. Alice's subscription was made before and is otherwise in order.
    server().setPublishRefusal(103);
    const auto refused = await(subscription->publish(sendMessageData("no")));
    ASSERT_FALSE(refused.has_value());
    EXPECT_TRUE(refused.error().is<PermissionDeniedFailure>());

    // Zero switches the refusal off again; otherwise Bob's publish would fail for the wrong
    // reason.
    server().setPublishRefusal(0);
    server().setPublishDelay(200ms);
    ClientSettings quick = settingsFor(seed::bobId);
    // The reply is held back for 200 ms and this client waits 100 ms, so the publish runs out of
    // time first. The same timeout covers connect and subscribe, which the publish delay leaves
    // alone.
    quick.timeout = 100ms;
    RealtimeClient impatient(quick);
    ASSERT_TRUE(await(impatient.connect()).has_value());
    auto bobs = impatient.newSubscription(m_channel, subscriptionFor(seed::bobId));
    ASSERT_TRUE(await((*bobs)->subscribe()).has_value());
    const auto late = await((*bobs)->publish(sendMessageData("late")));
    ASSERT_FALSE(late.has_value());
    EXPECT_TRUE(late.error().is<DeadlineExceededFailure>());
}

TEST_F(RealtimeClientTest, TerminalCloseCodesEndReconnecting)
{
    // Two ranges are probed, each with a code that allows reconnecting and one that ends it: 3001
    // against 3501, and 4001 against 4501.
    struct Case {
        int code;
        bool reconnects;
    };
    for (const Case &row :
         {Case{3001, true}, Case{4001, true}, Case{3501, false}, Case{4501, false}}) {
        SCOPED_TRACE(row.code);
        RealtimeClient client(settingsFor(seed::aliceId));
        ASSERT_TRUE(await(client.connect()).has_value());
        // Connects from earlier rows stay in the server's record. The first row goes from 1 to 2,
        // the second row's own connect makes 3, and its reconnect 4, hence the comparison with
        // before.
        const std::size_t before = server().commandsOf("connect").size();
        // Made after connecting, so the first recorded state is the client's direct reaction to
        // the close. That catches a client which passes through disconnected before it retries.
        QSignalSpy states(&client, &RealtimeClient::stateChanged);
        server().closeConnectionsOf(seed::aliceId, row.code, QStringLiteral("test"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !states.isEmpty(); }, testing::kStateWaitMs));
        if (row.reconnects) {
            EXPECT_EQ(states.at(0).at(0).value<ClientState>(), ClientState::connecting);
            ASSERT_TRUE(QTest::qWaitFor([&] { return client.state() == ClientState::connected; },
                                        testing::kStateWaitMs));
            EXPECT_EQ(server().commandsOf("connect").size(), before + 1);
        } else {
            EXPECT_EQ(states.at(0).at(0).value<ClientState>(), ClientState::disconnected);
            EXPECT_EQ(client.state(), ClientState::disconnected);
        }
        // Ends this client before the next row, since closeConnectionsOf picks connections by
        // user.
        await(client.disconnect());
    }
}

TEST_F(RealtimeClientTest, UnreadableFramesAreFailuresNotCrashes)
{
    struct Case {
        const char *name;
        QString frame;
    };
    // The rows run from text that does not parse, through valid JSON of the wrong shape, to
    // nesting deep enough to exhaust the stack of a parser that recurses without a limit. A frame
    // may hold several lines, and the row with two shows that a good line does not hide the bad
    // one after it.
    const Case cases[] = {
        {"not JSON", QStringLiteral("{{{")},
        {"an array", QStringLiteral("[1,2]")},
        {"a reply id that is no number", QStringLiteral(R"({"id":"x","publish":{}})")},
        {"a publication without data", QStringLiteral(R"({"push":{"channel":"#x","pub":{}}})")},
        {"nothing the protocol knows", QStringLiteral(R"({"surprise":true})")},
        {"one good and one bad line", QStringLiteral("{}\nnope")},
        {"ten thousand levels deep", QStringLiteral(R"({"push":{"channel":"#x","pub":{"data":)") +
                                         QString(10'000, u'[') + QString(10'000, u']') +
                                         QStringLiteral("}}}")},
    };
    // One client serves all rows, so each frame also tests that the one before left the connection
    // usable.
    RealtimeClient client(settingsFor(seed::aliceId));
    ASSERT_TRUE(await(client.connect()).has_value());
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // A new spy per row keeps an error from an earlier frame from satisfying this row's wait.
        QSignalSpy errors(&client, &RealtimeClient::errorOccurred);
        server().sendRaw(seed::aliceId, row.frame);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }, testing::kStateWaitMs));
        EXPECT_TRUE(errors.at(0).at(0).value<Failure>().is<ReceiveEventFailure>());
        EXPECT_EQ(client.state(), ClientState::connected);
    }
}

TEST_F(RealtimeClientTest, AnOversizedFrameIsRefusedAndTheClientComesBack)
{
    ClientSettings settings = settingsFor(seed::aliceId);
    // The limit is 1024 bytes and the frame below is 2048 one-byte characters, twice as much. The
    // tokens and replies of the connect stay under the limit, or the set-up would already fail.
    settings.maxFrameBytes = 1024;
    RealtimeClient client(settings);
    ASSERT_TRUE(await(client.connect()).has_value());
    QSignalSpy errors(&client, &RealtimeClient::errorOccurred);
    server().sendRaw(seed::aliceId, QString(2048, u'x'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }, testing::kStateWaitMs));
    EXPECT_TRUE(errors.at(0).at(0).value<Failure>().is<ReceiveEventFailure>());
    // The failure alone is not the end: the client must be found connected afterwards without a
    // new call to connect.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.state() == ClientState::connected; },
                                testing::kStateWaitMs));
}

TEST_F(RealtimeClientTest, PlainWsIsRefusedOffLoopback)
{
    // The first two use the websocket scheme with a host that is not loopback; the last two name a
    // loopback host but a scheme that is not a websocket one.
    for (const char *address : {"ws://example.com/connection/websocket", "ws://10.1.2.3:8000/",
                                "http://127.0.0.1:1/", "ftp://localhost/"}) {
        SCOPED_TRACE(address);
        ClientSettings settings = settingsFor(seed::aliceId);
        settings.address = QUrl(QString::fromLatin1(address));
        RealtimeClient client(settings);
        const auto connected = await(client.connect());
        ASSERT_FALSE(connected.has_value());
        EXPECT_TRUE(connected.error().is<ConnectionFailure>());
        // Ending in disconnected rather than connecting shows that such an address is not treated
        // as a server to try again later.
        EXPECT_EQ(client.state(), ClientState::disconnected);
    }
}

// Switches the fixture's backend to TLS through the useTls hook. It does not derive from
// RealtimeClientTest, so the test below fills in its own settings.
class RealtimeTlsTest : public testing::RealtimeFixture {
protected:
    bool useTls() const override { return true; }
};

TEST_F(RealtimeTlsTest, WssIsVerifiedAgainstTheTrustGiven)
{
    ClientSettings settings;
    settings.address = addresses().realtimeUrl();
    settings.token = QString::fromStdString(connectionToken(seed::aliceId));
    settings.timeout = 5s;
    settings.minReconnectDelay = 20ms;
    settings.maxReconnectDelay = 100ms;
    {
        // The system's trust does not know the throwaway CA: the TLS error is not ignored.
        RealtimeClient untrusting(settings);
        const auto refused = await(untrusting.connect());
        ASSERT_FALSE(refused.has_value());
        EXPECT_TRUE(refused.error().is<ConnectionFailure>());
        // Ends the first client inside its own scope, so that none of its work runs on beside the
        // trusting one.
        await(untrusting.disconnect());
    }
    // Works on a copy, so the process-wide default stays as it is. setCaCertificates replaces the
    // list instead of adding to it, which leaves the throwaway CA as the one authority this client
    // accepts.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromData(caCertificatePem()));
    settings.tls = tls;
    RealtimeClient trusting(settings);
    EXPECT_TRUE(await(trusting.connect()).has_value());
}

} // namespace
} // namespace kelvara::realtime
