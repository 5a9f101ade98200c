// The room screen controller over the test media server: a dropped signalling socket and a
// connection that does not come back.
#include "features/meeting_screen/room_screen_fixture.h"
#include "support/state_wait.h"
#include "test_sfu.h"

#include "platform/media/livekit/livekit_media_room.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace media = platform::media;

class RoomScreenOverSfuTest : public RoomScreenFixture {
protected:
    void SetUp() override
    {
        ownClock.reset(); // the media layer's retries run on real time
        ASSERT_TRUE(sfu.isRunning()) << sfu.whyNotRunning().toStdString();
        RoomScreenFixture::SetUp();
        joined = std::make_shared<media::LiveKitMediaRoom>(media.engine, media::RoomOptions{});
        media::ConnectOptions options;
        options.maxReconnectAttempts = 2; // a long loss ends soon
        options.connectTimeoutMs = 1500;
        const auto connected = QCoro::waitFor(
            joined->connect(sfu.url(), sfu.token(QString::fromLatin1(kRoom), u"ann"_s), options));
        ASSERT_TRUE(connected.has_value()) << connected.error().message.toStdString();
        startIn(joined, u"{}"_s);
    }

    bool dropSocket(bool forget)
    {
        return sfu.control(u"/rooms/daily/participants/ann/drop-socket"_s, {{u"forget"_s, forget}})
            .has_value();
    }

    TestSfu sfu;
    std::shared_ptr<media::LiveKitMediaRoom> joined;
};

TEST_F(RoomScreenOverSfuTest, ADroppedSocketIsReportedAndItsRecoveryToo)
{
    ASSERT_TRUE(dropSocket(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return noticeTitles().contains(u"Connection restored!"_s); },
                                kStateWaitMs))
        << noticeTitles().join(u", "_s).toStdString();
    EXPECT_EQ(controller->notices().shown().front().description, u"Trying to reconnect..."_s);
    EXPECT_TRUE(routes.isEmpty());
}

TEST_F(RoomScreenOverSfuTest, AConnectionThatDoesNotComeBackEndsTheMeetingOnce)
{
    ASSERT_TRUE(sfu.control(u"/faults"_s, {{u"silentJoin"_s, true}}));
    ASSERT_TRUE(dropSocket(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !routes.isEmpty(); }, 60000))
        << noticeTitles().join(u", "_s).toStdString();
    // Given up for good, the room tells nothing more: a second end would have come by now.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return joined->connectionState() == media::ConnectionState::Disconnected; },
        kStateWaitMs));
    EXPECT_EQ(routes, QStringList{u"feedback:daily"_s});
    const auto shown = controller->notices().shown();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.back().title, u"You left the meeting"_s);
    EXPECT_EQ(shown.back().description, u"Failed to reconnect"_s);
    EXPECT_TRUE(noticeTitles().contains(u"Check your connection"_s));
}

} // namespace
} // namespace kelvara::testing
