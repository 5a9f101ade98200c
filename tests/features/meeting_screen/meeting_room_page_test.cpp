// The meeting page over a scripted meeting holder: what its controls send, the tiles it
// keeps, the bars and the participants panel.
#include "features/meeting_screen/participant_tile_fixture.h"
#include "features/meeting_screen/room_screen_fixture.h"

#include "features/meeting_screen/ui/bars/bar_slot.h"
#include "features/meeting_screen/ui/confirm_remove_guests_dialog.h"
#include "features/meeting_screen/ui/meeting_room_page.h"
#include "features/meeting_screen/ui/panels/notifications_panel.h"
#include "features/meeting_screen/ui/stage/meeting_body_switcher.h"
#include "features/meeting_screen/ui/stage/participant_tile.h"
#include "features/meeting_screen/ui/stage/speaker_layout.h"
#include "features/meeting_screen/ui/stage/stage_layouts.h"
#include "features/meeting_screen/ui/stage/tile_name_plate.h"
#include "features/meeting_session/prepare_room_screen_fixture.h"
#include "features/meeting_session/state/alerts_bloc.h"
#include "features/participants/ui/panel/participants_section.h"
#include "platform/media/video_frame_source.h"
#include "platform/media/video_view.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/small_controls.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/layout/lazy_keyed_rows.h"
#include "ui_kit/overlay/popup_surface.h"
#include "ui_kit/pages/backgrounds.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace event = models::meeting_room_event;
namespace media = platform::media;
using models::ParticipantTrack;
using models::RoomNewState;

// The two microphones of the scripted hardware. The headset is the selected one, so choosing the
// desk microphone is a real change.
const media::MediaDevice kHeadset{u"mic1"_s, u"Headset"_s, media::kAudioInputKind, {}};
const media::MediaDevice kDesk{u"mic2"_s, u"Desk microphone"_s, media::kAudioInputKind, {}};

// A participant of the stage, with a camera or a shared screen that shows one colour, or none.
struct Peer {
    // Shared by every track and list entry made from this peer, so a change to it is seen through
    // all of them.
    media::ParticipantPtr participant = std::make_shared<media::Participant>();
    // The sources behind the tiles, in the order tile() made them, kept so that a test can read
    // the display box a view asked for.
    std::vector<std::shared_ptr<media::VideoFrameSource>> frames;

    Peer(const QString &identity, bool local = false)
    {
        participant->identity = identity;
        participant->sid = u"PA_"_s + identity;
        participant->isLocal = local;
    }
    // Each call with a colour adds one more publication to the participant and one more source to
    // frames. A call without one adds neither, and the track it returns has no publication.
    ParticipantTrack tile(const QString &name, std::optional<QColor> colour,
                          bool screenShare = false)
    {
        ParticipantTrack track;
        track.participant = models::MediaParticipant(participant);
        track.isScreenShare = screenShare;
        track.participantMeta.displayName = name;
        if (!colour)
            return track;
        auto source = std::make_shared<media::VideoFrameSource>();
        QImage frame(640, 360, QImage::Format_RGB32);
        frame.fill(*colour);
        // The frame goes in before the source is wrapped in a track, so the source already has a
        // picture when a view takes the track.
        source->push(frame);
        frames.push_back(source);
        auto publication = std::make_shared<media::TrackPublication>();
        publication->kind = media::TrackKind::Video;
        publication->source =
            screenShare ? media::TrackSource::ScreenShareVideo : media::TrackSource::Camera;
        publication->track = std::make_shared<media::MediaTrack>(publication->source, source);
        // The participant's own list and the track's handle refer to the same publication, so both
        // ways to the video agree.
        participant->publications.append(publication);
        track.publication = models::PublicationHandle(publication);
        return track;
    }
};

// An entry for the participants panel's lists. It shares the peer's participant, so its identity,
// which the rows use as key, matches the tile's.
models::ParticipantWithMeta listed(const Peer &peer, const QString &name)
{
    models::ParticipantWithMeta entry{models::MediaParticipant(peer.participant), {}};
    entry.participantMeta.displayName = name;
    return entry;
}

// The page under test is wired to a scripted meeting, scripted devices and recorded moderation.
// Tests change the holders' state or click named controls, let the page catch up with settle(),
// and then check the widgets and the events sent. State set through meeting->change skips the
// events, so sent holds what the controls and the page itself asked for.
class MeetingRoomPageTest : public RoomScreenFixture {
protected:
    void SetUp() override
    {
        RoomScreenFixture::SetUp();
        // Ann may share sound and video but not moderate. Tests of moderator controls grant those
        // permissions in the state themselves.
        startAs(u"ann"_s, uR"({"displayName": "Ann", "permissions":
            ["ROOM_PERMISSION_SHARE_AUDIO", "ROOM_PERMISSION_SHARE_VIDEO"]})"_s);
        // Tall enough for the strip to hold three tiles under the 92 px app bar.
        page->resize(1000, 740);
        // Leaving, saving traffic and dismissing notices go to the fixture's controller, while
        // moderation only records, so tests can set its bans directly.
        stagePage = showMeetingPage(
            {.meeting = meeting.get(),
             .hardware = &devices,
             .settings = settings.get(),
             .toggleSaveTraffic = [this] { controller->toggleSaveTraffic(); },
             .moderation = &moderation,
             .leaveMeeting = [this](const QString &roomId) { controller->leaveMeeting(roomId); },
             .dismissNotices = [this] { controller->dismissNotices(); }});
        settle();
    }

    // Four tiles: Ann's own, Bob's camera, Cat's shared screen and Dan without video.
    void fourTiles()
    {
        meeting->change([this](RoomNewState &s) {
            s.tiles.participantTracks = {
                ann.tile(u"Ann"_s, QColor(0x3a6ea5)), bob.tile(u"Bob"_s, QColor(0x5a9e4b)),
                cat.tile(u"Cat"_s, QColor(0xc77d2e), true), dan.tile(u"Dan"_s, std::nullopt)};
            // Bob, at index 1, is the speaker and takes the large tile, which leaves Ann, Cat and
            // Dan for the strip.
            s.tiles.activeSpeakerTrack = s.tiles.participantTracks[1];
        });
        settle();
    }
    void click(const QString &name) const
    {
        // Presence and visibility are checked before the click, so a failure names the control
        // instead of clicking something the user couldn't reach.
        QWidget *control = find(name);
        ASSERT_NE(control, nullptr) << name.toStdString();
        ASSERT_TRUE(control->isVisible()) << name.toStdString();
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }
    room::DesktopSpeakerLayout *speakerLayout() const
    {
        // Null when the stage is in another arrangement, such as full screen, so callers need the
        // speaker layout to be up.
        return qobject_cast<room::DesktopSpeakerLayout *>(stagePage->stage()->arrangement());
    }
    // The names of the strip's built tiles, in order: "tile:" before a participant's identity,
    // "share:" before a shared screen's. Tiles out of sight aren't built and don't appear, and
    // neither does the large one.
    QStringList gridNames() const
    {
        QStringList names;
        for (room::ParticipantTile *tile : speakerLayout()->stripTiles())
            names.append(room::tileNameOf(tile->track()));
        return names;
    }
    // What was sent besides the page size, which follows the strip's size.
    QStringList actions() const
    {
        // Works on a copy, so meeting->sent keeps the page-size events that are left out here.
        QStringList sent = meeting->sent;
        sent.removeIf([](const QString &e) {
            return e.startsWith(u"MeetingRoomEvent.setVisibleParticipantCount"_s);
        });
        return sent;
    }
    bool shown(const QString &name) const
    {
        // A widget that was never built and one that is hidden both count as not shown.
        QWidget *widget = find(name);
        return widget && widget->isVisible();
    }

    // Starts with two microphones and neither cameras nor audio outputs; the device menu tests
    // rely on both gaps.
    ScriptedHardware devices{[] {
        models::HardwareBlocState state;
        state.audioInputs = {kHeadset, kDesk};
        state.selectedAudioInput = kHeadset;
        return state;
    }()};
    RecordedModeration moderation;
    room::MeetingRoomPage *stagePage = nullptr;
    // Only Ann is marked local, matching the identity the page was started as.
    Peer ann{u"ann"_s, true}, bob{u"bob"_s}, cat{u"cat"_s}, dan{u"dan"_s};
};

TEST_F(MeetingRoomPageTest, TheSpeakerIsLargeAndTheOthersFollowTheHoldersOrder)
{
    fourTiles();
    ASSERT_EQ(stagePage->stage()->kind(), room::MeetingBodySwitcher::Kind::speaker);
    // The holder's order is Ann, Bob, Cat, Dan; with the speaker taken out, the rest keep their
    // places.
    EXPECT_EQ(gridNames(), (QStringList{u"tile:ann"_s, u"share:cat"_s, u"tile:dan"_s}));
    grabToPng(*page, u"meeting-page-four-tiles"_s);
    auto *dansTile = find<room::ParticipantTile>(u"tile:dan"_s);
    ASSERT_NE(dansTile, nullptr);
    EXPECT_FALSE(dansTile->showsVideo()) << "no video: the avatar";
    EXPECT_EQ(dansTile->findChild<room::TileNamePlate *>()->name(), u"Dan"_s);
    EXPECT_TRUE(speakerLayout()->mainTile()->showsVideo());
    // The large tile must carry the speaker's own track, index 1 in the holder's list.
    EXPECT_EQ(speakerLayout()->mainTile()->track(), meeting->state().tiles.participantTracks[1]);
}

// A strip of thirty: only the tiles in sight (and one either side) are built, and scrolling
// builds the ones coming in.
TEST_F(MeetingRoomPageTest, TheStripBuildsOnlyTheTilesInSight)
{
    // Declared outside the change, so the peers and their frame sources live until the test ends.
    std::vector<std::unique_ptr<Peer>> crowd;
    meeting->change([&](RoomNewState &s) {
        s.tiles.participantTracks.clear();
        for (int i = 0; i < 30; ++i) {
            crowd.push_back(std::make_unique<Peer>(u"p"_s + QString::number(i)));
            s.tiles.participantTracks.append(
                crowd.back()->tile(u"P"_s + QString::number(i), QColor(0x3a6ea5)));
        }
        // p0 goes to the large tile, which leaves p1 to p29, 29 tiles, for the strip.
        s.tiles.activeSpeakerTrack = s.tiles.participantTracks[0];
    });
    settle();
    ASSERT_NE(speakerLayout(), nullptr);
    const auto built = speakerLayout()->stripTiles().size();
    EXPECT_GT(built, 0);
    EXPECT_LT(built, 10) << "29 in the strip, a few in sight";
    EXPECT_FALSE(gridNames().contains(u"tile:p29"_s));

    auto *scroll = find<QAbstractScrollArea>(u"tileGrid"_s);
    ASSERT_NE(scroll, nullptr);
    QScrollBar *bar = scroll->verticalScrollBar();
    // At the far end p29 has to be built and p1 given up. The count stays under ten, so tiles that
    // scroll away are released rather than piled up.
    bar->setValue(bar->maximum());
    settle();
    EXPECT_TRUE(gridNames().contains(u"tile:p29"_s)) << gridNames().join(u", "_s).toStdString();
    EXPECT_FALSE(gridNames().contains(u"tile:p1"_s));
    EXPECT_LT(speakerLayout()->stripTiles().size(), 10);
}

// Speakers change ten times a second: the stage follows once a hold, and the tiles that stay
// keep their views.
TEST_F(MeetingRoomPageTest, SpeakersRearrangeTheStageOnceAHold)
{
    fourTiles();
    auto *catsTile = find<room::ParticipantTile>(u"share:cat"_s);
    ASSERT_NE(catsTile, nullptr);
    // Kept to compare by address at the end: the same view must still be there, not a new one
    // showing the same track.
    auto *catsView = catsTile->video();
    // The strip is Ann, Cat, Dan, so index 2 is Dan. Ann and Bob swap between the strip and the
    // large tile, but Cat and Dan stay in it throughout.
    room::ParticipantTile *dansTile = speakerLayout()->stripTiles().value(2);
    const auto annsTrack = meeting->state().tiles.participantTracks[0].publication.get()->track;
    const auto hold = room::MeetingBodySwitcher::kSpeakerHold;
    // A full hold with no change of speaker makes the next change the first after a calm, which is
    // shown without waiting.
    clock.advance(hold); // a calm
    // Even steps choose Ann and odd ones Bob, so step 0 puts Ann on the stage at once and step 9
    // leaves Bob as the one waiting.
    for (int i = 0; i < 10; ++i) {
        meeting->change([i](RoomNewState &s) {
            s.tiles.activeSpeakerTrack = s.tiles.participantTracks[i % 2 ? 1 : 0];
            s.tiles.participantTracks[1].participant->speaking = i % 2;
        });
    }
    settle();
    EXPECT_EQ(speakerLayout()->mainTile()->video()->track(), annsTrack)
        << "the first speaker after a calm shows at once, the others wait for the hold";
    // One millisecond short of the hold Ann is still large; the last millisecond brings in Bob,
    // the latest speaker, with the steps between never shown.
    clock.advance(hold - std::chrono::milliseconds(1));
    EXPECT_EQ(speakerLayout()->mainTile()->video()->track(), annsTrack);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(speakerLayout()->mainTile()->video()->track(),
              meeting->state().tiles.participantTracks[1].publication.get()->track);
    EXPECT_EQ(find<room::ParticipantTile>(u"share:cat"_s)->video(), catsView);
    EXPECT_EQ(speakerLayout()->stripTiles().value(2), dansTile);
}

TEST_F(MeetingRoomPageTest, ATileGoesFullScreenAndComesBack)
{
    fourTiles();
    EXPECT_FALSE(shown(u"fullScreen"_s));
    click(u"share:cat"_s);
    // The state changes with the click itself; the stage is rearranged only after settle().
    EXPECT_EQ(meeting->state().view.fullScreenTrack,
              std::optional(meeting->state().tiles.participantTracks[2]));
    settle();
    EXPECT_TRUE(shown(u"fullScreen"_s));
    EXPECT_FALSE(shown(u"tileGrid"_s));
    // The stage now holds a different kind of arrangement, so speakerLayout() would give null
    // here.
    auto *full = qobject_cast<room::DesktopFullScreenTile *>(stagePage->stage()->arrangement());
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->tile()->video()->track(),
              meeting->state().tiles.participantTracks[2].publication.get()->track);
    // The source is told its display size in device pixels, so the view's logical size is
    // multiplied by the pixel ratio: 600 x 300 at a ratio of 2 makes 1200 x 600.
    const QSize fullBox = full->tile()->video()->size() * stagePage->devicePixelRatio();
    EXPECT_EQ(cat.frames[0]->displayBox(), fullBox);
    grabToPng(*page, u"meeting-page-full-screen"_s);
    click(u"tileCollapse"_s);
    EXPECT_FALSE(meeting->state().view.fullScreenTrack.has_value());
    settle();
    EXPECT_FALSE(shown(u"fullScreen"_s));
    EXPECT_TRUE(shown(u"tileGrid"_s));
    // Back in the strip the source must be told the smaller size again. The tile is looked up
    // anew, because the one from before full screen may be gone.
    EXPECT_EQ(cat.frames[0]->displayBox(),
              find<room::ParticipantTile>(u"share:cat"_s)->video()->size() *
                  stagePage->devicePixelRatio());
}

TEST_F(MeetingRoomPageTest, TheControlBarSendsTheHoldersEvents)
{
    struct Case {
        QString control;
        QString sent;
    };
    // The expected texts are made from the events by toText, in the form the meeting records them.
    // The microphone's case names the headset because that is the selected input.
    const Case cases[] = {
        {u"camera"_s, toText(event::ToggleCamera{core::VideoOutputQuality::p1080})},
        {u"microphone"_s, toText(event::SelectAudioInput{kHeadset})},
        {u"raiseHand"_s, toText(event::ToggleRaiseHand{})},
        {u"participantsButton"_s, toText(event::OpenDrawer{models::OpenDrawer::participants, 0})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control.toStdString());
        // Cleared for each control, so that each is checked against its own event alone.
        meeting->sent.clear();
        click(c.control);
        EXPECT_EQ(actions(), QStringList{c.sent});
    }
}

// Recording needs something to record: with no track in the room the button only explains.
TEST_F(MeetingRoomPageTest, RecordingStartsOnlyOnceTheRoomHasATrack)
{
    // A wide window gives the bar room for the recording button, which the check below confirms is
    // shown.
    page->resize(1920, 740);
    meeting->change([](RoomNewState &s) {
        // With both moderation permissions granted, the missing track is the only thing left to
        // hold the recording back.
        s.rooms.localParticipantMeta.permissions = {
            models::ParticipantPermissions::modifyPermissions,
            models::ParticipantPermissions::moderateRoom};
        s.lists.hasTracks = false;
    });
    settle();
    ASSERT_TRUE(shown(u"startRecording"_s));
    auto *start = find<ui::PriorityButton>(u"startRecording"_s);
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->tappable());
    meeting->sent.clear();
    // The button is visible but not tappable, and a real mouse click on it must send nothing.
    QTest::mouseClick(start, Qt::LeftButton, {}, start->rect().center());
    EXPECT_TRUE(actions().isEmpty());

    meeting->change([](RoomNewState &s) { s.lists.hasTracks = true; });
    settle();
    // Read from the same button as before: it changes in place when the first track arrives.
    EXPECT_TRUE(start->tappable());
    click(u"startRecording"_s);
    EXPECT_EQ(actions(), QStringList{toText(event::StartRecording{})});
}

TEST_F(MeetingRoomPageTest, DeviceMenusChooseInTheDevicesHolder)
{
    auto *menu = find<ui::PopupMenuPanel>(u"microphoneMenu"_s);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isEnabled());
    EXPECT_FALSE(find<ui::PopupMenuPanel>(u"cameraMenu"_s)->isEnabled()) << "no cameras";
    menu->tapAnchor();
    ASSERT_TRUE(menu->isOpen());
    // Entries live in the opened popup, so they can be looked up only after the anchor is tapped.
    // They follow the order of audioInputs: headset at 0, desk microphone at 1.
    const auto entries = menu->menu()->findChildren<ui::CheckmarkItem *>(u"entry"_s);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1]->label(), u"Desk microphone"_s);
    QTest::mouseClick(entries[1], Qt::LeftButton, {}, entries[1]->rect().center());
    // The choice goes to the devices holder as the whole device, not as an event of the meeting.
    EXPECT_EQ(devices.sent<models::hardware_event::SetSelectedAudioInput>(),
              std::vector{models::hardware_event::SetSelectedAudioInput{kDesk}});
    EXPECT_TRUE(actions().isEmpty()) << "the media bindings apply the choice";
}

// Without outputs the speakers say so; a long or right-to-left name is cut inside the window,
// a nameless output goes by its route, and the bar keeps its layout.
TEST_F(MeetingRoomPageTest, TheSpeakersMenuSaysWhenThereAreNoneAndCutsLongNames)
{
    using media::kAudioOutputKind;
    using media::MediaDevice;
    page->resize(1280, 740); // wide: the microphone keeps its own menu
    settle();
    auto *menu = find<ui::PopupMenuPanel>(u"microphoneMenu"_s);
    ASSERT_NE(menu, nullptr);
    menu->tapAnchor();
    ASSERT_TRUE(menu->isOpen());
    // The outputs are listed in the microphone's menu, so the notice that there are none is looked
    // for there.
    auto *none = menu->menu()->findChild<ui::KitLabel *>(u"noAudioOutput"_s);
    ASSERT_NE(none, nullptr);
    // Either language passes, as the test doesn't set one.
    EXPECT_TRUE(none->text() == u"No audio output device"_s ||
                none->text() == u"Отсутствует устройство вывода звука"_s)
        << none->text().toStdString();
    menu->menu()->finishAnimations();
    // A second tap closes the menu. Its popup may be gone by then, hence the null check, and the
    // wait lets the closing finish before the menu is opened again.
    menu->tapAnchor();
    if (menu->menu())
        menu->menu()->finishAnimations();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isOpen(); }));
    settle();

    const QWidget *microphone = find(u"microphone"_s);
    // Taken before any output exists: the names that arrive next must not move or widen the
    // button.
    const QRect before = microphone->geometry();
    // 500 letters in a 1280 px window would leave about 2.5 px each, so the name can't fit uncut.
    const QString longName(500, u'm');
    const MediaDevice longOutput{u"alsa-long"_s, longName, kAudioOutputKind, {}};
    const MediaDevice rightToLeft{u"rtl"_s, u"רמקול חיצוני"_s, kAudioOutputKind, {}};
    // With no name to show, the label has to come from the id.
    const MediaDevice nameless{u"bluetooth-headset"_s, {}, kAudioOutputKind, {}};
    devices.change([&](models::HardwareBlocState &state) {
        state.audioOutputs = {longOutput, rightToLeft, nameless};
        state.selectedAudioOutput = rightToLeft;
    });
    settle();
    EXPECT_EQ(microphone->geometry(), before);
    menu->tapAnchor();
    ASSERT_TRUE(menu->isOpen());
    const auto entries = menu->menu()->findChildren<ui::CheckmarkItem *>(u"entry"_s);
    ASSERT_EQ(entries.size(), 5) << "two microphones, three outputs";
    // label() keeps the full name while shownLabel() is what is drawn, so the cut is checked on
    // the second only.
    EXPECT_EQ(entries[2]->label(), longName);
    EXPECT_TRUE(entries[2]->shownLabel().endsWith(u'…')) << "cut with an ellipsis";
    EXPECT_LE(menu->menu()->width(), page->window()->width());
    EXPECT_EQ(entries[3]->label(), u"רמקול חיצוני"_s);
    EXPECT_TRUE(entries[4]->label() == u"Headphones"_s || entries[4]->label() == u"Гарнитура"_s);
    EXPECT_FALSE(menu->menu()->findChild<ui::KitLabel *>(u"noAudioOutput"_s));
    menu->menu()->finishAnimations();
    grabToPng(*page->window(), u"meeting_speakers_long_names"_s);
    QTest::mouseClick(entries[4], Qt::LeftButton, {}, entries[4]->rect().center());
    // What is sent is the device as it was listed, with its empty name, not the label made up for
    // the menu.
    EXPECT_EQ(devices.sent<models::hardware_event::SetSelectedAudioOutput>(),
              std::vector{models::hardware_event::SetSelectedAudioOutput{nameless}});
}

// Esc, wherever the keyboard is on the page, closes the notifications first, then leaves the
// full screen; the bell follows the panel it closed.
TEST_F(MeetingRoomPageTest, EscClosesTheNotificationsAndThenTheFullScreen)
{
    room::AlertsBloc alerts;
    // The bell isn't among the page's own controls here, so the test adds it to the bottom bar.
    stagePage->addBottomBarControl(room::makeNotificationsButton(stagePage, alerts, *settings, {}));
    fourTiles();
    click(u"share:cat"_s);
    settle();
    ASSERT_TRUE(shown(u"fullScreen"_s));
    click(u"notificationsButton"_s);
    ASSERT_TRUE(shown(u"notificationsPanel"_s));

    // The key goes to the bar rather than to the panel, to show that Esc works with the keyboard
    // elsewhere on the page.
    QWidget *bar = find<QWidget>(u"bottomBar"_s);
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_FALSE(shown(u"notificationsPanel"_s));
    EXPECT_TRUE(meeting->state().view.fullScreenTrack.has_value()) << "one thing an Esc";
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_FALSE(meeting->state().view.fullScreenTrack.has_value());
    settle();
    EXPECT_FALSE(shown(u"fullScreen"_s));

    // If the bell still took its panel for open, this tap would only close it and a second one
    // would be needed.
    click(u"notificationsButton"_s);
    EXPECT_TRUE(shown(u"notificationsPanel"_s)) << "one tap opens what Esc closed";
}

TEST_F(MeetingRoomPageTest, TheParticipantsPanelSearchesThroughTheHolder)
{
    EXPECT_FALSE(shown(u"participantsPanel"_s));
    click(u"participantsButton"_s);
    settle();
    ASSERT_TRUE(shown(u"participantsPanel"_s));
    meeting->change([this](RoomNewState &s) {
        s.lists.handRaisedParticipantsListTile = {listed(cat, u"Cat"_s)};
        s.lists.activeParticipantsListTile = {listed(bob, u"Bob"_s), listed(ann, u"Ann"_s)};
        s.lists.waitingParticipantsListTile = {listed(dan, u"Dan"_s)};
        // The room has a waiting room and Dan is in it, so Ann's lack of moderation permissions is
        // what hides the section.
        s.rooms.roomMeta.hasWaitingRoom = true;
    });
    fourTiles();
    QStringList rows;
    for (const char *section : {"raisedHand", "participants"})
        for (const QString &key :
             find<room::ParticipantsSection>(u"participantsSection:"_s + QLatin1String(section))
                 ->rows()
                 ->keys())
            rows.append(key);
    // Raised hands come first, then the holder's own order. Bob before Ann shows that the panel
    // doesn't sort by name.
    EXPECT_EQ(rows, (QStringList{u"cat"_s, u"bob"_s, u"ann"_s}));
    EXPECT_FALSE(shown(u"participantsSection:waitingRoom"_s)) << "only moderators see who waits";

    auto *search = find<QLineEdit>(u"participantSearch"_s);
    ASSERT_NE(search, nullptr);
    // The field exists from the start and is only hidden, so the pointer stays good through the
    // search and after it.
    EXPECT_FALSE(search->isVisibleTo(page.get())) << "until search mode";
    click(u"participantsSearchButton"_s);
    meeting->sent.clear();
    QTest::keyClicks(search, u"bo"_s);
    // One event for each key typed, with the text so far: "b", then "bo".
    EXPECT_EQ(actions(), (QStringList{toText(event::SearchParticipants{u"b"_s}),
                                      toText(event::SearchParticipants{u"bo"_s})}));

    // Esc leaves the search as "Close" does, and goes no further.
    meeting->sent.clear();
    QTest::keyClick(search, Qt::Key_Escape);
    EXPECT_FALSE(search->isVisibleTo(page.get()));
    EXPECT_TRUE(shown(u"participantsSearchButton"_s));
    // Leaving the search sends an empty query, so the holder doesn't go on filtering by "bo".
    EXPECT_EQ(actions(), QStringList{toText(event::SearchParticipants{QString()})});
    // One Esc ends the search only; the panel around it stays open.
    EXPECT_TRUE(shown(u"participantsPanel"_s));
}

// Ten thousand bans cost the rows in view, and states that leave the bans alone keep them.
TEST_F(MeetingRoomPageTest, TenThousandBansBuildOnlyTheRowsInView)
{
    click(u"participantsButton"_s);
    models::BanList bans;
    for (int i = 0; i < 10000; ++i)
        bans.insert(u"u%1"_s.arg(i), {u"User %1"_s.arg(i), {}});
    // Ann starts without moderation permissions, so they are granted before the banned section is
    // expected.
    meeting->change([](RoomNewState &s) {
        s.rooms.localParticipantMeta.permissions = {
            models::ParticipantPermissions::modifyPermissions,
            models::ParticipantPermissions::moderateRoom};
    });
    // Bans come from the moderation holder and not from the meeting's state, so the two can change
    // apart.
    moderation.setBannedUsers(bans);
    settle();
    auto *banned = find<room::ParticipantsSection>(u"participantsSection:banned"_s);
    ASSERT_TRUE(banned && banned->isVisible());
    EXPECT_EQ(banned->title(), u"Banned (10000)"_s);
    EXPECT_GT(banned->rows()->builtCount(), 0);
    // The title counts all the bans, while the rows built stay below 60 of the 10000.
    EXPECT_LT(banned->rows()->builtCount(), 60);

    // The guarded pointer turns null when the row is destroyed, which tells a kept row from one
    // built again under the same key.
    QPointer<QWidget> first = banned->rows()->rowOf(u"u0"_s);
    ASSERT_FALSE(first.isNull());
    // Twenty states that touch only the page's participant count; a list rebuilt on each would
    // lose the first row.
    for (int i = 1; i <= 20; ++i) {
        meeting->change([i](RoomNewState &s) { s.view.visibleParticipantOnPageCount = i; });
        settle();
    }
    EXPECT_EQ(banned->rows()->rowOf(u"u0"_s), first.data()) << "kept by its key";
    bans.remove(u"u0"_s);
    moderation.setBannedUsers(bans);
    settle();
    EXPECT_TRUE(first.isNull()) << "the lifted ban's row goes";
    EXPECT_EQ(banned->title(), u"Banned (9999)"_s);
}

TEST_F(MeetingRoomPageTest, TheBarsFollowTheHoldersControlsVisibility)
{
    fourTiles();
    EXPECT_TRUE(shown(u"RoomAppbarDesktop"_s));
    EXPECT_TRUE(shown(u"bottomBar"_s));
    EXPECT_EQ(find<ui::KitLabel>(u"roomTitle"_s)->text(), u"Daily"_s);
    meeting->change([](RoomNewState &s) { s.view.isControlsVisible = false; });
    // The bars go away through a transition, so they count as hidden only after its whole length
    // has passed on the clock.
    clock.advance(std::chrono::milliseconds(room::BarSlot::kTransitionMs));
    EXPECT_FALSE(shown(u"RoomAppbarDesktop"_s));
    EXPECT_FALSE(shown(u"bottomBar"_s));
    // Only the bars go; the stage stays in view.
    EXPECT_TRUE(shown(u"largeTile"_s));
    grabToPng(*page, u"meeting-page-bars-hidden"_s);
    // Both fields change in one state, so the returning bar must already show the new title.
    meeting->change([](RoomNewState &s) {
        s.view.isControlsVisible = true;
        s.rooms.roomMeta.title = u"Planning"_s;
    });
    settle();
    EXPECT_TRUE(shown(u"bottomBar"_s));
    EXPECT_EQ(find<ui::KitLabel>(u"roomTitle"_s)->text(), u"Planning"_s);
}

// The question comes over the page; only "Continue" limits the meeting, without asking again.
TEST_F(MeetingRoomPageTest, RemovingTheGuestsAsksFirst)
{
    fourTiles();
    // Cancel is tried first and must send nothing; the second round shows that the question can be
    // asked again afterwards.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        meeting->sent.clear();
        meeting->effect(models::room_effect::ShowConfirmRemoveGuestsDialog{});
        settle();
        // The question is found as the active modal widget, which also proves that it blocks the
        // page while open.
        auto *question =
            qobject_cast<room::ConfirmRemoveGuestsDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->objectName(), u"confirmRemoveGuestsDialog"_s);
        EXPECT_EQ(question->parentWidget(), page.get()) << "over the meeting page";
        if (yes)
            grabToPng(*question, u"meeting-page-remove-guests"_s);
        QTest::mouseClick(yes ? childNamed<ui::PriorityButton>(question, u"continue"_s)
                              : childNamed<ui::PriorityButton>(question, u"cancel"_s),
                          Qt::LeftButton);
        settle();
        // Continuing sends exactly one privacy change; after a cancel the list must stay empty.
        EXPECT_EQ(actions(), yes ? QStringList{toText(models::RoomPrivacyChangeEvent{
                                       true, models::RoomPrivacy::zqAuth, false})}
                                 : QStringList{});
    }
}

// Leave without a question leads on at once; the page's end takes the rooms with it.
TEST_F(MeetingRoomPageTest, LeaveLeadsOnAtOnce)
{
    click(u"leave"_s);
    settle();
    // The list must hold this one route and no other, so a second way out of the room would fail
    // here too.
    EXPECT_EQ(routes, QStringList{u"feedback:daily"_s});
}

} // namespace
} // namespace kelvara::testing
