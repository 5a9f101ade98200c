/*
 * Drives the conversation pane as a user would, with clicks and submits on a shown window, and
 * checks what it reports and displays. Two tests call the badge and copy text rules directly, with
 * no window. The others call open first, hand the pane a whole Content through setContent, and
 * read the calls list, where the callbacks leave a line each in the order they fire. Message lists
 * run from newest to oldest throughout, and the expected texts and ids depend on that.
 */
#include "base/values/json_form.h"
#include "chat_kit/chat_conversation_pane.h"
#include "chat_kit/chat_input.h"
#include "chat_kit/chat_item_delegate.h"
#include "chat_kit/chat_message_list.h"
#include "chat_kit/jump_down_button.h"
#include "chat_kit/pane_rules.h"
#include "core/texts/localization_scope.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/kit_buttons.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::chat_kit;
using namespace kelvara::models;
using namespace Qt::StringLiterals;
using kelvara::testing::childNamed;

namespace {

// The author's first name follows from the id: "me" becomes First and any other id becomes Anna.
// Time and status stay empty unless given, so a message from another author counts as unseen by
// default.
ChatMessage text(const QString &id, const QString &author, const QString &body,
                 std::optional<qint64> at = {}, std::optional<ChatMessageStatus> status = {})
{
    ChatMessage m;
    m.id = id;
    m.author.id = author;
    m.author.firstName = author == u"me"_s ? u"First"_s : u"Anna"_s;
    m.createdAt = at;
    m.status = status;
    m.content = ChatTextMessage{.previewData = {}, .text = body};
    return m;
}

TEST(PaneRules, UnreadBadgeCountsOthersUnseenMessages)
{
    ChatUser me;
    me.id = u"me"_s;
    const auto many = [](int count) {
        QList<ChatMessage> list;
        for (int i = 0; i < count; ++i)
            list << text(QString::number(i), u"a"_s, u"x"_s);
        return list;
    };
    EXPECT_EQ(unreadBadgeText({}, me), std::nullopt);
    EXPECT_EQ(unreadBadgeText(many(99), me), u"99"_s);
    // The number is shown up to 99, and from 100 on the badge stays at 99+.
    EXPECT_EQ(unreadBadgeText(many(100), me), u"99+"_s);
    ChatMessage system;
    system.author.id = u"system"_s;
    system.content = ChatSystemMessage{u"notice"_s};
    // Three messages that must not count: the user's own, a system notice, and another author's
    // message already seen. The result is then no badge at all, not a "0".
    EXPECT_EQ(unreadBadgeText({text(u"1"_s, u"me"_s, u"x"_s), system,
                               text(u"2"_s, u"a"_s, u"x"_s, {}, ChatMessageStatus::seen)},
                              me),
              std::nullopt);
}

TEST(PaneRules, CopyTextListsOldestFirstWithAuthorAndTime)
{
    // Built in local time, so the expected clock text holds in whichever time zone the test runs.
    const qint64 nine = QDateTime(QDate(2027, 1, 2), QTime(9, 5)).toMSecsSinceEpoch();
    // A single message is copied as its bare text. The header with author and time appears once
    // there are several.
    EXPECT_EQ(messagesCopyText({text(u"1"_s, u"me"_s, u"only"_s, nine)}), u"only"_s);
    EXPECT_EQ(messagesCopyText({text(u"2"_s, u"a"_s, u"second"_s, nine + 60'000),
                                text(u"1"_s, u"me"_s, u"first"_s, nine)}),
              u"First, [02.01.2027 09:05]\nfirst\n\nAnna, [02.01.2027 09:06]\nsecond"_s);
}

// Holds the window, the pane and the record of its callbacks. The scope is declared after the
// window, so it is destroyed first, while the window it was set on still exists.
class PaneTest : public ::testing::Test {
protected:
    // Called by each test and not from SetUp, because the language differs between tests. A failed
    // ASSERT here leaves only this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
    // as well.
    void open(Language language = Language::en)
    {
        scope.emplace(&window, LocalizedTexts(language));
        ChatConversationPane::Settings settings;
        settings.user.id = u"me"_s;
        settings.confirmHelpAnswers = {u"Yes"_s, u"No"_s};
        ChatConversationPane::Callbacks callbacks;
        callbacks.onClearSelection = [this] { calls << u"clear"_s; };
        callbacks.onCopyMessages = [this](const QList<ChatMessage> &messages) {
            calls << u"copy "_s + QString::number(messages.size());
        };
        callbacks.onDeleteMessages = [this](const QStringList &ids) {
            calls << u"delete "_s + ids.join(u',');
        };
        callbacks.onAnswerConfirmHelp = [this](bool solved) {
            calls << (solved ? u"solved"_s : u"not solved"_s);
        };
        callbacks.onSend = [this](const PartialText &draft) { calls << u"send "_s + draft.text; };
        // The window is the parent and deletes the pane, which is why the fixture keeps a plain
        // pointer.
        pane = new ChatConversationPane(std::move(settings), std::move(callbacks), &window);
        window.resize(400, 600);
        pane->setGeometry(window.rect());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Newest first: index 0 has id "5" and index 4 has id "1".
    QList<ChatMessage> five() const
    {
        QList<ChatMessage> list;
        for (int i = 5; i >= 1; --i)
            list << text(QString::number(i), u"me"_s, u"Text "_s + QString::number(i));
        return list;
    }

    QWidget window;
    std::optional<LocalizationScope> scope;
    ChatConversationPane *pane = nullptr;
    QStringList calls;
};

TEST_F(PaneTest, SelectionBarCountsCopiesAndDeletes)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const auto messages = five();
    // Replaces the whole content with the first count messages selected, then returns the label's
    // text. The callbacks merely record, so a selection stays until the next call.
    const auto select = [&](int count) {
        ChatConversationPane::Content content;
        content.messages = messages;
        for (int i = 0; i < count; ++i) {
            content.selectedMessageIds << messages[i].id;
            content.selectedMessages << messages[i];
        }
        pane->setContent(content);
        return childNamed<QLabel>(pane, u"selectionCount"_s)->text();
    };
    EXPECT_EQ(select(3), u"Selected 3 messages"_s);
    EXPECT_TRUE(pane->selectionBar()->isVisible());
    childNamed<ui::KitButton>(pane, u"copySelected"_s)->click();
    // The pane itself asks for the selection to be cleared, after the copy has been handed over.
    EXPECT_EQ(calls, (QStringList{u"copy 3"_s, u"clear"_s}));
    childNamed<ui::KitButton>(pane, u"deleteSelected"_s)->click();
    // Skips the two calls from copying. The ids keep the list's order, newest first.
    EXPECT_EQ(calls.mid(2), (QStringList{u"delete 5,4,3"_s, u"clear"_s}));
    kelvara::testing::grabToPng(window, u"chat_pane_selection"_s);
    // With nothing selected the bar hides but its label keeps the last count, so it never reads
    // "Selected 0 messages".
    EXPECT_EQ(select(0), u"Selected 3 messages"_s);
    EXPECT_FALSE(pane->selectionBar()->isVisible());
}

TEST_F(PaneTest, SelectionCountInRussian)
{
    ASSERT_NO_FATAL_FAILURE(open(Language::ru));
    const auto messages = five();
    // Russian has three plural forms, and 1, 3 and 5 call for a different one each.
    const std::pair<int, QString> cases[] = {{1, u"Выбрано 1 сообщение"_s},
                                             {3, u"Выбрано 3 сообщения"_s},
                                             {5, u"Выбрано 5 сообщений"_s}};
    for (const auto &[count, expected] : cases) {
        ChatConversationPane::Content content;
        content.messages = messages;
        for (int i = 0; i < count; ++i)
            content.selectedMessageIds << messages[i].id;
        pane->setContent(content);
        EXPECT_EQ(childNamed<QLabel>(pane, u"selectionCount"_s)->text(), expected);
    }
}

TEST_F(PaneTest, ConfirmHelpShowsAnswerButtons)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ChatMessage question;
    question.id = u"q"_s;
    question.author.id = u"system"_s;
    // This metadata type is what marks the system message as a question with answer buttons.
    question.metadata = JsonObjectValue(Json{{"type", "confirmHelp"}});
    question.content = ChatSystemMessage{u"Solved?"_s};
    pane->setContent({.messages = {question, text(u"1"_s, u"a"_s, u"hi"_s)}});
    auto *list = pane->view()->list();
    // The rectangle is null until the list has laid the message out, so a click before that would
    // have no target.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->actionRect(u"q"_s, 1).isNull(); }));
    // Lets a running scroll end first, since the buttons would move away from the point clicked.
    QTest::qWait(ChatMessageList::kScrollMs);
    // Answer 1 is "No" and answer 0 is "Yes", as in confirmHelpAnswers, so the calls arrive as
    // "not solved" and then "solved".
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->actionRect(u"q"_s, 1).center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->actionRect(u"q"_s, 0).center());
    EXPECT_EQ(calls, (QStringList{u"not solved"_s, u"solved"_s}));
    kelvara::testing::grabToPng(window, u"chat_pane_confirm_help"_s);
}

TEST_F(PaneTest, ASendTheScreenRefusesGoesNowhere)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const QStringList files{u"/tmp/p1.png"_s, u"/tmp/p2.png"_s};
    // The attachments are enough to show the send button though the field is empty. Showing it
    // does not mean a send goes through.
    pane->setContent({.messages = five(), .attachments = files, .sendEnabled = false});
    EXPECT_TRUE(pane->input()->sendButtonShown());
    pane->input()->submit();
    pane->setContent({.messages = five(), .attachments = files});
    pane->input()->submit();
    // One call for two submits: the refused one left no trace, and the second sent the attachments
    // with an empty text.
    EXPECT_EQ(calls, QStringList{u"send "_s});
}

} // namespace

namespace {

TEST_F(PaneTest, AQuoteLeadsToItsMessageAndTheJumpButtonToTheNewest)
{
    ASSERT_NO_FATAL_FAILURE(open());
    QList<ChatMessage> messages;
    for (int i = 40; i >= 1; --i)
        messages << text(QString::number(i), i % 2 ? u"me"_s : u"a"_s,
                         u"Text number "_s + QString::number(i) + u" long enough to wrap twice"_s);
    // The newest message quotes the oldest, 39 messages away, so following the quote has to
    // scroll.
    messages.first().repliedMessage = messages.last();
    pane->setContent({.messages = messages});
    auto *list = pane->view()->list();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->bubbleRect(u"40"_s).isNull(); }));
    QTest::qWait(ChatMessageList::kScrollMs);
    const auto &entry = std::get<MessageItem>(list->items()[list->itemIndexOf(u"40"_s)]);
    // The layout gives the quote's place relative to its message, so it is moved by the message's
    // corner to get viewport coordinates for the click.
    const QRect quote = list->itemDelegate()->messageLayout(entry).reply.translated(
        list->messageRect(u"40"_s).topLeft());
    ASSERT_FALSE(quote.isNull());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, quote.center());
    // The click only starts the scroll. Waiting for rest as well as for the target keeps a message
    // that is just passing by from ending the wait early.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !list->scrolling() &&
               list->viewport()->rect().contains(list->messageRect(u"1"_s).center());
    }));
    // Being away from the newest message is what brings the jump button up.
    ASSERT_TRUE(pane->jumpDownButton()->isVisible());
    QTest::mouseClick(pane->jumpDownButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !list->scrolling() &&
               list->viewport()->rect().contains(list->messageRect(u"40"_s).center());
    }));
}

} // namespace
