#include "core/network/tls_trust.h"
#include "core/texts/localization_scope.h"
#include "features/chat/data/chat_centrifuge_service.h"
#include "features/chat/data/chat_remote_source.h"
#include "features/chat/data/chat_repository.h"
#include "features/chat/state/chat_bloc_new.h"
#include "features/chat/ui/chat_message_list.h"
#include "features/chat/ui/chat_message_model.h"
#include "features/chat/ui/meeting_chat_panel.h"
#include "features/meeting_screen/e2e/meeting_realtime_e2e_fixture.h"
#include "features/meeting_screen/ui/panels/chat_new_messages_badge.h"
#include "protocol/backend/chat/grpc_chat_calls.h"
#include "realtime/chat_channels.h"
#include "realtime/realtime_server.h"
#include "support/find_child.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "support/realtime_node_peer.h"
#include "ui_kit/dialogs/error_dialog.h"
#include "ui_kit/overlay/popup_surface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace kelvara::testing {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
namespace seed = backend::seed;
using models::ChatConnectionStatus;
using models::MessageEntity;
using models::RoomChatState;
using Json = nlohmann::ordered_json;

// A chat request as a client publishes it on the channel.
QJsonObject chatRequest(const QString &type, const QJsonObject &payload)
{
    return {{u"payload"_s, payload}, {u"type"_s, type}, {u"runtimeType"_s, type}};
}

// The meeting page with its chat, as the program composes it, against the local backend's
// real-time server, with Node clients of the `centrifuge` package as the other members.
class MeetingChatE2eTest : public MeetingRealtimeE2eFixture {
protected:
    void SetUp() override
    {
        MeetingRealtimeE2eFixture::SetUp();
        if (HasFatalFailure())
            return;
        {
            std::scoped_lock lock(state().mutex);
            m_chatId = state().chatOfRoom(kRoom).id;
        }
        m_channel = u"chat:%1"_s.arg(m_chatId);
        chat::ChatConnectionOptions options;
        options.address = [this] { return addresses().realtimeUrl(); };
        options.tls = net::trustedTlsConfiguration();
        options.connectionToken = [this] { return m_source->freshConnectionToken(); };
        options.chatToken = [this](int) { return m_source->freshChatToken(); };
        options.minDelay = 20ms;
        options.maxDelay = 200ms;
        m_service = std::make_unique<chat::ChatCentrifugeServiceImpl>(options);
        m_source = std::make_unique<chat::ChatRemoteSource>(
            std::make_unique<protocol::GrpcChatCalls>(calls()), *m_service);
        m_repository = std::make_unique<chat::ChatRepository>(*m_source, m_chatLog);
        pageLocator().addFactory<chat::ChatBlocNew>([this] {
            chat::ChatRepository &r = *m_repository;
            auto made = std::make_shared<chat::ChatBlocNew>(chat::ChatUseCases{
                chat::OpenChatConnectionUseCase(r), chat::SendChatRequestUseCase(r),
                chat::WatchChatEventsUseCase(r), chat::CloseChatConnectionUseCase(r),
                chat::UploadChatImageUseCase(r), chat::UploadChatFileUseCase(r),
                chat::ChatBlocNewUseCase(r), chat::DownloadChatAttachmentUseCase(r)});
            m_chat = made;
            return made;
        });
    }

    void TearDown() override
    {
        leavePage();
        if (m_service) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !m_service->isConnected(); }, kStateWaitMs))
                << "closing the page closes the chat's connection";
        }
        MeetingRealtimeE2eFixture::TearDown();
        m_repository.reset();
        m_source.reset();
        m_service.reset();
    }

    std::vector<Json> stored() { return server().chats().messages(m_chatId); }

    // The page's chat holder; fails when the page has none.
    chat::ChatBlocNew &chatHolder()
    {
        const auto made = m_chat.lock();
        if (!made)
            throw std::runtime_error("the meeting page made no chat holder");
        return *made;
    }
    bool waitChat(const std::function<bool(const RoomChatState &)> &done)
    {
        return QTest::qWaitFor(
            [&] {
                const auto made = m_chat.lock();
                return made && done(made->state());
            },
            kStateWaitMs);
    }
    bool waitConnected()
    {
        return waitChat([](const RoomChatState &s) {
            return s.connectionStatus == ChatConnectionStatus::connected;
        });
    }
    [[nodiscard]] chat::MeetingChatPanel *panel() const
    {
        return find<chat::MeetingChatPanel>(u"meetingChatPanel"_s);
    }
    [[nodiscard]] chat::ChatMessageList *list() const { return panel()->list(); }
    [[nodiscard]] QPlainTextEdit *input() const
    {
        return childNamed<QPlainTextEdit>(panel(), u"chatInput"_s);
    }
    // The keyboard in the chat's input, as a person's click puts it: the page reads keys by
    // the application's focus (Space is the microphone's elsewhere).
    void focusInput()
    {
        window().activateWindow();
        input()->setFocus();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return QApplication::focusWidget() == input(); }, kStateWaitMs));
    }
    // Opens the chat from the bottom bar and waits until its panel is shown.
    void openChat()
    {
        ASSERT_NE(panel(), nullptr) << "the page holds the meeting chat";
        click(find(u"chatButton"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel()->isVisible(); }, kStateWaitMs));
    }
    // The chat requests of that type our user published, oldest first (their payloads).
    std::vector<Json> published(const std::string &type)
    {
        std::vector<Json> found;
        for (const auto &command : server().commandsOf("publish"))
            if (command.user == seed::bobId && command.body.contains("data") &&
                command.body["data"].value("type", "") == type)
                found.push_back(command.body["data"]["payload"]);
        return found;
    }
    int commandsOfBob(const std::string &method)
    {
        int count = 0;
        for (const auto &command : server().commandsOf(method))
            count += command.user == seed::bobId ? 1 : 0;
        return count;
    }

    // Another member of the chat, connected and subscribed to its channel.
    RealtimeNodePeer &member(const char *user)
    {
        return MeetingRealtimeE2eFixture::member(user, m_channel);
    }
    bool say(RealtimeNodePeer &peer, const QString &text)
    {
        return peer
            .call(u"publish"_s,
                  {{u"channel"_s, m_channel},
                   {u"data"_s, chatRequest(u"sendMessageRequest"_s,
                                           {{u"repliedMessageId"_s, QJsonValue::Null},
                                            {u"textPayload"_s, QJsonObject{{u"text"_s, text}}},
                                            {u"attachments"_s, QJsonArray{}}})}})
            .has_value();
    }
    std::string shownTexts()
    {
        QStringList texts;
        for (const MessageEntity &m : chatHolder().state().messages)
            texts << u"\""_s + m.text + u"\""_s;
        return texts.join(u", "_s).toStdString();
    }
    const MessageEntity *messageWithText(const QString &text)
    {
        for (const MessageEntity &m : chatHolder().state().messages)
            if (m.text == text)
                return &m;
        return nullptr;
    }
    // The panel draws the holder's states on the turn after they come.
    void waitForRow(int id)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list()->rowRect(id).isEmpty(); }, kStateWaitMs))
            << "row " << id << " shown";
    }
    // Clicks a part of a shown message's row.
    void clickRowPart(int id, QRect chat::ChatRowGeometry::*part)
    {
        ASSERT_NO_FATAL_FAILURE(waitForRow(id));
        const QRect rect = list()->geometryOf(id).*part;
        ASSERT_FALSE(rect.isEmpty()) << "row " << id;
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          rect.translated(list()->rowRect(id).topLeft()).center());
    }
    // Opens the actions menu of a message and picks one of its rows.
    void pickFromMenu(int id, const QString &row)
    {
        ASSERT_NO_FATAL_FAILURE(waitForRow(id));
        list()->scrollToMessage(id);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !list()->scrollsItself() &&
                       list()->viewport()->rect().contains(list()->rowRect(id));
            },
            kStateWaitMs));
        ASSERT_NO_FATAL_FAILURE(clickRowPart(id, &chat::ChatRowGeometry::more));
        ASSERT_TRUE(panel()->openMenu()) << "the menu opens";
        panel()->openMenu()->finishAnimations();
        QTest::mouseClick(childNamed<QWidget>(panel()->openMenu(), row), Qt::LeftButton);
    }
    [[nodiscard]] QStringList menuRows(int id)
    {
        QStringList rows;
        clickRowPart(id, &chat::ChatRowGeometry::more);
        if (!panel()->openMenu())
            return rows;
        for (auto *row : panel()->openMenu()->findChildren<QWidget *>())
            if (row->objectName().startsWith(u"menu_"_s))
                rows << row->objectName();
        panel()->openMenu()->close();
        return rows;
    }
    void sendTyped(const QString &text)
    {
        focusInput();
        input()->selectAll();
        QTest::keyClicks(input(), text);
        QTest::keyClick(input(), Qt::Key_Return);
    }
    // Sends and waits until the message is back and the holder has emptied the input.
    void send(const QString &text)
    {
        sendTyped(text);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return messageWithText(text) != nullptr && input()->toPlainText().isEmpty(); },
            kStateWaitMs))
            << text.toStdString() << " among " << shownTexts();
    }

    int m_chatId = 0;
    QString m_channel;

private:
    protocol::InMemoryEventLogSink m_chatLog;
    std::unique_ptr<chat::ChatCentrifugeServiceImpl> m_service;
    std::unique_ptr<chat::ChatRemoteSource> m_source;
    std::unique_ptr<chat::ChatRepository> m_repository;
    std::weak_ptr<chat::ChatBlocNew> m_chat;
};

TEST_F(MeetingChatE2eTest, HistoryKeepsItsOrderTheBadgeCountsAndOneReadMarkFollowsTheView)
{
    server().chats().seedMessages(m_chatId, 30, seed::aliceId);
    const std::vector<Json> seeded = stored();
    const int twentieth = seeded[19]["id"].get<int>();
    const int last = seeded[29]["id"].get<int>();
    // Bob read up to the twentieth in another client.
    RealtimeNodePeer &before = member(seed::bobId);
    ASSERT_TRUE(before.call(
        u"publish"_s,
        {{u"channel"_s, m_channel},
         {u"data"_s, chatRequest(u"markMessagesAsReadRequest"_s, {{u"messageId"_s, twentieth}})}}));
    ASSERT_EQ(server().chats().lastReadOf(m_chatId, seed::bobId), twentieth);
    m_peers.clear();
    const std::size_t earlier = published("markMessagesAsReadRequest").size();
    const auto ours = [&] {
        auto all = published("markMessagesAsReadRequest");
        return std::vector<Json>(all.begin() + qsizetype(earlier), all.end());
    };

    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.messages.size() == 30; }));
    const RoomChatState &s = chatHolder().state();
    for (qsizetype i = 0; i < s.messages.size(); ++i) {
        EXPECT_EQ(s.messages[i].id, seeded[size_t(i)]["id"].get<int>()) << "kept in order";
        EXPECT_EQ(s.messages[i].status == models::MessageReadStatus::seen, i < 20) << i;
    }
    auto *badge = window().findChild<room::ChatNewMessagesBadge *>();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return badge->badgeShown() && badge->text() == u"10"_s; },
                                kStateWaitMs))
        << badge->text().toStdString();

    // Opened at its end, the unread rows of others come into view: one mark, after a quiet
    // half second.
    const std::size_t marksBefore = server().commandsOf("publish").size();
    ManualClock clock;
    ASSERT_NO_FATAL_FAILURE(openChat());
    clock.advance(400ms);
    ManualClock::settle();
    EXPECT_EQ(server().commandsOf("publish").size(), marksBefore) << "not before 500 ms";
    EXPECT_TRUE(ours().empty());
    clock.advance(600ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ours().empty(); }, kStateWaitMs));
    ASSERT_TRUE(waitChat([&](const RoomChatState &st) { return st.lastReadMessageId == last; }));
    const auto marks = ours();
    ASSERT_EQ(marks.size(), 1U);
    EXPECT_EQ(marks[0]["messageId"].get<int>(), last);
    EXPECT_EQ(server().chats().lastReadOf(m_chatId, seed::bobId), last);
    EXPECT_TRUE(QTest::qWaitFor([&] { return badge->text().isEmpty(); }, kStateWaitMs));
}

TEST_F(MeetingChatE2eTest, TheComposerSendsTrimmedTextOnceAndRefusesWhatItMustNot)
{
    RealtimeNodePeer &alice = member(seed::aliceId);
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_TRUE(waitConnected());
    ASSERT_NO_FATAL_FAILURE(openChat());

    sendTyped(u" hi "_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return published("sendMessageRequest").size() == 1; }, kStateWaitMs));
    EXPECT_EQ(published("sendMessageRequest")[0].dump(),
              R"({"repliedMessageId":null,"textPayload":{"text":"hi"},"attachments":[]})");
    ASSERT_TRUE(alice.waitForEvents(u"publication"_s, 1, {{u"channel"_s, m_channel}}));
    EXPECT_EQ(alice.events().back().value(u"data"_s)[u"payload"_s][u"text"_s].toString(), u"hi"_s);
    ASSERT_TRUE(waitChat([](const RoomChatState &st) { return st.messages.size() == 1; }));
    EXPECT_EQ(chatHolder().state().messages[0].text, u"hi"_s);
    EXPECT_EQ(list()->messageModel()->rowCount(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return input()->toPlainText().isEmpty(); }, kStateWaitMs));

    // Shift+Enter breaks the line; blanks send nothing; the next text goes alone.
    focusInput();
    QTest::keyClicks(input(), u"a"_s);
    QTest::keyClick(input(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(input(), u"b"_s);
    EXPECT_EQ(input()->toPlainText(), u"a\nb"_s);
    sendTyped(u"   "_s);
    sendTyped(u"after blanks"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return published("sendMessageRequest").size() >= 2; }, kStateWaitMs));
    ASSERT_TRUE(waitChat([](const RoomChatState &st) { return st.messages.size() == 2; }))
        << shownTexts();
    const auto sends = published("sendMessageRequest");
    ASSERT_EQ(sends.size(), 2U);
    EXPECT_EQ(sends[1]["textPayload"]["text"], "after blanks");

    // The 2049th character is refused.
    input()->setPlainText(QString(chat::kMessageMaxLength - 1, u'a'));
    input()->moveCursor(QTextCursor::End);
    QTest::keyClicks(input(), u"bc"_s);
    EXPECT_EQ(input()->toPlainText().size(), chat::kMessageMaxLength);
}

TEST_F(MeetingChatE2eTest, ARepliedQuoteLeadsBackAndAnEditGoesOutOnlyWhenItChanges)
{
    server().chats().seedMessages(m_chatId, 25, seed::aliceId);
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.messages.size() == 25; }));
    ASSERT_NO_FATAL_FAILURE(openChat());
    const int first = chatHolder().state().messages[0].id;

    ASSERT_NO_FATAL_FAILURE(pickFromMenu(first, u"menu_reply"_s));
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.repliedMessage.has_value(); }));
    ASSERT_NO_FATAL_FAILURE(send(u"answer"_s));
    const MessageEntity answer = *messageWithText(u"answer"_s);
    ASSERT_TRUE(answer.repliedMessage);
    EXPECT_EQ(answer.repliedMessage->id, first);
    EXPECT_TRUE(waitChat([](const RoomChatState &s) { return !s.repliedMessage; }));
    // The own answer is brought into view; its quote leads back to the first message.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !list()->scrollsItself() &&
                   list()->viewport()->rect().intersects(list()->rowRect(answer.id));
        },
        kStateWaitMs));
    ASSERT_FALSE(list()->viewport()->rect().intersects(list()->rowRect(first)));
    ASSERT_NO_FATAL_FAILURE(clickRowPart(answer.id, &chat::ChatRowGeometry::quote));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !list()->scrollsItself() &&
                   list()->viewport()->rect().contains(list()->rowRect(first).topLeft());
        },
        kStateWaitMs));

    // Edited to "edt"; then the same text again sends nothing.
    ASSERT_NO_FATAL_FAILURE(pickFromMenu(answer.id, u"menu_edit"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return input()->toPlainText() == u"answer"_s; }, kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(send(u"edt"_s));
    ASSERT_NO_FATAL_FAILURE(pickFromMenu(answer.id, u"menu_edit"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return input()->toPlainText() == u"edt"_s; }, kStateWaitMs));
    QTest::keyClick(input(), Qt::Key_Return);
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return !s.editingMessage; }));
    // What went out before it is in the log once it is back.
    ASSERT_NO_FATAL_FAILURE(send(u"after the edits"_s));
    const auto updates = published("updateMessageRequest");
    ASSERT_EQ(updates.size(), 1U);
    EXPECT_EQ(updates[0]["text"], "edt");
    EXPECT_EQ(updates[0]["repliedMessageId"].get<int>(), first);
}

TEST_F(MeetingChatE2eTest, SelectionDeletesWhatTheUserManagesInOrderAndSearchIgnoresCase)
{
    RealtimeNodePeer &alice = member(seed::aliceId);
    ASSERT_TRUE(say(alice, u"Hello from Alice"_s));
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.messages.size() == 1; }));
    ASSERT_NO_FATAL_FAILURE(openChat());
    for (const QString &text : {u"one"_s, u"two"_s, u"hello again"_s})
        ASSERT_NO_FATAL_FAILURE(send(text));
    const int alices = messageWithText(u"Hello from Alice"_s)->id;
    const int one = messageWithText(u"one"_s)->id;
    const int two = messageWithText(u"two"_s)->id;

    ASSERT_NO_FATAL_FAILURE(pickFromMenu(two, u"menu_select"_s));
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.isSelectModeEnabled; }));
    for (int id : {alices, one}) { // Alice's row is not Bob's to manage
        list()->scrollToMessage(id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list()->scrollsItself(); }, kStateWaitMs));
        ASSERT_NO_FATAL_FAILURE(clickRowPart(id, &chat::ChatRowGeometry::bubble));
    }
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.selectedMessageIds.size() == 2; }));
    EXPECT_FALSE(chatHolder().state().selectedMessageIds.contains(alices));
    click(find(u"deleteSelected"_s));
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.messages.size() == 2; }));
    const auto deletes = published("deleteMessagesRequest");
    ASSERT_EQ(deletes.size(), 1U);
    EXPECT_EQ(deletes[0]["messageIds"], Json::array({two, one})) << "in the order selected";

    click(find(u"chatSearchButton"_s));
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.isSearchEnabled; }));
    QTest::keyClicks(panel()->searchField(), u" HeLLo "_s);
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.searchQuery == u"HeLLo"_s; }));
    QStringList found;
    for (const MessageEntity &m : chatHolder().state().searchResultMessages)
        found << m.text;
    EXPECT_EQ(found, (QStringList{u"Hello from Alice"_s, u"hello again"_s}));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return list()->messageModel()->rowCount() == 2; }, kStateWaitMs))
        << "the list shows the results";
}

TEST_F(MeetingChatE2eTest, TheOwnerMutesAViewerWhoseNextMessageIsRefused)
{
    {
        std::scoped_lock lock(state().mutex);
        state().room(kRoom)->settings.set_ownerid(seed::bobId);
        state().chat(m_chatId)->viewers.insert(seed::aliceId);
    }
    RealtimeNodePeer &viewer = member(seed::aliceId);
    ASSERT_TRUE(say(viewer, u"from the audience"_s));
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.messages.size() == 1; }));
    ASSERT_NO_FATAL_FAILURE(openChat());
    const int said = messageWithText(u"from the audience"_s)->id;
    EXPECT_TRUE(menuRows(said).contains(u"menu_mute"_s));

    ASSERT_NO_FATAL_FAILURE(pickFromMenu(said, u"menu_mute"_s));
    ASSERT_TRUE(waitChat([](const RoomChatState &s) {
        return s.mutedUsersIds.contains(QString::fromLatin1(seed::aliceId)) &&
               s.messages.size() == 2 && s.messages[1].isSystemMessage;
    }));
    EXPECT_EQ(chatHolder().state().messages[1].systemMessageEntity.type,
              models::SystemMessageType::mute);
    const QStringList after = menuRows(said);
    EXPECT_TRUE(after.contains(u"menu_unMute"_s)) << after.join(u", "_s).toStdString();
    EXPECT_FALSE(after.contains(u"menu_mute"_s));

    EXPECT_FALSE(say(viewer, u"still here"_s));
    EXPECT_EQ(viewer.lastErrorCode(), 103);
    EXPECT_EQ(stored().size(), 2U);
}

TEST_F(MeetingChatE2eTest, TheChatComesBackAfterADropAndASilentServerFillingTheGapOnce)
{
    server().setPingInterval(1s);
    RealtimeNodePeer &alice = member(seed::aliceId);
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_TRUE(waitConnected());
    ASSERT_TRUE(say(alice, u"before"_s));
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.messages.size() == 1; }));

    const auto cameBackWith = [&](const QString &missed, int historyReads) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return int(published("getMessagesListRequest").size()) == historyReads; },
            kStateWaitMs))
            << "the history is read again";
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return messageWithText(missed) != nullptr; }, kStateWaitMs));
        QSet<int> ids;
        for (const MessageEntity &m : chatHolder().state().messages)
            ids.insert(m.id);
        EXPECT_EQ(ids.size(), chatHolder().state().messages.size()) << "each message once";
        EXPECT_EQ(qsizetype(stored().size()), chatHolder().state().messages.size());
    };

    // The network breaks: what was said meanwhile comes in once.
    const int connectsBefore = int(server().commandsOf("connect").size());
    server().dropConnections();
    server().chats().seedMessages(m_chatId, 1, seed::aliceId);
    ASSERT_NO_FATAL_FAILURE(cameBackWith(u"Seeded message 1"_s, 2));
    EXPECT_GT(int(server().commandsOf("connect").size()), connectsBefore);

    // The server falls silent: the loss is found within the ping interval and 10 s, and the
    // chat comes back (its history read a third time).
    const auto connects = server().commandsOf("connect").size();
    server().setPinging(false);
    QElapsedTimer silent;
    silent.start();
    // The loss is timed to the reconnect reaching the server; the history read after it is not.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server().commandsOf("connect").size() > connects; },
                                kStateWaitMs));
    EXPECT_LE(silent.elapsed(), 2 * 1000 + 10'000 + 1000) << "two intervals at most, and 10 s";
    ASSERT_TRUE(QTest::qWaitFor([&] { return published("getMessagesListRequest").size() == 3; },
                                kStateWaitMs));
    server().setPinging(true);
    ASSERT_TRUE(say(alice, u"after the silence"_s));
    ASSERT_NO_FATAL_FAILURE(cameBackWith(u"after the silence"_s, 3));
}

TEST_F(MeetingChatE2eTest, AnExpiringTokenIsRenewedAndWhatWasSaidMeanwhileComesOnce)
{
    // Tokens that last three seconds: the chat renews its own or comes back with a fresh one.
    {
        std::scoped_lock lock(state().mutex);
        state().realtimeTokens.lifetime = 3s;
    }
    RealtimeNodePeer &alice = member(seed::aliceId);
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_TRUE(waitConnected());
    const std::string tokenCall = "/kelvara.v1.ChatService/GetConnectionToken";
    const int tokenCalls = faults().count(tokenCall);
    const int sessions = commandsOfBob("connect") + commandsOfBob("refresh");
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(tokenCall) > tokenCalls; }, 10000))
        << "a fresh token is asked for before or when the old one expires";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return commandsOfBob("connect") + commandsOfBob("refresh") > sessions; }, 10000));
    ASSERT_TRUE(say(alice, u"after the renewal"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return messageWithText(u"after the renewal"_s) != nullptr; },
                                kStateWaitMs));
    QSet<int> ids;
    for (const MessageEntity &m : chatHolder().state().messages)
        ids.insert(m.id);
    EXPECT_EQ(ids.size(), chatHolder().state().messages.size()) << "each message once";
    EXPECT_EQ(qsizetype(stored().size()), chatHolder().state().messages.size());
    EXPECT_EQ(chatHolder().state().connectionStatus, ChatConnectionStatus::connected);
}

TEST_F(MeetingChatE2eTest, AFailedOpenIsToldInTheErrorDialogWhoseRetryConnects)
{
    struct Case {
        Language language;
        QString title;
    };
    for (const Case &c : {Case{Language::en, u"Error"_s}, Case{Language::ru, u"Ошибка"_s}}) {
        SCOPED_TRACE(int(c.language));
        window().findChild<LocalizationScope *>()->setTexts(LocalizedTexts(c.language));
        backend::Fault refused = backend::Fault::refusal(grpc::StatusCode::NOT_FOUND);
        refused.times = 1;
        faults().set("/kelvara.v1.ChatService/GetChatInfo", refused);
        ASSERT_NO_FATAL_FAILURE(join());
        ASSERT_TRUE(waitChat([](const RoomChatState &s) {
            return s.connectionStatus == ChatConnectionStatus::failed;
        }));
        EXPECT_EQ(find(u"errorDialog"_s), nullptr) << "a closed chat does not interrupt";
        ASSERT_NO_FATAL_FAILURE(openChat());
        ui::ErrorDialog *dialog = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (dialog = find<ui::ErrorDialog>(u"errorDialog"_s)) != nullptr; },
            kStateWaitMs));
        EXPECT_EQ(dialog->title(), c.title);
        EXPECT_EQ(dialog->message(),
                  failureMessage(Failure(CreateConnectionFailure{}), c.language));
        const int subscribes = commandsOfBob("subscribe");
        click(childNamed<QWidget>(dialog, u"retry"_s));
        ASSERT_TRUE(waitConnected());
        EXPECT_EQ(commandsOfBob("subscribe"), subscribes + 1) << "one retry, one open";

        // Closing the page ends the chat's subscription, then its connection.
        const int unsubscribes = commandsOfBob("unsubscribe");
        router().goNamed(u"meeting"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return meetingGone(); }, kStateWaitMs));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return commandsOfBob("unsubscribe") == unsubscribes + 1; }, kStateWaitMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return server().connectionCount() == 0; }, kStateWaitMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !find(u"errorDialog"_s); }, kStateWaitMs));
    }
}

TEST_F(MeetingChatE2eTest, GrabsTheComposedPageWithTheChatOpen)
{
    RealtimeNodePeer &alice = member(seed::aliceId);
    for (const QString &text :
         {u"Good morning, everyone"_s, u"The slides are in the shared folder"_s})
        ASSERT_TRUE(say(alice, text));
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.messages.size() == 2; }));
    ASSERT_NO_FATAL_FAILURE(openChat());
    ASSERT_NO_FATAL_FAILURE(send(u"Thanks, looking now"_s));
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.messages.size() == 3; }));
    for (const Language language : {Language::en, Language::ru})
        for (const QSize size : {QSize(1920, 1080), QSize(800, 600)}) {
            window().findChild<LocalizationScope *>()->setTexts(LocalizedTexts(language));
            window().resize(size);
            router().view()->resize(size);
            QTest::qWait(300); // the layout and the side panel settle before the picture
            const QString path =
                grabToPng(window(), u"meeting_chat_open_%1_%2x%3"_s
                                        .arg(language == Language::en ? u"en"_s : u"ru"_s)
                                        .arg(size.width())
                                        .arg(size.height()));
            EXPECT_FALSE(path.isEmpty());
        }
}

} // namespace
} // namespace kelvara::testing
