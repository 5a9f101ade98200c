/*
 * Drives ChatBlocNew against a local server and checks both ends: the state the holder publishes
 * and what the server received or stored. A test seeds the server, opens the chat with connect(),
 * adds events and then waits for a condition rather than a fixed time, since requests travel as
 * publishes and their results come back later. The holder, its service and the recorded effects
 * belong to the fixture, and m_effects keeps growing until a test clears it. Setup that must shape
 * the opening, such as seeded messages, delays or other room data, comes before connect().
 */
#include "features/chat/state/chat_bloc_new.h"

#include "features/chat/chat_stack_fixture.h"
#include "support/manual_clock.h"
#include "support/realtime_node_peer.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <gtest/gtest.h>

namespace kelvara::chat {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
namespace seed = backend::seed;
namespace ev = models::chat_bloc_event;
namespace fx = models::room_chat_effect;
using models::ChatConnectionStatus;
using models::MessageEntity;
using models::MessageReadStatus;
using models::RoomChatState;

using ChatBlocTest = ChatStackFixture;

TEST_F(ChatBlocTest, HistoryComesInOrderWithSeenMarksUpToTheLastRead)
{
    server().chats().seedMessages(m_chat, 30, seed::bobId);
    // Alice read up to the twentieth before this session.
    const int twentieth = stored()[19]["id"].get<int>();
    {
        // The mark is left through a service of its own, so the holder under test has to learn it
        // from the server. The request needs a finished connection, hence the two waits in this
        // order.
        ChatCentrifugeServiceImpl before(options());
        ASSERT_TRUE(QCoro::waitFor(
            before.createConnection(m_chat,
                                    QString::fromStdString(subscriptionToken(
                                        seed::aliceId, "chat:" + std::to_string(m_chat))),
                                    QString::fromStdString(connectionToken(seed::aliceId)))));
        ASSERT_TRUE(QCoro::waitFor(
            before.publishChatRequest(models::chat_request::MarkMessagesAsRead{{twentieth}})));
        QCoro::waitFor(before.disconnect());
    }
    connect();
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.messages.size() == 30; }));
    const RoomChatState &s = bloc().state();
    EXPECT_EQ(s.localUser.displayName, u"Alice A"_s);
    EXPECT_EQ(s.lastReadMessageId, twentieth);
    int unread = 0;
    // With 30 messages and the mark on index 19, indexes 0 to 19 are seen and 20 to 29 are not,
    // which gives the 10 unread below. A group ends where the author changes or the list stops, so
    // with Bob alone only index 29 ends one.
    for (qsizetype i = 0; i < s.messages.size(); ++i) {
        EXPECT_EQ(s.messages[i].id, stored()[size_t(i)]["id"].get<int>()) << "ascending";
        EXPECT_EQ(s.messages[i].status == MessageReadStatus::seen, i < 20) << i;
        EXPECT_EQ(s.messages[i].isLastInGroup, i == 29) << "one author, one group";
        unread += s.messages[i].status != MessageReadStatus::seen ? 1 : 0;
    }
    EXPECT_EQ(unread, 10);
}

TEST_F(ChatBlocTest, ABurstOfMessagesIsFoldedInOrderWithoutAStateEach)
{
    connect();
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.messages.isEmpty(); }));
    int states = 0;
    QObject watching;
    // Watching starts after the opening, so the states of the connect are not counted against the
    // burst. The counter is declared before the watching object and outlives it.
    bloc().watch(&watching, [&](const RoomChatState &) { ++states; });
    // Runs of two authors, as a busy meeting sends them.
    const std::string channel = "chat:" + std::to_string(m_chat);
    constexpr int kBurst = 300;
    // The author changes every three ids: (id - 1) / 3 is 0 for ids 1 to 3, which are Bob's, 1 for
    // ids 4 to 6, which are Eve's, and 2 for ids 7 to 9, which are Bob's again.
    for (int id = 1; id <= kBurst; ++id)
        server().broadcast(
            channel, {{"type", "messageCreated"},
                      {"payload",
                       {{"id", id},
                        {"text", "burst " + std::to_string(id)},
                        {"author", {{"id", (id - 1) / 3 % 2 == 0 ? "user-bob" : "u-eve"}}}}}});
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.messages.size() == kBurst; }));
    const auto &messages = bloc().state().messages;
    for (int i = 0; i < kBurst; ++i) {
        // A wrong id stops the test at once, as the later indexes would be off too; a wrong group
        // end is noted and the loop goes on.
        ASSERT_EQ(messages[i].id, i + 1);
        // Index 2 holds id 3, the end of Bob's first run, and index 5 holds id 6, the end of
        // Eve's. The end of the list closes a group as well; here that is index 299, which already
        // satisfies 299 % 3 == 2, so the second condition matters only for a burst size that is no
        // multiple of three.
        EXPECT_EQ(messages[i].isLastInGroup, i % 3 == 2 || i == kBurst - 1) << i;
    }
    // How many messages share a state depends on how they arrive, so no exact number can be
    // expected, only fewer states than messages.
    EXPECT_LT(states, kBurst) << "one state a message";
}

TEST_F(ChatBlocTest, SendTrimsRepliesAndClearsTheInputOnlyOnceItWentOut)
{
    // Bob, in another client, reads the channel.
    testing::RealtimeNodePeer bob;
    ASSERT_TRUE(bob.isReady()) << bob.whyNotReady().toStdString();
    const QString channel = u"chat:%1"_s.arg(m_chat);
    // Bob needs his connection token first and then a token for this one channel; without the
    // subscription there would be no publication to wait for.
    ASSERT_TRUE(bob.call(u"connect"_s,
                         {{u"url"_s, addresses().realtimeUrl().toString()},
                          {u"token"_s, QString::fromStdString(connectionToken(seed::bobId))}}));
    ASSERT_TRUE(bob.call(u"subscribe"_s, {{u"channel"_s, channel},
                                          {u"token"_s, QString::fromStdString(subscriptionToken(
                                                           seed::bobId, channel.toStdString()))}}));
    connect();
    bloc().add(ev::SendMessage{u"  hi  "_s});
    // Waiting on Bob's side shows that the text left this client and came out of the server, which
    // the holder's own state could not prove.
    ASSERT_TRUE(bob.waitForEvents(u"publication"_s, 1, {{u"channel"_s, channel}}));
    const QJsonObject seen = bob.events().back().value(u"data"_s).toObject();
    EXPECT_EQ(seen.value(u"type"_s).toString(), u"messageCreated"_s);
    EXPECT_EQ(seen.value(u"payload"_s).toObject().value(u"text"_s).toString(), u"hi"_s);
    // The server's log holds publishes of several types, so the send requests are picked out by
    // theirs. A body without a type reads as an empty string and is passed over.
    std::vector<nlohmann::ordered_json> sends;
    for (const auto &command : server().commandsOf("publish"))
        if (command.body["data"].value("type", "") == "sendMessageRequest")
            sends.push_back(command.body["data"]["payload"]);
    ASSERT_EQ(sends.size(), 1U);
    // ordered_json keeps the keys in the order they came, so comparing the dump checks that order,
    // the explicit null and the empty attachment list along with the trimmed text.
    EXPECT_EQ(sends[0].dump(),
              R"({"repliedMessageId":null,"textPayload":{"text":"hi"},"attachments":[]})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_effects.size() == 2; }, testing::kStateWaitMs));
    EXPECT_TRUE(std::holds_alternative<fx::ResetTextField>(m_effects.at(0)));
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.messages.size() == 1; }));

    // A copy, since the events that follow change the list it is read from.
    const MessageEntity hi = bloc().state().messages.at(0);
    bloc().add(ev::SetRepliedMessage{hi});
    bloc().add(ev::SendMessage{u"answer"_s});
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.messages.size() == 2; }));
    const MessageEntity answer = bloc().state().messages.at(1);
    ASSERT_TRUE(answer.repliedMessage);
    EXPECT_EQ(answer.repliedMessage->id, hi.id);
    // The reply may be cleared in a later state than the one that brings the answer, so this is
    // waited for instead of checked at once.
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return !s.repliedMessage; }));

    // Refused by the server: nothing is cleared, the person is told.
    bloc().add(ev::SetRepliedMessage{hi});
    // Emptied so that the single effect expected below belongs to the refused send and not to the
    // earlier ones.
    m_effects.clear();
    server().setPublishRefusal(103);
    bloc().add(ev::SendMessage{u"lost"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_effects.empty(); }, testing::kStateWaitMs));
    ASSERT_EQ(m_effects.size(), 1U);
    const auto *shown = std::get_if<fx::ShowFailure>(&m_effects[0]);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->failure.is<SendMessageFailure>());
    EXPECT_TRUE(bloc().state().repliedMessage) << "the reply stays for another try";
    // Still the two messages from before: the refused text was not stored.
    EXPECT_EQ(stored().size(), 2U);
}

TEST_F(ChatBlocTest, EditDeleteSelectAndSearchReachTheServerAndComeBack)
{
    server().chats().seedMessages(m_chat, 3, seed::aliceId);
    connect();
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.messages.size() == 3; }));
    const MessageEntity one = bloc().state().messages.at(0);

    // The same text sends nothing and ends the edit.
    bloc().add(ev::SetEditingMessage{one});
    bloc().add(ev::SendMessage{one.text});
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return !s.editingMessage; }));
    // The unchanged text ended the edit, so it is set again; otherwise the next SendMessage would
    // go out as a new message.
    bloc().add(ev::SetEditingMessage{one});
    bloc().add(ev::SendMessage{u"Changed"_s});
    ASSERT_TRUE(
        waitFor([&](const RoomChatState &s) { return s.messages.at(0).text == u"Changed"_s; }));

    // Blanks around the query and letter case do not count, so it finds the one message whose text
    // has just become "Changed".
    bloc().add(ev::SearchMessage{u"  cHANGED "_s});
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.searchResultMessages.size() == 1; }));

    // Selected third then first: deleted in that order; a reply to the first ends with it.
    const MessageEntity three = bloc().state().messages.at(2);
    // The first message is now the reply target and the search result, and is about to be
    // selected, so its deletion has to clear all three.
    bloc().add(ev::SetRepliedMessage{bloc().state().messages.at(0)});
    // Entering select mode also selects the message it is given. With the third chosen here and
    // the first below, 3 - 2 leaves one message.
    bloc().add(ev::EnableSelectMode{three});
    bloc().add(ev::SelectMessage{bloc().state().messages.at(0)});
    bloc().add(ev::DeleteSelectedMessages{});
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.messages.size() == 1; }));
    const RoomChatState &s = bloc().state();
    EXPECT_FALSE(s.isSelectModeEnabled);
    EXPECT_FALSE(s.repliedMessage);
    EXPECT_TRUE(s.searchResultMessages.isEmpty());
    // The middle message had a later one by the same author after it; left alone, it has to become
    // the end of its group.
    EXPECT_TRUE(s.messages.at(0).isLastInGroup);
    EXPECT_EQ(stored().size(), 1U);
}

TEST_F(ChatBlocTest, MuteIsForTheOwnerAndReachesTheMutedSet)
{
    // The same room metadata gives Bob no right to mute, while the toggle below succeeds for
    // Alice.
    EXPECT_FALSE(
        canMuteMembers({m_room.roomId, QString::fromLatin1(seed::bobId), {}, m_room.roomMeta}));
    connect(true);
    bloc().add(ev::ToggleMuteUser{{QString::fromLatin1(seed::bobId), {}, {}, false}, true});
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.mutedUsersIds.size() == 1; }));
    EXPECT_TRUE(server().chats().isMuted(m_chat, seed::bobId));
}

TEST_F(ChatBlocTest, MuteFollowsRightsGivenAfterTheChatOpened)
{
    // Not the owner here, and no moderator yet when the chat opens.
    m_room.roomMeta = u"{\"ownerId\":\"user-carol\"}"_s;
    connect(true);
    const models::AuthorEntity bob{QString::fromLatin1(seed::bobId), {}, {}, false};
    bloc().add(ev::ToggleMuteUser{bob, true});
    // A refused mute leaves nothing to wait for, so a message is sent after it as a marker: once
    // that is stored, a mute request sent ahead of it would have reached the server too.
    bloc().add(ev::SendMessage{u"after the refused mute"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored().size() == 1; }, testing::kStateWaitMs));
    EXPECT_FALSE(server().chats().isMuted(m_chat, seed::bobId)) << "no rights, no request";

    // The room data changes under an open chat, with no reconnect, so the next toggle must be
    // judged by the data of that moment. The owner is still someone else, so the right can come
    // only from the participant's metadata.
    m_room.participantMeta =
        u"{\"displayName\":\"Alice A\",\"permissions\":[\"ROOM_PERMISSION_MODIFY_PERMISSIONS\",\"ROOM_PERMISSION_MODERATE_ROOM\"]}"_s;
    bloc().add(ev::ToggleMuteUser{bob, true});
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.mutedUsersIds.size() == 1; }));
    EXPECT_TRUE(server().chats().isMuted(m_chat, seed::bobId));
}

// The history may be answered after a message reached us live: that message stays.
TEST_F(ChatBlocTest, AMessageHeardBeforeTheHistorysAnswerStaysInOrder)
{
    server().chats().seedMessages(m_chat, 2, seed::bobId);
    server().setPublishDelay(300ms); // requests are publishes: the history comes late
    connect();
    // The server sends this itself, so the delay on requests does not hold it back. Its id is far
    // above those of the two seeded messages, which puts it last in ascending order.
    server().broadcast(
        "chat:" + std::to_string(m_chat),
        {{"type", "messageCreated"},
         {"payload", {{"id", 900}, {"text", "live"}, {"author", {{"id", seed::bobId}}}}}});
    // Three means that the late history was merged with the live message. Replacing the list would
    // leave 2, and ignoring the history would leave 1.
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.messages.size() == 3; }));
    EXPECT_EQ(bloc().state().messages.at(2).id, 900);
    EXPECT_LT(bloc().state().messages.at(0).id, bloc().state().messages.at(1).id);
}

TEST_F(ChatBlocTest, AResumedChannelIsReadAgainWithoutDuplicates)
{
    server().chats().seedMessages(m_chat, 2, seed::bobId);
    connect();
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.messages.size() == 2; }));
    // The drop comes before the third message is seeded, so that message has to be picked up after
    // the channel returns.
    server().dropConnections();
    server().chats().seedMessages(m_chat, 1, seed::bobId); // said while the channel was gone
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.messages.size() == 3; }));
    QSet<int> ids;
    for (const MessageEntity &m : bloc().state().messages)
        ids.insert(m.id);
    // The list size alone could mislead: two messages plus one of them repeated also make 3, but
    // only 2 different ids.
    EXPECT_EQ(ids.size(), 3);
}

TEST_F(ChatBlocTest, AFailedOpenIsToldAndARetryConnects)
{
    // One way to make the opening fail, with its undoing. mendIt has to restore what breakIt
    // changed, because the retry and the next case run in the same fixture.
    struct Case {
        const char *name;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
    };
    // Kept aside because the first case overwrites m_room.roomId. The lambdas hold it by
    // reference, so it must outlive the cases.
    const QString room = m_room.roomId;
    const std::vector<Case> cases = {
        {"GetChatInfo fails for an unknown room", [&] { m_room.roomId = u"no-such-room"_s; },
         [&] { m_room.roomId = room; }},
        {"both calls fail signed out",
         [&] {
             m_clients.authInterceptor().clearSession();
             m_session.kind = protocol::SessionAuthority::SessionKind::SignedOut;
         },
         [&] {
             signIn(seed::aliceToken, seed::aliceValidationKey);
             m_session.kind = protocol::SessionAuthority::SessionKind::Marketplace;
         }},
        {"the real-time server is not there",
         [&] {
             // Only the port differs from the working address; the room and the sign-in stay good,
             // so the failure comes from the real-time connection alone.
             QUrl nowhere = addresses().realtimeUrl();
             nowhere.setPort(1);
             m_realtimeUrl = nowhere;
         },
         [&] { m_realtimeUrl.reset(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // bloc() builds a new holder when there is none, so no state carries over from the case
        // before. Clearing the effects makes the count below belong to this case.
        m_bloc.reset();
        m_effects.clear();
        c.breakIt();
        bloc().add(ev::Connect{{}, false});
        ASSERT_TRUE(waitFor([](const RoomChatState &s) {
            return s.connectionStatus == ChatConnectionStatus::failed;
        }));
        // One effect is expected even where both calls fail: the person is told once for the whole
        // opening, not once for each failed call.
        ASSERT_EQ(m_effects.size(), 1U);
        const auto *shown = std::get_if<fx::ShowFailure>(&m_effects[0]);
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(failureMessage(shown->failure, Language::en).isEmpty());
        EXPECT_FALSE(m_service->isConnected()) << "nothing is held after a failed open";
        c.mendIt();
        // The same holder is used again, which shows that a failed status does not block a later
        // Connect. It is then disconnected, because the next case checks that m_service holds
        // nothing.
        connect();
        ASSERT_TRUE(QCoro::waitFor(bloc().disconnect()));
    }
}

TEST_F(ChatBlocTest, ReadMarksWaitForAQuietHalfSecondAndCloseEndsTheConnectionOnce)
{
    server().chats().seedMessages(m_chat, 5, seed::bobId);
    connect();
    ASSERT_TRUE(waitFor([](const RoomChatState &s) { return s.messages.size() == 5; }));
    {
        testing::ManualClock clock;
        // No time passes between these five events, so the quiet period runs from a single moment:
        // after 499 ms the mark is still 0, and one more millisecond completes the 500.
        for (const MessageEntity &m : bloc().state().messages)
            bloc().add(ev::MessageVisibilityChanged{m});
        clock.advance(499ms);
        EXPECT_EQ(bloc().state().lastReadMessageId, 0);
        clock.advance(1ms);
    }
    const int last = bloc().state().messages.at(4).id;
    // One mark with the highest id covers the earlier messages too, so all five turn to seen.
    ASSERT_TRUE(waitFor([&](const RoomChatState &s) { return s.lastReadMessageId == last; }));
    EXPECT_EQ(server().chats().lastReadOf(m_chat, seed::aliceId), last);
    for (const MessageEntity &m : bloc().state().messages)
        EXPECT_EQ(m.status, MessageReadStatus::seen);

    ASSERT_TRUE(QCoro::waitFor(bloc().disconnect()));
    EXPECT_FALSE(m_service->isConnected());
    // A later close has nothing of its own to end: another holder's connection stays.
    ChatBlocNew other(useCases(), [this](const auto &) { return m_room; });
    // This holder opens its connection on the same m_service, so a careless close of the first
    // holder would cut it off. The first one was disconnected above and no longer has a connection
    // to end.
    other.add(ev::Connect{{}, false});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return other.state().connectionStatus == ChatConnectionStatus::connected; },
        testing::kStateWaitMs));
    bloc().close();
    EXPECT_TRUE(m_service->isConnected());
    ASSERT_TRUE(QCoro::waitFor(other.disconnect()));
    EXPECT_FALSE(m_service->isConnected());
}

// The connection ends while the holder is being destroyed: its stream's end must not reach
// what is already gone, nor tell anyone a state.
TEST_F(ChatBlocTest, DestroyingAnOpenChatEndsItsConnectionAndPublishesNothingMore)
{
    connect();
    int published = 0;
    QObject watcher;
    // Connected only after the opening, so what is counted comes from the destruction. connect()
    // has already built the holder, so m_bloc is not null here.
    QObject::connect(m_bloc.get(), &StateHolderCore::stateChanged, &watcher, [&] { ++published; });
    m_bloc.reset();
    EXPECT_EQ(published, 0);
    // The disconnect finishes after the holder is gone, so it is polled for on m_service, which
    // the fixture keeps alive.
    EXPECT_TRUE(waitUntil([&] { return !m_service->isConnected(); }));
}

TEST_F(ChatBlocTest, APickedPngGoesUpAsJpegAndOnlyTheUploadIsLogged)
{
    QImage picked(8, 8, QImage::Format_ARGB32);
    picked.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picked.save(&buffer, "PNG"));

    UploadChatImageUseCase upload(*m_repository);
    const FailureOr<QString> url = QCoro::waitFor(upload(png, u"room-free"_s));
    ASSERT_TRUE(url) << toText(url.error()).toStdString();
    // The local variable takes the name of the fixture's method from here on, so the method is
    // reached through this->, here and further down.
    const auto uploads = this->uploads().uploads();
    ASSERT_EQ(uploads.size(), 1U);
    EXPECT_EQ(uploads[0].endpoint, "chat-image");
    EXPECT_EQ(uploads[0].requestId, "room-free");
    EXPECT_EQ(uploads[0].contentType, "image/jpeg");
    EXPECT_TRUE(uploads[0].fileName.ends_with(".jpeg"));
    QNetworkAccessManager network;
    // The recorded content type is only a label, so the stored bytes are fetched and looked at. A
    // QBuffer has no file name, which leaves the reader to tell the format from the content; the
    // array must stay alive while the buffer uses it.
    QNetworkReply *stored = network.get(QNetworkRequest(QUrl(*url)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored->isFinished(); }, testing::kStateWaitMs));
    QByteArray bytes = stored->readAll();
    QBuffer served(&bytes);
    EXPECT_EQ(QImageReader(&served).format(), "jpeg") << "bytes labelled image/jpeg are JPEG";
    stored->deleteLater();

    // Not an image, or a server that fails: the upload failure, logged.
    EXPECT_FALSE(QCoro::waitFor(upload(QByteArray("not an image"), u"r"_s)));
    // The PNG is the one that went up before, so this failure comes from the server and not from
    // decoding.
    this->uploads().setFailing(true);
    EXPECT_FALSE(QCoro::waitFor(upload(png, u"r"_s)));
    const auto &entries = m_log.entries();
    // One entry for the upload that worked and one for each of the two failures, in the order of
    // the calls.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].description, u"Image uploaded successfully."_s);
    for (int i : {1, 2}) {
        EXPECT_EQ(entries[i].type, protocol::LogType::error);
        EXPECT_TRUE(entries[i].description.startsWith(u"Failed to upload image: "_s));
    }
}

} // namespace
} // namespace kelvara::chat
