// The share picker's tiles, its two tabs and refreshes, and the opener that publishes its choice.
#include "core/config/platform_flags.h"
#include "core/texts/localization_scope.h"
#include "features/meeting_session/in_process_meeting.h"
#include "features/meeting_session/ui/capture_source_tile.h"
#include "features/meeting_session/ui/in_meeting_notice_stack.h"
#include "features/meeting_session/ui/screen_share_dialog.h"
#include "features/meeting_session/ui/screen_share_picker.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/tab_bars.h"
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

// One flat colour lets a single pixel tell whose thumbnail is on show, and the 320 by 180 size
// gives it a 16:9 shape.
QImage filled(QColor colour)
{
    QImage image(320, 180, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// The tests pick from this list by position, so its order matters: 0 has a red thumbnail, 1 has
// none, 2 carries the overlong title, and `mid(0, 2)` gives the screens without the windows. Each
// call builds a new list, which a test may change freely.
QList<CaptureSource> sources()
{
    return {
        {u"screen-1"_s, u"Screen 1"_s, CaptureSourceKind::Screen, filled(Qt::red)},
        {u"screen-2"_s, u"Screen 2"_s, CaptureSourceKind::Screen, {}},
        {u"window-1"_s,
         u"A window whose title runs on far longer than two lines of a tile could ever hold"_s,
         CaptureSourceKind::Window, filled(Qt::blue)},
        {u"window-2"_s, u"Notes"_s, CaptureSourceKind::Window, filled(Qt::green)},
    };
}

// Lives on the stack of a test and owns, as Qt parent, the tiles and pickers made with `new`, so
// they go when the test's scope ends. The theme scope is installed before any child exists.
struct Window : QWidget {
    Window()
    {
        ui::ThemeScope::install(this, ui::ThemeExtensions::dark());
        resize(1280, 900);
    }
};

// Renders the widget with its children. The pixel positions the tests read match widget
// coordinates at a device pixel ratio of 1.
QImage picture(QWidget &widget)
{
    return widget.grab().toImage();
}

// `at` is in the widget's own coordinates, not the window's.
void tapAt(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

TEST(CaptureSourceTile, CoversTheRoundedPictureWithItsThumbnailAndFramesTheSelectedOne)
{
    Window window;
    auto *tile = new CaptureSourceTile(sources()[0], true, {}, &window);
    tile->setGeometry(0, 0, 240, 200);
    window.show();
    const QImage shown = picture(*tile);
    const QRect area = tile->pictureRect().toRect();
    // The thumbnail is plain red, so red at the centre means the picture was painted there.
    EXPECT_EQ(shown.pixelColor(area.center()), QColor(Qt::red));
    // The corner is cut on the radius; the border sits on the picture's edge.
    EXPECT_NE(shown.pixelColor(area.topLeft() + QPoint(2, 2)), QColor(Qt::red));
    // Sampled halfway along the top edge, away from the rounded corners, and one pixel down,
    // inside the border's line. The tile was built with `true` as its selected flag, hence the
    // accent colour.
    EXPECT_EQ(shown.pixelColor(area.center().x(), area.top() + 1),
              ui::appUiColorsOf(tile).outlineAccent);
}

TEST(CaptureSourceTile, WithoutThumbnailLeavesThePictureEmptyAndShowsTheName)
{
    // Compares colours within one grab instead of naming a background colour, so the check holds
    // whatever the theme paints behind the tile.
    Window window;
    int taps = 0;
    auto *tile = new CaptureSourceTile(
        sources()[1], false,
        [&](const CaptureSource &s) {
            // The tile hands its own source to the callback, so the id shows which one was tapped.
            EXPECT_EQ(s.id, u"screen-2"_s);
            ++taps;
        },
        &window);
    tile->setGeometry(0, 0, 240, 200);
    window.show();
    const QImage shown = picture(*tile);
    // The picture area shows only what is behind the tile, as the gap above the name does.
    const QRect area = tile->pictureRect().toRect();
    const QColor behind = shown.pixelColor(area.center().x(), area.bottom() + 6);
    EXPECT_EQ(shown.pixelColor(area.center()), behind);
    EXPECT_EQ(shown.pixelColor(area.topLeft() + QPoint(30, 30)), behind);
    EXPECT_GT(tile->nameRect().height(), 0);
    // Anywhere inside counts: the name's line and the empty picture alike.
    tapAt(tile, tile->nameRect().center().toPoint());
    // Three pixels in from the tile's corner, where there is no name and no thumbnail to hit.
    tapAt(tile, QPoint(3, 3));
    EXPECT_EQ(taps, 2);
}

TEST(CaptureSourceTile, ScreensAreNamedInTheInterfacesLanguageWindowsByTheirTitles)
{
    // For a screen, the shown number is one more than the number in its id, and the platform's
    // title is ignored: `screen:1` titled "Virtual-1" reads "Screen 2". A window keeps its title
    // in either language, as "Notes" does under Russian.
    struct Case {
        Language language;
        CaptureSource source;
        QString shown;
    };
    const Case cases[] = {
        {Language::ru, {u"screen:0"_s, u"Screen 1"_s, CaptureSourceKind::Screen, {}}, u"Экран 1"_s},
        {Language::ru, {u"screen:1"_s, u"Screen 2"_s, CaptureSourceKind::Screen, {}}, u"Экран 2"_s},
        {Language::en,
         {u"screen:1"_s, u"Virtual-1"_s, CaptureSourceKind::Screen, {}},
         u"Screen 2"_s},
        {Language::ru, {u"window:7"_s, u"Notes"_s, CaptureSourceKind::Window, {}}, u"Notes"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source.id.toStdString() + " " + c.shown.toStdString());
        Window window;
        new LocalizationScope(&window, LocalizedTexts(c.language));
        auto *tile = new CaptureSourceTile(c.source, false, {}, &window);
        EXPECT_EQ(tile->shownName(), c.shown);
    }
}

// The name's height is capped at two lines and the picture takes what is left. With a line height
// of 20, say, a tile 200 high would give 40 to the name and 160 less the gap to the picture.
TEST(CaptureSourceTile, ALongNameTakesTwoLinesAndTheRestIsCut)
{
    Window window;
    auto *tile = new CaptureSourceTile(sources()[2], false, {}, &window);
    tile->setGeometry(0, 0, 200, 200);
    window.show();
    const int line = ui::appTextStylesOf(tile).regular14.lineHeight;
    EXPECT_EQ(int(tile->nameRect().height()), 2 * line);
    EXPECT_EQ(int(tile->pictureRect().height()), 200 - CaptureSourceTile::kNameGap - 2 * line);
}

using Answer = std::optional<std::optional<QString>>; // not answered, or the chosen id

// Opens a picker as a child of `window` and records its reply in `answer`, which is held by
// reference and so must live as long as the picker can reply. The pointer to the engine is built
// with an empty owner: it points at the engine but counts no references, so dropping it never
// deletes the caller's object.
room::ScreenSharePicker *openPicker(QWidget &window, platform::media::MediaEngine &engine,
                                    Answer &answer)
{
    // The engine outlives the picker; it only borrows it.
    const std::shared_ptr<platform::media::MediaEngine> borrowed(std::shared_ptr<void>(), &engine);
    auto *picker = new room::ScreenSharePicker(
        &window, borrowed, [&answer](std::optional<CaptureSource> source) {
            // `emplace` fills the outer optional even when there is no source, so a dismissal is
            // stored as "answered, with nothing". Assigning `std::nullopt` to `answer` would clear
            // the outer one instead and look like no answer at all.
            answer.emplace(source ? std::optional(source->id) : std::nullopt);
        });
    window.show();
    QCoreApplication::processEvents(); // the first refresh follows the first frame
    return picker;
}

// Turns the grid into one comparable list, in tile order, with a star after the selected id:
// `screen-1*` is selected, `screen-2` is not. One comparison then covers contents, order and
// selection.
QStringList shownIds(const room::ScreenSharePicker &picker)
{
    QStringList ids;
    for (const auto *tile : picker.tiles())
        ids.append(tile->source().id + (tile->isSelected() ? u"*"_s : u""_s));
    return ids;
}

// Aims at the middle of the control as it is laid out now, so layout has to be settled before the
// call.
void tap(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

// Index 0 is the screens' tab and 1 the windows'. `tabRect` is in the tab bar's coordinates, which
// is what `tapAt` expects.
void tapTab(room::ScreenSharePicker &picker, int index)
{
    auto *tabs = picker.findChild<ui::UnderlineTabBar *>();
    tapAt(tabs, tabs->tabRect(index).center());
}

TEST(ScreenSharePicker, ListsTheShownKindRefreshesEveryThreeSecondsAndStartsTheSelection)
{
    // Declared first and so destroyed last, after the window and its picker. The refresh period
    // moves by `advance`, so the test doesn't wait real seconds.
    kelvara::testing::ManualClock clock;
    Window window;
    platform::media::InProcessMediaHub hub;
    platform::media::InProcessMediaEngine engine(hub);
    engine.setCaptureSources(sources());
    Answer answer;
    auto *picker = openPicker(window, engine, answer);
    EXPECT_EQ(shownIds(*picker), (QStringList{u"screen-1*"_s, u"screen-2"_s}));
    tap(picker->tiles()[1]);
    EXPECT_EQ(shownIds(*picker), (QStringList{u"screen-1"_s, u"screen-2*"_s}));

    // Stops one millisecond short of the interval to show that nothing is asked early; the next
    // millisecond completes it. The listing made on opening doesn't count as an update, which is
    // why the count is still 0 here.
    clock.advance(room::ScreenSharePicker::kRefreshInterval - std::chrono::milliseconds(1));
    EXPECT_EQ(engine.captureSourceUpdates(), 0);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(engine.captureSourceUpdates(), 1);
    clock.advance(room::ScreenSharePicker::kRefreshInterval);
    EXPECT_EQ(engine.captureSourceUpdates(), 2);

    // The engine's answers: a new screen, a new picture of the first, a window (another tab's).
    auto fresh = sources();
    fresh[0].thumbnail = filled(Qt::yellow);
    fresh.append({u"screen-3"_s, u"Screen 3"_s, CaptureSourceKind::Screen, {}});
    fresh.append({u"window-3"_s, u"Mail"_s, CaptureSourceKind::Window, {}});
    engine.setCaptureSources(fresh);
    // The tap on `screen-2` survives the refresh: a new list doesn't send the selection back to
    // the first tile. `window-3` is absent because the screens' tab is showing.
    EXPECT_EQ(shownIds(*picker), (QStringList{u"screen-1"_s, u"screen-2*"_s, u"screen-3"_s}));
    EXPECT_EQ(picker->tiles()[0]->source().thumbnail.pixelColor(0, 0), QColor(Qt::yellow));

    // Another tab reloads and selects its first source, whatever was selected before.
    tapTab(*picker, 1);
    EXPECT_EQ(picker->findChild<ui::UnderlineTabBar *>(u"pickerTabs"_s)->current(), 1);
    EXPECT_EQ(shownIds(*picker), (QStringList{u"window-1*"_s, u"window-2"_s, u"window-3"_s}));
    // Tapping the tab that is already current leaves the tiles and the selection as they were.
    tapTab(*picker, 1);
    EXPECT_EQ(shownIds(*picker), (QStringList{u"window-1*"_s, u"window-2"_s, u"window-3"_s}));
    clock.advance(room::ScreenSharePicker::kRefreshInterval);
    // The count stood at 2 before the switch. The switch adds none, and one full interval after it
    // adds one.
    EXPECT_EQ(engine.captureSourceUpdates(), 3) << "the tab switch began the period anew";

    // The selected window closes: it leaves the grid, and stays the one Start answers.
    fresh.removeAt(2);
    engine.setCaptureSources(fresh);
    // No star on either tile: the selection doesn't move on to a neighbour when its own tile goes.
    EXPECT_EQ(shownIds(*picker), (QStringList{u"window-2"_s, u"window-3"_s}));
    picker->findChild<ui::UnderlineTabBar *>()->finishAnimations();
    QCoreApplication::processEvents(); // the grid lays the remaining tiles out again
    // `window-2` has moved up into the first cell, which `window-1` held.
    EXPECT_EQ(picker->tiles()[0]->geometry().topLeft(), QPoint(0, 0));
    kelvara::testing::grabToPng(window, u"screen_share_picker"_s);
    tap(picker->findChild<ui::PriorityButton *>(u"pickerStart"_s));
    EXPECT_EQ(answer, Answer(u"window-1"_s));
    // An answered picker is deleted later, not at once, and `processEvents` alone doesn't carry
    // out deferred deletes. Sending them explicitly removes the picker before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.findChild<room::ScreenSharePicker *>(), nullptr);
    clock.advance(room::ScreenSharePicker::kRefreshInterval);
    EXPECT_EQ(engine.captureSourceUpdates(), 3) << "a closed picker asks for nothing";
}

// The listing of screens answers after the user went on to the windows: Start must not share
// a screen from the Window tab.
TEST(ScreenSharePicker, AListingOvertakenByATabSwitchIsDropped)
{
    Window window;
    platform::media::InProcessMediaHub hub;
    platform::media::InProcessMediaEngine engine(hub);
    engine.setCaptureSources(sources());
    // Each listing now waits until it is released by its index, so the test can choose the order
    // in which the answers arrive.
    engine.holdCaptureSourceListings(true);
    Answer answer;
    auto *picker = openPicker(window, engine, answer);
    ASSERT_EQ(engine.heldListings(), 1);
    // Listing 0, for the screens, is still out when the switch asks for listing 1, for the
    // windows. They are then released in reverse, 1 before 0.
    tapTab(*picker, 1);
    ASSERT_EQ(engine.heldListings(), 2);
    engine.releaseListing(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownIds(*picker), (QStringList{u"window-1*"_s, u"window-2"_s}));
    engine.releaseListing(0);
    QCoreApplication::processEvents();
    // Had the late answer been taken, the grid would show the screens here, and Start would answer
    // with one of them.
    EXPECT_EQ(shownIds(*picker), (QStringList{u"window-1*"_s, u"window-2"_s}));
    tap(picker->findChild<ui::PriorityButton *>(u"pickerStart"_s));
    EXPECT_EQ(answer, Answer(u"window-1"_s));
}

// Each way of ending without a choice gets its own window, engine and picker. All must call back
// with an empty source; silence would be a failure.
TEST(ScreenSharePicker, AnswersNothingWithoutASelectionOrWhenDismissed)
{
    struct Case {
        const char *name;
        QList<CaptureSource> sources;
        std::function<void(room::ScreenSharePicker &)> act;
    };
    const QList<CaptureSource> screensOnly = sources().mid(0, 2);
    const std::vector<Case> cases{
        {"Start on an empty tab", screensOnly,
         [](room::ScreenSharePicker &picker) {
             // The list holds screens only, so the windows' tab is empty. The screen selected on
             // opening has to be dropped by the switch, or Start would answer with it.
             tapTab(picker, 1);
             EXPECT_TRUE(picker.tiles().isEmpty());
             EXPECT_EQ(picker.selected(), std::nullopt) << "the screen is not kept";
             tap(picker.findChild<ui::PriorityButton *>(u"pickerStart"_s));
         }},
        {"Cancel", sources(),
         [](room::ScreenSharePicker &picker) {
             tap(picker.findChild<ui::PriorityButton *>(u"pickerCancel"_s));
         }},
        {"Esc", sources(),
         [](room::ScreenSharePicker &picker) { QTest::keyClick(&picker, Qt::Key_Escape); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Window window;
        platform::media::InProcessMediaHub hub;
        platform::media::InProcessMediaEngine engine(hub);
        engine.setCaptureSources(c.sources);
        Answer answer;
        auto *picker = openPicker(window, engine, answer);
        c.act(*picker);
        // `std::in_place` builds an outer optional that is filled with an empty inner one. A
        // default `Answer()` means the callback never ran, and the two don't compare equal.
        EXPECT_EQ(answer, Answer(std::in_place)) << "answered, with nothing";
    }
}

// On a phone 390 px wide the picker is a bottom sheet: its title wraps on at most two lines, its
// tiles stand two to a row, and both buttons lie wholly on the screen and still answer.
TEST(ScreenSharePicker, OnAPhoneItIsASheetThatFitsItsWidth)
{
    // Set before any picker is built and withdrawn with `std::nullopt` after both languages have
    // run, so that later tests don't inherit the phone layout.
    core::overridePlatformFlags(
        core::PlatformFlags{.isCompactPlatform = true, .handsetPlatformFlag = true});
    for (const Language language : {Language::en, Language::ru}) {
        SCOPED_TRACE(language == Language::en ? "en" : "ru");
        Window window;
        new LocalizationScope(&window, LocalizedTexts(language));
        // Replaces the desktop size given by the `Window` constructor, before the picker is opened
        // and laid out.
        window.resize(390, 844);
        platform::media::InProcessMediaHub hub;
        platform::media::InProcessMediaEngine engine(hub);
        engine.setCaptureSources(sources());
        Answer answer;
        auto *picker = openPicker(window, engine, answer);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        tapTab(*picker, 1);
        picker->findChild<ui::UnderlineTabBar *>()->finishAnimations();
        QCoreApplication::processEvents();

        const QRect screen = window.rect();
        // Maps a nested widget into the window's coordinates, so that its rectangle can be
        // compared with the window's own.
        auto onScreen = [&](const QWidget *w) {
            return QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
        };
        auto *title = picker->findChild<ui::KitLabel *>(u"pickerTitle"_s);
        ASSERT_NE(title, nullptr);
        EXPECT_LE(title->height(), 2 * ui::appTextStylesOf(title).medium18.lineHeight);
        for (const char *name : {"pickerStart", "pickerCancel"}) {
            auto *button = picker->findChild<ui::PriorityButton *>(QLatin1StringView(name));
            ASSERT_NE(button, nullptr) << name;
            EXPECT_TRUE(button->isVisible()) << name;
            EXPECT_TRUE(screen.contains(onScreen(button))) << name;
        }
        const QList<CaptureSourceTile *> tiles = picker->tiles();
        ASSERT_EQ(tiles.size(), 2);
        // Equal tops put both tiles in one row; the next check makes sure the second column
        // doesn't run off the right edge.
        EXPECT_EQ(onScreen(tiles[0]).top(), onScreen(tiles[1]).top()) << "two to a row";
        EXPECT_TRUE(screen.contains(onScreen(tiles[1])));
        kelvara::testing::grabToPng(window, language == Language::en
                                                ? u"screen_share_picker_phone_en"_s
                                                : u"screen_share_picker_phone_ru"_s);
        // The tab switch has already selected `window-1`, so an answer of `window-2` shows that
        // the tap on the second tile took effect.
        tap(tiles[1]);
        tap(picker->findChild<ui::PriorityButton *>(u"pickerStart"_s));
        EXPECT_EQ(answer, Answer(u"window-2"_s));
    }
    core::overridePlatformFlags(std::nullopt);
}

TEST(ScreenSharePicker, TheOpenerPublishesTheChoiceAndShowsTheNoticeWhenItFails)
{
    Window window;
    kelvara::testing::InProcessMeeting meeting;
    meeting.engine.setCaptureSources(sources());
    auto room = meeting.join(u"room-free"_s, u"alice"_s);
    // Borrowed as in `openPicker`: `meeting` owns the engine, and this pointer never deletes it.
    const std::shared_ptr<platform::media::MediaEngine> engine(std::shared_ptr<void>(),
                                                               &meeting.engine);
    // The opener is given this page, not the window, so that the page can be deleted on its own at
    // the end.
    auto *page = new QWidget(&window);
    window.show();
    // The one shown: an answered picker lingers hidden until deleted.
    const auto picker = [&]() -> room::ScreenSharePicker * {
        // Searched afresh on each call, because every opening makes another picker and an earlier
        // one may still be among the window's children.
        for (auto *shown : window.findChildren<room::ScreenSharePicker *>()) {
            if (shown->isVisible())
                return shown;
        }
        return nullptr;
    };
    // Null for as long as the local participant publishes no screen-share video, so it serves as
    // the test for "not sharing".
    const auto sharing = [&] {
        return room->localParticipant()->publicationBySource(
            platform::media::TrackSource::ScreenShareVideo);
    };

    room::openScreenSharePicker(page, engine, room);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker() && !picker()->tiles().isEmpty(); }));
    tap(picker()->findChild<ui::PriorityButton *>(u"pickerCancel"_s));
    QCoreApplication::processEvents();
    // Cancelling is not a failure: nothing is published and no notice appears.
    EXPECT_EQ(sharing(), nullptr);
    EXPECT_TRUE(room::InMeetingNoticeStack::of(&window).shown().isEmpty());

    room::openScreenSharePicker(page, engine, room);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker() && !picker()->tiles().isEmpty(); }));
    tap(picker()->tiles()[1]);
    tap(picker()->findChild<ui::PriorityButton *>(u"pickerStart"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sharing() != nullptr; }));
    const auto track = std::dynamic_pointer_cast<platform::media::LocalTrack>(sharing()->track);
    const auto &options =
        std::get<platform::media::ScreenShareCaptureOptions>(track->captureOptions());
    // `screen-2` was tapped over the default first tile, and its id must reach the capture options
    // of the published track.
    EXPECT_EQ(options.sourceId, u"screen-2"_s);
    EXPECT_EQ(options.resolution, QSize(1920, 1080));
    EXPECT_EQ(options.encoding, (platform::media::VideoEncoding{15, 2'500'000}));
    // Ends this share so that the failing attempt below starts with no publication; otherwise the
    // last `sharing()` check would find this one.
    ASSERT_TRUE(QCoro::waitFor(room->setScreenShareEnabled(false)).has_value());

    // The chosen window closes before Start: nothing is shared and the notice says so.
    room::openScreenSharePicker(page, engine, room);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker() && !picker()->tiles().isEmpty(); }));
    tapTab(*picker(), 1);
    // `window-1` was selected by the tab switch and is now gone from the engine's list. The picker
    // still answers with it, so the failure comes up when the opener tries to share.
    meeting.engine.setCaptureSources(sources().mid(0, 2));
    tap(picker()->findChild<ui::PriorityButton *>(u"pickerStart"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !room::InMeetingNoticeStack::of(&window).shown().isEmpty(); }));
    const auto notice = room::InMeetingNoticeStack::of(&window).shown().front();
    EXPECT_EQ(notice.title, u"Check your connection"_s);
    EXPECT_EQ(notice.description, u"Failed to enable screen sharing"_s);
    EXPECT_EQ(sharing(), nullptr);

    // The picker goes with the page that opened it.
    room::openScreenSharePicker(page, engine, room);
    ASSERT_NE(picker(), nullptr);
    // Deleting the page also takes it out of the window's children, so the window won't delete it
    // a second time.
    delete page;
    EXPECT_TRUE(QTest::qWaitFor([&] { return picker() == nullptr; }));
}

} // namespace
