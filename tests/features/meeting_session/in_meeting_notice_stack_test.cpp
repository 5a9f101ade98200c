// Where the meeting's notices show and which holder keeps them.
#include "core/holders/notification_bloc.h"
#include "core/texts/localization_scope.h"
#include "features/meeting_session/ui/in_meeting_notice_stack.h"
#include "support/png_grab.h"
#include "ui_kit/notices/alert_list_view.h"
#include "ui_kit/notices/notice_cards.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using room::InMeetingNoticeStack;

// The window's bottom strip stands for the control bar: whatever a notice does, it keeps its
// clicks, and every card shows its whole text clear of it.
TEST(InMeetingNoticeStack, CardsStandAtTheTopLeftWithTheirWholeTextClearOfTheBar)
{
    for (const Language language : {Language::en, Language::ru}) {
        for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
            const QString at = u"%1x%2 %3"_s.arg(size.width())
                                   .arg(size.height())
                                   .arg(language == Language::en ? u"en"_s : u"ru"_s);
            QWidget window;
            window.resize(size);
            new LocalizationScope(&window, LocalizedTexts(language));
            auto *bar = new QPushButton(u"bar"_s, &window);
            bar->setGeometry(0, size.height() - 100, size.width(), 100);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

            auto &notices = InMeetingNoticeStack::of(&window);
            notices.show(room::linkCopiedNotice(language));
            notices.show(room::recordingEndedNotice(language));
            auto *column = window.findChild<ui::AlertListView *>(u"meetingNotices"_s);
            ASSERT_NE(column, nullptr) << qPrintable(at);
            column->finishAnimations();
            EXPECT_EQ(column->pos(), QPoint(16, 16)) << qPrintable(at);
            const auto cards = column->cards();
            ASSERT_EQ(cards.size(), 2u) << qPrintable(at);
            const ui::AlertCard *newest = cards.back();
            EXPECT_EQ(newest->alert().description, room::recordingEndedNotice(language).description);
            EXPECT_EQ(newest->height(), newest->heightForWidth(newest->width()))
                << qPrintable(at) << ": the recording notice keeps both its lines";
            EXPECT_FALSE(QRect(column->pos(), column->size()).intersects(bar->geometry()))
                << qPrintable(at);

            QSignalSpy clicked(bar, &QPushButton::clicked);
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(size.width() / 2, 50));
            EXPECT_EQ(clicked.count(), 1) << qPrintable(at) << ": the bar keeps its clicks";
            grabToPng(window, u"meeting-notices-top-left-"_s + QString(at).replace(u' ', u'-'));
        }
    }
}

TEST(InMeetingNoticeStack, GoesThroughTheAppsAlertHolderOncePerEqualNotice)
{
    core::NotificationBloc app;
    InMeetingNoticeStack::showThrough(&app);
    QWidget window;
    auto &notices = InMeetingNoticeStack::of(&window);
    const room::InMeetingNotice restored = room::connectionRestoredNotice(Language::en);
    notices.show(restored);
    notices.show(restored);
    ASSERT_EQ(app.state().alerts.size(), 1);
    EXPECT_EQ(app.state().alerts.front().title, restored.title);
    EXPECT_EQ(app.state().alerts.front().icon, restored.icon);
    EXPECT_EQ(window.findChild<QWidget *>(u"meetingNotices"_s), nullptr)
        << "the root view draws the app's alerts";
    EXPECT_EQ(notices.shown(), QList{restored});

    // Gone from the holder (its timer, a close), gone from the meeting's list.
    app.add(core::RemoveAlert{app.state().alerts.front()});
    EXPECT_TRUE(notices.shown().isEmpty());

    notices.show(room::trafficSavingNotice(Language::en));
    core::addAlertNotice(app, core::NotificationKind::warn, u"Settings are not kept"_s);
    notices.dismissAll();
    EXPECT_TRUE(app.state().alerts.isEmpty());
    EXPECT_TRUE(notices.shown().isEmpty());
    InMeetingNoticeStack::showThrough(nullptr);
}

} // namespace
} // namespace kelvara::testing
