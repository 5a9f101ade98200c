/*
 * Drives the local backend's chat server through connected members and checks what each of them is
 * told, what is refused and what the server keeps. A test joins members with join(), publishes
 * JSON request frames on the room's channel, and finds broadcasts in Member::events and answers
 * meant for one member in Member::replies. Publishing waits for the server's verdict, but events
 * and replies arrive through signals while the Qt event loop runs, so tests wait for them by
 * count. The last test leaves the sockets and posts files over HTTP instead.
 */
#include "platform/realtime/realtime_client.h"
#include "platform/realtime/realtime_subscription.h"

#include "realtime/chat_channels.h"
#include "support/realtime_fixture.h"
#include "support/state_wait.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>
#include <httplib.h>
#include <qcoro/qcorotask.h>

// The local backend's chat server, driven over real sockets by the real-time client.
namespace kelvara::realtime {
namespace {

using namespace std::chrono_literals;
namespace seed = backend::seed;
using Json = nlohmann::ordered_json;

// The type is written twice, since a frame carries it as both type and runtimeType. The sender is
// not part of the frame: the server knows it from the connection.
Json request(const std::string &type, Json payload)
{
    return {{"payload", std::move(payload)}, {"type", type}, {"runtimeType", type}};
}

Json send(const std::string &text)
{
    return request("sendMessageRequest", {{"repliedMessageId", nullptr},
                                          {"textPayload", {{"text", text}}},
                                          {"attachments", Json::array()}});
}

// With a null cursor and a limit of 100 the server is expected to answer with its newest 100
// messages, oldest first; the history test depends on both values.
Json history()
{
    return request("getMessagesListRequest", {{"orderDirection", 1},
                                              {"cursorDirection", 1},
                                              {"query", nullptr},
                                              {"cursor", nullptr},
                                              {"limit", 100}});
}

// One member of the chat: what its channel and its server-side channel delivered.
struct Member {
    std::unique_ptr<RealtimeClient> client;
    // Handed out by the client in join() and not deleted here; null until then.
    RealtimeSubscription *subscription = nullptr;
    // Nothing is ever taken out of events or replies, so a count given to the wait methods spans
    // the member's whole life, not the time since the last wait.
    std::vector<Json> events;
    std::vector<Json> replies;

    // Blocks by running the event loop until the server accepts or refuses the frame, so events
    // may already have been added when it returns. The outcome is handed back unchecked because
    // many tests expect a refusal.
    FailureOr<Unit> publish(const Json &frame)
    {
        return QCoro::waitFor(subscription->publish(QByteArray::fromStdString(frame.dump())));
    }
    // The count starts at one: waitForEvent(3) returns events[2], at once if it is already there.
    // After a timeout the failure is recorded and at() throws instead of reading past the end. The
    // reference points into a vector that later events may reallocate, so copy the result before
    // publishing again.
    const Json &waitForEvent(std::size_t count)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return events.size() >= count; }, testing::kStateWaitMs));
        return events.at(count - 1);
    }
    // Works like waitForEvent(), but on what the server sent to this member alone.
    const Json &waitForReply(std::size_t count)
    {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return replies.size() >= count; }, testing::kStateWaitMs));
        return replies.at(count - 1);
    }
};

class ChatServerTest : public testing::RealtimeFixture {
protected:
    void SetUp() override
    {
        RealtimeFixture::SetUp();
        // The channel name and every look into the server's store need this number, so it is
        // fetched before any test body runs, once the fixture itself is set up.
        m_chat = chatOfRoom(seed::freeRoom);
    }

    // Returns a member that is connected and subscribed, so whatever is published afterwards
    // reaches it. The signal handlers keep a raw pointer to the Member; it lives on the heap so
    // that its address stays the same when the unique_ptr is moved.
    std::unique_ptr<Member> join(const std::string &user)
    {
        auto member = std::make_unique<Member>();
        ClientSettings settings;
        settings.address = addresses().realtimeUrl();
        settings.token = QString::fromStdString(connectionToken(user));
        member->client = std::make_unique<RealtimeClient>(settings);
        Member *raw = member.get();
        // Connected before connect() is called, so that no early publication is lost. The client
        // is also the context object, which ends the connection together with the client.
        QObject::connect(member->client.get(), &RealtimeClient::serverPublication,
                         member->client.get(), [raw](const QString &, const QByteArray &data) {
                             raw->replies.push_back(Json::parse(data.toStdString()));
                         });
        EXPECT_TRUE(QCoro::waitFor(member->client->connect()).has_value());
        const std::string channel = "chat:" + std::to_string(m_chat);
        SubscriptionSettings subscribing;
        subscribing.token = QString::fromStdString(subscriptionToken(user, channel));
        member->subscription =
            *member->client->newSubscription(QString::fromStdString(channel), subscribing);
        // The handler has to be in place before subscribe(), or events that come with the
        // subscription would be missed.
        QObject::connect(member->subscription, &RealtimeSubscription::publication,
                         member->client.get(), [raw](const QByteArray &data) {
                             raw->events.push_back(Json::parse(data.toStdString()));
                         });
        EXPECT_TRUE(QCoro::waitFor(member->subscription->subscribe()).has_value());
        return member;
    }

    int m_chat = 0;
};

TEST_F(ChatServerTest, MessagesAreMadeByTheServerAndChangedOnlyByWhoMayChangeThem)
{
    auto alice = join(seed::aliceId); // owns the room
    auto bob = join(seed::bobId);
    ASSERT_TRUE(bob->publish(send("from bob")).has_value());
    const Json created = bob->waitForEvent(1);
    EXPECT_EQ(created["type"], "messageCreated");
    const Json &message = created["payload"];
    ASSERT_TRUE(message["id"].is_number_integer());
    EXPECT_TRUE(message["createdAt"].is_string());
    EXPECT_EQ(message["author"]["id"], seed::bobId);
    EXPECT_EQ(alice->waitForEvent(1), created) << "every member hears of it";

    const int id = message["id"];
    const Json edit = request("updateMessageRequest", {{"messageId", id},
                                                       {"repliedMessageId", nullptr},
                                                       {"text", "edited"},
                                                       {"attachments", Json::array()}});
    const auto foreignEdit = alice->publish(edit);
    ASSERT_FALSE(foreignEdit.has_value()) << "even the owner edits only her own";
    EXPECT_TRUE(foreignEdit.error().is<PermissionDeniedFailure>());
    ASSERT_TRUE(bob->publish(edit).has_value());
    const Json updated = bob->waitForEvent(2);
    EXPECT_EQ(updated["type"], "messageUpdated");
    EXPECT_EQ(updated["payload"]["text"], "edited");

    ASSERT_TRUE(alice->publish(send("from alice")).has_value());
    // Bob has had his own message and its edit, so alice's message is his third event; the refused
    // edit must not add one.
    const int alicesId = bob->waitForEvent(3)["payload"]["id"];
    const Json deleteAlices = request("deleteMessagesRequest", {{"messageIds", {alicesId}}});
    const auto foreignDelete = bob->publish(deleteAlices);
    ASSERT_FALSE(foreignDelete.has_value());
    EXPECT_TRUE(foreignDelete.error().is<PermissionDeniedFailure>());
    // The owner deletes anyone's.
    ASSERT_TRUE(alice->publish(request("deleteMessagesRequest", {{"messageIds", {id, alicesId}}}))
                    .has_value());
    // Deleting two messages in one request gives one event that lists both, not an event for each.
    const Json deleted = bob->waitForEvent(4);
    EXPECT_EQ(deleted["type"], "messagesDeleted");
    EXPECT_EQ(deleted["payload"]["messages"].size(), 2U);
    EXPECT_TRUE(server().chats().messages(m_chat).empty());
}

TEST_F(ChatServerTest, AMutedMemberCannotWriteAndOnlyModeratorsMute)
{
    auto alice = join(seed::aliceId);
    auto bob = join(seed::bobId);
    const Json muteAlice =
        request("muteChatUserRequest", {{"userId", seed::aliceId}, {"mute", true}});
    const auto refused = bob->publish(muteAlice);
    ASSERT_FALSE(refused.has_value());
    EXPECT_TRUE(refused.error().is<PermissionDeniedFailure>());

    ASSERT_TRUE(
        alice->publish(request("muteChatUserRequest", {{"userId", seed::bobId}, {"mute", true}}))
            .has_value());
    // One mute makes two broadcasts in a fixed order: first the change of the member, then a
    // system message as a row of the chat.
    const Json muted = bob->waitForEvent(1);
    EXPECT_EQ(muted["type"], "chatMemberMuted");
    // Objects of ordered_json compare as sequences, so the keys must also come in this order.
    EXPECT_EQ(muted["payload"], (Json{{"userId", seed::bobId}, {"mute", true}}));
    const Json row = bob->waitForEvent(2)["payload"];
    EXPECT_EQ(row["isSystemMessage"], true);
    EXPECT_EQ(row["systemMessagePayload"]["type"], "mute");

    const auto silenced = bob->publish(send("let me speak"));
    ASSERT_FALSE(silenced.has_value());
    EXPECT_TRUE(silenced.error().is<PermissionDeniedFailure>());

    ASSERT_TRUE(alice->publish(request("getMutedChatUsersRequest", {{"payload", Json::object()}}))
                    .has_value());
    const Json list = alice->waitForReply(1);
    EXPECT_EQ(list["type"], "getMutedChatUsersResponse");
    ASSERT_EQ(list["payload"]["users"].size(), 1U);
    EXPECT_EQ(list["payload"]["users"][0]["id"], seed::bobId);
    EXPECT_TRUE(bob->replies.empty()) << "the list goes to the asker alone";
}

TEST_F(ChatServerTest, HistoryIsTheNewestHundredAscendingWithEachMembersReadMark)
{
    // Written straight into the store before anyone joins, so these messages reach nobody as
    // events.
    server().chats().seedMessages(m_chat, 150, seed::bobId);
    auto alice = join(seed::aliceId);
    auto bob = join(seed::bobId);
    // Index 139 is the 140th of 150 messages, which leaves 150 - 140 = 10 unread.
    const int mark = server().chats().messages(m_chat).at(139)["id"];
    ASSERT_TRUE(
        alice->publish(request("markMessagesAsReadRequest", {{"messageId", mark}})).has_value());
    ASSERT_TRUE(alice->publish(history()).has_value());
    const Json page = alice->waitForReply(1)["payload"];
    ASSERT_EQ(page["messages"].size(), 100U);
    // The newest hundred of 150 begin at 150 - 100 + 1 = 51.
    EXPECT_EQ(page["messages"][0]["text"], "Seeded message 51");
    EXPECT_EQ(page["messages"][99]["text"], "Seeded message 150");
    EXPECT_EQ(page["lastReadMessageID"], mark);
    EXPECT_EQ(page["unreadMessageCount"], 10);
    EXPECT_EQ(page["chatId"], m_chat);
    // Read marks are kept for each user: alice's mark leaves bob's at 0, although he wrote the
    // messages.
    EXPECT_EQ(server().chats().lastReadOf(m_chat, seed::bobId), 0);
    EXPECT_TRUE(bob->replies.empty()) << "history goes to the asker alone";
}

TEST_F(ChatServerTest, UnreadableRequestsAreRefusedNotRelayed)
{
    auto alice = join(seed::aliceId);
    // In turn: no payload at all, a text payload that is a number, a type the server does not
    // accept, and a frame that is an array instead of an object.
    for (const Json &frame :
         {Json{{"type", "sendMessageRequest"}}, request("sendMessageRequest", {{"textPayload", 5}}),
          request("typing", Json::object()), Json::array({1})}) {
        SCOPED_TRACE(frame.dump());
        const auto published = alice->publish(frame);
        ASSERT_FALSE(published.has_value());
        EXPECT_TRUE(published.error().is<InvalidArgumentFailure>());
    }
    EXPECT_TRUE(alice->events.empty());
}

TEST_F(ChatServerTest, UploadsAreStoredForTheBearerAndServedPublicly)
{
    httplib::Client http(addresses().httpBase().toString().toStdString());
    const httplib::MultipartFormDataItems form = {
        {"uploadFile", "picture bytes", "photo.png", "image/jpeg"},
        {"requestID", "room-free", "", ""}};
    for (const char *path : {"/upload/api/v1/chat-image", "/upload/api/v1/file"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(http.Post(path, form)->status, 401) << "no bearer, no upload";
        const auto posted =
            http.Post(path, {{"Authorization", std::string("Bearer ") + seed::aliceToken}}, form);
        ASSERT_TRUE(posted);
        ASSERT_EQ(posted->status, 200);
        const std::string url = Json::parse(posted->body).at("url");
        const std::string base = addresses().httpBase().toString().toStdString();
        // Cutting at the last colon drops the port, so a base that ends in :8080 is compared by
        // scheme and host only.
        ASSERT_TRUE(url.starts_with(base.substr(0, base.find_last_of(':')))) << url;
        // Only the path is requested, through the same client and without an Authorization header;
        // that is what makes this a check of public access.
        const auto served = http.Get(url.substr(url.find("/upload/")));
        ASSERT_TRUE(served);
        EXPECT_EQ(served->status, 200);
        EXPECT_EQ(served->body, "picture bytes");
    }
    const auto stored = uploads().uploads();
    // Four posts were made, two for each path, and the two without a bearer must have stored
    // nothing.
    ASSERT_EQ(stored.size(), 2U);
    EXPECT_EQ(stored[0].account, seed::aliceId);
    EXPECT_EQ(stored[0].requestId, "room-free");
}

} // namespace
} // namespace kelvara::realtime
