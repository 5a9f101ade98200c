/*
 * Runs the chat's real-time service against the local server and checks what a listener hears,
 * what the server was sent and what reaches the debug log. A typical test connects with two
 * tokens, one for the connection and one for the chat channel, then listens and publishes or lets
 * the server push. Replies, channel events and resume notices arrive in one stream, which Heard
 * records in order and sorts by type on request. The stream can be had between a successful
 * connect and the disconnect, so the order of those calls matters.
 */
#include "features/chat/data/chat_centrifuge_service.h"

#include "base/values/fields.h"
#include "realtime/chat_channels.h"
#include "support/realtime_fixture.h"
#include "support/state_wait.h"

#include <QTest>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelvara::chat {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
namespace seed = backend::seed;
namespace chat_request = models::chat_request;

// What the service writes to the debug log while a test runs.
class LogCapture {
public:
    // The lines are static because Qt's message handler is a plain function pointer with no room
    // for an object. A new capture therefore empties what an earlier one left.
    LogCapture()
    {
        s_lines = {};
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    // A copy would put the previous handler back a second time, perhaps over a newer one.
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    [[nodiscard]] bool has(const QString &text) const
    {
        return std::any_of(s_lines.begin(), s_lines.end(),
                           [&](const QString &line) { return line.contains(text); });
    }

private:
    // Takes messages of all levels and does not pass them on, so they are missing from the test's
    // own output while a capture lives.
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        s_lines.append(message);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// Everything one listener of the service's stream heard.
struct Heard {
    std::vector<ChatStreamItem> items;
    bool ended = false;

    // Picks the items that hold a T, in the order they arrived, and copies them out.
    template <class T> [[nodiscard]] std::vector<T> all() const
    {
        std::vector<T> found;
        for (const auto &item : items)
            if (const auto *kind = std::get_if<T>(&item))
                found.push_back(*kind);
        return found;
    }
};

class ChatServiceTest : public testing::RealtimeFixture {
protected:
    void SetUp() override
    {
        RealtimeFixture::SetUp();
        m_chat = chatOfRoom(seed::freeRoom);
        m_service = std::make_unique<ChatCentrifugeServiceImpl>(options());
    }

    ChatConnectionOptions options()
    {
        ChatConnectionOptions made;
        made.address = [this] { return addresses().realtimeUrl(); };
        made.minDelay = 20ms;
        made.maxDelay = 100ms;
        made.timeout = 5s;
        return made;
    }

    // A negative lifetime gives a token that has already expired. The channel named here is the
    // one for m_chat, the chat that connect() asks for.
    QString chatToken(const std::string &user, std::chrono::seconds lifetime = 1h)
    {
        return QString::fromStdString(
            subscriptionToken(user, "chat:" + std::to_string(m_chat), lifetime));
    }
    QString connection(const std::string &user, std::chrono::seconds lifetime = 1h)
    {
        return QString::fromStdString(connectionToken(user, lifetime));
    }

    // Turns the coroutine into a blocking call by running the event loop until it finishes. A
    // failure comes back as a value, so tests can look at its kind.
    FailureOr<Unit> connect(ChatCentrifugeServiceImpl &service, const QString &chat,
                            const QString &token)
    {
        return QCoro::waitFor(service.createConnection(m_chat, chat, token));
    }

    // Fails when the service has no stream to give or when the stream already has a listener.
    void listen(Heard &heard)
    {
        const auto stream = m_service->watchEvents();
        ASSERT_TRUE(stream.has_value());
        ASSERT_TRUE((*stream)->listen(
            &m_context, [&heard](const ChatStreamItem &item) { heard.items.push_back(item); },
            [&heard] { heard.ended = true; }));
    }

    // Waits for the request to finish but ignores the outcome; tests see the effect in the stream,
    // on the server or in the log.
    void publish(models::ChatMessageRequest request)
    {
        QCoro::waitFor(m_service->publishChatRequest(std::move(request)));
    }

    int m_chat = 0;
    QObject m_context;
    std::unique_ptr<ChatCentrifugeServiceImpl> m_service;
};

TEST_F(ChatServiceTest, StreamsTheChannelsEventsAndTheAskersReplies)
{
    ASSERT_TRUE(connect(*m_service, chatToken(seed::aliceId), connection(seed::aliceId)));
    // The history is asked for before anyone listens: its reply waits in the stream.
    publish(chat_request::GetMessagesList{});
    publish(chat_request::SendMessage{{std::nullopt, {u"hello"_s}, {}}});
    // Waiting for the stored message before listening makes sure that the send ran with no
    // listener present.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server().chats().messages(m_chat).size() == 1; },
                                testing::kStateWaitMs));
    Heard heard;
    listen(heard);
    // Two items: the reply to the history request and the event for the sent message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.items.size() == 2; }, testing::kStateWaitMs));
    const auto responses = heard.all<models::ChatMessageResponse>();
    ASSERT_EQ(responses.size(), 1U);
    EXPECT_TRUE(std::holds_alternative<models::chat_response::GetMessagesList>(responses[0]));
    const auto events = heard.all<models::ChatMessageEvent>();
    ASSERT_EQ(events.size(), 1U);
    const auto *created = std::get_if<models::chat_event::MessageCreated>(&events[0]);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->message.text, u"hello"_s);

    // A second stream object can be had, but its listen() is refused.
    const auto second = m_service->watchEvents();
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE((*second)->listen(&m_context, [](const ChatStreamItem &) {}))
        << "one listener only";
}

TEST_F(ChatServiceTest, ASecondConnectKeepsTheFirstAndCloseEndsOnlyWhatItOpened)
{
    LogCapture log;
    ASSERT_TRUE(connect(*m_service, chatToken(seed::aliceId), connection(seed::aliceId)));
    Heard heard;
    listen(heard);
    // Chat 7 and the empty tokens play no part: with a connection open the call succeeds at once,
    // and the single subscribe below still names m_chat.
    const auto again = QCoro::waitFor(m_service->createConnection(7, {}, {}));
    EXPECT_TRUE(again.has_value());
    EXPECT_TRUE(log.has(u"[ChatCentrifugeServiceImpl] Already connected"_s));
    ASSERT_EQ(server().commandsOf("subscribe").size(), 1U);
    EXPECT_EQ(server().commandsOf("subscribe")[0].body["channel"],
              "chat:" + std::to_string(m_chat));

    // Another connection of the same user is not this service's to close.
    ChatCentrifugeServiceImpl other(options());
    ASSERT_TRUE(connect(other, chatToken(seed::aliceId), connection(seed::aliceId)));
    ASSERT_EQ(server().connectionCount(), 2);
    QCoro::waitFor(m_service->disconnect());
    EXPECT_TRUE(heard.ended);
    EXPECT_FALSE(m_service->watchEvents().has_value());
    EXPECT_TRUE(log.has(u"watchEvents called before createConnection"_s));
    // The server notices the closed socket a little later, so the count is awaited.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server().connectionCount() == 1; }, testing::kStateWaitMs));
    // One unsubscribe in all, from the closed service; the other one keeps its subscription.
    EXPECT_EQ(server().commandsOf("unsubscribe").size(), 1U);

    // Afresh after the close.
    ASSERT_TRUE(connect(*m_service, chatToken(seed::aliceId), connection(seed::aliceId)));
    Heard fresh;
    listen(fresh);
    EXPECT_FALSE(fresh.ended);
}

TEST_F(ChatServiceTest, AFailedConnectHoldsNothingSoARetryConnects)
{
    struct Case {
        const char *name;
        QString chat;
        QString connection;
        bool unauthenticated; // else permission denied
    };
    // The first row has a bad connection token and must read as unauthenticated. The second has a
    // good one but a chat token made for Bob, so it must read as permission denied.
    const Case cases[] = {
        {"forged connection token", chatToken(seed::aliceId), u"forged"_s, true},
        {"another user's chat token", chatToken(seed::bobId), connection(seed::aliceId), false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const auto failed = connect(*m_service, row.chat, row.connection);
        ASSERT_FALSE(failed.has_value());
        EXPECT_EQ(failed.error().is<UnauthenticatedFailure>(), row.unauthenticated);
        EXPECT_EQ(failed.error().is<PermissionDeniedFailure>(), !row.unauthenticated);
        EXPECT_FALSE(m_service->isConnected());
        EXPECT_FALSE(m_service->watchEvents().has_value());

        // Same service object and no disconnect in between: the failed attempt must have left
        // nothing that blocks a new one.
        ASSERT_TRUE(connect(*m_service, chatToken(seed::aliceId), connection(seed::aliceId)));
        EXPECT_TRUE(m_service->watchEvents().has_value());
        // Without this the next row's connect would find the service already connected and
        // succeed.
        QCoro::waitFor(m_service->disconnect());
    }
}

TEST_F(ChatServiceTest, ACloseDuringTheConnectEndsItAndTheConnectFails)
{
    // A QCoro task starts running at the call, so the connect is already under way when
    // disconnect() comes.
    auto connecting =
        m_service->createConnection(m_chat, chatToken(seed::aliceId), connection(seed::aliceId));
    QCoro::waitFor(m_service->disconnect());
    const auto connected = QCoro::waitFor(std::move(connecting));
    ASSERT_FALSE(connected.has_value());
    EXPECT_FALSE(m_service->isConnected());
    EXPECT_FALSE(m_service->watchEvents().has_value());
    // The connect stopped before it reached the channel.
    EXPECT_TRUE(server().commandsOf("subscribe").empty());

    ASSERT_TRUE(connect(*m_service, chatToken(seed::aliceId), connection(seed::aliceId)));
    EXPECT_EQ(server().connectionCount(), 1);
}

TEST_F(ChatServiceTest, AResubscribeAfterALossIsReportedForTheHistoryToBeReRead)
{
    ASSERT_TRUE(connect(*m_service, chatToken(seed::aliceId), connection(seed::aliceId)));
    Heard heard;
    listen(heard);
    // The test does not ask for a reconnect; the service does it by itself and then puts
    // ChatChannelResumed in the stream.
    server().dropConnections();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.all<ChatChannelResumed>().empty(); },
                                testing::kStateWaitMs));
    // And the channel works again.
    publish(chat_request::SendMessage{{std::nullopt, {u"back"_s}, {}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.all<models::ChatMessageEvent>().empty(); },
                                testing::kStateWaitMs));
}

TEST_F(ChatServiceTest, ExpiredTokensAreRenewedThroughTheOptionsGetters)
{
    int renewed = 0;
    ChatConnectionOptions renewing = options();
    renewing.connectionToken = [&]() -> QCoro::Task<FailureOr<QString>> {
        ++renewed;
        co_return connection(seed::aliceId);
    };
    renewing.chatToken = [&](int chatId) -> QCoro::Task<FailureOr<QString>> {
        EXPECT_EQ(chatId, m_chat);
        ++renewed;
        co_return chatToken(seed::aliceId);
    };
    ChatCentrifugeServiceImpl service(renewing);
    // Both tokens ran out ten seconds ago, so each getter runs once, renewed ends at 2, and the
    // connect still succeeds.
    ASSERT_TRUE(connect(service, chatToken(seed::aliceId, -10s), connection(seed::aliceId, -10s)));
    EXPECT_EQ(renewed, 2);
}

TEST_F(ChatServiceTest, DebugTextsNameRequestsButNeverTheirWords)
{
    LogCapture log;
    // Published with no connection: the log reports the error, but the message text must not
    // appear in it.
    publish(chat_request::SendMessage{{std::nullopt, {u"before any connection"_s}, {}}});
    EXPECT_TRUE(log.has(u"_subscription not created"_s));
    EXPECT_TRUE(log.has(u" _subscription.publish error "_s));

    ASSERT_TRUE(connect(*m_service, chatToken(seed::aliceId), connection(seed::aliceId)));
    Heard heard;
    listen(heard);
    publish(chat_request::SendMessage{{std::nullopt, {u"my secret words"_s}, {}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.items.empty(); }, testing::kStateWaitMs));
    // These strings match the log word for word, unusual spelling included, so changing a log text
    // means changing it here.
    EXPECT_TRUE(log.has(u"requestttttt ChatMessageRequest.sendMessageRequest"_s));
    EXPECT_TRUE(log.has(u"chatEvent ChatMessageEvent.messageCreated"_s));
    EXPECT_FALSE(log.has(u"secret"_s));
    EXPECT_FALSE(log.has(u"before any connection"_s));
}

TEST_F(ChatServiceTest, UnreadablePublicationsAreDropped)
{
    LogCapture log;
    ASSERT_TRUE(connect(*m_service, chatToken(seed::aliceId), connection(seed::aliceId)));
    Heard heard;
    listen(heard);
    const std::string channel = "chat:" + std::to_string(m_chat);
    // Well-formed, but of a type the service has no event for: it still reaches the listener, as
    // UnSupported. The array on the user's channel and the text in place of a typing payload do
    // not.
    server().broadcast(channel, {{"type", "chatMemberMuted"}, {"payload", {{"mute", true}}}});
    server().publishToUser(seed::aliceId, nlohmann::ordered_json::array({1, 2}));
    server().broadcast(channel, {{"type", "typing"}, {"payload", "garbage"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.items.empty(); }, testing::kStateWaitMs));
    ASSERT_EQ(heard.items.size(), 1U);
    const auto events = heard.all<models::ChatMessageEvent>();
    ASSERT_EQ(events.size(), 1U);
    EXPECT_TRUE(std::holds_alternative<models::chat_event::UnSupported>(events[0]));
    EXPECT_TRUE(log.has(u"_subscription!.publication.listen error"_s));
    EXPECT_TRUE(log.has(u"Error parsing global event"_s));
}

// A message of the chat channel as the server sends it.
nlohmann::ordered_json created(int id, const std::string &text)
{
    return {{"type", "messageCreated"}, {"payload", {{"id", id}, {"text", text}}}};
}

// A publication frame of the channel whose message quotes `depth` replies, as raw text: a
// document that deep is not built in memory here either.
QString deeplyQuotingFrame(const std::string &channel, int depth)
{
    QString frame =
        QString::fromStdString(R"({"push":{"channel":")" + channel +
                               R"(","pub":{"data":{"type":"messageCreated",)" + R"("payload":)");
    // The prefix above leaves four braces open, closed by the last four below; each round opens
    // one more, closed by the run of depth braces. Depth 2 gives the payload
    // {"id":1,"repliedMessage":{"id":1,"repliedMessage":{"id":0}}}.
    for (int i = 0; i < depth; ++i)
        frame += uR"({"id":1,"repliedMessage":)"_s;
    frame += uR"({"id":0})"_s + QString(depth, u'}') + u"}}}}"_s;
    return frame;
}

TEST_F(ChatServiceTest, HostileFramesAreDroppedAndWhatCameBeforeAndAfterStays)
{
    ASSERT_TRUE(connect(*m_service, chatToken(seed::aliceId), connection(seed::aliceId)));
    Heard heard;
    listen(heard);
    const std::string channel = "chat:" + std::to_string(m_chat);
    server().broadcast(channel, created(1, "kept"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.items.size() == 1; }, testing::kStateWaitMs));

    using Json = nlohmann::ordered_json;
    // Built from the inside out: the innermost message has id 0, the outermost 100.
    Json nested = {{"id", 0}};
    for (int i = 0; i < 100; ++i)
        nested = {{"id", i + 1}, {"repliedMessage", nested}};
    // Each row must be dropped with the connection left open. Neither large id fits an int:
    // 2147483648 is one more than the maximum, and -4294967296 has 32 zero low bits, so a plain
    // cut to int would turn it into 0, which looks like a real id.
    const std::pair<const char *, Json> broadcasts[] = {
        {"data a text", "messageCreated"},
        {"data a number", 5},
        {"data null", nullptr},
        {"data an array", Json::array({created(2, "in an array")})},
        {"payload a text", {{"type", "messageCreated"}, {"payload", "<img src=x>"}}},
        {"id beyond int", {{"type", "messageCreated"}, {"payload", {{"id", 2147483648LL}}}}},
        {"deleted id beyond int",
         {{"type", "messagesDeleted"},
          {"payload", {{"messages", {{{"id", -4294967296LL}, {"createdAt", "t"}}}}}}}},
        {"a hundred replies deep", {{"type", "messageCreated"}, {"payload", nested}}},
        {"an attachment without an address",
         {{"type", "messageCreated"},
          {"payload", {{"attachments", {{{"id", 1}, {"type", "image"}}}}}}}},
    };
    for (const auto &[name, data] : broadcasts) {
        SCOPED_TRACE(name);
        server().broadcast(channel, data);
    }
    server().sendRaw(seed::aliceId, deeplyQuotingFrame(channel, 10'000));
    server().sendRaw(seed::aliceId, u"{\"push\":{\"channel\":"_s); // cut short
    // Brackets and quotes inside a text are no nesting.
    const std::string bracketed = std::string(300, '[') + "\\\"{" + std::string(300, '{');
    server().broadcast(channel, created(3, bracketed));
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.items.size() >= 2; }, testing::kStateWaitMs));
    // Frames are read in order: everything between the two messages was dropped.
    const auto events = heard.all<models::ChatMessageEvent>();
    ASSERT_EQ(events.size(), 2U) << heard.items.size();
    EXPECT_EQ(std::get<models::chat_event::MessageCreated>(events[0]).message.id, 1);
    EXPECT_EQ(std::get<models::chat_event::MessageCreated>(events[1]).message.text->toString(),
              QString::fromStdString(bracketed));
    EXPECT_FALSE(heard.ended);
    EXPECT_TRUE(m_service->isConnected());

    // A frame over the cap ends the socket; the client comes back and says what it missed.
    server().sendRaw(seed::aliceId, QString(qsizetype{5} * 1024 * 1024, u'x'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.all<ChatChannelResumed>().empty(); },
                                testing::kStateWaitMs));
    server().broadcast(channel, created(4, "back"));
    // Three in the same Heard: ids 1, 3 and 4. The listener from before the lost socket keeps
    // receiving, with no new listen() call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.all<models::ChatMessageEvent>().size() == 3; },
                                testing::kStateWaitMs));
    EXPECT_FALSE(heard.ended);
}

} // namespace
} // namespace kelvara::chat
