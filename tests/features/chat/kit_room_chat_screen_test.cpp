// The compact layouts' room chat on the real screen, over ChatBloc and the local backend.
#include "features/chat/ui/kit_room_chat_screen.h"

#include "chat_kit/chat_conversation_pane.h"
#include "chat_kit/chat_input.h"
#include "chat_kit/chat_item_model.h"
#include "chat_kit/chat_message_list.h"
#include "core/config/platform_flags.h"
#include "features/chat/chat_stack_fixture.h"
#include "support/find_child.h"
#include "support/png_grab.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace kelvara::chat {
namespace {

using models::ChatBlocState;
using models::ChatMessage;
using testing::childNamed;

// Runs the room chat as a compact platform sees it. The screen sits in m_window, talks to the bloc
// in m_kit, and the tests compare what it shows with what the local server was asked to do.
class KitRoomChatScreenTest : public ChatStackFixture {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so whatever is built from here on already sees the compact
        // flags.
        core::overridePlatformFlags(core::PlatformFlags{.isCompactPlatform = true});
        ChatStackFixture::SetUp();
    }
    void TearDown() override
    {
        // Deleted by hand although m_window is its parent: the window is a member and outlives
        // TearDown, so the screen would otherwise still stand when the bloc's fixture is gone.
        // Deleting a child also takes it out of its parent, so it is not freed twice.
        delete m_screen;
        m_kit.reset();
        ChatStackFixture::TearDown();
        // The override is process-wide, so it is lifted last and the next test starts with the
        // real flags.
        core::overridePlatformFlags(std::nullopt);
    }

    // Shows the screen without connecting, so a test can look at it before the history comes. A
    // failed assertion here returns from this helper alone, hence the ASSERT_NO_FATAL_FAILURE
    // around the call.
    void openScreen()
    {
        m_kit = std::make_shared<ChatBloc>(kitUseCases(), [this](const auto &) { return m_room; });
        m_screen = new KitRoomChatScreen(
            {.bloc = m_kit, .rights = {}, .clipboard = nullptr, .filePicker = nullptr}, &m_window);
        m_window.resize(420, 640);
        m_screen->setGeometry(m_window.rect());
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    bool waitForKit(const std::function<bool(const ChatBlocState &)> &done)
    {
        return waitUntil([&] { return done(m_kit->state()); });
    }

    // Payloads of the publish commands of one type, in recorded order, so back() is the latest. An
    // empty result proves that nothing of that type has gone out yet.
    std::vector<nlohmann::ordered_json> requests(const std::string &type)
    {
        std::vector<nlohmann::ordered_json> found;
        for (const auto &command : server().commandsOf("publish"))
            if (command.body["data"].value("type", "") == type)
                found.push_back(command.body["data"]["payload"]);
        return found;
    }

    // The pane shows this many messages, their rows laid out.
    bool showsMessages(qsizetype count)
    {
        return waitUntil([&] {
            // The pane is null until the chat connects, so it is tested first. Matching the count
            // is not enough: rows in transition have no settled place yet.
            auto *pane = m_screen->pane();
            return pane && pane->view()->messages().size() == count &&
                   !pane->view()->list()->itemModel()->transitioning();
        });
    }

    QWidget m_window;
    std::shared_ptr<ChatBloc> m_kit;
    KitRoomChatScreen *m_screen = nullptr;
};

TEST_F(KitRoomChatScreenTest, HistorySendReadMarkAndDeleteAfterTheQuestion)
{
    server().chats().seedMessages(m_chat, 3, seed::bobId);
    ASSERT_NO_FATAL_FAILURE(openScreen());
    // Not connected: the header over an empty body.
    EXPECT_EQ(childNamed<QLabel>(m_screen, u"kitChatTitle"_s)->text(), u"Room chat"_s);
    EXPECT_EQ(m_screen->pane(), nullptr);

    m_kit->add(models::chat_event::Connect{});
    ASSERT_TRUE(showsMessages(3));
    // Bob's rows on screen are read, marked once the rows stop reporting.
    ASSERT_TRUE(waitUntil([&] { return !requests("markMessagesAsReadRequest").empty(); }));
    // Marks may come more than once, so the latest one is compared.
    EXPECT_GE(requests("markMessagesAsReadRequest").back()["messageId"].get<int>(),
              stored()[0]["id"].get<int>());

    auto *field = m_screen->pane()->input()->field();
    field->setFocus();
    QTest::keyClicks(field, u"hi"_s);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(showsMessages(4));
    // The list is newest first: the message just sent is at the front.
    const ChatMessage mine = m_screen->pane()->view()->messages().front();
    EXPECT_EQ(mine.author.id, QString::fromLatin1(seed::aliceId));
    kelvara::testing::grabToPng(m_window, u"kit_room_chat"_s);

    // Her own message: the menu offers delete, which asks first.
    QMenu *menu = m_screen->openMenu(mine, m_screen->mapToGlobal(QPoint(100, 100)));
    QStringList offered;
    QAction *remove = nullptr;
    for (QAction *action : menu->actions()) {
        offered.append(action->text());
        if (action->text() == u"Delete"_s)
            remove = action;
    }
    // The comparison also fixes the order of the entries.
    EXPECT_EQ(offered, (QStringList{u"Copy"_s, u"Delete"_s, u"Select"_s, u"Reply"_s}));
    ASSERT_NE(remove, nullptr);
    // Triggering the action directly does not close the menu, so that is done by hand.
    remove->trigger();
    menu->close();
    auto *veil = m_window.findChild<QWidget *>(u"deleteMessagesDialog"_s);
    ASSERT_NE(veil, nullptr);
    // Opening the question must not delete anything; the request goes out after the confirming
    // click, and the four rows then become three.
    EXPECT_TRUE(requests("deleteMessagesRequest").empty());
    QTest::mouseClick(childNamed<QWidget>(m_window.window(), u"confirmDelete"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !requests("deleteMessagesRequest").empty(); }));
    ASSERT_TRUE(showsMessages(3));
}

// Checks the rules as plain functions over rights and authors, with no screen or server.
TEST(KitChatRules, OwnersModeratorsAndAuthors)
{
    ChatMessage byOwner;
    byOwner.author.id = u"owner"_s;
    ChatMessage byMe;
    byMe.author.id = u"me"_s;
    ChatMessage byOther;
    byOther.author.id = u"other"_s;
    const KitChatRights owner{.isRoomOwner = true,
                              .isModerator = false,
                              .ownsRoomNow = true,
                              .roomOwnerId = u"me"_s,
                              .localUserId = u"me"_s};
    const KitChatRights moderator{.isRoomOwner = false,
                                  .isModerator = true,
                                  .ownsRoomNow = false,
                                  .roomOwnerId = u"owner"_s,
                                  .localUserId = u"me"_s};
    const KitChatRights member{.isRoomOwner = false,
                               .isModerator = false,
                               .ownsRoomNow = false,
                               .roomOwnerId = u"owner"_s,
                               .localUserId = u"me"_s};
    // Rights and messages are held by reference, so the named objects above must outlive the
    // table.
    struct Case {
        const char *who;
        const KitChatRights &rights;
        const ChatMessage &message;
        bool manage;
        bool toggle;
    };
    // Managing and toggling part ways in one row: a moderator may not manage the room owner's
    // message, yet may still toggle it.
    const Case cases[] = {
        {"owner, anyone's", owner, byOther, true, true},
        {"moderator, a member's", moderator, byOther, true, true},
        {"moderator, the owner's", moderator, byOwner, false, true},
        {"member, own", member, byMe, true, true},
        {"member, another's", member, byOther, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(kitChatCanManage(c.rights, c.message), c.manage) << c.who;
        EXPECT_EQ(kitChatCanToggle(c.rights, c.message), c.toggle) << c.who;
    }
    // No text, no copy; what may not be managed offers only the reply.
    EXPECT_EQ(kitMessageMenu(member, byOther, false), QList{KitMessageMenuAction::reply});
    // An own message with text gets all four entries, in this order.
    EXPECT_EQ(kitMessageMenu(member, byMe, true),
              (QList{KitMessageMenuAction::copy, KitMessageMenuAction::remove,
                     KitMessageMenuAction::select, KitMessageMenuAction::reply}));
}

} // namespace
} // namespace kelvara::chat
