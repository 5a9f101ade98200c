// The meeting's handset form end to end: the meeting page as the program composes it under the
// handset flag, in a phone's window, joined through the pre-join screen, against the local
// backend (Alice moderating over gRPC), the test media server and Node peers.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"
#include "features/meeting_screen/e2e/on_handset.h"

#include "core/settings/app_config_cubit.h"
#include "core/texts/localization_scope.h"
#include "features/meeting_screen/ui/handset/compact_toolbar.h"
#include "features/meeting_screen/ui/handset/compact_webinar_app_bar.h"
#include "features/meeting_screen/ui/handset/handset_layouts.h"
#include "features/meeting_screen/ui/handset/handset_meeting_page.h"
#include "features/meeting_screen/ui/handset/meeting_stage.h"
#include "features/meeting_screen/ui/handset/on_the_go.h"
#include "features/meeting_screen/ui/handset/pull_up_menu_scaffold.h"
#include "features/meeting_screen/ui/meeting_room_page.h"
#include "features/meeting_session/domain/prejoin/microphone_level_monitor.h"
#include "features/meeting_session/domain/prejoin/room_link.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/state/devices/hardware_bloc.h"
#include "features/meeting_session/ui/screen_share_picker.h"
#include "features/participants/ui/handset/participant_list_tile.h"
#include "features/participants/ui/handset/participants_filter_panel.h"
#include "platform/media/participant.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/hover_hint.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <grpcpp/grpcpp.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace seed = backend::seed;

constexpr auto kRaiseHand = "/kelvara.v1.RoomManagerService/RaiseHand";
constexpr auto kBan = "/kelvara.v1.RoomManagerService/BanParticipant";
constexpr auto kCloseRoom = "/kelvara.v1.RoomManagerService/CloseRoom";
constexpr auto kApprove = "/kelvara.v1.RoomManagerService/ApproveJoinRequest";
constexpr auto kReject = "/kelvara.v1.RoomManagerService/RejectJoinRequest";

// The recorder's amplitude, in dBFS, of a level (0 to 100) the monitor reports.
double amplitudeOf(int level)
{
    return level * 150.0 / 100.0 - 60.0;
}

class HandsetMeetingE2e : public OnHandset<MeetingPageE2eFixture> {
protected:
    [[nodiscard]] const models::ParticipantMeta &ownMeta() const
    {
        return room::localParticipantMetaOf(meeting().state());
    }
    void becomeModerator()
    {
        ASSERT_TRUE(grantModerator(QString::fromLatin1(seed::bobId), true).ok());
        ASSERT_TRUE(QTest::qWaitFor([&] { return room::isModerator(ownMeta()); }, kStateWaitMs));
    }
    // Pulls the menu up by its handle and waits until it is out.
    void openMenu()
    {
        room::PullUpMenuScaffold *scaffold = handset()->scaffold();
        ASSERT_NO_FATAL_FAILURE(click(scaffold->handle()));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return scaffold->sheetSize() == scaffold->largestSize(); }, kStateWaitMs));
    }
    void grabInBothLanguages(const QString &name)
    {
        auto *scope = LocalizationScope::of(&window());
        grabToPng(window(), name + u"-en"_s);
        scope->setTexts(LocalizedTexts(Language::ru));
        QTest::qWait(0); // the labels take the new language on the next turn
        grabToPng(window(), name + u"-ru"_s);
        scope->setTexts(LocalizedTexts(Language::en));
    }
};

// Without the flag the desktop page is all there is.
TEST_F(MeetingPageE2eFixture, TheDesktopMeetingHasNoHandsetWidget)
{
    ASSERT_NO_FATAL_FAILURE(join());
    EXPECT_NE(window().findChild<room::MeetingRoomPage *>(), nullptr);
    EXPECT_EQ(window().findChild<room::HandsetMeetingPage *>(), nullptr);
    EXPECT_EQ(window().findChild<room::PullUpMenuScaffold *>(), nullptr);
    EXPECT_EQ(window().findChild<room::CompactControlRow *>(), nullptr);
    EXPECT_EQ(window().findChild<room::MeetingStage *>(), nullptr);
    EXPECT_EQ(window().findChild<room::OnTheGoControls *>(), nullptr);
}

TEST_F(HandsetMeetingE2e, TheBarsAndTheMenuActOnTheMeetingAndLeavingTakesThePageAway)
{
    ASSERT_NO_FATAL_FAILURE(joinOnPhone());
    EXPECT_EQ(window().findChild<room::MeetingRoomPage *>(), nullptr) << "no desktop page";
    EXPECT_EQ(handset()->layoutShown(), room::CompactLayout::meeting);
    ASSERT_NO_FATAL_FAILURE(addPeer(u"peer-anna"_s, u"Анна"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return handset()->stage()->kind() == room::MeetingStage::Kind::pair; },
        kStateWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return find(u"participantCountBadge"_s) != nullptr; }));
    grabInBothLanguages(u"handset-meeting-pair"_s);

    // A third makes the speaker layout, whose strip tells the holder how many squares it shows;
    // the app bar's toggle turns it into the grid for this session.
    ASSERT_NO_FATAL_FAILURE(addPeer(u"peer-sveta"_s, u"Светлана"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return handset()->stage()->kind() == room::MeetingStage::Kind::speaker; },
        kStateWaitMs));
    auto *speaker = static_cast<room::HandsetSpeakerLayout *>(handset()->stage()->arrangement());
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return speaker->stripTiles().size() == 2 &&
               meeting().state().view.visibleParticipantOnPageCount ==
                   room::HandsetSpeakerLayout::visibleCountOf(
                       find(u"handsetSpeakerStrip"_s)->size());
    }));
    grabInBothLanguages(u"handset-meeting-speaker"_s);
    ASSERT_NO_FATAL_FAILURE(click(find(u"compactLayoutToggle"_s)));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return handset()->stage()->kind() == room::MeetingStage::Kind::grid; }));
    EXPECT_EQ(settings->state().roomLayoutType, core::RoomLayoutType::gallery);
    auto *grid = static_cast<room::CompactVideoGrid *>(handset()->stage()->arrangement());
    EXPECT_EQ(grid->columns(), 2);
    EXPECT_EQ(grid->tiles().size(), 3);
    // Squares, two to a row, once the grid has its width.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QRect first = grid->tiles().first()->geometry();
        return grid->tiles().first()->isVisible() && first.width() == first.height() &&
               first.width() > grid->width() / 3;
    })) << grid->tiles().first()->geometry().width();
    grabToPng(window(), u"handset-meeting-grid-en"_s);

    // The control row: the camera goes off; with the reactions menu on, the hand button opens
    // the reactions row, whose hand goes up at the server.
    ASSERT_NO_FATAL_FAILURE(click(find(u"compactCamera"_s)));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto local = room::currentLocalParticipant(meeting().state());
            return local && !room::isCameraOn(*local);
        },
        kStateWaitMs));
    ASSERT_TRUE(settings->state().isReactionsMenuVisible);
    ASSERT_NO_FATAL_FAILURE(click(find(u"compactHand"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(u"compactReactionsRow"_s); }));
    EXPECT_TRUE(meeting().state().view.expansionEmojiPanedEnabled);
    ASSERT_NO_FATAL_FAILURE(click(find(u"compactReactionsHand"_s)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ownMeta().handRaisedTS.has_value(); }, kStateWaitMs));
    EXPECT_EQ(callsSent(kRaiseHand), 1);
    ASSERT_NO_FATAL_FAILURE(click(find(u"compactReactionsClose"_s)));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return shown(u"compactControlRow"_s) && shown(u"compactHand"_s); }));

    // The menu: the overlay switch follows the holder; a tap on the meeting puts the menu back.
    ASSERT_NO_FATAL_FAILURE(openMenu());
    EXPECT_TRUE(handset()->scaffold()->expanded());
    EXPECT_TRUE(shown(u"menuOnTheGo"_s));
    grabInBothLanguages(u"handset-meeting-menu"_s);
    ASSERT_NO_FATAL_FAILURE(click(find(u"menuOverlay"_s)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return meeting().state().view.isChatOverlayVisible; }));
    ASSERT_NO_FATAL_FAILURE(click(find(u"pullUpShield"_s)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !handset()->scaffold()->expanded(); }, kStateWaitMs));

    // Alerts open as a page over the meeting and go back to it.
    ASSERT_NO_FATAL_FAILURE(openMenu());
    ASSERT_NO_FATAL_FAILURE(click(find(u"menuAlerts"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(u"notificationsPage"_s); }));
    ASSERT_NO_FATAL_FAILURE(click(find(u"handsetBack"_s)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return handset()->pushedPage() == nullptr; }));

    // Whoever may not end the meeting for all leaves at once.
    ASSERT_NO_FATAL_FAILURE(click(find(u"compactLeave"_s)));
    EXPECT_EQ(find(u"compactLeaveChoice"_s), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return meetingGone(); }, kStateWaitMs));
    EXPECT_EQ(routesTaken(), QStringList{u"feedbackPageName"_s});
}

TEST_F(HandsetMeetingE2e, OnTheGoShowsTheSpeakerAndTheLargeControlsAndGivesTheSoundBack)
{
    ASSERT_NO_FATAL_FAILURE(joinOnPhone());
    ASSERT_NO_FATAL_FAILURE(addPeer(u"peer-anna"_s, u"Анна"_s));
    ASSERT_NO_FATAL_FAILURE(openMenu());
    ASSERT_NO_FATAL_FAILURE(click(find(u"menuOnTheGo"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return meeting().state().view.onTheGoEnabled; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(u"onTheGoControls"_s); }));
    EXPECT_EQ(handset()->stage()->kind(), room::MeetingStage::Kind::onTheGo);
    EXPECT_FALSE(handset()->reactionsLayer()->isVisible()) << "no reactions in the mode";

    // The notice comes once, after the first frame.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(u"onTheGoNotice"_s); }, kStateWaitMs));
    grabInBothLanguages(u"handset-on-the-go-notice"_s);
    ASSERT_NO_FATAL_FAILURE(click(find(u"onTheGoThanks"_s)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return find(u"onTheGoNotice"_s) == nullptr; }));

    // The audio tile asks how; muting reaches the device holder and the tile.
    auto *audio = find<room::OnTheGoToggleTile>(u"onTheGoAudio"_s);
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->isOn());
    ASSERT_NO_FATAL_FAILURE(click(audio));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"muteSound"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return hardware().state().isAudioOutputMuted; }));
    EXPECT_FALSE(audio->isOn());
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"returnToCall"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return find(u"audioOutputSheet"_s) == nullptr; }));

    // The hand tile follows the metadata.
    auto *hand = find<room::OnTheGoToggleTile>(u"onTheGoHand"_s);
    ASSERT_NE(hand, nullptr);
    ASSERT_NO_FATAL_FAILURE(click(hand));
    EXPECT_TRUE(QTest::qWaitFor([&] { return hand->isOn(); }, kStateWaitMs));
    grabInBothLanguages(u"handset-on-the-go"_s);

    // Out of the mode the sound is back and the control row with it.
    ASSERT_NO_FATAL_FAILURE(click(find(u"disableOnTheGo"_s)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !meeting().state().view.onTheGoEnabled; }));
    EXPECT_FALSE(hardware().state().isAudioOutputMuted);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(u"compactControlRow"_s); }));
    EXPECT_EQ(handset()->stage()->kind(), room::MeetingStage::Kind::pair);
}

// The menu's Settings entry opens the meeting's own settings over it: a quality chosen there
// restarts the camera the others receive and is not stored; back leaves for the meeting.
TEST_F(HandsetMeetingE2e, TheMenusSettingsChangeTheRunningCameraWithoutStoringIt)
{
    core::AppConfigState next = settings->state();
    next.isCameraEnabled = false;
    next.videoOutputQuality = core::VideoOutputQuality::p360;
    settings->change(next);
    ASSERT_NO_FATAL_FAILURE(joinOnPhone());
    auto &anna = addPeer(u"peer-anna"_s, u"Анна"_s, false);
    ASSERT_FALSE(HasFatalFailure());
    const auto received = [&] {
        const QJsonObject track = anna.trackOf(ownIdentity(), u"video"_s);
        return QSize(track.value(u"width"_s).toInt(), track.value(u"height"_s).toInt());
    };
    ASSERT_NO_FATAL_FAILURE(click(find(u"compactCamera"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return received() == QSize(640, 360); }, kStateWaitMs));

    ASSERT_NO_FATAL_FAILURE(openMenu());
    ASSERT_NO_FATAL_FAILURE(click(find(u"menuSettings"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(u"roomSettingsPageName"_s); }));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"topic:roomVideoSettingsPageName"_s));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"topic:roomOutputVideoQualitySettingsName"_s));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"quality:p720"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return received() == QSize(1280, 720); }, kStateWaitMs))
        << received().width() << "x" << received().height();
    EXPECT_EQ(settings->state().videoOutputQuality, core::VideoOutputQuality::p720);
    EXPECT_FALSE(settings->persists()) << "a meeting's choice is not stored by itself";
    grabToPng(window(), u"handset-settings-quality"_s);

    for (int page = 0; page < 3; ++page)
        ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"roomSettingsBack"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return handset()->pushedPage() == nullptr; }));
}

// A webinar has a bar of its own; whoever may speak but has the microphone off is asked to turn
// it on once the microphone hears more than a murmur.
TEST_F(HandsetMeetingE2e, AWebinarShowsItsBarAndAMutedModeratorWhoIsHeardIsAskedForTheMicrophone)
{
    ASSERT_NO_FATAL_FAILURE(joinOnPhone());
    ASSERT_NO_FATAL_FAILURE(addPeer(u"peer-anna"_s, u"Анна"_s));
    // A webinar's speakers may not use the microphone; its moderators may.
    ASSERT_NO_FATAL_FAILURE(becomeModerator());
    EXPECT_TRUE(shown(u"compactRoomAppBar"_s));
    EXPECT_FALSE(shown(u"compactWebinarAppBar"_s));
    google::protobuf::Empty empty;
    v1::UpdateActiveRoomRequest update;
    update.set_roomid(kRoom);
    update.set_roomtype(v1::ROOM_TYPE_WEBINAR);
    ASSERT_TRUE(moderator().UpdateActiveRoom(asAlice().get(), update, &empty).ok());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return handset()->layoutShown() == room::CompactLayout::webinarModerator; },
        kStateWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(u"compactWebinarAppBar"_s); }));
    EXPECT_FALSE(shown(u"compactRoomAppBar"_s));
    auto *bar = find<room::CompactWebinarAppBar>(u"compactWebinarAppBar"_s);
    EXPECT_EQ(bar->height(), room::CompactWebinarAppBar::kHeight);
    EXPECT_TRUE(shown(u"webinarUsersGlyph"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return find<ui::KitLabel>(u"webinarParticipantCount"_s)->text() == u"2 participants"_s;
    }));
    const auto local = room::currentLocalParticipant(meeting().state());
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(bar->qualityShown(), local->connectionQuality);
    grabInBothLanguages(u"handset-webinar"_s);

    // Speaking while the microphone is on asks for nothing.
    auto *microphone = find(u"compactMicrophone"_s);
    auto *hint = microphone->findChild<ui::HintTooltip *>();
    ASSERT_NE(hint, nullptr);
    meeting().microphoneLevels().report(amplitudeOf(80));
    EXPECT_FALSE(hint->isShown());
    const auto microphoneOn = [&] {
        const auto self = room::currentLocalParticipant(meeting().state());
        return self && self->isSourceEnabled(platform::media::TrackSource::Microphone);
    };
    ASSERT_TRUE(microphoneOn());
    ASSERT_NO_FATAL_FAILURE(click(microphone));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !microphoneOn(); }, kStateWaitMs));
    // Muted and heard: the hint comes once the page listens (it asks the system first).
    EXPECT_TRUE(QTest::qWaitFor([&] {
        meeting().microphoneLevels().report(
            amplitudeOf(room::CompactControlRow::kSpeakingLevel + 1));
        return hint->isShown();
    }));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *bubble = window().findChild<ui::HintBubble *>();
        return bubble && bubble->opacity() == 1.0;
    })) << "faded in";
    grabToPng(window(), u"handset-webinar-microphone-hint-en"_s);

    // Turned on, the hint goes; muted again, a murmur at the threshold asks nothing.
    ASSERT_NO_FATAL_FAILURE(click(microphone));
    ASSERT_TRUE(QTest::qWaitFor([&] { return microphoneOn(); }, kStateWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hint->isShown(); }));
    ASSERT_NO_FATAL_FAILURE(click(microphone));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !microphoneOn(); }, kStateWaitMs));
    meeting().microphoneLevels().report(amplitudeOf(room::CompactControlRow::kSpeakingLevel));
    EXPECT_FALSE(hint->isShown());
}

// The hint hears the microphone itself: muted, a voice at the microphone brings it, with no
// level handed in by the test.
TEST_F(HandsetMeetingE2e, AMutedSpeakerHeardByTheMicrophoneIsAskedToTurnItOn)
{
    engine->setLevelSource(u"audiotestsrc is-live=true wave=sine volume=0.5"_s);
    ASSERT_NO_FATAL_FAILURE(joinOnPhone());
    auto *microphone = find(u"compactMicrophone"_s);
    ASSERT_NE(microphone, nullptr);
    auto *hint = microphone->findChild<ui::HintTooltip *>();
    ASSERT_NE(hint, nullptr);
    const auto microphoneOn = [&] {
        const auto self = room::currentLocalParticipant(meeting().state());
        return self && self->isSourceEnabled(platform::media::TrackSource::Microphone);
    };
    ASSERT_TRUE(QTest::qWaitFor(microphoneOn, kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(click(microphone));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !microphoneOn(); }, kStateWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return hint->isShown(); }, kStateWaitMs));
}

// The menu's Share opens the meeting's share dialog; its buttons copy the participant link and
// the meeting code, each with its notice, and Done closes it.
TEST_F(HandsetMeetingE2e, TheMenusShareDialogCopiesTheLinkAndTheCodeAndDoneClosesIt)
{
    ASSERT_NO_FATAL_FAILURE(joinOnPhone());
    ASSERT_NO_FATAL_FAILURE(openMenu());
    ASSERT_NO_FATAL_FAILURE(click(find(u"menuShare"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(u"meetingShareDialog"_s); }));
    grabInBothLanguages(u"handset-share-dialog"_s);
    const QString roomId = room::mainRoomIdOf(meeting().state());
    ASSERT_NO_FATAL_FAILURE(click(find(u"copyInvitationLink"_s)));
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              room::participantLink(QString::fromLatin1(kWebBase), roomId));
    ASSERT_NO_FATAL_FAILURE(click(find(u"copyMeetingCode"_s)));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), roomId);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return noticeTitles().contains(u"Meeting link copied"_s) &&
                   noticeTitles().contains(u"Meeting code copied"_s);
        },
        kStateWaitMs))
        << noticeTitles().join(u", "_s).toStdString();
    ASSERT_NO_FATAL_FAILURE(click(find(u"meetingShareDone"_s)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return find(u"meetingShareDialog"_s) == nullptr; }));
}

// A moderator lets one waiting person in from the compact list's selection and turns the other
// away with the card's cross.
TEST_F(HandsetMeetingE2e, AModeratorLetsTheSelectedWaitingPersonInAndTurnsTheOtherAway)
{
    ASSERT_NO_FATAL_FAILURE(joinOnPhone());
    ASSERT_NO_FATAL_FAILURE(becomeModerator());
    meeting().add(models::meeting_room_event::SetWaitingRoom{true});
    ASSERT_TRUE(QTest::qWaitFor([&] { return meeting().state().rooms.roomMeta.hasWaitingRoom; },
                                kStateWaitMs));
    RtcNodePeer &wes = backendPeer("guest-wes", u"Wes"_s);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(backendPeer("guest-vera", u"Vera"_s));

    ASSERT_NO_FATAL_FAILURE(openMenu());
    ASSERT_NO_FATAL_FAILURE(click(find(u"menuParticipants"_s)));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"participantFilterChooser"_s));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"filterEntry:waitingRoom"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return shown(u"waitingRoomEntry:guest-wes"_s) &&
                   shown(u"waitingRoomEntry:guest-vera"_s);
        },
        kStateWaitMs));
    auto *panel = find<room::ParticipantsFilterPanel>(u"participantsFilterPanel"_s);
    EXPECT_EQ(panel->count(), 2);
    EXPECT_FALSE(shown(u"waitingSelectionHeader"_s));

    // A tap selects Vera's card; the header lets the selection in.
    ASSERT_NO_FATAL_FAILURE(click(find(u"waitingRoomEntry:guest-vera"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return shown(u"waitingSelectionHeader"_s) && shown(u"waitingRoomEntry:guest-wes"_s) &&
               shown(u"waitingRoomEntry:guest-vera"_s);
    }));
    grabInBothLanguages(u"handset-waiting-room"_s);
    ASSERT_NO_FATAL_FAILURE(click(find(u"acceptSelectedWaiting"_s)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return callsSent(kApprove) == 1; }, kStateWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(u"waitingRoomEntry:guest-vera"_s) == nullptr; },
                                kStateWaitMs));
    EXPECT_TRUE(serverParticipant(u"guest-vera"_s)[u"metadata"_s].toString().contains(
        u"\"waiting\":false"_s));

    // Wes's cross turns him away; the list then says nobody waits.
    QWidget *wesCard = find(u"waitingRoomEntry:guest-wes"_s);
    ASSERT_NE(wesCard, nullptr);
    ASSERT_NO_FATAL_FAILURE(click(wesCard->findChild<QWidget *>(u"rejectWaiting"_s)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return callsSent(kReject) == 1; }, kStateWaitMs));
    ASSERT_TRUE(wes.waitForEvent(u"dataReceived"_s, {{u"topic"_s, u"joinRequestRejected"_s}}));
    wes.call(u"quit"_s, {}, 3000); // a turned-away client leaves
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(u"waitingRoomEmpty"_s); }, kStateWaitMs));
}

// The menu's screen-share entry puts the menu away and opens the source picker; cancelled, it
// shares nothing and says nothing.
TEST_F(HandsetMeetingE2e, TheScreenShareEntryOpensThePickerAndACancelSharesNothing)
{
    ASSERT_NO_FATAL_FAILURE(joinOnPhone());
    ASSERT_TRUE(room::canShareScreen(ownMeta()));
    ASSERT_NO_FATAL_FAILURE(openMenu());
    ASSERT_NO_FATAL_FAILURE(click(find(u"menuScreenShare"_s)));
    room::ScreenSharePicker *picker = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        picker = window().findChild<room::ScreenSharePicker *>();
        return picker && picker->isVisible();
    }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !handset()->scaffold()->expanded(); }, kStateWaitMs))
        << "the menu makes way for the picker";
    grabToPng(window(), u"handset-screen-share-picker-en"_s);
    clearNotices();
    ASSERT_NO_FATAL_FAILURE(click(picker->findChild<ui::PriorityButton *>(u"pickerCancel"_s)));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        auto *left = window().findChild<room::ScreenSharePicker *>();
        return !left || !left->isVisible();
    }));
    ASSERT_TRUE(caughtUpWithServer());
    const auto local = room::currentLocalParticipant(meeting().state());
    EXPECT_FALSE(local && room::isScreenShareOn(*local));
    EXPECT_TRUE(noticeTitles().isEmpty()) << noticeTitles().join(u", "_s).toStdString();
}

TEST_F(HandsetMeetingE2e, AModeratorFiltersTheParticipantsUnbansAUserAndEndsTheMeeting)
{
    // Banned before we moderate: the list we load then has her.
    v1::BanParticipantRequest ban;
    ban.set_roomid(kRoom);
    ban.set_participantid(seed::guestId);
    ban.set_ban(true);
    google::protobuf::Empty empty;
    ASSERT_TRUE(moderator().BanParticipant(asAlice().get(), ban, &empty).ok());
    ASSERT_NO_FATAL_FAILURE(joinOnPhone());
    ASSERT_NO_FATAL_FAILURE(addPeer(u"peer-anna"_s, u"Анна"_s));
    ASSERT_NO_FATAL_FAILURE(becomeModerator());

    ASSERT_NO_FATAL_FAILURE(openMenu());
    ASSERT_NO_FATAL_FAILURE(click(find(u"menuParticipants"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(u"compactParticipantsPage"_s); }));
    auto *panel = find<room::ParticipantsFilterPanel>(u"participantsFilterPanel"_s);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->headerLabel(), u"Active"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(u"participantListTile:peer-anna"_s) != nullptr; },
                                kStateWaitMs));
    EXPECT_EQ(panel->count(), 2);
    auto *anna = find<room::ParticipantListTile>(u"participantListTile:peer-anna"_s);
    EXPECT_TRUE(anna->tappable()) << "a moderator opens someone else's card";
    EXPECT_TRUE(anna->glyphs().contains(u"cam"_s)) << anna->glyphs().join(u' ').toStdString();
    EXPECT_FALSE(
        find<room::ParticipantListTile>(u"participantListTile:"_s + ownIdentity())->tappable());
    grabInBothLanguages(u"handset-participants"_s);

    // The sheet chooses the banned list; its count is the ban list's.
    // The sheet is made as it opens: each language's picture opens it anew.
    const auto openSheet = [&] {
        ASSERT_NO_FATAL_FAILURE(click(find(u"participantFilterChooser"_s)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown(u"participantFilterSheet"_s); }));
    };
    ASSERT_NO_FATAL_FAILURE(openSheet());
    grabToPng(window(), u"handset-participants-filter-en"_s);
    ASSERT_NO_FATAL_FAILURE(click(find(u"closeFilterSheet"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(u"participantFilterSheet"_s) == nullptr; }));
    EXPECT_EQ(meeting().state().view.selectedParticipantFilter, models::ParticipantFilter::active)
        << "closed without a choice";
    LocalizationScope::of(&window())->setTexts(LocalizedTexts(Language::ru));
    ASSERT_NO_FATAL_FAILURE(openSheet());
    grabToPng(window(), u"handset-participants-filter-ru"_s);
    ASSERT_NO_FATAL_FAILURE(click(find(u"closeFilterSheet"_s)));
    LocalizationScope::of(&window())->setTexts(LocalizedTexts(Language::en));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(u"participantFilterSheet"_s) == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(openSheet());
    ASSERT_NO_FATAL_FAILURE(click(find(u"filterEntry:banned"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return meeting().state().view.selectedParticipantFilter ==
               models::ParticipantFilter::banned;
    }));
    const QString ginaTile = u"bannedUserTile:"_s + QLatin1String(seed::guestId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(ginaTile); }, kStateWaitMs));
    EXPECT_EQ(panel->headerLabel(), u"Banned"_s);
    EXPECT_EQ(panel->count(), 1);

    // "No" sends nothing; "Yes" lifts the ban and the list says it is empty.
    const int before = callsSent(kBan);
    ASSERT_NO_FATAL_FAILURE(click(find(ginaTile)));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"unbanNo"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return find(u"unbanUserQuestion"_s) == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(click(find(ginaTile)));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"unbanYes"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return callsSent(kBan) == before + 1; }, kStateWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(u"bannedEmpty"_s); }, kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(click(find(u"handsetBack"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handset()->pushedPage() == nullptr; }));

    // A moderator chooses in a card; ending for all closes the room at once.
    ASSERT_NO_FATAL_FAILURE(click(find(u"compactLeave"_s)));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"compactEndForAll"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return callsSent(kCloseRoom) == 1; }, kStateWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !routesTaken().isEmpty(); }, kStateWaitMs));
}

} // namespace
} // namespace kelvara::testing
