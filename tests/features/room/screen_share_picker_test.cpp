// The share picker's tiles, its two tabs, and the bar's entry that opens it over the meeting.
#include "features/room/ui/capture_source_tile.h"
#include "features/room/ui/meeting_bottom_bar.h"
#include "features/room/ui/screen_share_dialog.h"
#include "features/room/ui/screen_share_source_picker.h"
#include "in_process_meeting.h"
#include "support/png_grab.h"
#include "ui_kit/controls/priority_button.h"
#include "ui_kit/controls/tab_bars.h"
#include "ui_kit/dialogs/desktop_dialog_frame.h"
#include "ui_kit/theme/app_ui_colors.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;
using platform::media::CaptureSource;
using platform::media::CaptureSourceKind;
using room::CaptureSourceTile;

namespace {

// One solid colour at 16:9, so a pixel sampled inside the drawn thumbnail can be compared exactly,
// whatever the scaling.
QImage filled(QColor colour)
{
    QImage image(320, 180, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Tests pick these by index: 0 has a thumbnail, 1 has none, 2 is a window with an overlong title.
// Reordering them changes what the tile tests check.
QList<CaptureSource> sources()
{
    return {
        {u"screen-1"_s, u"Screen 1"_s, CaptureSourceKind::Screen, filled(Qt::red)},
        {u"screen-2"_s, u"Screen 2"_s, CaptureSourceKind::Screen, {}},
        {u"window-1"_s,
         u"A window whose title runs on far longer than two lines of a tile could ever hold"_s,
         CaptureSourceKind::Window, filled(Qt::blue)},
    };
}

// Gives the widgets under it the dark theme, which the tiles' colours and text styles are looked
// up from. It also owns the tiles and frames created with it as parent, so the tests never delete
// those.
struct Window : QWidget {
    Window()
    {
        ui::ThemeScope::install(this, ui::ThemeExtensions::dark());
        resize(900, 700);
    }
};

QImage picture(QWidget &widget)
{
    // Renders the widget with its children. The tests use widget coordinates as pixel coordinates,
    // which holds at a device pixel ratio of 1.
    return widget.grab().toImage();
}

void tapAt(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

TEST(CaptureSourceTile, CoversTheRoundedPictureWithItsThumbnailAndFramesTheSelectedOne)
{
    Window window;
    // Drawn as selected, with an empty tap callback because this test never clicks.
    auto *tile = new CaptureSourceTile(sources()[0], true, {}, &window);
    tile->setGeometry(0, 0, 240, 200);
    window.show();
    const QImage shown = picture(*tile);
    const QRect area = tile->pictureRect().toRect();
    EXPECT_EQ(shown.pixelColor(area.center()), QColor(Qt::red));
    // The corner is cut on the radius; the border sits on the picture's edge.
    EXPECT_NE(shown.pixelColor(area.topLeft() + QPoint(2, 2)), QColor(Qt::red));
    // Sampled at mid-width, one row below the picture's top edge, where the selection frame lies
    // over the thumbnail.
    EXPECT_EQ(shown.pixelColor(area.center().x(), area.top() + 1),
              ui::appUiColorsOf(tile).outlineAccent);
}

TEST(CaptureSourceTile, WithoutThumbnailLeavesThePictureEmptyAndShowsTheName)
{
    Window window;
    int taps = 0;
    auto *tile = new CaptureSourceTile(
        sources()[1], false,
        [&](const CaptureSource &s) {
            EXPECT_EQ(s.id, u"screen-2"_s);
            ++taps;
        },
        &window);
    tile->setGeometry(0, 0, 240, 200);
    window.show();
    const QImage shown = picture(*tile);
    // The picture area shows only what is behind the tile, as the gap above the name does.
    const QRect area = tile->pictureRect().toRect();
    // The reference colour is read six rows below the picture's last row, inside the gap above the
    // name, so no background colour is written into the test. It needs a name gap of at least six
    // rows.
    const QColor behind = shown.pixelColor(area.center().x(), area.bottom() + 6);
    EXPECT_EQ(shown.pixelColor(area.center()), behind);
    EXPECT_EQ(shown.pixelColor(area.topLeft() + QPoint(30, 30)), behind);
    EXPECT_GT(tile->nameRect().height(), 0);
    // Anywhere inside counts: the name's line and the empty picture alike.
    tapAt(tile, tile->nameRect().center().toPoint());
    tapAt(tile, QPoint(3, 3));
    EXPECT_EQ(taps, 2);
}

TEST(CaptureSourceTile, ALongNameTakesTwoLinesAndTheRestIsCut)
{
    Window window;
    auto *tile = new CaptureSourceTile(sources()[2], false, {}, &window);
    tile->setGeometry(0, 0, 200, 200);
    window.show();
    // Heights follow from the theme's line height. If that were 20, the name would take 40 and the
    // picture 200 - kNameGap - 40, that is 160 less the gap.
    const int line = ui::appTextStylesOf(tile).regular14.lineHeight;
    EXPECT_EQ(int(tile->nameRect().height()), 2 * line);
    EXPECT_EQ(int(tile->pictureRect().height()), 200 - CaptureSourceTile::kNameGap - 2 * line);
}

TEST(ScreenShareSourcePicker, ShowsScreensAndWindowsOnTwoTabsAndStartsTheSelectedSource)
{
    Window window;
    // Stays empty until the start callback runs, so "never started" differs from "started with an
    // empty id".
    std::optional<QString> started;
    auto *picker = new room::ScreenShareSourcePicker(
        sources(), [&](const CaptureSource &source) { started = source.id; });
    auto *frame = new ui::DesktopDialogFrame(picker, Qt::black, 24, &window);
    // No layout manages the frame inside the window, so it has to be given its size by hand.
    frame->resize(frame->sizeHint());
    window.show();
    auto *start = window.findChild<ui::PriorityButton *>(u"startScreenShare"_s);
    EXPECT_FALSE(start->tappable()) << "nothing chosen yet";
    EXPECT_NE(window.findChild<CaptureSourceTile *>(u"captureSource:screen-1"_s), nullptr);
    // findChild also returns hidden widgets, so null means that the other tab's tiles do not exist
    // at all.
    EXPECT_EQ(window.findChild<CaptureSourceTile *>(u"captureSource:window-1"_s), nullptr);

    auto *tabs = picker->tabs();
    tapAt(tabs, tabs->tabRect(1).center());
    // Delivers pending deleteLater() calls now, so the lookups below cannot return a tile that is
    // only waiting to be deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *windowTile = window.findChild<CaptureSourceTile *>(u"captureSource:window-1"_s);
    ASSERT_NE(windowTile, nullptr);
    EXPECT_EQ(window.findChild<CaptureSourceTile *>(u"captureSource:screen-1"_s), nullptr);
    tapAt(windowTile, windowTile->rect().center());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Selecting replaces the tiles, so the tile is looked up again by name; windowTile must not be
    // used after the tap.
    auto *selected = window.findChild<CaptureSourceTile *>(u"captureSource:window-1"_s);
    EXPECT_TRUE(selected->isSelected());
    QCoreApplication::processEvents(); // the new tiles are shown from the event loop
    EXPECT_TRUE(selected->isVisible());
    // Brings the tab bar to its final look, so the saved picture does not depend on timing.
    tabs->finishAnimations();
    kelvara::testing::grabToPng(*frame, u"screen_share_picker"_s);
    tapAt(start, start->rect().center());
    EXPECT_EQ(started, u"window-1"_s);
}

TEST(ScreenShareSourcePicker, TheBarsShareEntrySharesTheSourceChosenInThePicker)
{
    Window window;
    kelvara::testing::InProcessMeeting meeting;
    meeting.engine.setCaptureSources(sources());
    auto room = meeting.join(u"room-free"_s, u"alice"_s);
    // The engine outlives the test's page; the picker only borrows it.
    const std::shared_ptr<platform::media::MediaEngine> engine(std::shared_ptr<void>(),
                                                               &meeting.engine);
    auto *bar = new room::MeetingBottomBar({}, new QWidget, &window);
    bar->setShareScreen([&] { room::openScreenSharePicker(&window, engine, room); });
    bar->resize(900, 72);
    window.show();
    auto *share = window.findChild<ui::PriorityButton *>(u"shareScreen"_s);
    ASSERT_NE(share, nullptr);
    tapAt(share, share->rect().center());
    // The picker need not exist as soon as the click returns, so its appearance is polled for.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.findChild<QWidget *>(u"shareSourcePicker"_s) != nullptr; }));
    auto *frame = window.findChild<ui::DesktopDialogFrame *>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width(), 600);
    // The source without a thumbnail is used on purpose: it must be as selectable as the others.
    auto *tile = window.findChild<CaptureSourceTile *>(u"captureSource:screen-2"_s);
    ASSERT_NE(tile, nullptr);
    tapAt(tile, tile->rect().center());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *start = window.findChild<ui::PriorityButton *>(u"startScreenShare"_s);
    tapAt(start, start->rect().center());
    // Success is read from the meeting itself, where the local participant reports the screen
    // track as enabled, and not merely from the dialog closing.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return room->localParticipant()->isSourceEnabled(
            platform::media::TrackSource::ScreenShareVideo);
    }));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window.findChild<QWidget *>(u"shareSourcePicker"_s) == nullptr; }));
}

TEST(ScreenShareSourcePicker, GoesAwayWithTheMeetingPageThatOpenedIt)
{
    Window window;
    kelvara::testing::InProcessMeeting meeting;
    meeting.engine.setCaptureSources(sources());
    auto room = meeting.join(u"room-free"_s, u"alice"_s);
    // The aliasing constructor with an empty owner: the pointer is non-null but counts no
    // references, so dropping the last copy does not delete the engine, which is a member of
    // meeting.
    const std::shared_ptr<platform::media::MediaEngine> engine(std::shared_ptr<void>(),
                                                               &meeting.engine);
    auto *page = new QWidget(&window);
    window.show();
    room::openScreenSharePicker(page, engine, room);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.findChild<QWidget *>(u"shareSourcePicker"_s) != nullptr; }));
    // Only the page goes; the window searched below lives on, so the picker's absence follows from
    // the page's end and not from the window's.
    delete page;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window.findChild<QWidget *>(u"shareSourcePicker"_s) == nullptr; }));
}

} // namespace
