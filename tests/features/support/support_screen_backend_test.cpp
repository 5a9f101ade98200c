#include "chat_kit/chat_conversation_pane.h"
#include "chat_kit/chat_input.h"
#include "chat_kit/chat_item_model.h"
#include "chat_kit/chat_message_list.h"
#include "features/support/ui/support_chat_screen.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "support_chat_fixture.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace kelvara;
using namespace Qt::StringLiterals;
using kelvara::testing::childNamed;

namespace {

// The support screen over the real holder and the backend's support socket.
class SupportScreenBackendTest : public kelvara::testing::SupportChatFixture {
protected:
    void openScreen()
    {
        build();
        ASSERT_NO_FATAL_FAILURE(openConnected());
        support::SupportChatScreen::Services services;
        services.watch = [this](QObject *receiver,
                                std::function<void(const models::SupportChatState &)> onState) {
            bloc->watch(receiver, std::move(onState));
        };
        services.add = [this](models::SupportChatEvent e) { bloc->add(std::move(e)); };
        services.rateAfterThanks = [this](int stars) { bloc->rateAfterThanks(stars); };
        screen = new support::SupportChatScreen(std::move(services), &window);
        window.resize(420, 640);
        screen->setGeometry(window.rect());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    support::SupportChatScreen *screen = nullptr;
};

TEST_F(SupportScreenBackendTest, SendsKitJsonAndShowsTheAgentWhoAnswers)
{
    ASSERT_NO_FATAL_FAILURE(openScreen());
    auto *field = screen->pane()->input()->field();
    field->setFocus();
    QTest::keyClicks(field, u"hi"_s);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !server->framesOf("sendMessageRequest").empty(); }));
    const auto sent = server->framesOf("sendMessageRequest").front();
    const auto payload = sent["payload"].dump();
    EXPECT_NE(payload.find(R"("type":"text")"), std::string::npos) << payload;
    EXPECT_NE(payload.find(R"("text":"hi")"), std::string::npos) << payload;

    server->sendStaffMessage(u"How can I help?"_s);
    ASSERT_TRUE(waitFor([&] {
        return childNamed<QLabel>(screen, u"supportSubtitle"_s)->text() == u"Support Agent"_s;
    }));
    // Greeting, the message, the operator notice, then the staff's answer.
    ASSERT_TRUE(waitFor([&] { return screen->pane()->view()->messages().size() == 4; }));
    ASSERT_TRUE(
        waitFor([&] { return !screen->pane()->view()->list()->itemModel()->transitioning(); }));
    kelvara::testing::grabToPng(window, u"support_screen_backend"_s);
}

} // namespace
