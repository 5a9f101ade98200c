// Where the meeting's notices show and which holder keeps them.
#include "core/holders/notification_bloc.h"
#include "core/texts/localization_scope.h"
#include "features/meeting_session/ui/in_meeting_notice_stack.h"
#include "support/png_grab.h"
#include "ui_kit/notices/alert_list_view.h"
#include "ui_kit/notices/in_app_notices.h"
#include "ui_kit/notices/notice_cards.h"
#include "ui_kit/notices/notification_stack.h"

#include <QPushButton>
#include <QScopeGuard>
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
            auto *column = window.findChild<ui::AlertListView *>(u"windowNotices"_s);
            ASSERT_NE(column, nullptr) << qPrintable(at);
            column->finishAnimations();
            EXPECT_EQ(column->pos(), QPoint(16, 16)) << qPrintable(at);
            const auto cards = column->cards();
            ASSERT_EQ(cards.size(), 2u) << qPrintable(at);
            const ui::AlertCard *newest = cards.back();
            EXPECT_EQ(newest->alert().description,
                      room::recordingEndedNotice(language).description);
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
    ui::showNoticesThrough(&app);
    QWidget window;
    auto &notices = InMeetingNoticeStack::of(&window);
    const room::InMeetingNotice restored = room::connectionRestoredNotice(Language::en);
    notices.show(restored);
    notices.show(restored);
    ASSERT_EQ(app.state().alerts.size(), 1);
    EXPECT_EQ(app.state().alerts.front().title, restored.title);
    EXPECT_EQ(app.state().alerts.front().icon, restored.icon);
    EXPECT_EQ(window.findChild<QWidget *>(u"windowNotices"_s), nullptr)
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
    ui::showNoticesThrough(nullptr);
}

// The compact road: the app's holder is passed by, and the pile rides a bar over the window's
// bottom, at most 600 wide and centred, at the offset of the notice that raised it.
TEST(InMeetingNoticeStack, OnTheFloatingBarRoadThePileRidesABarUntilItsLastCardGoes)
{
    struct Case {
        QSize window;
        QRect bar; // height left out: the pile's
    };
    for (const Case &c : {Case{{1000, 700}, {200, 0, 600, 0}}, Case{{500, 700}, {0, 0, 500, 0}}}) {
        core::NotificationBloc app;
        ui::showNoticesThrough(&app);
        ui::useCompactPlatform(true);
        const auto restore = qScopeGuard([] {
            ui::useCompactPlatform(false);
            ui::showNoticesThrough(nullptr);
        });
        QWidget window;
        window.resize(c.window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto &notices = InMeetingNoticeStack::of(&window);
        const room::InMeetingNotice raised = room::reconnectingNotice(Language::en);
        const room::InMeetingNotice copied = room::linkCopiedNotice(Language::en);
        notices.show(raised);
        notices.show(copied);
        notices.show(copied);
        EXPECT_TRUE(app.state().alerts.isEmpty()) << "the holder is not this road's";
        EXPECT_EQ(notices.shown(), (QList{raised, copied}));

        auto *bar = window.findChild<QWidget *>(u"noticeBar"_s);
        ASSERT_NE(bar, nullptr);
        auto *pile = bar->findChild<ui::NotificationStackView *>(u"noticePile"_s);
        ASSERT_NE(pile, nullptr);
        pile->finishAnimations();
        EXPECT_EQ(bar->x(), c.bar.x());
        EXPECT_EQ(bar->width(), c.bar.width());
        EXPECT_EQ(bar->geometry().bottom() + 1, c.window.height() - int(raised.bottomOffset));
        grabToPng(
            window,
            u"meeting-notices-floating-bar-%1x%2"_s.arg(c.window.width()).arg(c.window.height()));

        // A tap on the newest card takes it away; the last one gone, the bar goes after it.
        QTest::mouseClick(pile, Qt::LeftButton, {}, pile->cardRect(1).center().toPoint());
        pile->finishAnimations();
        EXPECT_EQ(notices.shown(), QList{raised});
        QTest::mouseClick(pile, Qt::LeftButton, {}, pile->cardRect(0).center().toPoint());
        pile->finishAnimations();
        EXPECT_TRUE(notices.shown().isEmpty());
        QTRY_VERIFY(!window.findChild<QWidget *>(u"noticeBar"_s));

        // A new notice raises a new bar; leaving the meeting takes it at once.
        notices.show(copied);
        ASSERT_NE(window.findChild<QWidget *>(u"noticeBar"_s), nullptr);
        notices.dismissAll();
        EXPECT_EQ(window.findChild<QWidget *>(u"noticeBar"_s), nullptr);
        EXPECT_TRUE(notices.shown().isEmpty());
    }
}

} // namespace
} // namespace kelvara::testing
