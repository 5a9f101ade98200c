/*
 * Drives the attachment and rating logic of the composer without a screen, on top of the real chat
 * stack and local socket server of the base fixture. What the composer emits goes through its
 * hooks into the bloc, and the tests then read the bloc's state or the frames the server received.
 * A fake picker answers with chosen paths, and the notices the composer raises pile up in a list.
 * Tests that use the composer call openConnected() before they act on it.
 */
#include "support_chat_fixture.h"

#include "features/support/state/support_chat_composer.h"
#include "support/fake_file_picker.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

models::PartialText draft(const QString &text)
{
    return models::PartialText{{}, text};
}

class SupportChatComposerTest : public SupportChatFixture {
protected:
    void SetUp() override
    {
        // The base SetUp() comes first, then build(), because the composer's hooks call into the
        // bloc that build() creates.
        SupportChatFixture::SetUp();
        build();
        composer =
            std::make_unique<support::SupportChatComposer>(support::SupportChatComposer::Hooks{
                .add = [this](models::SupportChatEvent event) { bloc->add(std::move(event)); },
                .language = [] { return Language::en; },
                .rateAfterThanks = [this](int stars) { bloc->rateAfterThanks(stars); },
                .picker = &picker,
                .showNotice =
                    [this](const support::SupportChatComposer::Notice &notice) {
                        shown.append(notice);
                    }});
    }
    void TearDown() override
    {
        // The hooks reach the bloc, so the composer goes before the base TearDown() resets it. A
        // test may have dropped the composer already; a second reset does nothing.
        composer.reset();
        SupportChatFixture::TearDown();
    }

    // The ASSERT returns from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void pick(const QStringList &paths)
    {
        // The coroutine runs up to the open picker and suspends there. It has to be answered
        // before waitFor(), which would otherwise wait for an answer that never comes.
        auto picking = composer->pickSupportAttachments(nullptr);
        ASSERT_TRUE(picker.isShown());
        picker.answer(paths);
        QCoro::waitFor(std::move(picking));
    }

    QStringList pictures(int count)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(Qt::blue);
            paths.append(m_folder.filePath(u"p%1.png"_s.arg(i)));
            image.save(paths.last());
        }
        return paths;
    }

    FakeFilePicker picker;
    QList<support::SupportChatComposer::Notice> shown;
    std::unique_ptr<support::SupportChatComposer> composer;

private:
    // Deletes the pictures when the fixture is destroyed, which is after TearDown(), so an upload
    // can read them for as long as the stack lives.
    QTemporaryDir m_folder;
};

TEST_F(SupportChatComposerTest, MoreThanTenAttachmentsWarnAndBlockTheSend)
{
    ASSERT_NO_FATAL_FAILURE(openConnected());
    ASSERT_NO_FATAL_FAILURE(pick(pictures(8)));
    EXPECT_TRUE(shown.isEmpty());
    // Names restart at p0 on each call, so these are p0 to p3 a second time. The count still has
    // to be 8 + 4 = 12: equal paths are not merged. Twelve is 2 over the limit of ten, the number
    // in the notice.
    ASSERT_NO_FATAL_FAILURE(pick(pictures(4)));
    EXPECT_EQ(composer->attachments().size(), 12);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, u"File limit exceeded"_s);
    EXPECT_EQ(shown[0].description, u"Remove excess files: 2"_s);
    EXPECT_FALSE(composer->canSend());
    composer->sendSupportMessageWithAttachments(draft(u"hi"_s));
    // A refused send keeps the attachments, so the user can remove the excess and try again.
    EXPECT_EQ(composer->attachments().size(), 12);
    EXPECT_TRUE(state().messages.isEmpty());

    // A cancelled picker changes nothing.
    auto picking = composer->pickSupportAttachments(nullptr);
    picker.answer(std::nullopt);
    QCoro::waitFor(std::move(picking));
    EXPECT_EQ(composer->attachments().size(), 12);
    EXPECT_EQ(picker.requests.back().extensions, (QStringList{u"jpg"_s, u"jpeg"_s, u"png"_s}));
    EXPECT_TRUE(picker.requests.back().allowMultiple);
}

TEST_F(SupportChatComposerTest, AttachmentsGoAsOneImageMessageWithTheTextOnTheLast)
{
    ASSERT_NO_FATAL_FAILURE(openConnected());
    ASSERT_NO_FATAL_FAILURE(pick(pictures(3)));
    composer->sendSupportMessageWithAttachments(draft(u"Screens"_s));
    EXPECT_TRUE(composer->attachments().isEmpty());
    // Three pictures make three frames. The text travels on the last one, index 2, and frame 1
    // lacks the key altogether.
    ASSERT_TRUE(waitFor([&] { return server->framesOf("sendMessageRequest").size() == 3; }));
    const auto frames = server->framesOf("sendMessageRequest");
    EXPECT_EQ(frames[0]["payload"]["type"], "image");
    EXPECT_FALSE(frames[1]["payload"].contains("text"));
    EXPECT_EQ(frames[2]["payload"]["text"], "Screens");

    // The first send emptied the attachments, so the same call now yields a plain text frame, the
    // fourth.
    composer->sendSupportMessageWithAttachments(draft(u"Thanks"_s));
    ASSERT_TRUE(waitFor([&] { return server->framesOf("sendMessageRequest").size() == 4; }));
    EXPECT_EQ(server->framesOf("sendMessageRequest")[3]["payload"]["type"], "text");
}

TEST_F(SupportChatComposerTest, TheRatingGoesOutAfterTheThanksEvenWithTheScreenClosed)
{
    ASSERT_NO_FATAL_FAILURE(openConnected());
    server->sendTicketStatus(u"pending-closed"_s, u"t-1"_s);
    ASSERT_TRUE(waitFor([&] { return state().status == models::TicketStatus::pendingClosed; }));
    composer->answerProblemSolved(true);
    EXPECT_TRUE(state().rateSupportAgent);
    // The request for a rating is not enough: canRate() needs stars, and turns false again once
    // the rating is given.
    EXPECT_FALSE(composer->canRate());
    composer->setStars(4);
    ASSERT_TRUE(composer->canRate());
    EXPECT_EQ(composer->ratingTitle(), u"Rate the support work"_s);
    composer->rateSupportAndClose();
    EXPECT_TRUE(composer->rated());
    EXPECT_FALSE(composer->canRate());
    EXPECT_EQ(composer->ratingTitle(), u"Thank you for the rating!"_s);
    composer.reset(); // the popup closes during the thanks
    // The delayed send was handed to the bloc through rateAfterThanks, so it outlives the
    // composer. The manual clock skips the three seconds; the wait below only covers the socket
    // traffic.
    clock.advance(3s);
    ASSERT_TRUE(waitFor([&] { return !server->framesOf("rateOperator").empty(); }));
    EXPECT_EQ(server->framesOf("rateOperator")[0]["payload"]["rate"], 4);
    EXPECT_FALSE(state().rateSupportAgent);
}

TEST(SupportMessageDate, IsReadOnlyWhenTheMessageCarriesOne)
{
    models::ChatMessage message;
    EXPECT_FALSE(support::messageDateOrNull(message));
    // Zero counts as no date, just like an unset value, and not as the start of 1970.
    message.createdAt = 0;
    EXPECT_FALSE(support::messageDateOrNull(message));
    message.createdAt = 1'700'000'000'000;
    EXPECT_EQ(support::messageDateOrNull(message)->toMSecsSinceEpoch(), 1'700'000'000'000);
}

} // namespace
} // namespace kelvara::testing
