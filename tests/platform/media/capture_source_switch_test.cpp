/*
 * Takes one video branch of an unconnected publisher through a source swap that succeeds and
 * others that must be refused, judging each by the brightness of the preview: black, then white,
 * then still white. QCoro::waitFor blocks on each coroutine, so the steps run strictly in order.
 */
#include "platform/media/livekit/webrtc_peer.h"

#include <QCoroTask>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara::platform::media;

namespace {

// The branch's own preview shows which source feeds its encoder.
TEST(CaptureSourceSwitchTest, ARunningBranchSwapsItsSourceAndKeepsTheOldOneWhenTheNewCannotStart)
{
    WebRtcPeer peer(WebRtcPeer::Role::Publisher, true);
    ASSERT_TRUE(QCoro::waitFor(peer.start()).has_value());
    auto preview = std::make_shared<VideoFrameSource>();
    const auto branch = QCoro::waitFor(peer.addVideoSource(
        u"videotestsrc is-live=true pattern=black"_s, {160, 90}, 30, 300'000, preview));
    ASSERT_TRUE(branch.has_value()) << branch.error().message.toStdString();
    // Unconnected, the sender takes no media; muted, the branch drops it before the encoder.
    peer.setSourceSending(*branch, false);
    // Grey value of the centre pixel of a 160x90 frame; -1 means no frame yet, which keeps that
    // case apart from black at 0.
    const auto brightness = [&] {
        const QImage frame = preview->latest();
        return frame.isNull() ? -1 : qGray(frame.pixel(80, 45));
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return brightness() >= 0; }, 5000));
    EXPECT_LT(brightness(), 30);

    const auto swapped =
        QCoro::waitFor(peer.replaceSource(*branch, u"videotestsrc is-live=true pattern=white"_s));
    ASSERT_TRUE(swapped.has_value()) << swapped.error().message.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return brightness() > 220; }, 5000));
    // The new source description gives no size, so the branch itself has to keep it.
    EXPECT_EQ(preview->latest().size(), QSize(160, 90));

    struct Case {
        const char *name;
        QString source;
    };
    for (const auto &c :
         {Case{"a device that is not there", u"v4l2src device=/dev/kelvara-no-camera"_s},
          Case{"an element that does not exist", u"kelvaranosuchsrc"_s}}) {
        SCOPED_TRACE(c.name);
        const auto refused = QCoro::waitFor(peer.replaceSource(*branch, c.source));
        ASSERT_FALSE(refused.has_value());
        EXPECT_EQ(refused.error().code, MediaError::Code::DeviceUnavailable);
        // The last white picture would pass the brightness check even if the branch had stopped,
        // so more than ten new frames must arrive first.
        const quint64 before = preview->framesPushed();
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview->framesPushed() > before + 10; }, 3000));
        EXPECT_GT(brightness(), 220);
    }
    EXPECT_EQ(QCoro::waitFor(peer.replaceSource(u"no-branch"_s, u"videotestsrc"_s)).error().code,
              MediaError::Code::NotFound);
}

} // namespace
