// The background picker's camera preview on the application's engine with test devices.
#include "features/meeting_session/state/devices/virtual_bg_preview_bloc.h"
#include "features/meeting_session/watched_media_engine.h"
#include "support/fake_permission_service.h"
#include "support/state_wait.h"

#include <QTest>

#include <gtest/gtest.h>

namespace kelvara::testing {
namespace {

namespace event = models::virtual_bg_preview_event;
using platform::DeviceKind;
using platform::PermissionStatus;

// The holder gets an engine that counts the cameras asked for and the tracks made and open, so the
// tests can tell a stopped camera from a forgotten one.
class VirtualBgPreview : public ::testing::Test {
protected:
    std::unique_ptr<room::VirtualBgPreviewBloc> makeBloc()
    {
        // The holder asks for its engine through a coroutine. This one answers at once with the
        // shared test engine, so the counters seen by the test are the ones the holder changes.
        return std::make_unique<room::VirtualBgPreviewBloc>(
            permissions,
            [engine = engine]() -> QCoro::Task<platform::media::MediaResultOf<
                                    platform::media::Shared<platform::media::MediaEngine>>> {
                co_return platform::media::Shared<platform::media::MediaEngine>{engine};
            });
    }

    std::shared_ptr<WatchedMediaEngine> engine = std::make_shared<WatchedMediaEngine>();
    std::shared_ptr<FakePermissionService> permissions = std::make_shared<FakePermissionService>();
};

TEST_F(VirtualBgPreview, OpensOneCameraAtATimeAndClosesItOnDisposeAndWithTheHolder)
{
    auto bloc = makeBloc();
    bloc->add(event::InitPreview{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(bloc->state().videoTrack); }, kStateWaitMs));
    // Kept so that the second preview can be told from the first. It also holds the first track,
    // so a count of one open track means that the camera was really stopped, not just that its
    // last owner went away.
    const auto first = bloc->state().videoTrack;
    bloc->add(event::InitPreview{});
    // A track being present is not enough, as the first may still be in the state; the wait ends
    // when there is one and it differs.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return bloc->state().videoTrack && !(bloc->state().videoTrack == first); },
        kStateWaitMs));
    EXPECT_EQ(engine->openTracks(), 1) << "the first preview's camera was stopped";
    EXPECT_TRUE(isInitial(bloc->state().trackStatus));

    bloc->add(event::DisposePreview{});
    // Checked without a wait: disposing clears the track and stops the camera before add returns.
    EXPECT_FALSE(bloc->state().videoTrack);
    EXPECT_EQ(engine->openTracks(), 0);

    // Opened again so that destroying the holder, with no dispose event before it, has a camera to
    // stop.
    bloc->add(event::InitPreview{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(bloc->state().videoTrack); }, kStateWaitMs));
    bloc.reset();
    EXPECT_EQ(engine->openTracks(), 0);
}

TEST_F(VirtualBgPreview, ADeniedCameraGivesNoTrackAndNoFailure)
{
    // The answer is fixed before the holder asks, so the request ends in a refusal.
    permissions->setStatus(DeviceKind::Camera, PermissionStatus::Denied);
    auto bloc = makeBloc();
    bloc->add(event::InitPreview{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return permissions->requests(DeviceKind::Camera) == 1; }));
    // The answer came at once: a camera it let through would be asked for by now.
    EXPECT_EQ(engine->camerasAsked(), 0);
    EXPECT_FALSE(bloc->state().videoTrack);
    // No track was made at all, which rules out one that was opened and quickly closed.
    EXPECT_EQ(engine->tracksMade(), 0);
}

} // namespace
} // namespace kelvara::testing
