#include "chat_kit/chat_conversation_pane.h"
#include "chat_kit/chat_input.h"
#include "chat_kit/chat_item_model.h"
#include "chat_kit/chat_message_list.h"
#include "features/support/ui/support_chat_screen.h"
#include "protocol/http/picture_fetch.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "support_chat_fixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>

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
        services.fetchPicture = [this](QUrl url) {
            return protocol::fetchPictureBytes(*http, std::move(url), false);
        };
        screen = new support::SupportChatScreen(std::move(services), &window);
        window.resize(420, 640);
        screen->setGeometry(window.rect());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The newest image message the screen shows.
    std::optional<models::ChatMessage> newestImage() const
    {
        for (const auto &message : screen->pane()->view()->messages()) {
            const auto *image = std::get_if<models::ChatImageMessage>(&message.content);
            if (image && !image->uri.isEmpty())
                return message;
        }
        return std::nullopt;
    }

    void sendPicture(const QString &path)
    {
        const auto before = server->framesOf("sendMessageRequest").size();
        screen->addAttachments({path});
        screen->pane()->input()->submit();
        ASSERT_TRUE(
            waitFor([&] { return server->framesOf("sendMessageRequest").size() == before + 1; }));
        ASSERT_TRUE(waitFor([&] {
            const auto image = newestImage();
            return image && image->id == state().messages.front().id;
        }));
    }

    QWidget window;
    support::SupportChatScreen *screen = nullptr;
};

int redPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60;
        }
    }
    return count;
}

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

TEST_F(SupportScreenBackendTest, ImageCardsShowTheServedPictureOrWhyItIsMissing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"red.png"_s);
    QImage red(120, 90, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(path));
    ASSERT_NO_FATAL_FAILURE(openScreen());
    auto *pictures = screen->pictures();
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(redPixels(window.grab().toImage()), 0);

    ASSERT_NO_FATAL_FAILURE(sendPicture(path));
    const auto served = *newestImage();
    ASSERT_TRUE(waitFor([&] { return !pictures->of(served, Language::en).picture.isNull(); }));
    ASSERT_TRUE(
        waitFor([&] { return !screen->pane()->view()->list()->itemModel()->transitioning(); }));
    kelvara::testing::grabToPng(window, u"support_screen_picture"_s);
    // The 48-pixel card draws it.
    EXPECT_GT(redPixels(window.grab().toImage()), 40 * 40);

    uploads.setServing(false);
    ASSERT_NO_FATAL_FAILURE(sendPicture(path));
    const auto missing = *newestImage();
    ASSERT_TRUE(waitFor([&] {
        return pictures->of(missing, Language::en).failure == u"Failed to download the file"_s;
    }));
    ASSERT_TRUE(
        waitFor([&] { return !screen->pane()->view()->list()->itemModel()->transitioning(); }));
    kelvara::testing::grabToPng(window, u"support_screen_pictures"_s);
}

} // namespace
