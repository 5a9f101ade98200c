// The test publishers' pictures, decoded by our room: each camera and screen share shows
// its own colour, so a test can tell tiles apart by what they show.
#include "platform/media/media_room.h"
#include "platform/media/system/system_media_engine.h"
#include "rtc_node_peer.h"
#include "test_sfu.h"

#include <QCoroTask>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace kelvara::platform::media;
using kelvara::testing::RtcNodePeer;
using kelvara::testing::TestSfu;

namespace {

const QString kRoom = u"colours"_s;

// Within what VP8 and the conversion from YUV leave of a flat colour.
bool near(QColor seen, QColor wanted)
{
    // Each channel is compared separately: a wanted red of 0x20 (32) accepts 8 to 56. A default
    // QColor reads as black, so a missing frame cannot match a colour with a channel above 24.
    constexpr int kTolerance = 24;
    return std::abs(seen.red() - wanted.red()) <= kTolerance &&
           std::abs(seen.green() - wanted.green()) <= kTolerance &&
           std::abs(seen.blue() - wanted.blue()) <= kTolerance;
}

struct Expected {
    QString identity;
    TrackSource source;
    QColor colour;
};

// Publishers of two kinds, the server's own and the Node peer, send flat colours to one viewer
// that joined before them. The centre pixel of each decoded track is then compared with the colour
// its publisher announced or was given.
TEST(SyntheticColoursTest, EachPublisherShowsItsColourOnCameraAndScreenShare)
{
    TestSfu sfu;
    ASSERT_TRUE(sfu.isRunning()) << sfu.whyNotRunning().toStdString();
    RtcNodePeer node({.colour = u"#2060e0"_s});
    ASSERT_TRUE(node.isReady()) << node.whyNotReady().toStdString();
    SystemMediaEngine engine({.syntheticSources = true});
    auto viewer = engine.createRoom({});
    ASSERT_TRUE(QCoro::waitFor(viewer->connect(sfu.url(), sfu.token(kRoom, u"viewer"_s))));

    const auto red = sfu.addSynthetic(kRoom, u"red"_s, 1, u"#e02020"_s, true);
    const auto palette = sfu.addSynthetic(kRoom, u"pal"_s, 2, u"palette"_s);
    // A failed addSynthetic gives an empty list, so the sizes are settled before the lists are
    // indexed.
    ASSERT_EQ(red.size(), 1);
    ASSERT_EQ(palette.size(), 2);
    EXPECT_NE(palette[0].colour, palette[1].colour);
    ASSERT_TRUE(node.call(u"connect"_s, {{u"url"_s, sfu.url().toString()},
                                         {u"token"_s, sfu.token(kRoom, u"node"_s)}}));
    ASSERT_TRUE(node.call(u"publishVideo"_s)) << node.lastError().toStdString();
    ASSERT_TRUE(node.call(u"shareScreen"_s)) << node.lastError().toStdString();

    // The palette identities come from the answer because with a count of 2 the server numbers
    // them. The node's share colour is its camera's with 0x80 added to each channel modulo 256: 20
    // 60 e0 becomes a0 e0 60.
    const QList<Expected> expected{
        {u"red"_s, TrackSource::Camera, red[0].colour},
        {u"red"_s, TrackSource::ScreenShareVideo, red[0].screenColour},
        {palette[0].identity, TrackSource::Camera, palette[0].colour},
        {palette[1].identity, TrackSource::Camera, palette[1].colour},
        {u"node"_s, TrackSource::Camera, QColor(0x20, 0x60, 0xe0)},
        {u"node"_s, TrackSource::ScreenShareVideo, QColor(0xa0, 0xe0, 0x60)},
    };
    // Looks everything up again on each poll, since the participant, its publication, the track
    // and the first frame can each turn up later than the one before.
    const auto centreOf = [&](const Expected &track) -> QColor {
        const auto participant = viewer->participantByIdentity(track.identity);
        const auto publication =
            participant ? participant->publicationBySource(track.source) : nullptr;
        if (!publication || !publication->track || !publication->track->frames())
            return {};
        const QImage frame = publication->track->frames()->latest();
        return frame.isNull() ? QColor() : frame.pixelColor(frame.rect().center());
    };
    for (const auto &track : expected) {
        // The 15 seconds are per track, and a miss lets the others still be checked. The message
        // samples the centre again, so it may show a newer frame than the last one compared.
        EXPECT_TRUE(QTest::qWaitFor([&] { return near(centreOf(track), track.colour); }, 15000))
            << track.identity.toStdString() << " source " << int(track.source) << ": wanted "
            << track.colour.name().toStdString() << ", centre "
            << centreOf(track).name().toStdString();
    }

    // A stopped share leaves the room; the camera stays.
    ASSERT_TRUE(node.call(u"stopScreenShare"_s)) << node.lastError().toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Requires the peer and its camera too, so that a participant who left altogether does
            // not pass for a stopped share.
            const auto peer = viewer->participantByIdentity(u"node"_s);
            return peer && !peer->publicationBySource(TrackSource::ScreenShareVideo) &&
                   peer->publicationBySource(TrackSource::Camera);
        },
        10000));
    QCoro::waitFor(viewer->disconnect());
}

} // namespace
