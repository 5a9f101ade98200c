/*
 * Checks the chat input by typing into its real field inside a shown view, and looks at the drafts
 * it sends and at when its send button shows. The remaining tests need no window: they check file
 * sizes and reply excerpts in two languages, and which changes ChatScope announces. Input tests
 * share the fixture's sent list, which gets the text of each draft passed to onSend.
 */
#include "chat_kit/chat_input.h"
#include "chat_kit/chat_scope.h"
#include "chat_kit/chat_view.h"
#include "chat_kit/message_row_layout.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::chat_kit;
using namespace Qt::StringLiterals;
using kelvara::models::ChatUser;

namespace {

class ChatInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ChatView::Config config;
        config.user.id = u"me"_s;
        view = new ChatView(std::move(config), &window);
        // The view is the input's parent and the window is the view's, so both are freed with the
        // window and the fixture holds plain pointers.
        input = new ChatInput(
            {.onAttach = {},
             .onSend = [this](const models::PartialText &draft) { sent << draft.text; },
             .onFocusChange = {}},
            view);
        view->setBottomArea(input);
        window.resize(360, 300);
        view->setGeometry(window.rect());
        window.show();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no keys are sent to a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        input->focusField();
    }

    void type(const QString &text) { QTest::keyClicks(input->field(), text); }
    void enter(Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(input->field(), Qt::Key_Return, modifiers);
    }

    QWidget window;
    ChatView *view = nullptr;
    ChatInput *input = nullptr;
    QStringList sent;
};

TEST_F(ChatInputTest, EnterSendsTheTrimmedTextAndShiftEnterBreaksTheLine)
{
    type(u"  hi  "_s);
    enter(Qt::ShiftModifier);
    // The line break is added at the cursor and the blanks stay. Trimming happens on sending,
    // which turns this text into "hi".
    EXPECT_EQ(input->field()->toPlainText(), u"  hi  \n"_s);
    enter();
    EXPECT_EQ(sent, QStringList{u"hi"_s});
    EXPECT_TRUE(input->field()->toPlainText().isEmpty());

    // Blanks alone send nothing and stay; with a waiting attachment they send an empty text.
    type(u"   "_s);
    enter();
    EXPECT_EQ(sent.size(), 1);
    EXPECT_EQ(input->field()->toPlainText(), u"   "_s);
    input->setHasAttachments(true);
    enter();
    EXPECT_EQ(sent, (QStringList{u"hi"_s, QString()}));
    EXPECT_TRUE(input->field()->toPlainText().isEmpty());
}

TEST_F(ChatInputTest, SendButtonFollowsTheModeAndText)
{
    EXPECT_FALSE(input->sendButtonShown());
    type(u" "_s);
    EXPECT_FALSE(input->sendButtonShown());
    type(u"a"_s);
    EXPECT_TRUE(input->sendButtonShown());
    // Setting the text from code must update the button just as typing does.
    input->field()->setPlainText(u"  "_s);
    EXPECT_FALSE(input->sendButtonShown());
    // The field still holds only blanks, so here the mode alone decides.
    input->setSendButtonMode(SendButtonVisibilityMode::always);
    EXPECT_TRUE(input->sendButtonShown());
    input->setSendButtonMode(SendButtonVisibilityMode::hidden);
    EXPECT_FALSE(input->sendButtonShown());
}

TEST(ChatKitTexts, FileSizesAndReplyKindsByLanguage)
{
    // Units step by 1024 and values have two decimals; zero and negative sizes give "0 B". The
    // unit is chosen before rounding: 1048575 is one byte short of the next unit, so it reads
    // 1024.00 kB.
    const std::pair<qint64, const char *> sizes[] = {
        {-5, "0 B"},       {0, "0 B"},        {1, "1.00 B"},           {1023, "1023.00 B"},
        {1024, "1.00 kB"}, {1536, "1.50 kB"}, {1048575, "1024.00 kB"}, {1073741824, "1.00 GB"},
    };
    for (const auto &[bytes, text] : sizes)
        EXPECT_EQ(formatFileSize(bytes).toStdString(), text) << bytes;

    models::ChatMessage image;
    image.content = models::ChatImageMessage{
        .height = {}, .name = u"p"_s, .size = {}, .uri = u"u"_s, .width = {}, .text = {}};
    EXPECT_EQ(replyExcerpt(image, ChatKitTexts::russian), u"Фотография"_s);
    EXPECT_EQ(replyExcerpt(image, ChatKitTexts::english), u"Photo"_s);
    // A caption takes the place of the general word for the kind of message.
    std::get<models::ChatImageMessage>(image.content).text = u"A caption"_s;
    EXPECT_EQ(replyExcerpt(image, ChatKitTexts::english), u"A caption"_s);
}

} // namespace

namespace {

TEST(ChatScope, NotifiesOnlyRealChanges)
{
    QObject owner;
    ChatUser first;
    first.id = u"me"_s;
    ChatScope scope(&owner, defaultChatViewTheme(), ChatKitTexts::english, first);
    int themes = 0;
    int users = 0;
    int texts = 0;
    QObject::connect(&scope, &ChatScope::themeChanged, [&] { ++themes; });
    QObject::connect(&scope, &ChatScope::userChanged, [&] { ++users; });
    QObject::connect(&scope, &ChatScope::textsChanged, [&] { ++texts; });
    scope.setTheme(defaultChatViewTheme());
    // Same id, new name: users are told apart by id, so no signal is sent, yet the scope must keep
    // the new data.
    ChatUser renamed = first;
    renamed.firstName = u"Renamed"_s;
    scope.setUser(renamed);
    scope.setTexts(ChatKitTexts::english);
    // Counts cannot be negative, so a zero sum means that none of the three signals fired.
    EXPECT_EQ(themes + users + texts, 0);
    EXPECT_EQ(scope.user().firstName, u"Renamed"_s);
    auto theme = defaultChatViewTheme();
    theme.mainColour = Qt::red;
    scope.setTheme(theme);
    ChatUser other;
    other.id = u"other"_s;
    scope.setUser(other);
    scope.setTexts(ChatKitTexts::russian);
    EXPECT_EQ(themes, 1);
    EXPECT_EQ(users, 1);
    EXPECT_EQ(texts, 1);
    QObject child(&owner);
    // The child knows nothing of the scope; the two meet through their common parent, owner.
    EXPECT_EQ(ChatScope::of(&child), &scope);
    EXPECT_EQ(ChatScope::of(nullptr), nullptr);
}

} // namespace
