/*
 * Feeds alerts into the bloc and reads its state straight after each add, with no event loop run
 * between, so an event must have taken effect by the time add returns. One test fixes the clock to
 * compare whole states, the other lets real time run.
 */
#include "features/meeting_session/state/alerts_bloc.h"

#include "support/manual_clock.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace kelvara::models;
using kelvara::room::AlertsBloc;

namespace {

kelvara::models::ParticipantMeta personNamed(const QString &name)
{
    kelvara::models::ParticipantMeta meta;
    meta.displayName = name;
    meta.avatarUrl = u"https://cdn.test/"_s + name;
    return meta;
}

TEST(AlertsBloc, NewestAlertFirstAndUnseenUntilSeen)
{
    kelvara::testing::ManualClock clock;
    clock.setWallTime(QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, Qt::UTC));
    AlertsBloc bloc;
    EXPECT_TRUE(bloc.state().seen);

    bloc.add(alerts_event::AddAlert{personNamed(u"Ann"_s), AlertType::join});
    // Moves the second stamp from ...123 to ...128, which shows that each alert is stamped when it
    // is added.
    clock.advance(5ms);
    bloc.add(alerts_event::AddAlert{personNamed(u"Bob"_s), AlertType::raiseHand});
    const QList<AlertEntity> expected{
        {AlertType::raiseHand, 1'700'000'000'128, u"Bob"_s, u"https://cdn.test/Bob"_s},
        {AlertType::join, 1'700'000'000'123, u"Ann"_s, u"https://cdn.test/Ann"_s}};
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(bloc.state(), (AlertsBlocState{false, expected}));

    bloc.add(alerts_event::SeenAlerts{});
    EXPECT_EQ(bloc.state(), (AlertsBlocState{true, expected}));

    // A later alert makes the list unseen again.
    bloc.add(alerts_event::AddAlert{personNamed(u"Ann"_s), AlertType::leave});
    EXPECT_FALSE(bloc.state().seen);
    EXPECT_EQ(bloc.state().alerts.size(), 3);
}

TEST(AlertsBloc, StampsTheWallClockInMilliseconds)
{
    AlertsBloc bloc;
    // Readings on both sides bracket the stamp; one in seconds would fall far below the lower
    // bound.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    bloc.add(alerts_event::AddAlert{personNamed(u"Ann"_s), AlertType::join});
    const qint64 stamped = bloc.state().alerts.front().timestamp;
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, QDateTime::currentMSecsSinceEpoch());
}

} // namespace
