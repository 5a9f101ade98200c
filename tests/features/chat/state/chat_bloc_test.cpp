/*
 * Checks ChatBloc, whose list runs newest first and whose message ids are strings, against the
 * fixture's server, together with the conversion from the server's messages to its own. Tests open
 * the chat through connectKit(), add events to kit(), and then wait on the state or on the
 * requests the server has logged. The holder is built on first use and has to go before the
 * fixture is torn down. It shares the fixture's connection with the holder behind bloc(), so one
 * test runs both to see that destroying an idle one leaves the other connected.
 */
#include "features/chat/state/chat_bloc.h"

#include "features/chat/chat_stack_fixture.h"
#include "features/chat/state/kit_chat_messages.h"
#include "support/manual_clock.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvara::chat {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
namespace seed = backend::seed;
namespace kev = models::chat_event;
using models::ChatBlocState;
using models::ChatMessage;
using models::RoomChatConnectionStatus;

// The compact layouts' room chat holder over Alice's stack and the local backend.
class KitChatBlocTest : public ChatStackFixture {
protected:
    void TearDown() override
    {
        // The base TearDown runs before any destructor, so leaving this to the destructor of m_kit
        // would let the holder outlive what the base takes down. Resetting an empty pointer does
        // nothing, which covers tests that never built one.
        m_kit.reset();
        ChatStackFixture::TearDown();
    }

    ChatBloc &kit()
    {
        // Built late, so a test can seed or delay the server first. The callback reads m_room anew
        // at each call, so it returns the room data of that moment and not a copy from
        // construction.
        if (!m_kit)
            m_kit =
                std::make_unique<ChatBloc>(kitUseCases(), [this](const auto &) { return m_room; });
        return *m_kit;
    }

    bool waitForKit(const std::function<bool(const ChatBlocState &)> &done)
    {
        // The state is fetched again for each try, so the condition sees the newest one. The call
        // to kit() also builds the holder if there is none yet.
        return waitUntil([&] { return done(kit().state()); });
    }

    // A failed ASSERT returns only from this method, not from the test that called it. Callers
    // therefore wrap it in ASSERT_NO_FATAL_FAILURE, or they would go on with a chat that is not
    // connected.
    void connectKit()
    {
        kit().add(kev::Connect{});
        ASSERT_TRUE(waitForKit([](const ChatBlocState &s) {
            return s.connectionStatus == RoomChatConnectionStatus::connected;
        }));
    }

    // The payloads of the requests of that type the server was sent, oldest first.
    std::vector<nlohmann::ordered_json> requests(const std::string &type)
    {
        // Collected anew at each call from the whole log so far, so counts grow during a test and
        // a later call can see more. A command without a type compares as an empty string and is
        // left out.
        std::vector<nlohmann::ordered_json> found;
        for (const auto &command : server().commandsOf("publish"))
            if (command.body["data"].value("type", "") == type)
                found.push_back(command.body["data"]["payload"]);
        return found;
    }

    // The caller picks the id, which lets a test place a live message above the seeded ones or
    // expect an exact number in a later request. No creation date is sent.
    void broadcastFromBob(int id, const std::string &text)
    {
        server().broadcast(
            "chat:" + std::to_string(m_chat),
            {{"type", "messageCreated"},
             {"payload", {{"id", id}, {"text", text}, {"author", {{"id", seed::bobId}}}}}});
    }

    std::unique_ptr<ChatBloc> m_kit;
};

TEST_F(KitChatBlocTest, HistoryIsNewestFirstWithSeenMarksAndArrivalsGoFirst)
{
    server().chats().seedMessages(m_chat, 3, seed::bobId);
    const int second = stored()[1]["id"].get<int>();
    {
        // A separate service leaves the read mark and disconnects, so the holder under test can
        // know of it only from the server.
        ChatCentrifugeServiceImpl before(options());
        ASSERT_TRUE(QCoro::waitFor(
            before.createConnection(m_chat,
                                    QString::fromStdString(subscriptionToken(
                                        seed::aliceId, "chat:" + std::to_string(m_chat))),
                                    QString::fromStdString(connectionToken(seed::aliceId)))));
        ASSERT_TRUE(QCoro::waitFor(
            before.publishChatRequest(models::chat_request::MarkMessagesAsRead{{second}})));
        QCoro::waitFor(before.disconnect());
    }
    ASSERT_NO_FATAL_FAILURE(connectKit());
    ASSERT_TRUE(waitForKit([](const ChatBlocState &s) { return s.messages.size() == 3; }));
    const ChatBlocState &s = kit().state();
    EXPECT_EQ(s.roomId, QString::fromLatin1(seed::freeRoom));
    EXPECT_EQ(s.localUser.firstName, u"Alice A"_s);
    EXPECT_EQ(s.lastReadMessageId, second);
    // Opening the chat asks for the history once; a second request would show up here as a count
    // of 2.
    ASSERT_EQ(requests("getMessagesListRequest").size(), 1u);
    EXPECT_EQ(requests("getMessagesListRequest")[0]["limit"], 100);
    // The list is the server's order turned round: index 0 is stored()[2], the newest and the only
    // one after the read mark, while indexes 1 and 2 are the second and first messages, both seen.
    // The ids are the server's numbers written as strings.
    for (int i = 0; i < 3; ++i) {
        const auto &message = s.messages[i];
        EXPECT_EQ(message.id, QString::number(stored()[size_t(2 - i)]["id"].get<int>())) << i;
        EXPECT_EQ(message.status == models::ChatMessageStatus::seen, i > 0) << i;
        EXPECT_TRUE(message.createdAt.has_value()) << "the server's ISO dates are read";
    }

    broadcastFromBob(900, "late");
    ASSERT_TRUE(waitForKit([](const ChatBlocState &s) { return s.messages.size() == 4; }));
    EXPECT_EQ(kit().state().messages.front().id, u"900"_s);
}

TEST_F(KitChatBlocTest, RepliesDeletionsAndSelectionGoByServerIds)
{
    ASSERT_NO_FATAL_FAILURE(connectKit());
    ChatMessage numbered;
    numbered.id = u"17"_s;
    ChatMessage named;
    named.id = u"x"_s;
    // Both sends are queued without a wait between them, and the requests are expected in the same
    // order. The id "17" becomes the number 17, while "x" is no server id, so that text still goes
    // out but as no reply.
    kit().add(kev::SendTextMessage{
        std::make_shared<models::PartialText>(models::PartialText{{}, u"first"_s}), numbered});
    kit().add(kev::SendTextMessage{
        std::make_shared<models::PartialText>(models::PartialText{{}, u"second"_s}), named});
    ASSERT_TRUE(waitUntil([&] { return requests("sendMessageRequest").size() == 2; }));
    EXPECT_EQ(requests("sendMessageRequest")[0]["repliedMessageId"], 17);
    EXPECT_TRUE(requests("sendMessageRequest")[1]["repliedMessageId"].is_null());

    // Selecting toggles: 3 gives [3], 5 gives [3, 5], and 3 again leaves [5]. The state is read
    // right after add(), with no wait, so these events have to take effect within the call.
    kit().add(kev::SelectMessage{u"3"_s, false});
    kit().add(kev::SelectMessage{u"5"_s, false});
    kit().add(kev::SelectMessage{u"3"_s, false});
    EXPECT_EQ(kit().state().selectedMessageIds, QStringList{u"5"_s});
    // With true the whole selection is emptied, and 9 itself is not added.
    kit().add(kev::SelectMessage{u"9"_s, true});
    EXPECT_TRUE(kit().state().selectedMessageIds.isEmpty());
    kit().add(kev::SelectMessage{u"5"_s, false});
    // The ids come from the event and not from the selection, which holds only 5. "x" is dropped,
    // the other two go as numbers in the given order, and the selection is emptied as well.
    kit().add(kev::DeleteMessages{{u"3"_s, u"x"_s, u"5"_s}});
    ASSERT_TRUE(waitUntil([&] { return !requests("deleteMessagesRequest").empty(); }));
    EXPECT_EQ(requests("deleteMessagesRequest")[0]["messageIds"].dump(), "[3,5]");
    ASSERT_TRUE(waitForKit([](const ChatBlocState &s) { return s.selectedMessageIds.isEmpty(); }));
}

TEST_F(KitChatBlocTest, AMessageHeardBeforeTheHistorysAnswerStaysNewestFirst)
{
    server().chats().seedMessages(m_chat, 2, seed::bobId);
    server().setPublishDelay(300ms); // requests are publishes: the history comes late
    ASSERT_NO_FATAL_FAILURE(connectKit());
    broadcastFromBob(900, "live");
    ASSERT_TRUE(waitForKit([](const ChatBlocState &s) { return s.messages.size() == 3; }));
    // Arrivals go to the front, so a history that comes in later must not be treated as one: it
    // belongs behind the live message.
    EXPECT_EQ(kit().state().messages.front().id, u"900"_s);
}

TEST_F(KitChatBlocTest, ReadMarksWaitForTheBurstToEndAndSkipOwnMessages)
{
    ASSERT_NO_FATAL_FAILURE(connectKit());
    for (int id = 1; id <= 5; ++id)
        broadcastFromBob(id, "m" + std::to_string(id));
    ASSERT_TRUE(waitForKit([](const ChatBlocState &s) { return s.messages.size() == 5; }));
    testing::ManualClock clock;
    // A copy, because marking messages changes the list in the state while the loop is still
    // reading it.
    const QList<ChatMessage> shown = kit().state().messages; // 5 first
    // Walks from index 4, which is id 1, to index 0, which is id 5. The events are 20 ms apart, so
    // each one restarts the wait and nothing has been sent after 100 ms.
    for (int i = 4; i >= 0; --i) {
        kit().add(kev::UpdateMessageStatus{shown[i]});
        clock.advance(20ms);
    }
    EXPECT_TRUE(requests("markMessagesAsReadRequest").empty());
    clock.advance(500ms);
    ASSERT_TRUE(waitForKit([](const ChatBlocState &s) { return s.lastReadMessageId == 5; }));
    // The burst ends in a single request for the highest id, which stands for the four below it as
    // well.
    ASSERT_EQ(requests("markMessagesAsReadRequest").size(), 1u);
    EXPECT_EQ(requests("markMessagesAsReadRequest")[0]["messageId"], 5);
    for (const ChatMessage &message : kit().state().messages)
        EXPECT_EQ(message.status, models::ChatMessageStatus::seen) << message.id.toStdString();

    // Alice's own message, and one whose id is no server id: marked here, never sent.
    broadcastFromBob(6, "m6");
    ASSERT_TRUE(waitForKit([](const ChatBlocState &s) { return s.messages.size() == 6; }));
    // Only this copy gets Alice as its author; the message in the state is still Bob's. The holder
    // thus goes by the author in the event, and finds the message to mark by its id.
    ChatMessage own = kit().state().messages.front();
    own.author.id = QString::fromLatin1(seed::aliceId);
    kit().add(kev::UpdateMessageStatus{own});
    // Longer than the 500 ms wait, so a request that was pending would have been sent by now; the
    // count stays at the one from the burst.
    clock.advance(600ms);
    EXPECT_EQ(kit().state().messages.front().status, models::ChatMessageStatus::seen);
    EXPECT_EQ(requests("markMessagesAsReadRequest").size(), 1u);
}

TEST_F(KitChatBlocTest, AnImageGoesAsItsUploadNamedByTheFileAlone)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(u"holiday.png"_s);
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(picture));
    const QString broken = folder.filePath(u"broken.png"_s);
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closing writes out what is still buffered, so the file has its content before the holder
    // reads it.
    file.close();

    ASSERT_NO_FATAL_FAILURE(connectKit());
    // A file that is no picture fails before its upload: only the debug log tells of it.
    kit().add(kev::SendImage{std::make_shared<QString>(QString()), broken, std::nullopt});
    ChatMessage replied;
    // "4" would be a valid reply target for a text, so the null checked below comes from the
    // message being an image and not from the id.
    replied.id = u"4"_s;
    kit().add(kev::SendImage{std::make_shared<QString>(u"look"_s), picture, replied});
    ASSERT_TRUE(waitUntil([&] { return !requests("sendMessageRequest").empty(); }));
    ASSERT_EQ(requests("sendMessageRequest").size(), 1u);
    // A copy, since requests() returns a temporary vector and a reference into it would dangle
    // after this line.
    const auto sent = requests("sendMessageRequest")[0];
    EXPECT_TRUE(sent["repliedMessageId"].is_null()) << "images never go as replies";
    EXPECT_EQ(sent["textPayload"]["text"], "look");
    ASSERT_EQ(sent["attachments"].size(), 1u);
    const auto &attachment = sent["attachments"][0];
    EXPECT_EQ(attachment["name"], "holiday.png");
    EXPECT_EQ(attachment["width"], 64);
    EXPECT_EQ(attachment["height"], 48);
    // The size is that of the file on disk, not one worked out from the 64 by 48 pixels.
    EXPECT_EQ(attachment["size"], QFileInfo(picture).size());
    EXPECT_TRUE(attachment["uri"].get<std::string>().starts_with("http"));
    // One upload for two SendImage events: the broken file did not get that far.
    EXPECT_EQ(uploads().uploads().size(), 1u);
}

TEST_F(KitChatBlocTest, AHolderThatNeverConnectedLeavesTheSharedConnectionOpen)
{
    connect(); // the meeting chat's holder holds the connection
    // Called only to build the holder. It gets no Connect, so its destruction has no connection of
    // its own to end.
    kit();
    m_kit.reset();
    bloc().add(models::chat_bloc_event::SendMessage{u"still here"_s});
    // The message has to travel to the server and back to appear here, which shows that the
    // connection still works in both directions.
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.messages.size() == 1; }));
}

TEST(KitChatMessages, ImagesAndTextsAsTheKitShowsThem)
{
    models::MessageEntity text;
    text.id = 12;
    text.text = u"hi"_s;
    text.author = models::AuthorEntity{u"u-1"_s, u"Bob"_s, u"https://a.test/b.png"_s, false};
    text.createdAt = u"2027-01-02T09:00:00.000Z"_s;
    text.status = models::MessageReadStatus::seen;
    const ChatMessage shown = kitMessageOf(text);
    EXPECT_EQ(shown.id, u"12"_s);
    EXPECT_EQ(shown.author.firstName, u"Bob"_s);
    EXPECT_EQ(shown.status, models::ChatMessageStatus::seen);
    // The trailing Z means UTC, so the expected value is built in UTC too and the test does not
    // depend on the machine's time zone.
    EXPECT_EQ(shown.createdAt,
              QDateTime(QDate(2027, 1, 2), QTime(9, 0), Qt::UTC).toMSecsSinceEpoch());

    // Starts as a copy of the text message, so it also has a text and a creation date. The text is
    // kept in the image's content, while the date is left out of the converted message.
    models::MessageEntity picture = text;
    picture.repliedMessage = text;
    picture.status = models::MessageReadStatus::initial;
    picture.attachment = models::MessageAttachmentEntity{};
    picture.attachment->type = models::MessageAttachmentType::image;
    picture.attachment->uri = u"https://a.test/p.png"_s;
    const ChatMessage image = kitMessageOf(picture);
    const auto *content = std::get_if<models::ChatImageMessage>(&image.content);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->uri, u"https://a.test/p.png"_s);
    // The attachment was given no width, and the image then reports 0 instead of failing to
    // convert.
    EXPECT_EQ(content->width, 0.0);
    EXPECT_EQ(content->text, u"hi"_s);
    // The initial status has no counterpart in the shown message, so it comes out as no status at
    // all.
    EXPECT_FALSE(image.status.has_value());
    EXPECT_FALSE(image.createdAt.has_value());
    ASSERT_TRUE(image.repliedMessage);
    EXPECT_EQ((*image.repliedMessage).id, u"12"_s);

    // A file attachment is not shown: the text is.
    picture.attachment->type = models::MessageAttachmentType::file;
    EXPECT_TRUE(std::holds_alternative<models::ChatTextMessage>(kitMessageOf(picture).content));

    // Only plain digits that fit an int count as a server id. A sign or a leading blank is refused
    // although many number parsers would accept it, and 99999999999 is above the int limit of
    // 2147483647.
    for (const auto &[id, server] : std::initializer_list<std::pair<QString, std::optional<int>>>{
             {u"17"_s, 17},
             {u"x"_s, std::nullopt},
             {u"+5"_s, std::nullopt},
             {u" 5"_s, std::nullopt},
             {u""_s, std::nullopt},
             {u"99999999999"_s, std::nullopt}})
        EXPECT_EQ(serverIdOf(id), server) << id.toStdString();
}

} // namespace
} // namespace kelvara::chat
