// The compact layouts' chat overlays over ChatBloc and the local backend.
#include "features/chat/ui/kit_chat_overlays.h"

#include "core/config/platform_flags.h"
#include "features/chat/chat_stack_fixture.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/kit_buttons.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kelvara::chat {
namespace {

using models::ChatBlocState;
using models::ChatMessage;

// Fixture for the overlays. Every widget hangs under one host and shares the bloc in m_kit, so
// what the bloc publishes can be read back from the local server.
class KitChatOverlaysTest : public ChatStackFixture {
protected:
    void TearDown() override
    {
        // The order matters: the widgets under the host were given the bloc, so they go first,
        // then the fixture's own reference to it, and last the base that supplied the bloc's use
        // cases.
        delete m_host;
        m_kit.reset();
        ChatStackFixture::TearDown();
    }

    // Filters the recorded publish commands down to chat sends and returns their payloads in
    // recorded order. It reads the server anew on each call, so it can be polled inside waitUntil.
    // A command without a type yields the empty default and is skipped.
    std::vector<nlohmann::ordered_json> sends()
    {
        std::vector<nlohmann::ordered_json> found;
        for (const auto &command : server().commandsOf("publish"))
            if (command.body["data"].value("type", "") == "sendMessageRequest")
                found.push_back(command.body["data"]["payload"]);
        return found;
    }

    std::shared_ptr<ChatBloc> m_kit;
    // Has no parent, so TearDown must delete it.
    QWidget *m_host = new QWidget;
};

TEST_F(KitChatOverlaysTest, BadgeCardsAndTheReplySheetFollowTheHolder)
{
    // One hundred is one past what the badge spells out: 100 messages read as "99+".
    server().chats().seedMessages(m_chat, 100, seed::bobId);
    m_kit = std::make_shared<ChatBloc>(kitUseCases(), [this](const auto &) { return m_room; });
    auto *column = new QVBoxLayout(m_host);
    auto *badge = new ChatButtonBadge(m_kit, new QWidget, {}, m_host);
    badge->setFixedSize(48, 48);
    // Stays empty until a card is clicked. The overlay's callback writes here by reference.
    std::optional<ChatMessage> tapped;
    auto *overlay = new RecentChatOverlay(
        m_kit, [&](const ChatMessage &message) { tapped = message; }, m_host);
    column->addWidget(badge);
    column->addWidget(overlay);
    column->addWidget(makeWriteToChatEntry(m_kit, m_host));
    m_host->resize(360, 640);
    m_host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
    EXPECT_FALSE(badge->text().has_value());

    m_kit->add(models::chat_event::Connect{});
    ASSERT_TRUE(waitUntil([&] { return overlay->cards().size() == 100; }));
    EXPECT_EQ(badge->text(), u"99+"_s);
    // Card 0 is the front one and carries no graphics effect, while the card behind it does.
    EXPECT_EQ(overlay->cards()[0]->graphicsEffect(), nullptr) << "the front card is opaque";
    EXPECT_NE(overlay->cards()[1]->graphicsEffect(), nullptr);
    EXPECT_LE(overlay->height(), RecentChatOverlay::kMaxSize.height());
    // The cards keep their height, however many: the list scrolls.
    EXPECT_TRUE(QTest::qWaitFor([&] { return overlay->cards()[0]->height() > 40; }));
    kelvara::testing::grabToPng(*m_host, u"kit_chat_overlays"_s);

    // A card asks for a reply; the sheet sends it as one.
    QTest::mouseClick(overlay->cards()[0], Qt::LeftButton);
    ASSERT_TRUE(tapped.has_value());
    openChatTextSheet(m_host, m_kit, tapped);
    // Found by type under the host, which works as long as one sheet is open at a time.
    auto *sheet = m_host->findChild<ChatReplySheet *>();
    ASSERT_NE(sheet, nullptr);
    // The sheet has to take the focus by itself. On a timeout the message names the widget that
    // holds it instead.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_host->focusWidget() == sheet->field(); }))
        << (m_host->focusWidget() ? m_host->focusWidget()->objectName().toStdString() : "none")
        << " " << sheet->isVisible();
    QTest::keyClicks(sheet->field(), u"answer"_s);
    QTest::keyClick(sheet->field(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return sends().size() == 1; }));
    // The payload carries the id as a number while the message holds it as a string, hence
    // toInt().
    EXPECT_EQ(sends()[0]["repliedMessageId"].get<int>(), tapped->id.toInt());
    EXPECT_EQ(sends()[0]["textPayload"]["text"], "answer");

    // "Write to chat" with nothing typed sends nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_host->findChild<ChatReplySheet *>() == nullptr; }));
    m_host->findChild<ui::KitButton *>(u"writeToChat"_s)->click();
    // The wait above saw the first sheet go, so this lookup can give nothing but the one just
    // opened.
    sheet = m_host->findChild<ChatReplySheet *>();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClick(sheet->field(), Qt::Key_Return);
    // Still the one "answer" from before: Return in an empty field added no publish.
    EXPECT_EQ(sends().size(), 1u);
}

TEST(ChatPreviewText, ByKindInTheInterfaceLanguage)
{
    struct Case {
        models::ChatMessageContent content;
        QString russian;
        QString english;
    };
    // A caption wins over the kind: "look" is shown as typed in both languages. An image with no
    // caption and one with an empty caption both fall back to the word for a photo, and a file
    // gets the general word for a message.
    const Case cases[] = {
        {models::ChatTextMessage{.previewData = {}, .text = u"hi"_s}, u"hi"_s, u"hi"_s},
        {models::ChatImageMessage{
             .height = {}, .name = u"a.png"_s, .size = {}, .uri = {}, .width = {}, .text = {}},
         u"Фотография"_s, u"Photo"_s},
        {models::ChatImageMessage{
             .height = {}, .name = u"a.png"_s, .size = {}, .uri = {}, .width = {}, .text = u""_s},
         u"Фотография"_s, u"Photo"_s},
        {models::ChatImageMessage{.height = {},
                                  .name = u"a.png"_s,
                                  .size = {},
                                  .uri = {},
                                  .width = {},
                                  .text = u"look"_s},
         u"look"_s, u"look"_s},
        {models::ChatFileMessage{}, u"Сообщение"_s, u"Message"_s},
    };
    for (const Case &c : cases) {
        ChatMessage message;
        message.content = c.content;
        EXPECT_EQ(chatPreviewText(message, chat_kit::ChatKitTexts::russian), c.russian);
        EXPECT_EQ(chatPreviewText(message, chat_kit::ChatKitTexts::english), c.english);
    }
}

} // namespace
} // namespace kelvara::chat
