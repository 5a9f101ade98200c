/*
 * Drives the pre-join screen from preview to entry against a local backend and media server, and
 * checks both what the user sees and what the server lists. A test calls open(), which builds
 * window, holder and screen and waits for the preview, then usually pressConnect(). The screen
 * answers through callbacks that the fixture records as opened rooms, notices and counts. Since
 * the room outlives the screen in the recorded arguments, a test that expects nothing left has to
 * drop those too. Server and device changes arrive asynchronously, so most expectations poll with
 * a time limit.
 */
#include "composition/meeting/prompt_name_entry.h"
#include "core/texts/localization_scope.h"
#include "features/meeting_screen/meeting_page_harness.h"
#include "features/meeting_screen/ui/stage/participant_tile.h"
#include "features/meeting_session/prepare_room_screen_fixture.h"
#include "features/meeting_session/room_prepare_fixture.h"
#include "features/meeting_session/ui/device_toggle_row.h"
#include "features/meeting_session/ui/prejoin/camera_preview.h"
#include "features/meeting_session/ui/prejoin/prepare_room_form.h"
#include "features/meeting_session/ui/prejoin/prepare_room_screen.h"
#include "platform/media/media_room.h"
#include "platform/media/video_view.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "support/state_wait.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/dialogs/exit_question.h"
#include "ui_kit/pages/backgrounds.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;

namespace kelvara::testing {
namespace {

namespace seed = backend::seed;

// The pre-join screen over the real holder, Kelvara's clients of the local backend and the test
// media server; the devices holder is scripted, with no device chosen.
class PrepareRoomScreenOverBackend : public RoomPrepareFixture {
protected:
    // Builds a fresh window and screen and returns once the preview runs. It asserts inside a void
    // function, so a failure ends only open() itself; callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well. Pass false for bothPreviewTracks when the camera can't start, or the wait
    // for its track would run out.
    void open(const char *roomId, room::PrepareRoomUser user, bool bothPreviewTracks = true)
    {
        window = std::make_unique<ui::AppBackground>();
        window->resize(1280, 860);
        // Owned by the window, so the screen below finds English texts; the heading and notice
        // checks compare against them literally.
        new LocalizationScope(window.get(), LocalizedTexts(Language::en));
        std::shared_ptr<room::RoomPrepareBloc> bloc = makeBloc();
        // Taken before the pointer is moved into the services. The fixture keeps no share of the
        // holder, so prepare must not be read between closeScreen() and the next open().
        prepare = bloc.get();
        room::PrepareRoomScreen::Services services;
        services.prepare = std::move(bloc);
        services.hardware = &devices;
        services.nameEntry = std::make_unique<composition::PromptNameEntry>();
        services.user = std::move(user);
        // Camera and microphone are both on in the settings, which is why the wait at the end
        // expects two tracks by default.
        services.cameraAndMicInSettings = [] { return std::pair{true, true}; };
        services.showCriticalNotice = [this](const QString &title) { notices << title; };
        room::PrepareRoomScreen::Navigation navigation;
        navigation.openRoom = [this](models::RoomPageArgs room) {
            openedRooms.push_back(std::move(room));
        };
        navigation.openMeetings = [this] { ++meetingsOpened; };
        navigation.leave = [this] { ++leaves; };
        models::PrepareRoomArgs args;
        args.roomLink = std::make_shared<models::RoomConnectInfoPayload>();
        args.roomLink->roomId = QString::fromLatin1(roomId);
        // The window is the parent, so it deletes the screen if closeScreen() has not done so
        // first.
        screen = new room::PrepareRoomScreen(std::move(args), std::move(services),
                                             std::move(navigation), window.get());
        screen->resize(window->size());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto &s = prepare->state();
                return bothPreviewTracks ? s.videoTrack && s.audioTrack : bool(s.audioTrack);
            },
            kStateWaitMs))
            << "the settings turn both on for the preview";
    }
    // Waits for loading to end and then asserts success separately, so a refused connection is
    // reported as such and not as a timeout. Success doesn't mean the room is open: in a waiting
    // room the connection succeeds while the user still waits.
    void pressConnect()
    {
        ui::PriorityButton *connect = childNamed<ui::PriorityButton>(screen, u"connect"_s);
        ASSERT_TRUE(connect->tappable());
        QTest::mouseClick(connect, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !isLoading(prepare->state().connectRoomStatus); },
                                    kStateWaitMs));
        ASSERT_TRUE(isSucceeded(prepare->state().connectRoomStatus));
    }
    // Asks for the participants by user id instead of reading the client's own state, so a client
    // that merely believes it has left doesn't pass.
    bool listed(const char *roomId, const char *who)
    {
        return mediaParticipants(roomId).contains(QString::fromLatin1(who));
    }
    // Signing in comes first, because the screen opened next connects as that user. On return Bob
    // is connected and the waiting heading is up, the common start for approval, rejection and
    // leaving.
    void waitingBob()
    {
        ASSERT_NO_FATAL_FAILURE(signInAsBob());
        ASSERT_NO_FATAL_FAILURE(
            open(seed::waitingRoom, {QString::fromLatin1(seed::bobId), u"Bob"_s, false}));
        ASSERT_NO_FATAL_FAILURE(pressConnect());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return childNamed<ui::KitLabel>(screen, u"heading"_s)->text() ==
                       u"You are in the waiting room"_s;
            },
            kStateWaitMs));
    }
    // Closes the screen as the router would, holder and all.
    void closeScreen()
    {
        // Deleted at once rather than with deleteLater(), so a check right after it sees the
        // result. The window stays and can host the meeting page.
        delete screen;
        screen = nullptr;
    }

    // Declared before the window so that it is destroyed after it: the screen in the window holds
    // a plain pointer to it.
    ScriptedHardware devices{models::HardwareBlocState{}};
    std::unique_ptr<QWidget> window;
    room::PrepareRoomScreen *screen = nullptr;
    room::RoomPrepareBloc *prepare = nullptr;
    QStringList notices;
    // Each entry holds on to its room, so a test must clear this before it can expect the room to
    // be gone.
    std::vector<models::RoomPageArgs> openedRooms;
    int meetingsOpened = 0, leaves = 0;
};

TEST_F(PrepareRoomScreenOverBackend, ConsentShownOnlyForTheRoomThatAsks)
{
    ASSERT_NO_FATAL_FAILURE(
        open(seed::freeRoom, {QString::fromLatin1(seed::aliceId), u"Alice"_s, false}));
    EXPECT_NE(screen->findChild<ui::ConsentCheckboxRow *>(u"analyticsConsent"_s), nullptr);
    // The first screen has to go, with its tracks, before open() replaces the window; otherwise
    // the second half would start beside leftovers of the first.
    closeScreen();
    ASSERT_TRUE(nothingLeft());
    ASSERT_NO_FATAL_FAILURE(
        open(seed::temporaryRoom, {QString::fromLatin1(seed::aliceId), u"Alice"_s, false}));
    EXPECT_EQ(screen->findChild<ui::ConsentCheckboxRow *>(u"analyticsConsent"_s), nullptr);
}

// Entry at once hands the room with both preview tracks to the meeting page, which shows them,
// and on Leave ends the room: the media server loses us within 2 s.
TEST_F(PrepareRoomScreenOverBackend, EntryPublishesThePreviewAndLeaveEndsTheRoom)
{
    ASSERT_NO_FATAL_FAILURE(
        open(seed::freeRoom, {QString::fromLatin1(seed::aliceId), u"Alice"_s, false}));
    ASSERT_NO_FATAL_FAILURE(pressConnect());
    ASSERT_TRUE(QTest::qWaitFor([&] { return openedRooms.size() == 1; }, kStateWaitMs));
    // A second hold on the room, used to look at its publications after the screen is gone. It is
    // released at the end, before nothingLeft().
    auto room = openedRooms[0].room.shared();
    ASSERT_TRUE(QTest::qWaitFor([&] { return room->localParticipant()->publications.size() == 2; },
                                kStateWaitMs))
        << "camera and microphone";
    closeScreen(); // the router drops the pre-join screen for the meeting page
    auto meetingPage = std::make_unique<MeetingPageHarness>(rooms(), openedRooms[0], window.get());
    room::MeetingRoomPage *page = meetingPage->page;
    page->resize(window->size());
    page->show();
    // Kept to recognise the user's own tile by track identity, so a view of some other track can't
    // satisfy the search below.
    const auto camera =
        room->localParticipant()->publicationBySource(platform::media::TrackSource::Camera)->track;
    // Searches anew at each poll, since the stage may not have been laid out yet. With no solo
    // stage the list is empty and the result null, which the first wait takes as "not yet".
    const auto own = [&]() -> platform::media::VideoView * {
        auto *solo = page->findChild<QWidget *>(u"stageSolo"_s);
        for (auto *view : solo ? solo->findChildren<platform::media::VideoView *>()
                               : QList<platform::media::VideoView *>{})
            if (view->track() == camera)
                return view;
        return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return own() != nullptr; }, kStateWaitMs))
        << "alone, the user's own camera is the one tile";
    ASSERT_TRUE(QTest::qWaitFor([&] { return own()->paintedFrames() > 0; }, kStateWaitMs))
        << "the camera's frames are drawn";
    grabToPng(*window, u"meeting-page-own-camera"_s);
    QTest::mouseClick(page->findChild<ui::PriorityButton *>(u"leave"_s), Qt::LeftButton);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !listed(seed::freeRoom, seed::aliceId); }, kStateWaitMs));
    // The recorded arguments, the page and the local pointer can each keep the room alive, so all
    // three are let go before checking that nothing is left.
    openedRooms.clear();
    meetingPage.reset();
    room.reset();
    EXPECT_TRUE(nothingLeft());
}

// The settings ask for the camera, the system refuses it: no track and no dialog at the start;
// the dialog comes when the user turns the camera on.
TEST_F(PrepareRoomScreenOverBackend, ARefusedCameraAsksOnlyAfterAToggle)
{
    // Set before open(), because the preview asks for its devices as the screen starts.
    permissions->setStatus(platform::DeviceKind::Camera, platform::PermissionStatus::Denied);
    ASSERT_NO_FATAL_FAILURE(
        open(seed::freeRoom, {QString::fromLatin1(seed::aliceId), u"Alice"_s, false}, false));
    // The preview has started what it may: the microphone, asked for with the camera.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine->openTracks() == 1; }, kStateWaitMs));
    EXPECT_FALSE(prepare->state().videoTrack);
    EXPECT_FALSE(prepare->state().cameraEnabled);
    EXPECT_FALSE(screen->preview()->showsVideo());
    EXPECT_EQ(window->findChild<QWidget *>(u"cameraPermissionPrompt"_s), nullptr);
    // The same refusal now follows a user's action, and that is what brings the prompt up. The
    // track count afterwards shows that the toggle started nothing.
    QTest::mouseClick(childNamed<ui::PriorityButton>(screen, u"cameraToggle"_s), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->findChild<QWidget *>(u"cameraPermissionPrompt"_s) != nullptr; },
        kStateWaitMs));
    EXPECT_FALSE(prepare->state().videoTrack);
    EXPECT_EQ(engine->openTracks(), 1) << "the microphone only";
}

// The settings turn both on and the machine then loses its camera and microphone: the preview
// shows both off, and Connect enters the room without them and without a notice.
TEST_F(PrepareRoomScreenOverBackend, UnpluggedDevicesShowOffAndTheRoomOpensWithoutThem)
{
    ASSERT_NO_FATAL_FAILURE(
        open(seed::freeRoom, {QString::fromLatin1(seed::aliceId), u"Alice"_s, false}));
    // A local list that hides the fixture's devices member. Everything except audio outputs is
    // removed, so camera and microphone vanish in a single change.
    auto devices = engine->testDevices()->list();
    devices.removeIf([](const platform::media::MediaDevice &d) {
        return d.kind != platform::media::kAudioOutputKind;
    });
    engine->testDevices()->replaceAll(devices);
    // Waits for the state and the picture together, as the preview may follow the state a little
    // later. Without a limit given, qWaitFor allows five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto &s = prepare->state();
        return !s.cameraEnabled && !s.micEnabled && !screen->preview()->showsVideo();
    }));
    EXPECT_EQ(engine->openTracks(), 0);
    grabToPng(*window, u"prepare-screen-camera-and-microphone-unplugged"_s);
    ASSERT_NO_FATAL_FAILURE(pressConnect());
    ASSERT_TRUE(QTest::qWaitFor([&] { return openedRooms.size() == 1; }, kStateWaitMs));
    // Nothing shows that no publication is coming: this covers one started as the room opens.
    QTest::qWait(300);
    // Entry worked without any device, and the missing ones are neither published nor reported to
    // the user.
    EXPECT_TRUE(openedRooms[0].room.get()->localParticipant()->publications.isEmpty());
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(PrepareRoomScreenOverBackend, ApprovalOpensTheRoomOnce)
{
    ASSERT_NO_FATAL_FAILURE(waitingBob());
    // Connecting alone must not open the room; without this check an entry made before the
    // approval would go unnoticed.
    EXPECT_TRUE(openedRooms.empty());
    ASSERT_TRUE(approve(seed::waitingRoom, seed::bobId).ok());
    ASSERT_TRUE(QTest::qWaitFor([&] { return openedRooms.size() == 1; }, kStateWaitMs));
    // The result is dropped on purpose: the server may accept or refuse the repeat, and the screen
    // must open one room either way.
    approve(seed::waitingRoom, seed::bobId); // a second answer, whatever the server says
    const auto room = openedRooms[0].room.shared();
    EXPECT_TRUE(QTest::qWaitFor([&] { return room->localParticipant()->publications.size() == 2; },
                                kStateWaitMs))
        << "the preview switched on before connecting is published on admission";
    // Published, after more round trips than the second answer takes to come.
    EXPECT_EQ(openedRooms.size(), 1u);
}

TEST_F(PrepareRoomScreenOverBackend, RejectionTellsAndGoesHome)
{
    ASSERT_NO_FATAL_FAILURE(waitingBob());
    ASSERT_TRUE(reject(seed::waitingRoom, seed::bobId).ok());
    // Rejection leads home through openMeetings, not through leave, which is the user's own way
    // out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return meetingsOpened == 1; }, kStateWaitMs));
    EXPECT_EQ(notices, QStringList{u"The moderator excluded you from the meeting"_s});
    EXPECT_TRUE(openedRooms.empty());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !listed(seed::waitingRoom, seed::bobId); }, kStateWaitMs));
}

TEST_F(PrepareRoomScreenOverBackend, ChangingTheMindKeepsUsWaitingAndLeavingEndsIt)
{
    ASSERT_NO_FATAL_FAILURE(waitingBob());
    screen->confirmLeave();
    // Guarded, because the dialog may be deleted once answered. The wait below therefore accepts
    // both a deleted and a hidden dialog as closed.
    QPointer<ui::ExitQuestion> question = window->findChild<ui::ExitQuestion *>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->objectName(), u"leaveWaitingRoomDialog"_s);
    QTest::mouseClick(childNamed<ui::PriorityButton>(question, u"stay"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !question || !question->isVisible(); }));
    EXPECT_EQ(childNamed<ui::KitLabel>(screen, u"heading"_s)->text(),
              u"You are in the waiting room"_s);
    EXPECT_TRUE(listed(seed::waitingRoom, seed::bobId)) << "still connected";
    EXPECT_EQ(leaves, 0);

    screen->confirmLeave();
    question = window->findChild<ui::ExitQuestion *>();
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(childNamed<ui::PriorityButton>(question, u"quit"_s), Qt::LeftButton);
    // Checked without waiting: the answer has to reach the navigation within the click itself. The
    // server's list may lag behind, so that check polls.
    EXPECT_EQ(leaves, 1);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !listed(seed::waitingRoom, seed::bobId); }, kStateWaitMs));
    EXPECT_EQ(meetingsOpened, 0) << "leaving is the screen's own way back";
}

} // namespace
} // namespace kelvara::testing
