#include "core/holders/notification_bloc.h"

#include "support/manual_clock.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace kelvara::core;
using kelvara::toText;
using kelvara::testing::ManualClock;

namespace {

const AddAlert joined{NotificationKind::info, u"person"_s, u"Alice joined"_s, std::nullopt, {}};

TEST(NotificationBloc, AnAlertShowsOnceAndGoesAfterItsLifetimeFromTheFirstAddition)
{
    ManualClock clock;
    NotificationBloc bloc(300ms);
    bloc.add(joined);
    clock.advance(100ms);
    bloc.add(joined);
    EXPECT_EQ(bloc.state().alerts.size(), 1);
    clock.advance(199ms);
    EXPECT_EQ(bloc.state().alerts.size(), 1);
    clock.advance(1ms);
    EXPECT_TRUE(bloc.state().alerts.isEmpty()) << "gone by the first addition's timer";

    // Shown again once gone, for a lifetime of its own: the second addition started no timer
    // that would take it at 400 ms.
    bloc.add(joined);
    clock.advance(299ms);
    EXPECT_EQ(bloc.state().alerts.size(), 1);
    clock.advance(1ms);
    EXPECT_TRUE(bloc.state().alerts.isEmpty());
}

TEST(NotificationBloc, AnAlertRemovedEarlyIsNotTouchedWhenItsTimeIsUp)
{
    ManualClock clock;
    NotificationBloc bloc(100ms);
    bloc.add(joined);
    bloc.add(AddNotification{.title = u"Copied"_s, .iconPath = u"copy"_s});
    bloc.add(RemoveAlert{bloc.state().alerts.front()});
    int changes = 0;
    QObject receiver;
    bloc.watch(&receiver, [&](const NotificationState &) { ++changes; });
    clock.advance(100ms);
    EXPECT_EQ(changes, 1); // the replay only
    EXPECT_EQ(bloc.state().notifications.size(), 1);
}

// Closed early and shown again: the first timer must leave the second showing alone, by
// removal or clear alike.
TEST(NotificationBloc, AnEqualAlertShownAgainAfterAnEarlyCloseKeepsItsWholeLifetime)
{
    for (const bool byClear : {false, true}) {
        ManualClock clock;
        NotificationBloc bloc(10s);
        bloc.add(joined);
        clock.advance(3s);
        if (byClear)
            bloc.add(ClearAlerts{});
        else
            bloc.add(RemoveAlert{bloc.state().alerts.front()});
        clock.advance(2s);
        bloc.add(joined);
        clock.advance(5s); // the first addition's 10 s are up
        EXPECT_EQ(bloc.state().alerts.size(), 1) << "by clear: " << byClear;
        clock.advance(4999ms);
        EXPECT_EQ(bloc.state().alerts.size(), 1) << "by clear: " << byClear;
        clock.advance(1ms);
        EXPECT_TRUE(bloc.state().alerts.isEmpty()) << "by clear: " << byClear;
    }
}

TEST(NotificationBloc, ClearEmptiesAlertsOnlyAndEqualBannersStayDistinct)
{
    NotificationBloc bloc;
    const AddNotification copied{
        .title = u"Copied"_s, .closeButtonLabel = u"Close"_s, .offset = {0, 8}};
    bloc.add(copied);
    bloc.add(copied);
    bloc.add(joined);
    bloc.add(ClearAlerts{});
    const auto &banners = bloc.state().notifications;
    ASSERT_EQ(banners.size(), 2);
    EXPECT_NE(banners[0].id, banners[1].id);
    EXPECT_EQ(banners[0].offset, (NoticeOffset{0, 8}));
    EXPECT_EQ(banners[0].alignment, (NoticeAlignment{0, -1}));
    EXPECT_TRUE(bloc.state().alerts.isEmpty());

    bloc.add(RemoveNotification{banners[0]});
    EXPECT_EQ(bloc.state().notifications.size(), 1);
}

TEST(NotificationValues, AlertsCompareByTheirWordsKindAndClosabilityButNotTheirIcon)
{
    const InAppNotification base{.kind = NotificationKind::critical,
                                 .icon = u"mic_off"_s,
                                 .title = u"Muted"_s,
                                 .description = u"By the host"_s};
    struct Case {
        const char *change;
        InAppNotification other;
        bool equal;
    };
    auto with = [&](auto edit) {
        InAppNotification other = base;
        edit(other);
        return other;
    };
    const Case cases[] = {
        {"another icon", with([](auto &n) { n.icon = u"cam_off"_s; }), true},
        {"no icon", with([](auto &n) { n.icon.reset(); }), true},
        {"title", with([](auto &n) { n.title = u"Unmuted"_s; }), false},
        {"closable", with([](auto &n) { n.closable = false; }), false},
        {"kind", with([](auto &n) { n.kind = NotificationKind::info; }), false},
        {"description", with([](auto &n) { n.description.reset(); }), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(base == c.other, c.equal) << c.change;
        if (c.equal) {
            EXPECT_EQ(qHash(base), qHash(c.other)) << c.change;
        }
    }

    // The holder shows such a pair once.
    NotificationBloc bloc;
    bloc.add(joined);
    AddAlert otherIcon = joined;
    otherIcon.icon = u"cam"_s;
    bloc.add(otherIcon);
    EXPECT_EQ(bloc.state().alerts.size(), 1);
}

TEST(NotificationValues, TextFormsAndIdentityOfTheTapCallback)
{
    const RemoveAlert removal{
        InAppNotification{.kind = NotificationKind::warn, .title = u"Muted"_s}};
    EXPECT_EQ(
        toText(NotificationEvent{removal}),
        u"NotificationEvent.removeAlert(params: InAppNotification(kind: NotificationKind.warn, "
        u"icon: null, title: Muted, description: null, closable: true, "
        u"notificationActionsConfig: NotificationActionsConfig()))"_s);
    EXPECT_EQ(toText(NotificationEvent{ClearAlerts{}}), u"NotificationEvent.clear()"_s);

    const NoticeCallback tap([] {});
    const AddNotification a{.title = u"Copied"_s, .onPressed = tap};
    EXPECT_EQ(toText(a), u"NotificationEvent.addNotification(title: Copied, onPressed: Closure, "
                         u"iconPath: null, closeButtonLabel: null, closable: true, "
                         u"offset: NoticeOffset(dx: 0, dy: 0), "
                         u"alignment: NoticeAlignment(x: 0, y: -1))"_s);
    EXPECT_EQ(a, (AddNotification{.title = u"Copied"_s, .onPressed = tap}));
    EXPECT_NE(a, (AddNotification{.title = u"Copied"_s, .onPressed = NoticeCallback([] {})}));
    EXPECT_NE(NotificationEvent{a}, NotificationEvent{ClearAlerts{}});
    EXPECT_EQ(NotificationState{}, NotificationState{});
}

} // namespace
