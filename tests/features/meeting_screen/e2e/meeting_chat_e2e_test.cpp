/*
 * Plays the meeting chat from end to end: each test prepares the backend or a peer, joins the
 * meeting, waits for the holder's state and acts through the panel as a person would. Results are
 * checked where they matter, in the holder, in the server's log of commands or stored messages,
 * and at the other member. Several tests prove that something was not sent; they send a further
 * message, wait until it is back and then count the requests, since whatever went out earlier is
 * logged by then.
 */
#include "features/meeting_screen/e2e/meeting_chat_e2e_fixture.h"

#include "core/texts/localization_scope.h"
#include "features/meeting_screen/ui/panels/chat_new_messages_badge.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "ui_kit/dialogs/error_dialog.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>

namespace kelvara::testing {
namespace {

using MeetingChatE2eTest = MeetingChatE2eFixture;

// Of 30 messages Bob has read 20, so the badge has to say 10, and opening the chat has to clear it
// with a single request.
TEST_F(MeetingChatE2eTest, HistoryKeepsItsOrderTheBadgeCountsAndOneReadMarkFollowsTheView)
{
    server().chats().seedMessages(m_chatId, 30, seed::aliceId);
    const std::vector<Json> seeded = stored();
    // Index 19 is the twentieth message. Ids are taken from the store, so the test does not depend
    // on how they are numbered.
    const int twentieth = seeded[19]["id"].get<int>();
    const int last = seeded[29]["id"].get<int>();
    // Bob read up to the twentieth in another client.
    RealtimeNodePeer &before = member(seed::bobId);
    ASSERT_TRUE(before.call(
        u"publish"_s,
        {{u"channel"_s, m_channel},
         {u"data"_s, chatRequest(u"markMessagesAsReadRequest"_s, {{u"messageId"_s, twentieth}})}}));
    ASSERT_EQ(server().chats().lastReadOf(m_chatId, seed::bobId), twentieth);
    // Lets go of Bob's other client before the page joins; `before` must not be used after this.
    m_peers.clear();
    // That client published as Bob, so its mark is in the log as well. Here `earlier` is 1, and
    // ours() skips that many entries to leave the page's own marks.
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
        // Indexes 0 to 19 are seen, 20 to 29 are not, which is where the badge's 10 comes from.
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
    // Made after the history has loaded and before the panel opens, so that the quiet period is
    // timed by this clock and the test decides when it ends.
    ManualClock clock;
    ASSERT_NO_FATAL_FAILURE(openChat());
    clock.advance(400ms);
    ManualClock::settle();
    // Compares the total of publishes, so a request of another type sent too early would show as
    // well.
    EXPECT_EQ(server().commandsOf("publish").size(), marksBefore) << "not before 500 ms";
    EXPECT_TRUE(ours().empty());
    // Together 1000 ms have passed on the manual clock, well beyond the 500 ms; the wait below is
    // for the request to reach the server.
    clock.advance(600ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ours().empty(); }, kStateWaitMs));
    // The holder takes over the new position once the mark has gone through, so the count below is
    // not taken halfway.
    ASSERT_TRUE(waitChat([&](const RoomChatState &st) { return st.lastReadMessageId == last; }));
    const auto marks = ours();
    // Ten rows came into view and one mark covers them, carrying the id of the last.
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
    // Json here is an ordered type, so comparing the dump also pins the order of the keys, not
    // just their values.
    EXPECT_EQ(published("sendMessageRequest")[0].dump(),
              R"({"repliedMessageId":null,"textPayload":{"text":"hi"},"attachments":[]})");
    // Alice shows that the trimmed text is what other members receive, not merely what the sender
    // displays.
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
    // Replaces the draft "a\nb" with blanks, so that draft never goes out either.
    sendTyped(u"   "_s);
    sendTyped(u"after blanks"_s);
    // Waits for two or more, not exactly two: had the blanks been sent, the wait would still end
    // and the exact count below would report it.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return published("sendMessageRequest").size() >= 2; }, kStateWaitMs));
    ASSERT_TRUE(waitChat([](const RoomChatState &st) { return st.messages.size() == 2; }))
        << shownTexts();
    const auto sends = published("sendMessageRequest");
    ASSERT_EQ(sends.size(), 2U);
    EXPECT_EQ(sends[1]["textPayload"]["text"], "after blanks");

    // The 2049th character is refused.
    input()->setPlainText(QString(chat::kMessageMaxLength - 1, u'a'));
    // setPlainText leaves the cursor at the start; the typing has to continue at the end.
    input()->moveCursor(QTextCursor::End);
    // The input holds one character less than the limit: "b" fills it and "c" is the one too many,
    // so the size ends exactly at the limit.
    QTest::keyClicks(input(), u"bc"_s);
    EXPECT_EQ(input()->toPlainText().size(), chat::kMessageMaxLength);
}

TEST_F(MeetingChatE2eTest, ARepliedQuoteLeadsBackAndAnEditGoesOutOnlyWhenItChanges)
{
    // Enough rows that the first message and the answer at the end are not in view together, as
    // the check before the quote is clicked requires.
    server().chats().seedMessages(m_chatId, 25, seed::aliceId);
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.messages.size() == 25; }));
    ASSERT_NO_FATAL_FAILURE(openChat());
    const int first = chatHolder().state().messages[0].id;

    // Scrolls up to the first message to reach its menu, so the list has a way to go when the
    // answer is brought into view.
    ASSERT_NO_FATAL_FAILURE(pickFromMenu(first, u"menu_reply"_s));
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.repliedMessage.has_value(); }));
    ASSERT_NO_FATAL_FAILURE(send(u"answer"_s));
    // A copy, because the pointer leads into state that changes as further messages and edits
    // arrive.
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
    // If the first row were visible already, the click on the quote would prove nothing.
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
    // The edit starts by filling the input with the old text; typing before that could be
    // overwritten.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return input()->toPlainText() == u"answer"_s; }, kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(send(u"edt"_s));
    // The second edit leaves "edt" as it is: editing must end without a request.
    ASSERT_NO_FATAL_FAILURE(pickFromMenu(answer.id, u"menu_edit"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return input()->toPlainText() == u"edt"_s; }, kStateWaitMs));
    QTest::keyClick(input(), Qt::Key_Return);
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return !s.editingMessage; }));
    // What went out before it is in the log once it is back.
    ASSERT_NO_FATAL_FAILURE(send(u"after the edits"_s));
    const auto updates = published("updateMessageRequest");
    // Had the unchanged edit gone out, there would be two.
    ASSERT_EQ(updates.size(), 1U);
    EXPECT_EQ(updates[0]["text"], "edt");
    // An edit names the quoted message again, so the answer remains a reply.
    EXPECT_EQ(updates[0]["repliedMessageId"].get<int>(), first);
}

TEST_F(MeetingChatE2eTest, SelectionDeletesWhatTheUserManagesInOrderAndSearchIgnoresCase)
{
    RealtimeNodePeer &alice = member(seed::aliceId);
    // Said before the page joins, so Alice's message reaches Bob through the history.
    ASSERT_TRUE(say(alice, u"Hello from Alice"_s));
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.messages.size() == 1; }));
    ASSERT_NO_FATAL_FAILURE(openChat());
    // send() waits for each message to come back, so the three are stored in this order.
    for (const QString &text : {u"one"_s, u"two"_s, u"hello again"_s})
        ASSERT_NO_FATAL_FAILURE(send(text));
    const int alices = messageWithText(u"Hello from Alice"_s)->id;
    const int one = messageWithText(u"one"_s)->id;
    const int two = messageWithText(u"two"_s)->id;

    // Picking "select" also selects the message whose menu was used, so `two` is the first of the
    // selection.
    ASSERT_NO_FATAL_FAILURE(pickFromMenu(two, u"menu_select"_s));
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.isSelectModeEnabled; }));
    for (int id : {alices, one}) { // Alice's row is not Bob's to manage
        list()->scrollToMessage(id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list()->scrollsItself(); }, kStateWaitMs));
        // In select mode a click on the bubble toggles the row, where the user may manage it.
        ASSERT_NO_FATAL_FAILURE(clickRowPart(id, &chat::ChatRowGeometry::bubble));
    }
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.selectedMessageIds.size() == 2; }));
    // Needed besides the size: with Alice's row accepted, two ids would be selected as soon as her
    // row was clicked.
    EXPECT_FALSE(chatHolder().state().selectedMessageIds.contains(alices));
    click(find(u"deleteSelected"_s));
    // Four messages less the two selected.
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.messages.size() == 2; }));
    const auto deletes = published("deleteMessagesRequest");
    ASSERT_EQ(deletes.size(), 1U);
    // `two` was sent after `one` but selected before it, so a list sorted by age would fail here.
    EXPECT_EQ(deletes[0]["messageIds"], Json::array({two, one})) << "in the order selected";

    click(find(u"chatSearchButton"_s));
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.isSearchEnabled; }));
    QTest::keyClicks(panel()->searchField(), u" HeLLo "_s);
    // The blanks around the query are cut and its case is kept; ignoring case is left to the
    // matching, which finds both "Hello" and "hello".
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
        // Roles are set before anyone connects, so the page learns on joining that Bob owns the
        // room and Alice is a viewer.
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
    // menuRows() closes the menu again, so the pick below starts from a fresh one.
    EXPECT_TRUE(menuRows(said).contains(u"menu_mute"_s));

    ASSERT_NO_FATAL_FAILURE(pickFromMenu(said, u"menu_mute"_s));
    // Muting shows in two places, the list of muted users and a system message in the chat. Both
    // are awaited, since they need not arrive in the same state.
    ASSERT_TRUE(waitChat([](const RoomChatState &s) {
        return s.mutedUsersIds.contains(QString::fromLatin1(seed::aliceId)) &&
               s.messages.size() == 2 && s.messages[1].isSystemMessage;
    }));
    EXPECT_EQ(chatHolder().state().messages[1].systemMessageEntity.type,
              models::SystemMessageType::mute);
    const QStringList after = menuRows(said);
    EXPECT_TRUE(after.contains(u"menu_unMute"_s)) << after.join(u", "_s).toStdString();
    EXPECT_FALSE(after.contains(u"menu_mute"_s));

    // The refusal comes from the server: the peer talks to it directly and knows nothing of the
    // page's menu.
    EXPECT_FALSE(say(viewer, u"still here"_s));
    EXPECT_EQ(viewer.lastErrorCode(), 103);
    // Alice's first message and the system message about the mute; the refused text was not
    // stored.
    EXPECT_EQ(stored().size(), 2U);
}

TEST_F(MeetingChatE2eTest, TheChatComesBackAfterADropAndASilentServerFillingTheGapOnce)
{
    // Set before the page joins, so its connection is made with the short interval and silence is
    // noticed soon.
    server().setPingInterval(1s);
    RealtimeNodePeer &alice = member(seed::aliceId);
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_TRUE(waitConnected());
    ASSERT_TRUE(say(alice, u"before"_s));
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.messages.size() == 1; }));

    // Checks that the chat is whole again. `historyReads` is the total since the test began: 1 for
    // the first open, 2 after the drop, 3 after the silence. The count must match exactly, so a
    // surplus read fails as well.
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
        // A set drops repeated ids: a message taken both from the history and from the channel
        // would make the list longer than the set.
        EXPECT_EQ(ids.size(), chatHolder().state().messages.size()) << "each message once";
        // Equal sizes on both sides mean that nothing is missing either.
        EXPECT_EQ(qsizetype(stored().size()), chatHolder().state().messages.size());
    };

    // The network breaks: what was said meanwhile comes in once.
    const int connectsBefore = int(server().commandsOf("connect").size());
    server().dropConnections();
    // Added after the connections are cut, so it falls into the gap that the second history read
    // has to fill.
    server().chats().seedMessages(m_chatId, 1, seed::aliceId);
    ASSERT_NO_FATAL_FAILURE(cameBackWith(u"Seeded message 1"_s, 2));
    // More than before, not one more: the log holds the connects of other members too.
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
    // 13,000 ms in all: two intervals of 1 s, the 10 s of grace and 1 s to spare for a slow
    // machine.
    EXPECT_LE(silent.elapsed(), 2 * 1000 + 10'000 + 1000) << "two intervals at most, and 10 s";
    ASSERT_TRUE(QTest::qWaitFor([&] { return published("getMessagesListRequest").size() == 3; },
                                kStateWaitMs));
    // Pings resume before the last check; a connection left in silence would be given up again.
    server().setPinging(true);
    // Said after the third history read, so it has to arrive over the restored subscription.
    // Passing 3 again below shows that no further read was needed.
    ASSERT_TRUE(say(alice, u"after the silence"_s));
    ASSERT_NO_FATAL_FAILURE(cameBackWith(u"after the silence"_s, 3));
}

TEST_F(MeetingChatE2eTest, AnExpiringTokenIsRenewedAndWhatWasSaidMeanwhileComesOnce)
{
    // Tokens that last three seconds: the chat renews its own or comes back with a fresh one.
    {
        // Done before joining, so the page's first token already has the short life.
        std::scoped_lock lock(state().mutex);
        state().realtimeTokens.lifetime = 3s;
    }
    RealtimeNodePeer &alice = member(seed::aliceId);
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_TRUE(waitConnected());
    const std::string tokenCall = "/kelvara.v1.ChatService/GetConnectionToken";
    // Counted once the chat is connected, so growth from here on means a renewal and not the first
    // open.
    const int tokenCalls = faults().count(tokenCall);
    // Either way of renewing counts: from one connect and no refresh, both a refresh and a second
    // connect bring the sum to 2.
    const int sessions = commandsOfBob("connect") + commandsOfBob("refresh");
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(tokenCall) > tokenCalls; }, 10000))
        << "a fresh token is asked for before or when the old one expires";
    // Fetching a token is not enough; it must also be presented to the real-time server.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return commandsOfBob("connect") + commandsOfBob("refresh") > sessions; }, 10000));
    ASSERT_TRUE(say(alice, u"after the renewal"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return messageWithText(u"after the renewal"_s) != nullptr; },
                                kStateWaitMs));
    QSet<int> ids;
    for (const MessageEntity &m : chatHolder().state().messages)
        ids.insert(m.id);
    // A renewal by reconnecting reads the history again, which must not repeat what is already
    // there.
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
    // Both languages run in the same window, so each round has to leave the page and its dialog
    // behind for the next.
    for (const Case &c : {Case{Language::en, u"Error"_s}, Case{Language::ru, u"Ошибка"_s}}) {
        SCOPED_TRACE(int(c.language));
        // The texts change before the page is joined, so the dialog is made in the language under
        // test.
        window().findChild<LocalizationScope *>()->setTexts(LocalizedTexts(c.language));
        backend::Fault refused = backend::Fault::refusal(grpc::StatusCode::NOT_FOUND);
        // Refuses a single call, so the first open fails and the retry gets through.
        refused.times = 1;
        faults().set("/kelvara.v1.ChatService/GetChatInfo", refused);
        ASSERT_NO_FATAL_FAILURE(join());
        ASSERT_TRUE(waitChat([](const RoomChatState &s) {
            return s.connectionStatus == ChatConnectionStatus::failed;
        }));
        // The failure is already in the holder's state, yet the dialog waits until the user opens
        // the chat.
        EXPECT_EQ(find(u"errorDialog"_s), nullptr) << "a closed chat does not interrupt";
        ASSERT_NO_FATAL_FAILURE(openChat());
        ui::ErrorDialog *dialog = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (dialog = find<ui::ErrorDialog>(u"errorDialog"_s)) != nullptr; },
            kStateWaitMs));
        EXPECT_EQ(dialog->title(), c.title);
        // The text is that of a failed connection, whatever status the backend refused with.
        EXPECT_EQ(dialog->message(),
                  failureMessage(Failure(CreateConnectionFailure{}), c.language));
        // Counted after the failure and before the retry, so exactly one more subscribe is due.
        const int subscribes = commandsOfBob("subscribe");
        click(childNamed<QWidget>(dialog, u"retry"_s));
        ASSERT_TRUE(waitConnected());
        EXPECT_EQ(commandsOfBob("subscribe"), subscribes + 1) << "one retry, one open";

        // Closing the page ends the chat's subscription, then its connection.
        const int unsubscribes = commandsOfBob("unsubscribe");
        // Leaves the page through the router, as navigation in the program does, and not through
        // the fixture's teardown.
        router().goNamed(u"meeting"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return meetingGone(); }, kStateWaitMs));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return commandsOfBob("unsubscribe") == unsubscribes + 1; }, kStateWaitMs));
        // This test has no peers, so the page's connection is the one that has to go for the count
        // to reach zero.
        EXPECT_TRUE(QTest::qWaitFor([&] { return server().connectionCount() == 0; }, kStateWaitMs));
        // A dialog left over would be found in the next round, where none may show before the chat
        // is opened.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !find(u"errorDialog"_s); }, kStateWaitMs));
    }
}

TEST_F(MeetingChatE2eTest, GrabsTheComposedPageWithTheChatOpen)
{
    RealtimeNodePeer &alice = member(seed::aliceId);
    // Alice speaks before the page joins, so these two lines come from the history and Bob's own
    // is added live.
    for (const QString &text :
         {u"Good morning, everyone"_s, u"The slides are in the shared folder"_s})
        ASSERT_TRUE(say(alice, text));
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.messages.size() == 2; }));
    ASSERT_NO_FATAL_FAILURE(openChat());
    ASSERT_NO_FATAL_FAILURE(send(u"Thanks, looking now"_s));
    ASSERT_TRUE(waitChat([](const RoomChatState &s) { return s.messages.size() == 3; }));
    // Two languages in two sizes give four pictures of the same page.
    for (const Language language : {Language::en, Language::ru})
        for (const QSize size : {QSize(1920, 1080), QSize(800, 600)}) {
            window().findChild<LocalizationScope *>()->setTexts(LocalizedTexts(language));
            window().resize(size);
            // The router's view is resized along with the window, so the page fills the picture.
            router().view()->resize(size);
            QTest::qWait(300); // the layout and the side panel settle before the picture
            // The first picture is named meeting_chat_open_en_1920x1080.
            const QString path =
                grabToPng(window(), u"meeting_chat_open_%1_%2x%3"_s
                                        .arg(language == Language::en ? u"en"_s : u"ru"_s)
                                        .arg(size.width())
                                        .arg(size.height()));
            // Tells only that a picture was written; what it shows is not compared with anything.
            EXPECT_FALSE(path.isEmpty());
        }
}

} // namespace
} // namespace kelvara::testing
