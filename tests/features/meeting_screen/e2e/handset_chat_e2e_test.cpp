// The handset meeting's chat end to end: the page as the program composes it under the handset
// flag, over the kit's chat holder and the local backend's real-time server, with a Node member
// of the chat as the other side.
#include "features/meeting_screen/e2e/meeting_chat_e2e_fixture.h"
#include "features/meeting_screen/e2e/on_handset.h"

#include "chat_kit/chat_conversation_pane.h"
#include "chat_kit/chat_input.h"
#include "chat_kit/chat_item_model.h"
#include "chat_kit/chat_message_list.h"
#include "core/texts/localization_scope.h"
#include "features/chat/ui/kit_chat_overlays.h"
#include "features/chat/ui/kit_room_chat_screen.h"
#include "features/meeting_screen/ui/handset/handset_layouts.h"
#include "features/meeting_screen/ui/handset/meeting_stage.h"
#include "features/meeting_screen/ui/handset/pull_up_menu_scaffold.h"
#include "support/png_grab.h"

#include <QLabel>
#include <QLineEdit>

namespace kelvara::testing {
namespace {

class HandsetChatE2e : public OnHandset<MeetingChatE2eFixture> {
protected:
    [[nodiscard]] bool holdsText(const QString &text)
    {
        const auto made = m_kitChat.lock();
        if (!made)
            return false;
        for (const models::ChatMessage &message : made->state().messages)
            if (const auto *body = std::get_if<models::ChatTextMessage>(&message.content);
                body && body->text == text)
                return true;
        return false;
    }
    // Types into the open reply sheet and sends with Enter.
    void answerInSheet(const QString &text)
    {
        QLineEdit *field = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            field = find<QLineEdit>(u"replySheetField"_s);
            return field && field->isVisible() && field->hasFocus();
        })) << "the sheet opens with the keyboard in its field";
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return find(u"chatReplySheet"_s) == nullptr; }));
    }
};

TEST_F(HandsetChatE2e, ThePhonesChatReceivesAndSendsFromItsOverlayAndItsPage)
{
    // More unread than the badge counts.
    server().chats().seedMessages(m_chatId, 120, seed::aliceId);
    ASSERT_NO_FATAL_FAILURE(joinOnPhone());
    EXPECT_TRUE(m_chat.expired()) << "a phone never makes the desktop's chat holder";
    ASSERT_TRUE(waitKitChat([](const models::ChatBlocState &s) {
        return s.connectionStatus == models::RoomChatConnectionStatus::connected &&
               s.messages.size() == chat::ChatBloc::kHistoryLimit;
    }));
    auto *badge = window().findChild<chat::ChatButtonBadge *>();
    ASSERT_NE(badge, nullptr) << "the chat button carries the badge";
    EXPECT_NE(badge->findChild<QWidget *>(u"compactChat"_s), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return badge->text() == u"99+"_s; }));

    // The overlay comes with the menu's switch; another member's message arrives on top.
    EXPECT_FALSE(shown(u"recentChatOverlay"_s));
    ASSERT_NO_FATAL_FAILURE(click(handset()->scaffold()->handle()));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"menuOverlay"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return meeting().state().view.isChatOverlayVisible; }));
    ASSERT_NO_FATAL_FAILURE(click(find(u"pullUpShield"_s)));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(u"recentChatOverlay"_s) && shown(u"writeToChat"_s); }));
    auto *overlay = find<chat::RecentChatOverlay>(u"recentChatOverlay"_s);
    auto *view = find(u"handsetMeetingView"_s);
    const QRect placed = overlay->geometry();
    EXPECT_EQ(placed.top(), 0);
    EXPECT_EQ(placed.center().x(), view->rect().center().x()) << "at the top centre";
    EXPECT_LE(placed.width(), 300);
    // Alone in the room: the user's own track floats in the bottom-right corner, and the entry
    // keeps 16 px from it and from the bottom, covering none of it.
    ASSERT_EQ(handset()->stage()->kind(), room::MeetingStage::Kind::solo);
    auto *floating = handset()->stage()->findChild<room::FloatingTrackView *>();
    ASSERT_NE(floating, nullptr);
    ASSERT_TRUE(floating->isVisible());
    const QRect track(floating->mapTo(view, QPoint(0, 0)), floating->size());
    const QRect entry = find(u"writeToChat"_s)->geometry();
    EXPECT_FALSE(entry.intersects(track)) << "entry " << entry.x() << "," << entry.y();
    EXPECT_EQ(track.left() - entry.right() - 1, 16);
    EXPECT_EQ(view->height() - entry.bottom() - 1, 16);
    EXPECT_GE(entry.left(), 16);

    RealtimeNodePeer &alice = member(seed::aliceId);
    ASSERT_TRUE(say(alice, u"Мы уже на месте"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<QWidget *> cards = overlay->cards();
            auto *text =
                cards.isEmpty() ? nullptr : cards.first()->findChild<QLabel *>(u"previewText"_s);
            return text && text->text() == u"Мы уже на месте"_s && text->isVisible();
        },
        kStateWaitMs));
    grabToPng(window(), u"handset-chat-overlay-en"_s);

    // "Write to chat" sends a plain message; a tap on a preview answers it.
    ASSERT_NO_FATAL_FAILURE(click(find(u"writeToChat"_s)));
    ASSERT_NO_FATAL_FAILURE(answerInSheet(u"On my way"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsText(u"On my way"_s); }, kStateWaitMs));
    std::vector<Json> sent = published("sendMessageRequest");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back()["textPayload"]["text"], "On my way");
    EXPECT_TRUE(sent.back()["repliedMessageId"].is_null());

    const auto latestFromAlice = [&] {
        for (const models::ChatMessage &message : m_kitChat.lock()->state().messages)
            if (message.author.id == QString::fromLatin1(seed::aliceId))
                return message.id;
        return QString();
    };
    const QString answered = latestFromAlice();
    QWidget *aliceCard = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget *card : overlay->cards())
            if (card->findChild<QLabel *>(u"previewText"_s)->text() == u"Мы уже на месте"_s)
                aliceCard = card;
        return aliceCard != nullptr;
    }));
    ASSERT_NO_FATAL_FAILURE(click(aliceCard));
    ASSERT_NO_FATAL_FAILURE(answerInSheet(u"See you"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsText(u"See you"_s); }, kStateWaitMs));
    sent = published("sendMessageRequest");
    EXPECT_EQ(sent.back()["textPayload"]["text"], "See you");
    EXPECT_EQ(QString::number(sent.back()["repliedMessageId"].get<int>()), answered);

    // The chat page: the same messages, the rows on screen seen (the badge counts only what is
    // above them), a send from its input, and back to the meeting.
    ASSERT_NO_FATAL_FAILURE(click(find(u"compactChat"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(u"kitRoomChatScreen"_s); }));
    auto *screen = find<chat::KitRoomChatScreen>(u"kitRoomChatScreen"_s);
    EXPECT_EQ(handset()->pushedPage(), screen);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *pane = screen->pane();
            return pane && pane->view()->messages().size() == chat::ChatBloc::kHistoryLimit + 3 &&
                   !pane->view()->list()->itemModel()->transitioning();
        },
        kStateWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return badge->text() != u"99+"_s; }, kStateWaitMs));
    auto *field = screen->pane()->input()->field();
    field->setFocus();
    QTest::keyClicks(field, u"Typed on the page"_s);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsText(u"Typed on the page"_s); }, kStateWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return screen->pane()->view()->messages().size() == chat::ChatBloc::kHistoryLimit + 4;
    }));
    grabToPng(window(), u"handset-chat-page-en"_s);
    ASSERT_NO_FATAL_FAILURE(click(find(u"kitChatBack"_s)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return handset()->pushedPage() == nullptr; }));
    EXPECT_TRUE(shown(u"recentChatOverlay"_s)) << "the overlay is back over the meeting";
}

} // namespace
} // namespace kelvara::testing
