// The settings window opened from the meeting: a quality chosen there restarts the camera that
// the other participants receive, and is not stored.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "core/settings/app_config_cubit.h"
#include "features/meeting_screen/ui/bars/room_bottom_controls_desktop_widget.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/settings/ui/settings_window.h"
#include "platform/media/media_track.h"
#include "support/dropdown_steps.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace media = platform::media;

// Changes the camera quality through the settings window during a meeting and follows the change
// to the peer's received picture, the local track's capture options and the settings' state. The
// test stores a low quality with the camera off, joins, adds a peer and turns the camera on, which
// gives a known picture of 640 by 360 to start from. openSettings() goes through the bottom bar's
// menu action, and received() asks the peer for the size it gets, so both ends of the path are
// real widgets and real media.
class MeetingSettingsE2e : public MeetingPageE2eFixture {
protected:
    // The window as the meeting's menu entry opens it, grown.
    settings::SettingsWindow *openSettings()
    {
        auto *bar = find<room::RoomBottomControlsDesktopWidget>(QString());
        EXPECT_NE(bar, nullptr);
        // ASSERT macros return void and cannot be used in a function with a result, so the null
        // case is recorded by EXPECT and then left by hand.
        if (!bar)
            return nullptr;
        bar->dispatchMeetingMenuAction(room::MeetingMenuAction::toSettings);
        settings::SettingsWindow *window = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                window = find<settings::SettingsWindow>(u"appSettingsWindow"_s);
                return window && window->isVisible();
            },
            kStateWaitMs));
        return window;
    }
    QSize received(RtcNodePeer &peer)
    {
        // Before the track arrives the values are missing and toInt() gives 0, so the size is 0 by
        // 0 and a waiting test simply polls again.
        const QJsonObject track = peer.trackOf(ownIdentity(), u"video"_s);
        return {track.value(u"width"_s).toInt(), track.value(u"height"_s).toInt()};
    }
};

TEST_F(MeetingSettingsE2e, AQualityChosenInTheMeetingRestartsTheCameraThePeerReceives)
{
    // Set before joining: the camera must not start by itself, and 360p makes the later choice of
    // 720p a real change.
    core::AppConfigState next = settings->state();
    next.isCameraEnabled = false;
    next.videoOutputQuality = core::VideoOutputQuality::p360;
    settings->change(next);
    ASSERT_NO_FATAL_FAILURE(join());
    auto &anna = addPeer(u"peer-anna"_s, u"Анна"_s, false);
    // addPeer() returns a reference, so its failure cannot be caught by wrapping the call in an
    // assertion here; the flag is read before the peer is used.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(click(find(u"camera"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return received(anna) == QSize(640, 360); }, kStateWaitMs))
        << received(anna).width() << "x" << received(anna).height();

    auto *window = openSettings();
    ASSERT_NE(window, nullptr);
    window->selectSection(core::SettingsOption::video);
    // Lets the events queued by the section change run before the dropdown is looked for.
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(
        chooseDropdownItem(window->findChild<ui::AppDropdown *>(u"qualityDropdown"_s), u"720p"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return received(anna) == QSize(1280, 720); }, kStateWaitMs))
        << received(anna).width() << "x" << received(anna).height();

    // The participant and its track are read only now, after the peer has seen the new size, so
    // the options below belong to the camera as restarted.
    const auto local = room::currentLocalParticipant(meeting().state());
    ASSERT_NE(local, nullptr);
    const auto camera = std::dynamic_pointer_cast<media::LocalTrack>(
        local->publicationBySource(media::TrackSource::Camera)->track);
    ASSERT_NE(camera, nullptr);
    // std::get throws when the options hold another alternative, so this also requires that the
    // track was captured from a camera.
    const auto &asked = std::get<media::CameraCaptureOptions>(camera->captureOptions());
    EXPECT_EQ(asked.resolution, QSize(1280, 720));
    EXPECT_EQ(asked.encoding, (media::VideoEncoding{30, 1'700'000}));
    EXPECT_EQ(settings->state().videoOutputQuality, core::VideoOutputQuality::p720);
    EXPECT_FALSE(settings->persists()) << "a meeting's choice is not stored by itself";
}

} // namespace
} // namespace kelvara::testing
