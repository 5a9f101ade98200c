// The one road of notice cards and of the error dialog, as a screen meets them.
#include "core/holders/notification_bloc.h"
#include "core/root_view/root_view.h"
#include "support/find_child.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/dialogs/error_dialog.h"
#include "ui_kit/dialogs/error_dialog_overlay.h"
#include "ui_kit/notices/alert_list_view.h"
#include "ui_kit/notices/in_app_notices.h"
#include "ui_kit/notices/notice_cards.h"
#include "ui_kit/notices/root_notice_layers.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara;
using kelvara::testing::childNamed;
using kelvara::testing::grabToPng;
using kelvara::testing::ManualClock;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

struct ScreenWithNotices : ::testing::Test {
    void open(Language language)
    {
        root = std::make_unique<core::RootView>(new QWidget, language);
        ui::installRootNoticeLayers(*root, notices);
        root->resize(800, 600);
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
        screen = new QWidget(root.get()); // a screen deep in the window asks
    }
    ui::AlertListView *column() const { return root->findChild<ui::AlertListView *>(); }

    ManualClock clock;              // before the holder, whose alert timers it runs
    core::NotificationBloc notices; // the app's, 10 s a card
    std::unique_ptr<core::RootView> root;
    QWidget *screen = nullptr;
};

TEST_F(ScreenWithNotices, EqualNoticesShowOnceWhateverTheirIconOffsetOrClosability)
{
    open(Language::en);
    const QString title = u"Link copied"_s;
    ui::showInAppNotification(screen, title, core::NotificationKind::success,
                              {.icon = u"assets/glyphs/lock.svg"_s});
    struct Case {
        const char *change;
        ui::InAppNoticeOptions options;
    };
    for (const Case &c :
         {Case{"another icon", {.icon = u"assets/glyphs/close.svg"_s}}, Case{"no icon", {}},
          Case{"not closable, raised", {.closable = false, .bottomOffset = 100}}}) {
        ui::showInAppNotification(screen, title, core::NotificationKind::success, c.options);
        EXPECT_EQ(notices.state().alerts.size(), 1) << c.change;
    }
    ASSERT_EQ(column()->cards().size(), 1u);
    EXPECT_TRUE(notices.state().alerts.front().closable);
    EXPECT_EQ(notices.state().alerts.front().icon, u"assets/glyphs/lock.svg"_s) << "the first's";

    // Another kind or description is another notice, in the same column.
    ui::showInAppNotification(screen, title, core::NotificationKind::warn);
    ui::showInAppNotification(screen, title, core::NotificationKind::success,
                              {.description = u"for viewers"_s});
    EXPECT_EQ(notices.state().alerts.size(), 3);
    EXPECT_EQ(ui::shownInAppNotifications(screen), notices.state().alerts);
    EXPECT_EQ(ui::inAppNoticeColumn(screen), column());

    ui::dismissInAppNotifications(screen);
    EXPECT_TRUE(notices.state().alerts.isEmpty());
}

TEST_F(ScreenWithNotices, ANoticeStaysTenSecondsAndShowsAgainAfterwards)
{
    open(Language::en);
    ui::showInAppNotification(screen, u"Recording ended"_s, core::NotificationKind::info);
    clock.advance(9999ms);
    EXPECT_EQ(notices.state().alerts.size(), 1);
    clock.advance(1ms);
    EXPECT_TRUE(notices.state().alerts.isEmpty());
    ui::showInAppNotification(screen, u"Recording ended"_s, core::NotificationKind::info);
    EXPECT_EQ(notices.state().alerts.size(), 1);
}

TEST_F(ScreenWithNotices, TheCopyNoticeIsWordedInTheWindowsLanguageAndSitsWithTheOthers)
{
    for (const auto &[language, title] :
         {std::pair{Language::ru, u"Текст скопирован в буфер обмена"_s},
          std::pair{Language::en, u"Text copied to clipboard"_s}}) {
        open(language);
        ui::showTextCopiedNotice(screen);
        ASSERT_EQ(notices.state().alerts.size(), 1);
        const core::InAppNotification &shown = notices.state().alerts.front();
        EXPECT_EQ(shown.title, title);
        EXPECT_EQ(shown.kind, core::NotificationKind::info);
        EXPECT_EQ(shown.icon, ui::KelvaraIcons::copy_alt.asset());
        column()->finishAnimations();
        ASSERT_EQ(column()->cards().size(), 1u);
        EXPECT_EQ(column()->cards().front()->mapTo(root.get(), QPoint()), QPoint(16, 16))
            << "its offset of 100 changes nothing on the desktop";
        grabToPng(*root, u"text-copied-notice-"_s + (language == Language::ru ? u"ru"_s : u"en"_s));
        notices.add(core::ClearAlerts{});
    }
}

// A window without the app's holder (a screen shown on its own) still shows its notices.
TEST(InAppNotices, AWindowWithoutTheAppsHolderDrawsThemInAColumnOfItsOwn)
{
    ui::showNoticesThrough(nullptr);
    QWidget window;
    window.resize(600, 400);
    ui::showInAppNotification(&window, u"Saved"_s, core::NotificationKind::success);
    ui::showInAppNotification(&window, u"Saved"_s, core::NotificationKind::success);
    ASSERT_EQ(ui::shownInAppNotifications(&window).size(), 1);
    QWidget *column = ui::inAppNoticeColumn(&window);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->parentWidget(), &window);
}

TEST(ErrorDialogRoad, TitleByLanguageAndOneRetryThatClosesTheDialog)
{
    struct Case {
        Language language;
        std::optional<QString> title;
        QString shownTitle;
        bool retry;
        QString retryLabel;
    };
    const Case cases[] = {
        {Language::ru, std::nullopt, u"Ошибка"_s, true, u"Повторить"_s},
        {Language::en, std::nullopt, u"Error"_s, true, u"Retry"_s},
        {Language::en, u"No room"_s, u"No room"_s, false, {}},
    };
    for (const Case &c : cases) {
        core::RootView root(new QWidget, c.language);
        root.resize(800, 600);
        root.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
        int retried = 0;
        std::function<void()> onRetry;
        if (c.retry)
            onRetry = [&retried] { ++retried; };
        QWidget *veil = ui::showErrorDialog(&root, u"Failed to create connection"_s,
                                            {.title = c.title, .onRetry = onRetry});
        ASSERT_NE(veil, nullptr);
        auto *dialog = childNamed<ui::ErrorDialog>(&root, u"errorDialog"_s);
        EXPECT_EQ(dialog->title(), c.shownTitle);
        EXPECT_EQ(dialog->message(), u"Failed to create connection"_s);
        EXPECT_NE(dialog->findChild<QWidget *>(u"errorClose"_s), nullptr);
        auto *retry = dialog->findChild<ui::KitButton *>(u"retry"_s);
        ASSERT_EQ(retry != nullptr, c.retry) << c.shownTitle.toStdString();
        if (!c.retry)
            continue;
        EXPECT_EQ(retry->label(), c.retryLabel);
        grabToPng(root, u"error-dialog-"_s + (c.language == Language::ru ? u"ru"_s : u"en"_s));
        QPointer<QWidget> shown = veil;
        QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        EXPECT_EQ(retried, 1);
        QTRY_VERIFY(!shown);

        // A tap on the shade beside it closes it and calls nothing.
        shown = ui::showErrorDialog(&root, u"Again"_s, {.onRetry = onRetry});
        QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(!shown);
        EXPECT_EQ(retried, 1);
    }
}

} // namespace
