#include "feedback_fixture.h"

#include "core/holders/notification_values.h"
#include "features/feedback/ui/feedback_page.h"
#include "support/find_child.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/error_dialog.h"
#include "ui_kit/notices/in_app_notices.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

// The form on a window, over the real holder and the local backend.
class FeedbackPageTest : public FeedbackFixture {
protected:
    void SetUp() override
    {
        FeedbackFixture::SetUp();
        if (HasFatalFailure())
            return;
        window = std::make_unique<QWidget>();
        window->resize(900, 900);
        page = new feedback::FeedbackPage(
            {.bloc = bloc,
             .context = [] { return feedback::ReportContext{.productName = u"Windows 11"_s}; },
             .close = [this] { ++closed; }},
            window.get());
        page->setGeometry(window->rect());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        FeedbackFixture::TearDown();
    }

    template <class W = QWidget> W *named(const QString &name) const
    {
        return childNamed<W>(window.get(), name);
    }
    void tap(const QString &name) const
    {
        QWidget *control = named(name);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }
    QString hint() const
    {
        QWidget *input = page->comment()->input();
        if (auto *line = qobject_cast<QLineEdit *>(input))
            return line->placeholderText();
        return qobject_cast<QPlainTextEdit *>(input)->placeholderText();
    }
    ui::ErrorDialog *dialog() const { return window->findChild<ui::ErrorDialog *>(); }
    bool rateEnabled() const { return named<ui::PriorityButton>(u"rate"_s)->isEnabled(); }

    std::unique_ptr<QWidget> window;
    QPointer<feedback::FeedbackPage> page;
    int closed = 0;
};

TEST_F(FeedbackPageTest, TheStarsChooseTheTagsAndTheHint)
{
    EXPECT_FALSE(rateEnabled()) << "no stars, no Rate";
    EXPECT_FALSE(named(u"feedbackComment"_s)->isVisible());
    tap(u"star3"_s);
    ASSERT_TRUE(waitFor([&] { return state().stars == 3; }));
    EXPECT_TRUE(rateEnabled());
    EXPECT_EQ(hint(), u"Tell us about any issues you faced?"_s);
    EXPECT_TRUE(named(u"tag:FeedbackTags.appCrashed"_s)->isVisible());
    tap(u"tag:FeedbackTags.appCrashed"_s);
    ASSERT_TRUE(waitFor([&] { return state().selectedTags.size() == 1; }));
    EXPECT_EQ(state().selectedTagsTexts, QStringList{u"The application crashed"_s});
    EXPECT_TRUE(named<ui::PriorityButton>(u"tag:FeedbackTags.appCrashed"_s)->isVisible());
    grabToPng(*window, u"feedback_three_stars"_s);

    tap(u"star5"_s);
    ASSERT_TRUE(waitFor([&] { return state().stars == 5; }));
    EXPECT_TRUE(state().selectedTags.isEmpty()) << "3 -> 5 clears the tags";
    EXPECT_EQ(hint(), u"Share your opinion about our service"_s);
    EXPECT_NE(window->findChild<QWidget *>(u"tag:FeedbackTags.videoQuality"_s), nullptr);
    EXPECT_EQ(window->findChild<QWidget *>(u"tag:FeedbackTags.appCrashed"_s), nullptr);
}

TEST_F(FeedbackPageTest, ASentReportThanksAndClosesThreeSecondsLater)
{
    ManualClock clock;
    tap(u"star4"_s);
    ASSERT_TRUE(waitFor([&] { return state().stars == 4; }));
    page->comment()->setText(u"  choppy sound "_s);
    tap(u"rate"_s);
    ASSERT_TRUE(waitFor([&] { return isSucceeded(state().status); }));
    ASSERT_EQ(reports.reports().size(), 1u);
    const auto json = nlohmann::json::parse(reports.reports().front().data);
    EXPECT_EQ(json["message"], "\r\nchoppy sound");
    EXPECT_EQ(json["platform"], "[windows] Windows 11 ");
    ASSERT_TRUE(waitFor([&] { return named(u"backToHome"_s)->isVisible(); }));
    grabToPng(*window, u"feedback_thanks"_s);
    clock.advance(2900ms);
    EXPECT_EQ(closed, 0);
    clock.advance(200ms);
    EXPECT_EQ(closed, 1);
}

TEST_F(FeedbackPageTest, AFailedSendOffersRetryUnlessThePicturesWereRefused)
{
    picks = {{file(u"a.jpg"_s)}};
    tap(u"star2"_s);
    ASSERT_TRUE(waitFor([&] { return state().stars == 2; }));
    tap(u"attachMedia"_s);
    ASSERT_TRUE(waitFor([&] { return window->findChild<QWidget *>(u"attachment"_s); }));
    EXPECT_NE(window->findChild<QWidget *>(u"withinLimit"_s), nullptr);

    reports.setRefusing("PHOTO_INVALID_DIMENSIONS");
    tap(u"rate"_s);
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    EXPECT_EQ(dialog()->message(), u"Invalid file size"_s);
    EXPECT_EQ(dialog()->findChild<QWidget *>(u"retry"_s), nullptr);
    QTest::mouseClick(childNamed<QWidget>(dialog(), u"errorClose"_s), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog() == nullptr; }));

    reports.setRefusing({});
    reports.setFailing(true);
    tap(u"rate"_s);
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    EXPECT_EQ(dialog()->message(), u"Failed to submit feedback, please try again later"_s);
    reports.setFailing(false);
    QTest::mouseClick(childNamed<QWidget>(dialog(), u"retry"_s), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return isSucceeded(state().status); }));
    EXPECT_EQ(reports.reports().size(), 3u);
}

TEST_F(FeedbackPageTest, TooManyOrTooLargeFilesAreToldAndNothingIsSent)
{
    constexpr qint64 MiB = qint64(1024) * 1024;
    QStringList seven;
    for (int i = 0; i < 7; ++i)
        seven << file(u"p%1.png"_s.arg(i));
    picks = {seven, {file(u"big.mp4"_s, 11 * MiB)}};
    tap(u"star1"_s);
    ASSERT_TRUE(waitFor([&] { return state().stars == 1; }));
    tap(u"attachMedia"_s);
    ASSERT_TRUE(waitFor([&] { return !ui::shownInAppNotifications(page).isEmpty(); }));
    const auto notice = ui::shownInAppNotifications(page).front();
    EXPECT_EQ(notice.title, u"File limit exceeded"_s);
    EXPECT_EQ(notice.description, u"You cannot upload more than 6 files"_s);

    tap(u"attachMedia"_s);
    ASSERT_TRUE(waitFor([&] { return window->findChild<QWidget *>(u"overLimit"_s); }))
        << "the size is checked once the attachments changed";
    tap(u"rate"_s);
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    EXPECT_EQ(dialog()->title(), u"Unable to upload files"_s);
    EXPECT_TRUE(reports.reports().empty());
    QTest::mouseClick(childNamed<QWidget>(dialog(), u"errorClose"_s), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog() == nullptr; }));
    tap(u"removeAttachment"_s);
    ASSERT_TRUE(waitFor([&] { return state().attachments.isEmpty(); }));
}

} // namespace
} // namespace kelvara::testing
