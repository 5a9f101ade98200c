#include "core/root_view/root_view.h"
#include "ui_kit/notices/alert_list_view.h"
#include "ui_kit/notices/notice_cards.h"
#include "ui_kit/notices/root_notice_layers.h"
#include "ui_kit/notices/snack_bar.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kelvara;
using namespace Qt::StringLiterals;

namespace {

struct RootWithNotices : ::testing::Test {
    RootWithNotices()
    {
        auto *pages = new QWidget;
        button = new QPushButton(u"Under the notices"_s, pages);
        auto *layout = new QVBoxLayout(pages);
        layout->addWidget(button);
        layout->addStretch();
        root = std::make_unique<core::RootView>(pages, Language::en);
        ui::installRootNoticeLayers(*root, notices);
        root->resize(1280, 720);
        root->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    }
    ui::AlertListView *alerts() const { return root->findChild<ui::AlertListView *>(); }
    ui::NoticeListView *banners() const { return root->findChild<ui::NoticeListView *>(); }

    core::NotificationBloc notices{std::chrono::milliseconds(200)};
    QPushButton *button = nullptr;
    std::unique_ptr<core::RootView> root;
};

TEST_F(RootWithNotices, AnAlertShowsAtTheLeftAndLeavesWithTheHolder)
{
    core::addAlertNotice(notices, core::NotificationKind::warn, u"Wait a minute"_s);
    core::addAlertNotice(notices, core::NotificationKind::warn, u"Wait a minute"_s); // shown once
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts()->cards().size() == 1; }, 1000));
    alerts()->finishAnimations();
    ui::AlertCard *card = alerts()->cards().front();
    EXPECT_EQ(card->alert().title, u"Wait a minute"_s);
    EXPECT_EQ(card->alert().kind, ui::NotificationKind::warn);
    EXPECT_EQ(card->mapTo(root.get(), QPoint(0, 0)), QPoint(16, 16));
    // The column covers its cards only: the page beside them keeps its input.
    EXPECT_EQ(root->childAt(QPoint(800, button->geometry().center().y())), button);

    // The holder drops the alert after its lifetime; the card goes with it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts()->cards().empty(); }, 2000));
    alerts()->finishAnimations();
    QTest::qWait(20);
    EXPECT_EQ(alerts()->size(), QSize(0, 0));
}

TEST_F(RootWithNotices, ABannerSitsTopCentreAndItsCloseControlRemovesIt)
{
    notices.add(core::AddNotification{.title = u"Updated"_s, .closeButtonLabel = u"OK"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return banners()->cards().size() == 1; }, 1000));
    banners()->finishAnimations();
    QTest::qWait(20);
    ui::NoticeCard *card = banners()->cards().front();
    EXPECT_NEAR(card->mapTo(root.get(), card->rect().center()).x(), 640, 2);
    EXPECT_GT(banners()->height(), 0);
    EXPECT_LT(banners()->height(), 200);

    QWidget *close = card->closeControl();
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    EXPECT_TRUE(notices.state().notifications.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return banners()->cards().empty(); }, 1000));
}

TEST(SnackBar, ANewerMessageReplacesTheShownOneAndEachGoesByItself)
{
    QWidget window;
    window.resize(900, 500);
    window.show();
    ui::showSnackBar(&window, u"First"_s, std::chrono::milliseconds(100));
    ui::showSnackBar(&window, u"Second"_s, std::chrono::milliseconds(100));
    QTest::qWait(10);
    const auto bars = window.findChildren<QLabel *>(u"snackBar"_s);
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars.front()->text(), u"Second"_s);
    EXPECT_EQ(bars.front()->geometry().bottom(), 500 - 12 - 1);
    EXPECT_NEAR(bars.front()->geometry().center().x(), 450, 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.findChildren<QLabel *>(u"snackBar"_s).isEmpty(); }, 1000));
}

} // namespace
