// The notifications panel on the meeting page as the program builds it: Node peers join, wait,
// raise a hand and leave at the test media server, and the panel lists it.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "core/settings/app_config_cubit.h"
#include "features/meeting_session/state/alerts_bloc.h"
#include "support/png_grab.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/selection_controls.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

// Peers here get their metadata inside the token, so the page can name them as soon as they
// appear. Tests wait on the alerts holder's count first and read the panel's cards after that.
class MeetingNotificationsE2e : public MeetingPageE2eFixture {
protected:
    // A Node peer whose metadata the server has from the start, so its joining is told; fails
    // as addPeer does.
    RtcNodePeer &peerWith(const QString &identity, const QJsonObject &metadata)
    {
        // The token carries the metadata, whereas addPeer sends it after connecting. The grant
        // lets the peer change its own metadata later, which raising a hand needs.
        const auto answer = sfu.control(
            u"/tokens"_s, {{u"room"_s, QString::fromLatin1(kRoom)},
                           {u"identity"_s, identity},
                           {u"metadata"_s, QString::fromUtf8(QJsonDocument(metadata).toJson())},
                           {u"grants"_s, QJsonObject{{u"canUpdateOwnMetadata"_s, true}}}});
        // ASSERT macros return nothing and so cannot stand in a function that returns a reference.
        // The failure is recorded as fatal and the code goes on with an empty token, so callers
        // have to check for it.
        if (!answer)
            GTEST_MESSAGE_("the peer's token", ::testing::TestPartResult::kFatalFailure);
        return connectPeer(answer.value_or(QJsonDocument()).object().value(u"token"_s).toString(),
                           false, false);
    }
    QWidget *panel() const { return find(u"notificationsPanel"_s); }
    // Each card as "name: event", top to bottom.
    QStringList cards() const
    {
        // findChildren follows the object tree, which need not be the order on screen, so the
        // cards are sorted by y. That is a position within the parent and compares rightly among
        // cards of one parent.
        QList<QWidget *> stacked = panel()->findChildren<QWidget *>(u"alertCard"_s);
        std::ranges::stable_sort(stacked, {}, [](const QWidget *card) { return card->y(); });
        QStringList shown;
        for (QWidget *card : stacked)
            shown << card->findChild<ui::KitLabel *>(u"alertName"_s)->text() + u": "_s +
                         card->findChild<ui::KitLabel *>(u"alertEvent"_s)->text();
        return shown;
    }
    // Waits for exactly this many alerts in the holder. A count that has already gone past it runs
    // into the time limit, so tests wait after each event and not for several at once.
    bool alertsAre(qsizetype count)
    {
        return QTest::qWaitFor([&] { return alerts().state().alerts.size() == count; },
                               kStateWaitMs);
    }
};

TEST_F(MeetingNotificationsE2e, JoiningWaitingRaisingAHandAndLeavingAreListedNewestFirst)
{
    ASSERT_NO_FATAL_FAILURE(join());
    // The panel does not exist before the first click on the bell. Later clicks hide and show it,
    // which is why the end of the test asks isVisible() and not for null.
    ASSERT_EQ(panel(), nullptr) << "made when first opened";
    ASSERT_NO_FATAL_FAILURE(click(find(u"notificationsButton"_s)));
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_TRUE(find(u"noAlerts"_s)->isVisible());

    // Each event is waited for before the next is caused. Without that, Pam's and Wes's joining
    // could arrive in either order and the list below would not be fixed.
    RtcNodePeer &pam = peerWith(u"pam"_s, {{u"displayName"_s, u"Pam"_s}});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(alertsAre(1));
    ASSERT_NO_FATAL_FAILURE(
        peerWith(u"wes"_s, {{u"displayName"_s, u"Wes"_s}, {u"waiting"_s, true}}));
    ASSERT_TRUE(alertsAre(2));
    const QJsonObject handUp{{u"displayName"_s, u"Pam"_s},
                             {u"handRaisedTS"_s, QDateTime::currentMSecsSinceEpoch()}};
    ASSERT_TRUE(pam.call(u"setMetadata"_s,
                         {{u"metadata"_s, QString::fromUtf8(QJsonDocument(handUp).toJson())}}));
    ASSERT_TRUE(alertsAre(3));
    // Pam's peer stays in the fixture's list, so TearDown asks it to quit once more and ignores
    // the result there too.
    pam.call(u"quit"_s, {}, 3000); // the peer ends without an answer
    ASSERT_TRUE(alertsAre(4));

    // The reverse of the order in which things happened: leaving was the fourth alert and stands
    // on top, the first joining at the bottom.
    EXPECT_EQ(cards(), (QStringList{u"Pam: User left the meeting"_s, u"Pam: User raised his hand"_s,
                                    u"Wes: User joined the waiting room"_s,
                                    u"Pam: User joined the meeting"_s}));
    for (QWidget *time : panel()->findChildren<QWidget *>(u"alertTime"_s)) {
        EXPECT_EQ(static_cast<ui::KitLabel *>(time)->text(), u"Just now"_s);
    }
    EXPECT_TRUE(alerts().state().seen) << "they came in while the panel was open";
    grabToPng(*page(), u"meeting-notifications-panel"_s);

    ASSERT_NO_FATAL_FAILURE(click(find(u"notificationsButton"_s)));
    EXPECT_FALSE(panel()->isVisible()) << "the bell closes it again";
}

TEST_F(MeetingNotificationsE2e, EachFlipOfTheSwitchLogsOnceAndOffNobodyIsAdded)
{
    QStringList logged;
    // Records of other kinds are dropped, so the list can be compared whole: one flip, one entry.
    settings->setLog([&](core::AppConfigCubit::LogRecord record, const QString &text) {
        if (record == core::AppConfigCubit::LogRecord::toggleNotifications)
            logged << text;
    });
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_NO_FATAL_FAILURE(click(find(u"notificationsButton"_s)));
    auto *toggle = panel()->findChild<ui::AppSwitch *>(u"notificationsSwitch"_s);
    ASSERT_NE(toggle, nullptr);

    ASSERT_NO_FATAL_FAILURE(click(toggle));
    EXPECT_FALSE(settings->state().notificationsEnabled);
    EXPECT_EQ(logged, QStringList{u"Notifications toggled to false"_s});
    EXPECT_TRUE(find(u"notificationsOff"_s)->isVisible());
    ASSERT_NO_FATAL_FAILURE(peerWith(u"pam"_s, {{u"displayName"_s, u"Pam"_s}}));
    // An alert that must not come cannot be waited for. The wait is for Pam in the participant
    // list instead, and the alerts are looked at after that.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return meeting().state().lists.remoteParticipantList.size() == 1; }, kStateWaitMs));
    // The joining that would be told is the one that listed Pam: it has been handled.
    EXPECT_TRUE(alerts().state().alerts.isEmpty()) << "turned off, nothing is added";

    ASSERT_NO_FATAL_FAILURE(click(toggle));
    EXPECT_TRUE(settings->state().notificationsEnabled);
    EXPECT_EQ(logged, (QStringList{u"Notifications toggled to false"_s,
                                   u"Notifications toggled to true"_s}));
    // A second peer joins with the switch back on. One alert, and Sam's, also shows that Pam's
    // joining was not kept back and added later.
    ASSERT_NO_FATAL_FAILURE(peerWith(u"sam"_s, {{u"displayName"_s, u"Sam"_s}}));
    ASSERT_TRUE(alertsAre(1));
    EXPECT_EQ(cards(), QStringList{u"Sam: User joined the meeting"_s});
}

} // namespace
} // namespace kelvara::testing
