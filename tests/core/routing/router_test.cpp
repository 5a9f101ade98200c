#include "core/routing/meeting_link.h"
#include "core/routing/router.h"
#include "core/routing/slide_up_transition.h"
#include "support/manual_clock.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kelvara::core::PendingNavigationHolder;
using kelvara::core::Router;

namespace {

struct RouterFixture : testing::Test {
    std::shared_ptr<PendingNavigationHolder> pending = std::make_shared<PendingNavigationHolder>();
    Router router{pending};
    void SetUp() override { router.start(); }
    QString shownText() const
    {
        const auto *label = router.currentPage()->findChild<QLabel *>();
        return label ? label->text() : QString();
    }
};

TEST_F(RouterFixture, AMeetingLinkDuringStartUpOpensThePreJoinPageAfterIt)
{
    EXPECT_EQ(router.current().match.route->name, u"splash"_s);
    router.go(kelvara::core::meetingLinkLocation({u"room-free"_s, u"invite-one"_s}));
    EXPECT_EQ(router.current().match.route->name, u"splash"_s);
    EXPECT_EQ(pending->state().deferredLocation, u"/meeting/room/room-free?invite=invite-one"_s);

    router.setStartupFinished(true);
    ASSERT_TRUE(router.goNamed(u"meeting"_s));
    const auto &match = router.current().match;
    EXPECT_EQ(match.route->name, u"roomFromDeeplink"_s);
    EXPECT_EQ(match.parameter(u"roomId"_s), u"room-free"_s);
    EXPECT_EQ(match.query.queryItemValue(u"invite"_s), u"invite-one"_s);
    EXPECT_EQ(router.view()->currentWidget(), router.currentPage());
    EXPECT_TRUE(shownText().contains(u"invite-one"_s));
    EXPECT_FALSE(pending->state().deferredLocation);
}

TEST_F(RouterFixture, RefusesRoutesWithoutTheirArgumentsAndPopsBack)
{
    router.setStartupFinished(true);
    router.go(u"/meeting"_s);
    EXPECT_FALSE(router.goNamed(u"prepareRoomRouteName"_s));
    EXPECT_FALSE(router.push(u"pdfPage"_s));
    EXPECT_FALSE(router.goNamed(u"nowhere"_s));
    EXPECT_EQ(router.current().match.route->name, u"meeting"_s);

    ASSERT_TRUE(router.push(u"pdfPage"_s, std::any(42)));
    EXPECT_EQ(std::any_cast<int>(router.current().arguments), 42);
    ASSERT_TRUE(router.pop());
    EXPECT_EQ(router.current().match.route->name, u"meeting"_s);
    EXPECT_FALSE(router.pop());
}

TEST_F(RouterFixture, UsesRegisteredPagesAndPlaceholdersOtherwise)
{
    router.setPageFactory(u"calendarRouteName"_s, [](const kelvara::core::RouteState &) {
        auto *page = new QWidget;
        page->setObjectName(u"calendar"_s);
        return page;
    });
    router.setStartupFinished(true);
    router.go(u"/calendarRoute"_s);
    EXPECT_EQ(router.currentPage()->objectName(), u"calendar"_s);
    router.go(u"/supportChatPageRoute"_s);
    EXPECT_EQ(router.currentPage()->objectName(), u"placeholder:supportChatPageName"_s);
}

// The profile menu rises from below over the page it covers and sinks away when popped; a
// plain page just appears.
TEST_F(RouterFixture, ASlidingPageRisesInAndSinksAwayOverThreeHundredMilliseconds)
{
    using namespace std::chrono_literals;
    kelvara::testing::ManualClock clock;
    router.setStartupFinished(true);
    router.go(u"/meeting"_s);
    QWidget window;
    window.resize(800, 600);
    router.view()->setParent(&window);
    router.view()->resize(window.size());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto named = [this](const QString &name) {
        return router.view()->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    };

    ASSERT_TRUE(router.push(u"pdfPage"_s, std::any(1)));
    EXPECT_EQ(router.currentPage()->y(), 0);
    EXPECT_EQ(named(u"slideUnder"_s), nullptr);
    router.pop();

    ASSERT_TRUE(router.push(u"profileMenuName"_s));
    QWidget *menu = router.currentPage();
    ASSERT_EQ(router.current().match.route->name, u"profileMenuName"_s);
    EXPECT_EQ(menu->y(), 600) << "one full height below";
    EXPECT_NE(named(u"slideUnder"_s), nullptr) << "the covered page still shows";
    clock.advance(150ms);
    const qreal halfWay = 1 - menu->y() / 600.0;
    EXPECT_NEAR(halfWay, kelvara::core::slideUpCurve().valueForProgress(0.5), 0.06);
    EXPECT_GT(halfWay, 0.5) << "the curve is fast at first";
    clock.advance(150ms);
    EXPECT_EQ(menu->y(), 0);
    kelvara::testing::ManualClock::settle();
    EXPECT_EQ(named(u"slideUnder"_s), nullptr);

    ASSERT_TRUE(router.pop());
    QWidget *away = named(u"slideAway"_s);
    ASSERT_NE(away, nullptr);
    EXPECT_EQ(away->y(), 0);
    clock.advance(150ms);
    EXPECT_GT(away->y(), 300);
    clock.advance(150ms);
    kelvara::testing::ManualClock::settle();
    EXPECT_EQ(named(u"slideAway"_s), nullptr);
    router.view()->setParent(nullptr);
}

} // namespace

namespace {

TEST_F(RouterFixture, EachHomeBranchKeepsItsPlaceWhileAnotherIsShown)
{
    router.setStartupFinished(true);
    ASSERT_TRUE(router.goNamed(u"roomCreateName"_s, {}, {}, std::any(7)));
    ASSERT_TRUE(router.goBranch(kelvara::core::HomeTab::settings));
    EXPECT_EQ(router.current().match.route->name, u"appSettingsPageName"_s);
    // A page above the shell is no branch's place.
    ASSERT_TRUE(router.goNamed(u"prepareRoomRouteName"_s, {}, {}, std::any(1)));

    ASSERT_TRUE(router.goBranch(kelvara::core::HomeTab::meetings));
    EXPECT_EQ(router.current().match.route->name, u"roomCreateName"_s);
    EXPECT_EQ(std::any_cast<int>(router.current().arguments), 7);
    ASSERT_TRUE(router.goBranch(kelvara::core::HomeTab::calendar));
    EXPECT_EQ(router.current().match.route->name, u"calendarRouteName"_s);
}

} // namespace

// The home shell's factory hands back the one shell for each of its branches: it stays while
// the router moves between them, and a page pushed over it and popped leaves it too.
TEST_F(RouterFixture, APageItsFactoryHandsBackAgainStaysAcrossLocations)
{
    router.setStartupFinished(true);
    QPointer<QWidget> shell;
    const auto shellPage = [&shell](const kelvara::core::RouteState &) -> QWidget * {
        if (!shell)
            shell = new QLabel(u"shell"_s);
        return shell;
    };
    router.setPageFactory(u"meeting"_s, shellPage);
    router.setPageFactory(u"calendarRouteName"_s, shellPage);
    router.go(u"/meeting"_s);
    QPointer<QWidget> first = shell;
    ASSERT_TRUE(router.goNamed(u"calendarRouteName"_s));
    ASSERT_TRUE(router.goNamed(u"meeting"_s));
    ASSERT_TRUE(router.push(u"calendarRouteName"_s));
    ASSERT_TRUE(router.pop());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(router.currentPage(), first.data());
    EXPECT_EQ(router.view()->count(), 1);

    router.go(u"/appSettingsPage"_s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(first, nullptr) << "another page in its place lets it go";
}
