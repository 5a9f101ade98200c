// The control bar of the meeting page over the local backend and the test media server.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "core/settings/app_config_cubit.h"
#include "features/meeting_screen/ui/bars/recording_button.h"
#include "features/meeting_screen/ui/bars/room_bottom_controls_desktop_widget.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "media/room_metadata.h"
#include "platform/media/media_room.h"
#include "platform/media/system/synthetic_local_track.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/overlay/popup_surface.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QTest>

#include <grpcpp/grpcpp.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using models::RoomNewState;

// The full gRPC method path is the key under which calls are counted, so it has to match the
// service and method name exactly; a misspelt path would count 0.
const std::string kStopRecord = "/kelvara.v1.RoomManagerService/StopRecord";
using platform::media::TrackSource;
using room::currentRoomMeta;
using room::isModerator;
using room::localParticipantMetaOf;

// The tests call join() before using these helpers, because they read the live page, room and
// meeting state. Helpers that assert return nothing and leave only themselves on failure, so
// callers wrap them in ASSERT_NO_FATAL_FAILURE to end the test as well.
class MeetingControlBarE2e : public MeetingPageE2eFixture {
protected:
    room::RoomBottomControlsDesktopWidget *bar() const
    {
        return find<room::RoomBottomControlsDesktopWidget>(u"bottomBar"_s);
    }
    // With no room this reads as off. A wait for "off" therefore proves a mute only after "on" has
    // been seen, which is why the space key test waits for the microphone to be on first.
    bool microphoneOn() const
    {
        const auto room = meeting().state().rooms.room.shared();
        return room && room->localParticipant()->isSourceEnabled(TrackSource::Microphone);
    }
    // Polls the state while Qt events keep running, so answers and room updates can arrive during
    // the wait. On timeout it returns false and reports nothing itself; the caller has to assert
    // the result.
    bool until(const std::function<bool(const RoomNewState &)> &holds, int timeoutMs = kStateWaitMs)
    {
        return QTest::qWaitFor([&] { return holds(meeting().state()); }, timeoutMs);
    }
    // A missing widget and a hidden one both read as false. A widget also counts as hidden while
    // one of its parents is, so all names read false when the whole bar is hidden.
    bool shown(const char *name) const
    {
        QWidget *widget = find(QString::fromLatin1(name));
        return widget && widget->isVisible();
    }
    void resizeTo(int width, int height = 800)
    {
        page()->window()->resize(width, height);
        router().view()->resize(width, height);
        // The bar spans the full width of the view, so equal widths mean the resize has reached
        // it. Measuring before that would check the layout of the previous width.
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar()->width() == width; }, kStateWaitMs))
            << bar()->width();
        // The bar moves what does not fit into its menu in the layout work the resize posted.
        ManualClock::settle();
    }
    // Alice sets the room up through the backend; waits until the page has it.
    void setRoom(bool webinar, bool broadcast, bool recording)
    {
        google::protobuf::Empty empty;
        v1::UpdateActiveRoomRequest update;
        update.set_roomid(kRoom);
        update.set_roomtype(webinar ? v1::ROOM_TYPE_WEBINAR : v1::ROOM_TYPE_ALL_ON_SCREEN);
        update.set_broadcastenabled(broadcast);
        ASSERT_TRUE(moderator().UpdateActiveRoom(asAlice().get(), update, &empty).ok());
        // A start or stop is sent only when the page's state differs from the wanted one. In the
        // width test recording runs false, then true, so each later room begins by stopping what
        // the previous round left on.
        if (recording != currentRoomMeta(meeting().state()).recording) {
            v1::StartRecordRequest start;
            start.set_roomid(kRoom);
            v1::StopRecordRequest stop;
            stop.set_roomid(kRoom);
            ASSERT_TRUE((recording ? moderator().StartRecord(asAlice().get(), start, &empty)
                                   : moderator().StopRecord(asAlice().get(), stop, &empty))
                            .ok());
        }
        const auto type = webinar ? models::RoomType::webinar : models::RoomType::allOnScreen;
        // An OK from the backend does not mean the page knows yet. All the changed fields are
        // awaited together, and the start time must be present exactly when recording is on, so a
        // half-applied update does not pass.
        ASSERT_TRUE(until([&](const RoomNewState &s) {
            const models::RoomMeta &room = currentRoomMeta(s);
            return room.roomType == type && room.broadcastEnabled == broadcast &&
                   room.recording == recording && room.recordStartTS.has_value() == recording;
        }));
        // The bar lays itself out for the room in posted work.
        ManualClock::settle();
    }
    // Every shown control lies inside the bar, and the centre's inside the centre.
    void expectNothingClipped() const
    {
        // The centre has no name of its own here; it is found as the parent of "moreOptions".
        // Moving that button to another parent would silently change what the second check covers.
        const QWidget *centre = find(u"moreOptions"_s)->parentWidget();
        // The search is recursive, so nested controls are checked too. Widgets without an object
        // name are passed over: a new control is covered only once it has a name.
        for (const QWidget *item : bar()->findChildren<QWidget *>()) {
            if (!item->isVisible() || item->objectName().isEmpty())
                continue;
            // A nested widget's position is relative to its own parent, so its origin is mapped to
            // the bar first. In an 800 px bar an item at x 760 and 48 wide ends at pixel 807, past
            // the last one at 799, and fails.
            const QRect inBar(item->mapTo(bar(), QPoint()), item->size());
            EXPECT_TRUE(bar()->rect().contains(inBar))
                << item->objectName().toStdString() << " at " << inBar.x() << "+" << inBar.width();
            // Only direct children of the centre qualify, because their geometry() is already in
            // the centre's coordinates and needs no mapping. An item can lie inside the bar and
            // still be cut off by the centre, which the first check would miss.
            if (item->parentWidget() == centre) {
                EXPECT_TRUE(centre->rect().contains(item->geometry()))
                    << item->objectName().toStdString()
                    << " leaves the centre: " << item->geometry().x() << "+" << item->width()
                    << " of " << centre->width();
            }
        }
    }
    // The event goes to the focused widget, as a real key would, or to the page when nothing has
    // focus. sendEvent delivers it synchronously, so the handlers have run on return, though work
    // they started may still be pending.
    void sendSpace(QEvent::Type type, bool repeat)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : page();
        QKeyEvent key(type, Qt::Key_Space, Qt::NoModifier, u" "_s, repeat);
        QApplication::sendEvent(target, &key);
    }
};

// Two roles, two room types, broadcast on or off and recording on or off make 16 setups; at four
// widths each that is 64 layouts, all in one joined meeting.
TEST_F(MeetingControlBarE2e, EachRoomShowsItsItemsAndNoneIsClippedAtAnyWidth)
{
    ASSERT_NO_FATAL_FAILURE(join());
    // The participant's round has to come first: the moderator's rights are granted along the way
    // and not taken back.
    for (const bool moderator : {false, true}) {
        if (moderator) {
            ASSERT_TRUE(grantModerator(ownIdentity(), true).ok());
            ASSERT_TRUE(until(
                [](const RoomNewState &s) { return isModerator(localParticipantMetaOf(s)); }));
        }
        for (const bool webinar : {false, true})
            for (const bool broadcast : {true, false})
                for (const bool recording : {false, true}) {
                    // The trace names the combination in each failure message, including failures
                    // raised inside the helpers, where the loop variables are not visible.
                    SCOPED_TRACE(std::string(moderator ? "moderator" : "participant") +
                                 (webinar ? " webinar" : " all on screen") +
                                 (broadcast ? " broadcast" : "") + (recording ? " recording" : ""));
                    ASSERT_NO_FATAL_FAILURE(setRoom(webinar, broadcast, recording));
                    for (const int width : {800, 1000, 1280, 1920}) {
                        SCOPED_TRACE(width);
                        ASSERT_NO_FATAL_FAILURE(resizeTo(width));
                        // A participant in a webinar is shown neither the start button nor the
                        // indicator, whether or not the room records. Everyone else sees exactly
                        // one of the two.
                        const bool recordingSeen = moderator || !webinar;
                        // These items are expected or absent regardless of width, so the table
                        // holds for all four. For a moderator in a broadcast, "invite" and
                        // "meetingManage" are hidden and "shareBroadcastMenu" is shown. The list
                        // type is spelled out because nested braces alone give the loop no type to
                        // deduce.
                        for (const auto &[name, expected] :
                             std::initializer_list<std::pair<const char *, bool>>{
                                 {"camera", true},
                                 {"microphone", true},
                                 {"leave", true},
                                 {"moreOptions", true},
                                 {"invite", !broadcast},
                                 {"meetingManage", moderator && !broadcast},
                                 {"shareBroadcastMenu", broadcast},
                                 {"startRecording", !recording && recordingSeen},
                                 {"recordingButton", recording && recordingSeen}}) {
                            EXPECT_EQ(shown(name), expected) << name;
                        }
                        // Only the widest bar must hold the optional items; narrower ones may
                        // leave them to "More options". Reactions depend on the room as well: they
                        // are absent in a webinar and in a broadcast, even with space to spare.
                        if (width == 1920) {
                            for (const char *name :
                                 {"raiseHand", "shareScreen", "participantsButton", "chatButton"})
                                EXPECT_TRUE(shown(name)) << name;
                            EXPECT_EQ(shown("reactions"), !webinar && !broadcast);
                        }
                        // Of the tested widths only 800 is compact; at 1000 the chevron is already
                        // there. A changed breakpoint passes unnoticed as long as it stays between
                        // those two.
                        EXPECT_EQ(shown("cameraMenu"), width >= 1000) << "no chevron when compact";
                        expectNothingClipped();
                        // One setup of the 16 matches, so each of the two widths gives a single
                        // picture and no later round overwrites it.
                        if (moderator && !webinar && !broadcast && recording &&
                            (width == 800 || width == 1280))
                            grabToPng(*bar(), u"control_bar_moderator_recording_"_s +
                                                  QString::number(width));
                    }
                }
    }
}

// A narrow bar leaves items out, but "More options" lists each of them and, while the bar has no
// device chevrons, the devices: nothing is out of reach at any width.
TEST_F(MeetingControlBarE2e, EveryActionIsInTheBarOrInMoreOptionsAtEveryWidth)
{
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_TRUE(grantModerator(ownIdentity(), true).ok());
    ASSERT_TRUE(
        until([](const RoomNewState &s) { return isModerator(localParticipantMetaOf(s)); }));
    // Neither webinar nor broadcast: in this room reactions are offered too, so all five names
    // below must turn up in one place or the other.
    ASSERT_NO_FATAL_FAILURE(setRoom(false, false, false));
    auto *more = find<ui::PopupMenuPanel>(u"moreOptions"_s);
    ASSERT_NE(more, nullptr);
    // The names and labels of what the open menu lists.
    const auto listed = [&] {
        // The same tap opens and closes the panel, so the lambda expects a closed menu and has to
        // leave it closed again.
        more->tapAnchor();
        // A tap while the menu still grows is ignored: it closes once open.
        EXPECT_TRUE(QTest::qWaitFor([&] { return more->menu() && !more->menu()->isAnimating(); },
                                    kStateWaitMs));
        QStringList rows;
        // A failed EXPECT above does not stop the lambda, so the menu may still be null here. The
        // rows then stay empty and the comparisons below report what is absent.
        if (more->menu()) {
            for (auto *entry : more->menu()->findChildren<ui::CheckmarkItem *>())
                rows << entry->objectName() + u"="_s + entry->label();
            // The meeting screen's one switch look.
            EXPECT_NE(more->menu()->findChild<ui::AppSwitch *>(u"notificationsSwitch"_s), nullptr);
            EXPECT_EQ(more->menu()->findChild<ui::StandardSwitch *>(), nullptr);
        }
        // The closing is awaited before returning. A caller tapping while the panel is still open
        // would close it instead of opening it.
        more->tapAnchor();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !more->isOpen(); }, kStateWaitMs));
        return rows;
    };
    for (const auto &[width, height] : {std::pair{800, 600}, {1280, 800}, {1920, 1080}}) {
        SCOPED_TRACE(width);
        ASSERT_NO_FATAL_FAILURE(resizeTo(width, height));
        grabToPng(*page()->window(), u"meeting_page_%1x%2"_s.arg(width).arg(height));
        const QStringList rows = listed();
        for (const char *name :
             {"raiseHand", "reactions", "shareScreen", "participantsButton", "chatButton"}) {
            // Rows read "name=label". Including the "=" ends the name, so "more:raiseHand=" cannot
            // match an entry whose name merely begins the same way.
            const bool inMenu = std::ranges::any_of(rows, [&](const QString &row) {
                return row.startsWith(u"more:"_s + QString::fromLatin1(name) + u"="_s);
            });
            // Comparing two booleans for inequality demands exactly one of them: it fails when an
            // item is in both places and also when it is in neither. For the hand at 800 px, false
            // in the bar and true in the menu passes.
            EXPECT_NE(shown(name), inMenu) << name << ": in the bar or in the menu, once";
        }
        // Devices are matched by label at the end of the row, with the "=" in front so the whole
        // label must agree. The microphone chevron stands for two kinds of device, microphones and
        // speakers, and so appears twice.
        for (const auto &[chevron, device] : {std::pair{"cameraMenu", u"=Test camera 2"_s},
                                              std::pair{"microphoneMenu", u"=Test microphone 2"_s},
                                              std::pair{"microphoneMenu", u"=Test speaker"_s}}) {
            const bool inMenu =
                std::ranges::any_of(rows, [&](const QString &row) { return row.endsWith(device); });
            EXPECT_NE(shown(chevron), inMenu) << chevron << device.toStdString();
        }
        // The hand can only be raised from the menu where the bar leaves it out, and 800 px is the
        // width at which this is certain.
        if (width == 800) {
            EXPECT_FALSE(shown("raiseHand")) << "800 px leaves the hand out";
            // The hand raised from the menu reaches the server.
            more->tapAnchor();
            // Two waits in this order: the second dereferences the menu, which the first has shown
            // to exist. The click comes after the animation, when the entry has its final place.
            ASSERT_TRUE(QTest::qWaitFor([&] { return more->menu() != nullptr; }, kStateWaitMs));
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return !more->menu()->isAnimating(); }, kStateWaitMs));
            grabToPng(*page()->window(), u"more_options_800x600_open"_s);
            auto *hand = more->menu()->findChild<ui::CheckmarkItem *>(u"more:raiseHand"_s);
            ASSERT_NE(hand, nullptr);
            QTest::mouseClick(hand, Qt::LeftButton, {}, hand->rect().center());
            EXPECT_TRUE(until([](const RoomNewState &s) {
                return localParticipantMetaOf(s).handRaisedTS.has_value();
            }));
            // Choosing an entry closes the menu by itself. The next width begins with a tap in
            // listed(), which would close a menu that was still open.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !more->isOpen(); }, kStateWaitMs));
            grabToPng(*bar(), u"control_bar_800_more_options_hand_raised"_s);
        }
    }
}

TEST_F(MeetingControlBarE2e, AHeldSpaceTogglesTheMicrophoneOnce)
{
    // The key is enabled before joining, on a copy of the current settings, so the other values
    // stay as the fixture set them.
    settings->change([&] {
        core::AppConfigState next = settings->state();
        next.micSpaceKeyEnabled = true;
        return next;
    }());
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_TRUE(QTest::qWaitFor([&] { return microphoneOn(); }, kStateWaitMs));
    sendSpace(QEvent::KeyPress, false);
    // A held key can arrive as release and press pairs marked as repeats. With the real press and
    // release that makes 12 events, of which only the final release may toggle.
    for (int i = 0; i < 5; ++i) {
        sendSpace(QEvent::KeyRelease, true);
        sendSpace(QEvent::KeyPress, true);
    }
    sendSpace(QEvent::KeyRelease, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !microphoneOn(); }, kStateWaitMs));
    // The keys were all sent before the first toggle ended: a second toggle, started with
    // them, has reached the microphone by the time the server reports it muted.
    const auto mutedAtServer = [&] {
        for (const auto &track : serverParticipant(ownIdentity())[u"tracks"_s].toArray())
            if (track[u"source"_s].toInt() == 2) // the microphone
                return track[u"muted"_s].toBool();
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(mutedAtServer, kStateWaitMs));
    // Checked again after the server's report, because the first wait for "off" would also pass in
    // the middle of a double toggle: on, off, on.
    EXPECT_FALSE(microphoneOn()) << "one release, one toggle";

    // Hidden bars still take the key.
    meeting().add(models::meeting_room_event::SetControlsVisible{false});
    // The bar must really be hidden before the key is sent, otherwise this would only repeat the
    // visible case. The microphone is off at this point, so one press and release turns it on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar()->isVisible(); }, kStateWaitMs));
    sendSpace(QEvent::KeyPress, false);
    sendSpace(QEvent::KeyRelease, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return microphoneOn(); }, kStateWaitMs));
}

TEST_F(MeetingControlBarE2e,
       CameraAndMicrophoneButtonsMuteAtTheServerAndTheSecondCameraReachesThePeer)
{
    ASSERT_NO_FATAL_FAILURE(join());
    RtcNodePeer &watcher = addPeer(u"watcher"_s, u"Watcher"_s, false);
    // addPeer returns a reference the test needs later, and a variable declared inside
    // ASSERT_NO_FATAL_FAILURE would end with the macro's scope. The failure is therefore asked for
    // separately.
    ASSERT_FALSE(HasFatalFailure());
    // What the media server holds of our track of that source: absent, or whether it is muted.
    const auto muted = [&](int source) -> std::optional<bool> {
        for (const auto &track : serverParticipant(ownIdentity())[u"tracks"_s].toArray())
            if (track[u"source"_s].toInt() == source)
                return track[u"muted"_s].toBool();
        return std::nullopt;
    };
    constexpr int kCamera = 1;
    constexpr int kMicrophone = 2;
    // An absent track compares unequal to false as well as to true. "== false" thus means
    // published and not muted, and the test starts only when the server has both tracks live.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return muted(kCamera) == false && muted(kMicrophone) == false; }, kStateWaitMs));

    // Each click is followed by a wait for the server's view before the next one, so every change
    // is seen separately and no two toggles overlap.
    ASSERT_NO_FATAL_FAILURE(click(find(u"microphone"_s)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return muted(kMicrophone) == true; }, kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(click(find(u"microphone"_s)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return muted(kMicrophone) == false; }, kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(click(find(u"camera"_s)));
    // "!= false" accepts both an absent track and a muted one, where the microphone above has to
    // be present and muted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return muted(kCamera) != false; }, kStateWaitMs))
        << "off: unpublished or muted";
    ASSERT_NO_FATAL_FAILURE(click(find(u"camera"_s)));
    // Asserted rather than expected: the choice of the second camera below needs a camera that is
    // publishing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return muted(kCamera) == false; }, kStateWaitMs));

    // The engine on test devices has two cameras; the second is chosen from the camera menu.
    auto *menu = find<ui::PopupMenuPanel>(u"cameraMenu"_s);
    ASSERT_TRUE(menu && menu->isEnabled());
    menu->tapAnchor();
    ASSERT_TRUE(menu->isOpen());
    ui::CheckmarkItem *second = nullptr;
    // Entries share the object name "entry", so the label is what tells the cameras apart.
    for (auto *entry : menu->menu()->findChildren<ui::CheckmarkItem *>(u"entry"_s))
        if (entry->label() == u"Test camera 2"_s)
            second = entry;
    ASSERT_NE(second, nullptr);
    QTest::mouseClick(second, Qt::LeftButton, {}, second->rect().center());
    // Asked anew at each poll, since the latest camera track may be another object after the
    // switch, and there may be none in between.
    const auto camera = [&] { return engine->lastTrack(TrackSource::Camera); };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return camera() && camera()->deviceId() == platform::media::kSecondTestCamera; },
        kStateWaitMs));
    // The count starts only once the second camera is in use. More than ten further frames are
    // required, say 51 after 40, which leaves a margin for frames of the first camera still on
    // their way.
    const int before = watcher.framesOf(ownIdentity(), u"video"_s);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return watcher.framesOf(ownIdentity(), u"video"_s) > before + 10; }, kStateWaitMs))
        << "frames of the second camera reach the peer";
    EXPECT_EQ(muted(kCamera), false);
}

TEST_F(MeetingControlBarE2e, TheRecordingButtonCountsFromTheRoomsStartAndADoubleStopSendsOneStop)
{
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_TRUE(grantModerator(ownIdentity(), true).ok());
    ASSERT_NO_FATAL_FAILURE(resizeTo(1920)); // wide enough for the indicator with its time
    std::string metadata;
    {
        // The lock covers both the change and the serialising, so the metadata describes exactly
        // the room that was stored. It is released before the link is used.
        std::lock_guard lock(state().mutex);
        auto &room = state().rooms[kRoom];
        // A start 123 seconds in the past is 2 minutes and 3 seconds, so the indicator must begin
        // near 02:03. An indicator counting from when the page first saw the recording would show
        // about 00:00.
        room.recording =
            backend::RoomActivity{backend::seed::aliceId, QDateTime::currentSecsSinceEpoch() - 123};
        metadata = backend::roomMetadata(room).dump();
    }
    // The recording was written straight into the backend's state, without a StartRecord call, so
    // the test has to push the metadata to the room itself.
    link->setRoomMetadata(kRoom, metadata);
    link->flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown("recordingButton"); }, kStateWaitMs));
    EXPECT_FALSE(shown("startRecording"));
    const auto *indicator = bar()->findChild<room::RecordingButton *>();
    ASSERT_NE(indicator, nullptr);
    // 123 s ago when set; a loaded machine may take a second more to show it.
    EXPECT_TRUE(indicator->timeText() == u"02:03"_s || indicator->timeText() == u"02:04"_s)
        << indicator->timeText().toStdString();
    grabToPng(*bar(), u"control_bar_recording"_s);

    QWidget *stop = find(u"recordingButton"_s);
    // Two quick clicks: the second comes while the first stop is loading.
    ASSERT_NO_FATAL_FAILURE(click(stop));
    ASSERT_NO_FATAL_FAILURE(click(stop));
    // Both the room's state and the request's result are awaited, as either may come first. Only
    // then is the number of stops counted.
    ASSERT_TRUE(until([](const RoomNewState &s) {
        return !s.rooms.roomMeta.recording && isSucceeded(s.requests.recording);
    }));
    EXPECT_EQ(faults().count(kStopRecord), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown("startRecording"); }, kStateWaitMs));
}

TEST_F(MeetingControlBarE2e, UnpluggedDevicesEmptyTheMenusAndTheBarKeepsWorking)
{
    ASSERT_NO_FATAL_FAILURE(join());
    platform::media::TestDevices *devices = engine->testDevices();
    ASSERT_NE(devices, nullptr);
    // What a device menu lists once opened; it closes again after.
    const auto entries = [&](const QString &name) {
        auto *menu = find<ui::PopupMenuPanel>(name);
        // A disabled menu counts as empty without being tapped. The panel itself must exist, as it
        // is used without a null check.
        if (!menu->isEnabled())
            return qsizetype(0);
        menu->tapAnchor();
        const auto count = menu->menu()
                               ? menu->menu()->findChildren<ui::CheckmarkItem *>(u"entry"_s).size()
                               : qsizetype(0);
        menu->tapAnchor();
        return count;
    };
    ASSERT_EQ(entries(u"cameraMenu"_s), 2);
    // The selected camera goes: the menu lists what is left.
    devices->unplug(u"synthetic-camera"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return entries(u"cameraMenu"_s) == 1; }, kStateWaitMs));
    // All devices go in one step, cameras, microphones and speakers alike, so both menus have to
    // become disabled.
    devices->replaceAll({});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !find<ui::PopupMenuPanel>(u"cameraMenu"_s)->isEnabled() &&
                   !find<ui::PopupMenuPanel>(u"microphoneMenu"_s)->isEnabled();
        },
        kStateWaitMs))
        << "nothing to choose";
    EXPECT_EQ(entries(u"microphoneMenu"_s), 0);
    // The buttons still act.
    const bool wasOn = microphoneOn();
    // Compared with the state just before the click rather than with a fixed value, because losing
    // the devices may have changed the microphone already.
    ASSERT_NO_FATAL_FAILURE(click(find(u"microphone"_s)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return microphoneOn() != wasOn; }, kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(click(find(u"camera"_s)));
    // Nothing to see if the click changes nothing: this covers a bar hiding after it.
    QTest::qWait(300);
    EXPECT_TRUE(bar()->isVisible());
}

} // namespace
} // namespace kelvara::testing
