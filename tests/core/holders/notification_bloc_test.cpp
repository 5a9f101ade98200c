#include "core/holders/notification_bloc.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace kelvara::core;

namespace {

const AddAlert joined{NoticeType::info, u"person"_s, u"Alice joined"_s, std::nullopt};

TEST(NotificationBloc, AnAlertShowsOnceAndGoesAfterItsLifetimeFromTheFirstAddition)
{
    NotificationBloc bloc(300ms);
    bloc.add(joined);
    QTest::qWait(100);
    bloc.add(joined);
    EXPECT_EQ(bloc.state().alerts.size(), 1);
    // Gone by the first addition's timer; the second addition started none.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bloc.state().alerts.isEmpty(); }, 2000));
    bloc.add(joined);
    EXPECT_EQ(bloc.state().alerts.size(), 1); // may be shown again once gone
}

TEST(NotificationBloc, AnAlertRemovedEarlyIsNotTouchedWhenItsTimeIsUp)
{
    NotificationBloc bloc(100ms);
    bloc.add(joined);
    bloc.add(AddNotification{u"Copied"_s, u"copy"_s, u"Close"_s, {}});
    bloc.add(RemoveAlert{bloc.state().alerts.front()});
    int changes = 0;
    QObject receiver;
    bloc.watch(&receiver, [&](const NotificationState &) { ++changes; });
    QTest::qWait(200);
    EXPECT_EQ(changes, 1); // the replay only
    EXPECT_EQ(bloc.state().notifications.size(), 1);
}

TEST(NotificationBloc, ClearEmptiesAlertsOnlyAndEqualBannersStayDistinct)
{
    NotificationBloc bloc;
    const AddNotification copied{u"Copied"_s, u"copy"_s, u"Close"_s, {0, 8}};
    bloc.add(copied);
    bloc.add(copied);
    bloc.add(joined);
    bloc.add(ClearAlerts{});
    const auto &banners = bloc.state().notifications;
    ASSERT_EQ(banners.size(), 2);
    EXPECT_NE(banners[0].key, banners[1].key);
    EXPECT_EQ(banners[0].alignment, QPointF(0.0, -1.0));
    EXPECT_TRUE(bloc.state().alerts.isEmpty());

    bloc.add(RemoveNotification{banners[0]});
    EXPECT_EQ(bloc.state().notifications.size(), 1);
}

} // namespace
