// The handset form's choices that follow from values alone: the stage's arrangement, the
// layout by role, the audio routes' names, the strip's count and the avatar's box, the
// connection's look.
#include "features/meeting_screen/domain/handset_texts.h"
#include "features/meeting_screen/ui/handset/audio_output.h"
#include "features/meeting_screen/ui/handset/compact_toolbar.h"
#include "features/meeting_screen/ui/handset/compact_webinar_app_bar.h"
#include "features/meeting_screen/ui/handset/handset_layouts.h"
#include "features/meeting_screen/ui/handset/meeting_stage.h"
#include "features/meeting_screen/ui/handset/participant_video_view.h"
#include "features/meeting_screen/ui/handset/pull_up_menu_scaffold.h"
#include "ui_kit/controls/handset_glyphs.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

using Kind = MeetingStage::Kind;
using models::ParticipantPermissions;

// Feeds plain values to the handset form's choosing functions and compares the answers, mostly
// through tables of cases with no meeting or server behind them. A state is filled with just the
// fields a choice depends on, here a number of empty tracks, since the arrangement tests vary only
// how many there are. The last test differs: it shows a real scaffold widget and waits for its
// animations, so it needs a running Qt application.
models::RoomNewState withTracks(int count)
{
    models::RoomNewState state;
    for (int i = 0; i < count; ++i)
        state.tiles.participantTracks.append(models::ParticipantTrack{});
    return state;
}

TEST(HandsetStage, TakesTheFirstArrangementThatApplies)
{
    struct Case {
        const char *what;
        int tracks;
        bool fullScreen;
        bool onTheGo;
        core::RoomLayoutType layout;
        Kind kind;
    };
    // The rows also fix which rule wins. Two tracks alone give a pair even when the layout is
    // speaker, a full-screen track overrides the pair, and the on-the-go mode overrides the full
    // screen; the last row sets both flags to show it.
    const Case cases[] = {
        {"nobody yet", 0, false, false, core::RoomLayoutType::speaker, Kind::empty},
        {"alone", 1, false, false, core::RoomLayoutType::gallery, Kind::solo},
        {"two", 2, false, false, core::RoomLayoutType::speaker, Kind::pair},
        {"three, speaker", 3, false, false, core::RoomLayoutType::speaker, Kind::speaker},
        {"three, gallery", 3, false, false, core::RoomLayoutType::gallery, Kind::grid},
        {"three, extended", 3, false, false, core::RoomLayoutType::galleryExtended, Kind::grid},
        {"full screen over two", 2, true, false, core::RoomLayoutType::speaker, Kind::fullScreen},
        {"on the go over full screen", 2, true, true, core::RoomLayoutType::speaker, Kind::onTheGo},
    };
    for (const Case &c : cases) {
        models::RoomNewState state = withTracks(c.tracks);
        // The track is empty on purpose: that one is set is enough to choose the full screen,
        // whatever it holds.
        if (c.fullScreen)
            state.view.fullScreenTrack = models::ParticipantTrack{};
        state.view.onTheGoEnabled = c.onTheGo;
        EXPECT_EQ(MeetingStage::kindOf(state, c.layout), c.kind) << c.what;
    }
}

TEST(HandsetToolbar, TheLayoutFollowsTheRoomTypeAndTheRole)
{
    struct Case {
        const char *what;
        models::RoomType type;
        models::PermissionList permissions;
        CompactLayout layout;
    };
    // The meeting row has no permissions at all, so its layout comes from the room type. In a
    // webinar the permissions decide: sending chat alone leaves a listener, sharing audio makes a
    // speaker, and the moderator's row has two moderating permissions.
    const Case cases[] = {
        {"a meeting, whatever the role", models::RoomType::allOnScreen, {}, CompactLayout::meeting},
        {"a webinar listener",
         models::RoomType::webinar,
         {ParticipantPermissions::sendChat},
         CompactLayout::webinarListener},
        {"a webinar speaker",
         models::RoomType::webinar,
         {ParticipantPermissions::shareAudio},
         CompactLayout::webinarSpeaker},
        {"a webinar moderator",
         models::RoomType::webinar,
         {ParticipantPermissions::modifyPermissions, ParticipantPermissions::moderateRoom},
         CompactLayout::webinarModerator},
    };
    for (const Case &c : cases) {
        models::RoomNewState state;
        state.rooms.roomMeta.roomType = c.type;
        state.rooms.localParticipantMeta.permissions = c.permissions;
        EXPECT_EQ(compactLayoutOf(state), c.layout) << c.what;
    }
    EXPECT_DOUBLE_EQ(largestSheetSizeOf(CompactLayout::webinarModerator), 0.7);
    EXPECT_DOUBLE_EQ(largestSheetSizeOf(CompactLayout::meeting), 0.65);
    // A size of 0 stands for a layout that has no sheet to pull up, so a caller can tell it from a
    // small sheet.
    EXPECT_DOUBLE_EQ(largestSheetSizeOf(CompactLayout::webinarListener), 0) << "no menu";
}

TEST(HandsetAudioOutput, RoutesAreNamedByTheirIdentifier)
{
    const HandsetTexts &texts = HandsetTexts::english;
    // The capitals show that the match ignores case, and the words before it that the key word may
    // stand anywhere in the identifier.
    EXPECT_EQ(audioOutputLabel(u"Built-in SPEAKER"_s, texts), u"Speakerphone"_s);
    EXPECT_EQ(audioOutputLabel(u"earpiece-1"_s, texts), u"Earpiece"_s);
    EXPECT_EQ(audioOutputLabel(u"bluetooth-headset"_s, texts), u"Headphones"_s);
    // An identifier with none of the known words also gets the headphones' name, so the label is
    // never empty here.
    EXPECT_EQ(audioOutputLabel(u"default"_s, texts), u"Headphones"_s);
    EXPECT_EQ(audioOutputLabel(u"speaker"_s, HandsetTexts::russian), u"Динамик"_s);
}

TEST(HandsetWebinarBar, TheConnectionShowsByItsQualitysGlyphAndColour)
{
    using platform::media::ConnectionQuality;
    namespace glyphs = ui::KelvaraIcons;
    // Unknown is expected to look exactly like Excellent, so a connection not yet measured does
    // not appear as a bad one.
    const struct {
        ConnectionQuality quality;
        ui::IconGlyph glyph;
        QColor color;
    } cases[] = {
        {ConnectionQuality::Unknown, glyphs::signal_cell, QColor(0x4CAF50)},
        {ConnectionQuality::Lost, glyphs::signal_cell_out, QColor(0xF44336)},
        {ConnectionQuality::Poor, glyphs::signal_cell_bad, QColor(0xFF6E40)},
        {ConnectionQuality::Good, glyphs::signal_cell_normal, QColor(0xCDDC39)},
        {ConnectionQuality::Excellent, glyphs::signal_cell, QColor(0x4CAF50)},
    };
    for (const auto &c : cases) {
        const ConnectionQualityLook look = connectionQualityLookOf(c.quality);
        EXPECT_EQ(look.glyph, c.glyph) << int(c.quality);
        EXPECT_EQ(look.color, c.color) << int(c.quality);
        // Comparing glyphs would also pass if both sides were empty; this requires that there is a
        // picture to draw.
        EXPECT_FALSE(look.glyph.asset().isEmpty());
    }
}

TEST(HandsetStage, TheStripCountsItsSquaresAndTheAvatarKeepsToItsBox)
{
    EXPECT_EQ(HandsetSpeakerLayout::visibleCountOf({400, 100}), 4);
    // Two squares of 211 would need 422, more than the 390 there are, so the count is not simply
    // the whole squares that fit at the strip's full height.
    EXPECT_EQ(HandsetSpeakerLayout::visibleCountOf({390, 211}), 2);
    EXPECT_EQ(HandsetSpeakerLayout::visibleCountOf({400, 8}), 0) << "no room for a square";
    // The width agrees with half of the view's, 200 giving 100, and stops at 150, where 400 would
    // give 200. The height is 150 in both cases, even in a view 1000 high.
    EXPECT_EQ(ParticipantVideoView::placeholderSize({200, 1000}), QSize(100, 150));
    EXPECT_EQ(ParticipantVideoView::placeholderSize({400, 400}), QSize(150, 150));
}

// The sheet is out once its size rounds above 6 %; a tap on the meeting view puts it back.
TEST(PullUpMenu, CountsAsExpandedJustAboveItsSmallestSize)
{
    auto *view = new QWidget;
    auto *row = new QWidget;
    // A fixed height makes the sum below exact: 760 less the row's 60 leaves 700, and 6 % of that
    // is 42, so the view gets 658.
    row->setFixedHeight(60);
    PullUpMenuScaffold scaffold(view, row, new QWidget, 0.65);
    scaffold.resize(390, 760);
    scaffold.show();
    EXPECT_FALSE(scaffold.expanded());
    EXPECT_EQ(view->height(), 700 - 42) << "6 % of the height above the row is left free";
    scaffold.animateMenuSheet(2.0);
    // Compared exactly, so the animation has to end on the limit itself and not merely near it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scaffold.sheetSize() == 0.65; }, 2000))
        << "kept to the largest size";
    EXPECT_TRUE(scaffold.expanded());
    // The shield is there while the sheet is out and takes the tap, which the next line uses to
    // send the sheet back to its smallest size.
    EXPECT_TRUE(scaffold.findChild<QWidget *>(u"pullUpShield"_s)->isVisible());
    QTest::mouseClick(scaffold.findChild<QWidget *>(u"pullUpShield"_s), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return scaffold.sheetSize() == PullUpMenuScaffold::kSmallestSize; }, 2000));
    EXPECT_FALSE(scaffold.expanded());
    // Starting from the smallest size, the two steps stay on either side of 0.065, where rounding
    // to two decimals changes. The exact waits make sure that expanded() is asked at the target
    // and not on the way to it.
    scaffold.animateMenuSheet(0.064);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scaffold.sheetSize() == 0.064; }, 2000));
    EXPECT_FALSE(scaffold.expanded()) << "0.064 rounds to 0.06";
    scaffold.animateMenuSheet(0.066);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scaffold.sheetSize() == 0.066; }, 2000));
    EXPECT_TRUE(scaffold.expanded()) << "0.066 rounds to 0.07";
}

} // namespace
} // namespace kelvara::room
