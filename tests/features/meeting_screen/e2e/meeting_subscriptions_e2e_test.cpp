// What the meeting receives of the tracks published after we joined, as the test media server
// sees our subscriptions: traffic saving keeps remote cameras away, muted incoming sound
// receives audio disabled.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "core/settings/app_config_cubit.h"
#include "features/meeting_session/state/devices/hardware_bloc.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

// Compares what the client wants to receive with what the media server lists for our participant.
// Each test sets the client's choice first and publishes afterwards, because the point is how a
// newly published track is treated. publish() returns the new tracks' sids by source, ours() reads
// one of our lists from the server, and the tests look for the former in the latter. What should
// happen is polled until it does; what should not happen is watched with throughout().
const QString kRoomName = QString::fromLatin1(backend::seed::freeRoom);

class MeetingSubscriptionsE2e : public MeetingPageE2eFixture {
protected:
    // The publisher's track sids by source ("camera", "microphone", "share").
    QHash<QString, QString> publish(const QString &identity)
    {
        const auto made = sfu.control(u"/rooms/"_s + kRoomName + u"/synthetic"_s,
                                      {{u"identity"_s, identity},
                                       {u"metadata"_s, uR"({"displayName": "Pub"})"_s},
                                       {u"screenShare"_s, true},
                                       {u"audio"_s, true}});
        // EXPECT and not ASSERT, since the function returns a value; after a failed request the
        // map is likely to be short, which a test can check by its size.
        EXPECT_TRUE(made.has_value());
        QHash<QString, QString> sids;
        // The server gives a track's source as a number. One that is not in this table would be
        // filed under an empty key, so a test asking for it by name would not find it.
        const QHash<int, QString> names{{1, u"camera"_s}, {2, u"microphone"_s}, {3, u"share"_s}};
        for (const QJsonValue track : serverParticipant(identity).value(u"tracks"_s).toArray())
            sids.insert(names.value(track[u"source"_s].toInt()), track[u"sid"_s].toString());
        return sids;
    }
    QStringList ours(const QString &field)
    {
        QStringList sids;
        for (const QJsonValue sid : serverParticipant(ownIdentity()).value(field).toArray())
            sids << sid.toString();
        return sids;
    }
    // Holds for the whole of 2 s, or turns true within them.
    bool throughout(const std::function<bool()> &holds)
    {
        QElapsedTimer clock;
        clock.start();
        // Looks about every 100 ms and gives false at the first look that fails, so true means
        // that some twenty looks in a row held. A change that comes and goes between two looks is
        // not noticed.
        while (clock.elapsed() < 2000) {
            if (!holds())
                return false;
            QTest::qWait(100);
        }
        return true;
    }
};

TEST_F(MeetingSubscriptionsE2e, SavingTrafficNeverReceivesANewCameraButItsShareAndSound)
{
    ASSERT_NO_FATAL_FAILURE(join());
    core::AppConfigState saving = settings->state();
    saving.isSaveTraffic = true;
    settings->change(saving, false);
    const auto sids = publish(u"pub-saving"_s);
    // Guards the check on the camera below: without the camera's sid it would look for nothing and
    // pass without having tested anything.
    ASSERT_EQ(sids.size(), 3);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList received = ours(u"subscriptions"_s);
            return received.contains(sids[u"share"_s]) && received.contains(sids[u"microphone"_s]);
        },
        kStateWaitMs))
        << ours(u"subscriptions"_s).join(u", "_s).toStdString();
    // Checked after the share and the sound have arrived, which shows that this publisher's tracks
    // are being subscribed to. An absent camera is then a choice and not a delay.
    EXPECT_TRUE(throughout([&] { return !ours(u"subscriptions"_s).contains(sids[u"camera"_s]); }))
        << "the camera, never";

    // Saving no more: the camera comes.
    core::AppConfigState full = settings->state();
    full.isSaveTraffic = false;
    settings->change(full, false);
    // The same sid as before: the camera that was held back is taken up without being published
    // again.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ours(u"subscriptions"_s).contains(sids[u"camera"_s]); }, kStateWaitMs));
}

TEST_F(MeetingSubscriptionsE2e, MutedSoundReceivesNewAudioDisabledUntilUnmuted)
{
    ASSERT_NO_FATAL_FAILURE(join());
    hardware().add(models::hardware_event::ToggleAudioOutputMute{true});
    // The mute must be in the state before the publisher appears, or its microphone could be
    // received as ordinary sound.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return hardware().state().isAudioOutputMuted; }, kStateWaitMs));
    const auto muted = publish(u"pub-muted"_s);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Muting does not drop the subscription: the microphone has to be in both lists,
            // subscribed to and disabled.
            return ours(u"subscriptions"_s).contains(muted[u"microphone"_s]) &&
                   ours(u"disabled"_s).contains(muted[u"microphone"_s]);
        },
        kStateWaitMs))
        << ours(u"subscriptions"_s).join(u", "_s).toStdString() << " / "
        << ours(u"disabled"_s).join(u", "_s).toStdString();
    EXPECT_TRUE(ours(u"subscriptions"_s).contains(muted[u"camera"_s]));

    hardware().add(models::hardware_event::ToggleAudioOutputMute{false});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !hardware().state().isAudioOutputMuted; }, kStateWaitMs));
    // A second publisher, because the subject is how sound that is new after unmuting is received;
    // the first one's microphone is not looked at again.
    const auto later = publish(u"pub-later"_s);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ours(u"subscriptions"_s).contains(later[u"microphone"_s]); }, kStateWaitMs));
    EXPECT_TRUE(throughout([&] { return !ours(u"disabled"_s).contains(later[u"microphone"_s]); }));
}

} // namespace
} // namespace kelvara::testing
