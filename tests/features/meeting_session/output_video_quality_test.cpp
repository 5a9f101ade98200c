/*
 * Checks that choosing an output video quality restarts a participant's camera tracks with the
 * preset's capture options, and that one failing track is reported without holding up the others.
 * In-process tracks stand in for real cameras; they are wrapped in publications, hung on one
 * participant and handed to the coroutine under test. QCoro::waitFor runs that coroutine to its
 * end, and only then are the options read back from the tracks. A null participant counts as
 * success.
 */
#include "features/meeting_session/domain/output_video_quality.h"
#include "support_media/in_process_local_track.h"

#include <qcorotask.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using namespace platform::media;

// Starts at 640x360, a size that differs from the 720p preset, so a restarted track can be told
// from one left alone.
std::shared_ptr<InProcessLocalTrack> camera(const QString &device)
{
    CameraCaptureOptions options;
    options.deviceId = device;
    options.resolution = {640, 360};
    return std::make_shared<InProcessLocalTrack>(TrackSource::Camera, options,
                                                 [](const QString &) { return true; });
}

PublicationPtr published(TrackSource source, TrackKind kind, std::shared_ptr<MediaTrack> track)
{
    auto publication = std::make_shared<TrackPublication>();
    publication->source = source;
    publication->kind = kind;
    publication->track = std::move(track);
    return publication;
}

// std::get throws if the track holds other options, so call this only for tracks made by camera().
QSize sizeOf(const LocalTrack &track)
{
    return std::get<CameraCaptureOptions>(track.captureOptions()).resolution;
}

TEST(OutputVideoQualityTest, EveryCameraTrackRestartsAtThePresetAndAFailedOneStopsNoOther)
{
    const auto first = camera(u"cam-1"_s);
    const auto stopped = camera(u"cam-2"_s);
    stopped->stop();
    const auto last = camera(u"cam-3"_s);
    const auto screen = std::make_shared<InProcessLocalTrack>(TrackSource::ScreenShareVideo,
                                                              ScreenShareCaptureOptions{},
                                                              [](const QString &) { return true; });
    auto participant = std::make_shared<Participant>();
    // The stopped camera comes before the last one, so the last reaches 1280x720 only if the work
    // goes on after the failure. The camera publication with a null track must be passed over.
    participant->publications = {
        published(TrackSource::Camera, TrackKind::Video, first),
        published(TrackSource::Camera, TrackKind::Video, nullptr),
        published(TrackSource::ScreenShareVideo, TrackKind::Video, screen),
        published(TrackSource::Camera, TrackKind::Video, stopped),
        published(TrackSource::Camera, TrackKind::Video, last),
    };

    const MediaResult result =
        QCoro::waitFor(room::selectOutputVideoQuality(participant, core::VideoOutputQuality::p720));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, u"could not restart track"_s);
    for (const auto &track : {first, last}) {
        const auto &options = std::get<CameraCaptureOptions>(track->captureOptions());
        EXPECT_EQ(options.resolution, QSize(1280, 720));
        EXPECT_EQ(options.encoding, (VideoEncoding{30, 1'700'000}));
        EXPECT_TRUE(options.autoFocus && options.autoExposure);
        EXPECT_EQ(options.position, CameraPosition::Front);
    }
    EXPECT_EQ(std::get<CameraCaptureOptions>(first->captureOptions()).deviceId, u"cam-1"_s)
        << "the device stays";
    // A failed restart leaves the old options in place, and the screen share keeps its defaults
    // because its source is not a camera.
    EXPECT_EQ(sizeOf(*stopped), QSize(640, 360));
    EXPECT_EQ(std::get<ScreenShareCaptureOptions>(screen->captureOptions()),
              ScreenShareCaptureOptions{});
}

TEST(OutputVideoQualityTest, NoParticipantRestartsNothing)
{
    EXPECT_TRUE(
        QCoro::waitFor(room::selectOutputVideoQuality(nullptr, core::VideoOutputQuality::p144))
            .has_value());
}

} // namespace
} // namespace kelvara::testing
