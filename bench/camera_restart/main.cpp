// Choosing 720p for a running 360p camera until the first 1280 x 720 frame decoded at a peer
// in the room: restarting the camera track in place, against unpublishing the camera and
// publishing a new 720p track. Both over the test media server with the synthetic camera; the
// restarts run first, then the new tracks; medians of RUNS (default 10, at least 5) runs each,
// with min and max. Aim: the restart at most as long as the new track (ratio <= 1). Should the
// new track not reach the peer, the baseline stops with exit code 2 after printing the restarts.
#include "platform/media/media_room.h"
#include "platform/media/media_track.h"
#include "platform/media/system/system_media_engine.h"
#include "support/bench_timing.h"
#include "test_sfu.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using namespace kelvara::platform::media;
using kelvara::bench::median;

namespace {

constexpr int kWaitMs = 20000;

CameraCaptureOptions preset(QSize size, int bitrate)
{
    CameraCaptureOptions options;
    options.resolution = size;
    options.encoding = {30, bitrate};
    return options;
}

std::shared_ptr<MediaTrack> receivedCamera(MediaRoom &peer)
{
    const auto sender = peer.participantByIdentity(u"sender"_s);
    const auto camera = sender ? sender->publicationBySource(TrackSource::Camera) : nullptr;
    return camera && camera->track && camera->track->frames() ? camera->track : nullptr;
}

bool waitForSize(MediaRoom &peer, QSize size)
{
    return QTest::qWaitFor(
        [&] {
            const auto track = receivedCamera(peer);
            return track && track->frames()->latest().size() == size;
        },
        kWaitMs);
}

std::shared_ptr<LocalTrack> ownCamera(MediaRoom &room)
{
    const auto camera = room.localParticipant()->publicationBySource(TrackSource::Camera);
    return camera ? std::dynamic_pointer_cast<LocalTrack>(camera->track) : nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int runs = std::max(
        5, qEnvironmentVariableIntValue("RUNS") > 0 ? qEnvironmentVariableIntValue("RUNS") : 10);
    kelvara::testing::TestSfu sfu;
    if (!sfu.isRunning()) {
        std::fprintf(stderr, "%s\n", qPrintable(sfu.whyNotRunning()));
        return 1;
    }
    SystemMediaEngine engine({.syntheticSources = true});
    RoomOptions options;
    options.defaultCameraCapture = preset({640, 360}, 450'000);
    options.stopLocalTrackOnUnpublish = true;
    auto sender = engine.createRoom(options);
    auto peer = engine.createRoom({});
    if (!QCoro::waitFor(sender->connect(sfu.url(), sfu.token(u"bench"_s, u"sender"_s))) ||
        !QCoro::waitFor(peer->connect(sfu.url(), sfu.token(u"bench"_s, u"peer"_s))))
        return 1;
    const CameraCaptureOptions p720 = preset({1280, 720}, 1'700'000);
    const CameraCaptureOptions p360 = preset({640, 360}, 450'000);
    const auto report = [](const char *name, const std::vector<double> &values) {
        std::printf("%-34s median %8.1f ms  min %8.1f  max %8.1f\n", name, median(values),
                    *std::ranges::min_element(values), *std::ranges::max_element(values));
    };
    std::vector<double> restarts, republishes;
    for (int run = 0; run < runs; ++run) {
        // Each side starts from a 360p camera that the peer is receiving.
        if (!ownCamera(*sender) && !QCoro::waitFor(sender->setCameraEnabled(true)))
            return 1;
        if (!QCoro::waitFor(ownCamera(*sender)->restartCameraTrack(p360)) ||
            !waitForSize(*peer, {640, 360})) {
            std::fprintf(stderr, "no 360p picture at the peer\n");
            return 1;
        }
        QElapsedTimer clock;
        clock.start();
        if (!QCoro::waitFor(ownCamera(*sender)->restartCameraTrack(p720)) ||
            !waitForSize(*peer, {1280, 720})) {
            std::fprintf(stderr, "the restart did not arrive\n");
            return 1;
        }
        restarts.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    // The baseline after: a track unpublished under the peer leaves the rest of a run behind it.
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        if (!QCoro::waitFor(ownCamera(*sender)->restartCameraTrack(p360)) ||
            !waitForSize(*peer, {640, 360}))
            return 1;
        clock.start();
        const QString sid = ownCamera(*sender)->sid();
        if (!QCoro::waitFor(sender->unpublishTrack(sid)))
            return 1;
        // The peer lets the old track go before the new one comes.
        if (!QTest::qWaitFor([&] { return !receivedCamera(*peer); }, kWaitMs))
            return 1;
        auto made = QCoro::waitFor(engine.createCameraTrack(p720));
        PublishOptions publish;
        publish.source = TrackSource::Camera;
        if (!made)
            return 1;
        const auto published = QCoro::waitFor(sender->publishTrack(made->ptr, publish));
        if (!published || !waitForSize(*peer, {1280, 720})) {
            report("restart to 720p", restarts);
            std::fprintf(stderr, "baseline: the new 720p track did not reach the peer\n");
            return 2;
        }
        republishes.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    report("restart to 720p", restarts);
    report("unpublish and publish 720p", republishes);
    std::printf("ratio %.2f (aim <= 1)\n", median(restarts) / median(republishes));
    return 0;
}
