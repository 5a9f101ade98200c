// Screen sharing on a real X display (run under Xvfb; skipped elsewhere): coloured test windows
// listed with live thumbnails in the picker, and the chosen one published to another room.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"
#include "features/meeting_session/ui/capture_source_tile.h"
#include "features/meeting_session/ui/in_meeting_notice_stack.h"
#include "features/meeting_session/ui/screen_share_dialog.h"
#include "features/meeting_session/ui/screen_share_picker.h"
#include "platform/media/media_room.h"
#include "platform/media/participant.h"
#include "platform/media/system/system_media_engine.h"
#include "platform/media/video_frame_source.h"
#include "support/manual_clock.h"
#include "support/x11_test_window.h"
#include "test_sfu.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/lists/tab_bars.h"

#include <QGuiApplication>
#include <QTest>

#include <qcorotask.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace kelvara;
using kelvara::testing::X11TestWindow;
using platform::media::CaptureSourceKind;
using platform::media::SystemMediaEngine;
using platform::media::TrackSource;

namespace {

// Both tokens of the publishing test name this room, which is what brings ann and bob together.
const QString kRoom = u"standup"_s;

class ScreenShareX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping here also keeps the test body from running, so no test window is opened on a
        // platform such as offscreen.
        if (QGuiApplication::platformName() != u"xcb"_s)
            GTEST_SKIP() << "no X11 display";
        // The test windows all lie within y 0 to 199 and the host starts at y 200, so it does not
        // cover the colours that the thumbnails are checked for.
        host.resize(1000, 800);
        host.move(300, 200);
    }

    // The one shown: an answered picker lingers hidden until deleted.
    room::ScreenSharePicker *picker() const
    {
        // Gives null when no picker is visible, which the tests read as "the picker has closed".
        // Code that goes on to use the result waits for a visible picker first.
        for (auto *shown : host.findChildren<room::ScreenSharePicker *>()) {
            if (shown->isVisible())
                return shown;
        }
        return nullptr;
    }
    void tap(QWidget *control)
    {
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }
    void showWindowsTab()
    {
        // Tab 1 holds the windows and the picker opens on the screens, so a test has to come here
        // before it looks for a window's tile.
        auto *tabs = picker()->findChild<ui::UnderlineTabBar *>();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    }
    // The tile of the test window, once the picker lists it.
    room::CaptureSourceTile *tileOf(const QString &sourceId) const
    {
        // Looked up anew at each call instead of being kept, since a refresh can take a tile away.
        // Null means the window is not listed at the moment.
        for (auto *tile : picker()->tiles()) {
            if (tile->source().id == sourceId)
                return tile;
        }
        return nullptr;
    }
    room::CaptureSourceTile *tileOf(const X11TestWindow &window) const
    {
        return tileOf(window.sourceId());
    }
    // The windows are filled with one colour, so the middle pixel tells them apart at any
    // thumbnail size. A null image gives an invalid colour, which equals none of the expected
    // ones.
    static QColor centreOf(const QImage &image) { return image.pixelColor(image.rect().center()); }

    std::shared_ptr<SystemMediaEngine> engine = std::make_shared<SystemMediaEngine>(
        SystemMediaEngine::Settings{.syntheticSources = true, .realScreenCapture = true});
    // Declared after the engine and so destroyed before it, along with any picker that is still
    // its child.
    QWidget host;
};

TEST_F(ScreenShareX11Test, ThePickerListsTheWindowsWithLiveThumbnailsAndLetsClosedOnesGo)
{
    X11TestWindow red(u"Red plan"_s, Qt::red, {0, 0, 300, 200});
    X11TestWindow green(u"Green plan"_s, Qt::green, {320, 0, 300, 200});
    X11TestWindow blue(u"Blue plan"_s, Qt::blue, {640, 0, 300, 200});
    ASSERT_TRUE(red.isOpen() && green.isOpen() && blue.isOpen());
    host.show();
    // Refreshes come from the clock; the listings themselves from the X server's thread.
    kelvara::testing::ManualClock clock;
    auto *shown = new room::ScreenSharePicker(&host, engine, [](auto) {});
    // The listing arrives from another thread, so the test polls for it although the clock is
    // moved by hand.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown->tiles().isEmpty(); }));
    EXPECT_EQ(shown->tiles().front()->source().id, u"screen:0"_s);
    EXPECT_EQ(shown->selected(), std::optional(shown->tiles().front()->source()));

    showWindowsTab();
    // Tiles are found by window id, so other windows on the same display do no harm.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tileOf(red) && tileOf(green) && tileOf(blue); }));
    // Changing the tab moves the selection as well: it was screen:0 before and is now the first
    // window, as the kind on the next line confirms.
    EXPECT_EQ(shown->selected(), std::optional(shown->tiles().front()->source()));
    EXPECT_EQ(shown->tiles().front()->source().kind, CaptureSourceKind::Window);
    EXPECT_EQ(tileOf(green)->source().name, u"Green plan"_s);
    EXPECT_EQ(centreOf(tileOf(red)->source().thumbnail), QColor(Qt::red));
    EXPECT_EQ(centreOf(tileOf(blue)->source().thumbnail), QColor(Qt::blue));

    // Taken while the window is open, so the wait below does not depend on what a closed window
    // reports as its id.
    const QString greenId = green.sourceId();
    red.setColour(Qt::yellow);
    green.close();
    // One interval of the manual clock sets off a refresh, whose result still needs real time to
    // arrive. Only green's absence is waited for; the yellow check after it counts on red's new
    // colour coming in the same listing.
    clock.advance(room::ScreenSharePicker::kRefreshInterval);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tileOf(greenId) == nullptr; }));
    EXPECT_EQ(centreOf(tileOf(red)->source().thumbnail), QColor(Qt::yellow));
    EXPECT_NE(tileOf(blue), nullptr);
    delete shown; // before the clock its timer waits for
}

TEST_F(ScreenShareX11Test, TheChosenWindowIsPublishedAndAVanishedOneShowsTheNotice)
{
    // Declared before the windows and rooms, so the server outlives both connections when the test
    // ends.
    kelvara::testing::TestSfu sfu;
    ASSERT_TRUE(sfu.isRunning()) << sfu.whyNotRunning().toStdString();
    X11TestWindow red(u"Red plan"_s, Qt::red, {0, 0, 300, 200});
    X11TestWindow blue(u"Blue plan"_s, Qt::blue, {320, 0, 300, 200});
    std::shared_ptr<platform::media::MediaRoom> ann = engine->createRoom({});
    const auto bob = engine->createRoom({});
    ASSERT_TRUE(QCoro::waitFor(ann->connect(sfu.url(), sfu.token(kRoom, u"ann"_s))).has_value());
    ASSERT_TRUE(QCoro::waitFor(bob->connect(sfu.url(), sfu.token(kRoom, u"bob"_s))).has_value());
    host.show();
    // Asks the room again at every call; null means that ann publishes no screen share.
    const auto shared = [&] {
        return ann->localParticipant()->publicationBySource(TrackSource::ScreenShareVideo);
    };
    const auto notices = [&] { return room::InMeetingNoticeStack::of(&host).shown(); };

    room::openScreenSharePicker(&host, engine, ann);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker() && !picker()->tiles().isEmpty(); }));
    // First the way out: cancelling has to leave neither a publication nor a notice behind.
    tap(picker()->findChild<ui::PriorityButton *>(u"pickerCancel"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker(); }));
    // Nothing shows that no share is starting: this covers one started as the picker closed.
    QTest::qWait(200);
    EXPECT_EQ(shared(), nullptr);
    EXPECT_TRUE(notices().isEmpty());

    room::openScreenSharePicker(&host, engine, ann);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker() && !picker()->tiles().isEmpty(); }));
    showWindowsTab();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tileOf(blue) != nullptr; }));
    tap(tileOf(blue));
    tap(picker()->findChild<ui::PriorityButton *>(u"pickerStart"_s));
    std::shared_ptr<platform::media::VideoFrameSource> frames;
    // The participant, the publication, its track and the first frame turn up one after another at
    // bob's side, so each poll walks the whole chain again. This has to be an ASSERT, because the
    // next check dereferences the frames that the last poll stored.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto peer = bob->participantByIdentity(u"ann"_s);
            const auto screen =
                peer ? peer->publicationBySource(TrackSource::ScreenShareVideo) : nullptr;
            frames = screen && screen->track ? screen->track->frames() : nullptr;
            return frames && !frames->latest().isNull();
        },
        10000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QColor seen = centreOf(frames->latest());
            // Video coding shifts colours, so the bounds are wide. A blue that arrives as (10, 12,
            // 235) passes, while a black frame or the red window fails on its blue part, which
            // shows that the chosen window was sent.
            return seen.blue() > 150 && seen.red() < 100 && seen.green() < 100;
        },
        5000));
    EXPECT_TRUE(notices().isEmpty());
    ASSERT_TRUE(QCoro::waitFor(ann->setScreenShareEnabled(false)).has_value());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto peer = bob->participantByIdentity(u"ann"_s);
            // The peer has to be there still: if ann had left the room altogether, that would not
            // count as having stopped the share.
            return peer && !peer->publicationBySource(TrackSource::ScreenShareVideo);
        },
        10000));

    // The chosen window closes before Start.
    room::openScreenSharePicker(&host, engine, ann);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker() && !picker()->tiles().isEmpty(); }));
    showWindowsTab();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tileOf(red) != nullptr; }));
    tap(tileOf(red));
    // Start is pressed with no wait after the close, since a wait would give the picker time to
    // refresh and drop the tile that was just chosen.
    red.close();
    tap(picker()->findChild<ui::PriorityButton *>(u"pickerStart"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices().isEmpty(); }));
    EXPECT_EQ(notices().front().title, u"Check your connection"_s);
    // A failed start leaves nothing published, beside showing the notice.
    EXPECT_EQ(shared(), nullptr);
}

// The same through the meeting page as the program builds it: the bar's button opens the picker
// and a Node peer in the room receives the window.
class ScreenShareX11PageE2e : public kelvara::testing::MeetingPageE2eFixture {
protected:
    ScreenShareX11PageE2e()
    {
        // GoogleTest runs the constructor before SetUp, so the base fixture's SetUp already finds
        // this engine in place of its own.
        engine = std::make_shared<kelvara::testing::WatchedMediaEngine>(
            platform::media::MediaEngineSettings{.syntheticSources = true,
                                                 .realScreenCapture = true});
    }
    void SetUp() override
    {
        if (QGuiApplication::platformName() != u"xcb"_s)
            GTEST_SKIP() << "no X11 display";
        MeetingPageE2eFixture::SetUp();
    }

    room::ScreenSharePicker *picker() const
    {
        // Searches from the top-level window, because a picker need not be a descendant of the
        // page itself.
        for (auto *shown : page()->window()->findChildren<room::ScreenSharePicker *>()) {
            if (shown->isVisible())
                return shown;
        }
        return nullptr;
    }
    // Opens the picker from the bar and taps the window's tile on the Window tab.
    void chooseInPicker(const X11TestWindow &window)
    {
        // The assertions in here leave only this helper, so callers check HasFatalFailure() before
        // they touch the picker. The button must be off when this is called: while a share is on,
        // it stops the share instead of opening the picker.
        click(find(u"shareScreen"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return picker() && !picker()->tiles().isEmpty(); }));
        auto *tabs = picker()->findChild<ui::UnderlineTabBar *>();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        room::CaptureSourceTile *tile = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // The list is kept in a local so that the search and the comparison with end() work on
            // the same container.
            const auto tiles = picker()->tiles();
            const auto it = std::ranges::find_if(
                tiles, [&](auto *t) { return t->source().id == window.sourceId(); });
            tile = it == tiles.end() ? nullptr : *it;
            return tile != nullptr;
        }));
        click(tile);
    }
    // Whether our side publishes a screen share.
    bool sharingHere() const
    {
        // Reads the room handle from the state, so it may be asked only after join() has put a
        // room there.
        const auto local = meeting().state().rooms.room.get()->localParticipant();
        return local && local->publicationBySource(TrackSource::ScreenShareVideo);
    }
    // Whether the media server holds a screen share of ours.
    bool sharingAtServer()
    {
        constexpr int kScreenShareSource = 3; // TrackSource.SCREEN_SHARE
        const auto tracks = serverParticipant(ownIdentity())[u"tracks"_s].toArray();
        return std::ranges::any_of(tracks, [](const auto &track) {
            // A source that is missing or not a number reads as 0 and so does not match.
            return track[u"source"_s].toInt() == kScreenShareSource;
        });
    }
};

TEST_F(ScreenShareX11PageE2e, TheBarSharesTheChosenWindowWithThePeersAndStopsIt)
{
    join();
    ASSERT_FALSE(HasFatalFailure());
    auto &watcher = addPeer(u"watcher"_s, u"Watcher"_s, false);
    X11TestWindow green(u"Green plan"_s, Qt::green, {0, 0, 300, 200});
    // Counts the frames of our screen share at the peer, so anything above zero proves that video
    // went the whole way and not just the signalling.
    const auto ours = [&] { return watcher.framesOf(ownIdentity(), u"video"_s, u"screenShare"_s); };

    chooseInPicker(green);
    ASSERT_FALSE(HasFatalFailure());
    click(picker()->findChild<QWidget *>(u"pickerStart"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ours() > 0; }, 15000));
    // Needs no polling: the peer has received frames by now, so the server already holds the
    // track.
    EXPECT_TRUE(sharingAtServer());
    EXPECT_TRUE(QTest::qWaitFor([&] { return find(u"share:"_s + ownIdentity()) != nullptr; }));
    EXPECT_TRUE(noticeTitles().isEmpty());

    click(find(u"shareScreen"_s)); // on: the button stops it, no picker
    EXPECT_EQ(picker(), nullptr);
    // Stopping takes a moment, and the next part relies on it: the bar's button opens a picker
    // again only once the share is off.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sharingHere(); }, 5000));

    // The chosen window closes before Start.
    chooseInPicker(green);
    ASSERT_FALSE(HasFatalFailure());
    green.close();
    click(picker()->findChild<QWidget *>(u"pickerStart"_s));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return noticeTitles().contains(u"Check your connection"_s); }, 5000));
    // The earlier share had ended, so a publication found here could only come from the window
    // that was closed.
    EXPECT_FALSE(sharingHere());
}

} // namespace
