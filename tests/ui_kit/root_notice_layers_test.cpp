#include "core/root_view/root_view.h"
#include "support/find_child.h"
#include "support/manual_clock.h"
#include "ui_kit/dialogs/dialog_veil.h"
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
using kelvara::testing::childNamed;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using kelvara::testing::ManualClock;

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

    ManualClock clock; // before the holder, whose alert timers it runs
    core::NotificationBloc notices{200ms};
    QPushButton *button = nullptr;
    std::unique_ptr<core::RootView> root;
};

TEST_F(RootWithNotices, AnAlertShowsAtTheLeftAndLeavesWithTheHolder)
{
    core::addAlertNotice(notices, core::NotificationKind::warn, u"Wait a minute"_s);
    core::addAlertNotice(notices, core::NotificationKind::warn, u"Wait a minute"_s); // shown once
    ASSERT_EQ(alerts()->cards().size(), 1u);
    alerts()->finishAnimations();
    ui::AlertCard *card = alerts()->cards().front();
    EXPECT_EQ(card->alert().title, u"Wait a minute"_s);
    EXPECT_EQ(card->alert().kind, ui::NotificationKind::warn);
    EXPECT_EQ(card->mapTo(root.get(), QPoint(0, 0)), QPoint(16, 16));
    // The column covers its cards only: the page beside them keeps its input.
    EXPECT_EQ(root->childAt(QPoint(800, button->geometry().center().y())), button);

    // The holder drops the alert after its lifetime; the card goes with it.
    clock.advance(199ms);
    EXPECT_EQ(alerts()->cards().size(), 1u);
    clock.advance(1ms);
    EXPECT_TRUE(alerts()->cards().empty());
    alerts()->finishAnimations();
    EXPECT_EQ(alerts()->size(), QSize(0, 0));
}

TEST_F(RootWithNotices, ABannerSitsTopCentreAndItsCloseControlRemovesIt)
{
    notices.add(core::AddNotification{.title = u"Updated"_s, .closeButtonLabel = u"OK"_s});
    ASSERT_EQ(banners()->cards().size(), 1u);
    banners()->finishAnimations();
    ManualClock::settle(); // the layer's layout follows its new size
    ui::NoticeCard *card = banners()->cards().front();
    EXPECT_NEAR(card->mapTo(root.get(), card->rect().center()).x(), 640, 2);
    EXPECT_GT(banners()->height(), 0);
    EXPECT_LT(banners()->height(), 200);

    QWidget *close = childNamed<QWidget>(card, u"noticeClose"_s);
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    EXPECT_TRUE(notices.state().notifications.isEmpty());
    EXPECT_TRUE(banners()->cards().empty());
}

// A banner well below the top spans a layer down to it; only the card takes input there, and
// a modal's veil lies over it.
TEST_F(RootWithNotices, ABannerLowerDownLeavesThePageAboveItUsableAndGoesUnderAModal)
{
    notices.add(core::AddNotification{.title = u"Called"_s, .offset = {0, 196}});
    banners()->finishAnimations();
    ManualClock::settle();
    ui::NoticeCard *card = banners()->cards().front();
    const QPoint onCard = card->mapTo(root.get(), card->rect().center());
    ASSERT_GT(banners()->geometry().bottom(), button->geometry().bottom()) << "the layer spans it";
    EXPECT_EQ(root->childAt(button->geometry().center()), button);
    EXPECT_TRUE(card->isAncestorOf(root->childAt(onCard)) || root->childAt(onCard) == card);

    auto *veil = ui::DialogVeil::show(root.get(), new QLabel(u"Question"_s), [] {});
    ManualClock::settle(); // the layers are placed again once the veil is in
    QWidget *hit = root->childAt(onCard);
    EXPECT_TRUE(hit == veil || veil->isAncestorOf(hit)) << "the veil covers the banner";
    veil->dismiss();
}

TEST(SnackBar, ANewerMessageReplacesTheShownOneAndEachGoesByItself)
{
    ManualClock clock;
    QWidget window;
    window.resize(900, 500);
    window.show();
    ui::showSnackBar(&window, u"First"_s, 100ms);
    ui::showSnackBar(&window, u"Second"_s, 100ms);
    clock.advance(99ms);
    const auto bars = window.findChildren<QLabel *>(u"snackBar"_s);
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars.front()->text(), u"Second"_s);
    EXPECT_EQ(bars.front()->geometry().bottom(), 500 - 12 - 1);
    EXPECT_NEAR(bars.front()->geometry().center().x(), 450, 1);
    clock.advance(1ms);
    EXPECT_TRUE(window.findChildren<QLabel *>(u"snackBar"_s).isEmpty());
}

} // namespace
