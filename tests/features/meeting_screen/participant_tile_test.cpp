// The participant tile on screen: its sizes, who sees the webinar buttons and what they send,
// taps, names and avatars it is given, and the zoomable video with its controls.
#include "features/meeting_screen/domain/tile_rules.h"
#include "features/meeting_screen/participant_tile_fixture.h"
#include "features/meeting_screen/ui/stage/participant_tile.h"
#include "features/meeting_screen/ui/stage/zoom_controls_panel.h"
#include "features/meeting_screen/ui/stage/zoomable_video_view.h"
#include "features/meeting_session/in_process_meeting.h"
#include "features/meeting_session/state/meeting_session.h"
#include "platform/media/video_view.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/person_controls.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace media = platform::media;
using models::ParticipantMeta;
using models::ParticipantPermissions;
using room::ParticipantTile;
using room::TileSizeClass;

// It takes both permissions to be a moderator; the "half a moderator" row below has only one of
// them and is refused.
const models::PermissionList kModerator{ParticipantPermissions::modifyPermissions,
                                        ParticipantPermissions::moderateRoom};
const models::PermissionList kModeratorWithAudio{ParticipantPermissions::modifyPermissions,
                                                 ParticipantPermissions::moderateRoom,
                                                 ParticipantPermissions::shareAudio};

ParticipantMeta metaWith(models::PermissionList permissions, bool handRaised = false)
{
    ParticipantMeta meta;
    meta.displayName = u"Bob"_s;
    meta.permissions = std::move(permissions);
    // A raised hand is nothing more than a time being set; the tests depend on its presence, not
    // on its value.
    if (handRaised)
        meta.handRaisedTS = 1700000000000;
    return meta;
}

TEST(TileRulesTest, SizeClassesAndAvatarsFollowTheTilesRoom)
{
    struct Row {
        int width, height;
        TileSizeClass sizeClass;
        int icon, radius, inset, avatar;
    };
    // The widths sit on both sides of each limit: 257 is small and 258 medium, 331 is medium and
    // 332 large. The avatar takes half the height left after a fixed part, at least 16 and at most
    // 40, or 82 on a large tile. For 250 x 200 that is (200 - 72) / 2 = 64, cut to 40; for 400 x
    // 200 it is (200 - 128) / 2 = 36, kept.
    const Row rows[] = {
        {250, 200, TileSizeClass::small, 20, 20, 8, 40},
        {257, 90, TileSizeClass::small, 20, 20, 8, 16}, // (90 - 72) / 2 = 9, raised to 16
        {258, 300, TileSizeClass::medium, 24, 20, 8, 40},
        {331, 120, TileSizeClass::medium, 24, 20, 8, 20}, // (120 - 80) / 2
        {332, 300, TileSizeClass::large, 24, 32, 20, 82},
        {400, 300, TileSizeClass::large, 24, 32, 20, 82}, // (300 - 128) / 2 = 86, cut to 82
        {400, 200, TileSizeClass::large, 24, 32, 20, 36},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
        // Icon, radius and inset depend on the width alone, through the size class; the avatar
        // needs the height too.
        const auto metrics = room::tileMetricsOf(room::tileSizeClassOf(row.width));
        EXPECT_EQ(room::tileSizeClassOf(row.width), row.sizeClass);
        EXPECT_EQ(metrics.iconSize, row.icon);
        EXPECT_EQ(metrics.cornerRadius, row.radius);
        EXPECT_EQ(metrics.inset, row.inset);
        EXPECT_EQ(room::tileAvatarSize(row.sizeClass, row.height), row.avatar);

        // The tile lays itself out by the same numbers.
        ParticipantTile tile({}, {}, nullptr);
        tile.resize(row.width, row.height);
        tile.show();
        EXPECT_EQ(tile.sizeClass(), row.sizeClass);
        EXPECT_EQ(tile.findChild<ui::SvgIcon *>(u"tileQuality"_s)->width(), row.icon);
        EXPECT_EQ(tile.findChild<ui::UserAvatar *>(u"tileAvatar"_s)->width(), row.avatar);
    }
}

TEST(TileRulesTest, WhoMayModerateATile)
{
    const QString owner = u"olga"_s;
    struct Row {
        const char *name;
        QString local;
        models::PermissionList localPermissions;
        QString tile;
        models::PermissionList tilePermissions;
        QString ownerId;
        bool may;
    };
    // Owning the room is enough without any permission, and reaches moderators too, while a
    // moderator may touch neither another moderator nor the owner. In the last row the owner and
    // the local user are both empty, and two equal empty names must not make an owner.
    const Row rows[] = {
        {"owner on a listener", owner, {}, u"bob"_s, {}, owner, true},
        {"owner on a moderator", owner, {}, u"bob"_s, kModerator, owner, true},
        {"moderator on a listener", u"mia"_s, kModerator, u"bob"_s, {}, owner, true},
        {"moderator on a moderator", u"mia"_s, kModerator, u"bob"_s, kModerator, owner, false},
        {"moderator on the owner", u"mia"_s, kModerator, owner, {}, owner, false},
        {"half a moderator",
         u"mia"_s,
         {ParticipantPermissions::moderateRoom},
         u"bob"_s,
         {},
         owner,
         false},
        {"listener on a listener", u"lou"_s, {}, u"bob"_s, {}, owner, false},
        {"nobody owns the room yet", QString(), {}, u"bob"_s, {}, QString(), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(room::mayModerateTile({.ownerId = row.ownerId,
                                         .localIdentity = row.local,
                                         .localMeta = metaWith(row.localPermissions),
                                         .tileIdentity = row.tile,
                                         .tileMeta = metaWith(row.tilePermissions)}),
                  row.may);
    }
}

TEST(TileRulesTest, HandAndWebinarControls)
{
    const models::PermissionList audio{ParticipantPermissions::shareAudio};
    struct Row {
        const char *name;
        ParticipantMeta meta;
        bool mayModerate, webinar;
        TileSizeClass sizeClass;
        bool giveFloor, badge, statusIcon, forbid;
    };
    // In these rows the floor is offered for a raised hand without shareAudio, in a webinar, to
    // someone who may moderate. The badge stands in when the floor is not offered and the tile is
    // not small; a small tile has the status icon instead, even beside the offer. Forbidding needs
    // a webinar, the right to moderate, and a speaker who is not a moderator.
    const Row rows[] = {
        {"listener's hand, webinar", metaWith({}, true), true, true, TileSizeClass::large, true,
         false, false, false},
        {"speaker's hand, webinar", metaWith(audio, true), true, true, TileSizeClass::large, false,
         true, false, true},
        {"speaker without a hand", metaWith(audio), true, true, TileSizeClass::medium, false, false,
         false, true},
        {"moderator speaking", metaWith(kModeratorWithAudio), true, true, TileSizeClass::large,
         false, false, false, false},
        {"not a webinar", metaWith(audio, true), true, false, TileSizeClass::large, false, true,
         false, false},
        {"not ours to moderate", metaWith({}, true), false, true, TileSizeClass::large, false, true,
         false, false},
        {"small tile", metaWith({}, true), false, false, TileSizeClass::small, false, false, true,
         false},
        {"small tile, give the floor", metaWith({}, true), true, true, TileSizeClass::small, true,
         false, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto controls =
            room::tileHandControlsOf(row.meta, row.mayModerate, row.webinar, row.sizeClass);
        EXPECT_EQ(controls.giveFloor, row.giveFloor);
        EXPECT_EQ(controls.handBadge, row.badge);
        EXPECT_EQ(controls.handStatusIcon, row.statusIcon);
        EXPECT_EQ(controls.forbidMicrophone, row.forbid);
    }
}

// Olga owns the room and looks at Bob's tile; both joined an in-process room.
class ParticipantTileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        olga = media.join(u"daily"_s, u"olga"_s);
        session.followMainRoom(olga);
        bobRoom = media.join(u"daily"_s, u"bob"_s);
        // Bob is known to Olga's room only once his joining has reached it. The tile is then given
        // her view of him, while bobRoom is his own end of the meeting.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return olga->participantByIdentity(u"bob"_s) != nullptr; }));
        bob = olga->participantByIdentity(u"bob"_s);
    }

    std::unique_ptr<ParticipantTile> tileOf(room::TileFlags flags = {.overlay = true})
    {
        // The callback and the moderation pointer both refer to the fixture, so a tile must not
        // outlive it. The tests keep theirs in local variables for that reason.
        auto tile = std::make_unique<ParticipantTile>(
            flags, [this](const models::ParticipantTrack &track) { taps.append(track); },
            &moderation);
        tile->resize(400, 300);
        tile->show();
        return tile;
    }

    template <class W> W *find(QWidget &tile, const QString &name)
    {
        return tile.findChild<W *>(name);
    }
    // Asks whether the widget would be seen if the tile were, so it doesn't depend on the tile's
    // own window. A widget that was never made counts as not shown, just like a hidden one.
    bool shown(QWidget &tile, const QString &name)
    {
        auto *widget = find<QWidget>(tile, name);
        return widget && widget->isVisibleTo(&tile);
    }

    InProcessMeeting media;
    std::shared_ptr<media::MediaRoom> olga;
    room::MeetingSession session;
    std::shared_ptr<media::MediaRoom> bobRoom;
    media::ParticipantPtr bob;
    RecordedModeration moderation;
    QList<models::ParticipantTrack> taps;
};

TEST_F(ParticipantTileTest, AWebinarListenerWithAHandIsGivenTheFloorThenMayBeForbidden)
{
    auto tile = tileOf();
    // Olga is both the local user and the owner here, which lets her moderate without any
    // permissions of her own.
    const auto webinar = meetingIn(olga, u"olga"_s, models::RoomType::webinar);
    tile->showTrack(cameraTrackOf(bob, metaWith({}, true)), webinar);
    EXPECT_EQ(tile->objectName(), u"tile:bob"_s);
    EXPECT_TRUE(shown(*tile, u"tileGiveFloor"_s));
    EXPECT_FALSE(shown(*tile, u"tileHandBadge"_s));
    EXPECT_FALSE(shown(*tile, u"tileForbidMic"_s));
    grabToPng(*tile, u"participant_tile_give_floor"_s);
    find<ui::PriorityButton>(*tile, u"tileGiveFloor"_s)->click();
    // Waits for the event instead of reading it straight after the click, and the exact count
    // shows that one click sends one event.
    ASSERT_TRUE(QTest::qWaitFor([&] { return moderation.sent.size() == 1; }));
    EXPECT_TRUE(moderation.sent[0].contains(u"requestTurnOnDevice"_s));
    EXPECT_TRUE(moderation.sent[0].contains(u"isHavePermissions: false"_s))
        << moderation.sent[0].toStdString();

    // The server granted the microphone: the hand stays up, the floor can be taken back.
    tile->showTrack(cameraTrackOf(bob, metaWith({ParticipantPermissions::shareAudio}, true)),
                    webinar);
    // Only Bob's permissions differ from the first track. With shareAudio there is no floor left
    // to give, so the badge takes over for the hand and the forbid button appears.
    EXPECT_FALSE(shown(*tile, u"tileGiveFloor"_s));
    EXPECT_TRUE(shown(*tile, u"tileHandBadge"_s));
    EXPECT_TRUE(shown(*tile, u"tileForbidMic"_s));
    find<ui::PriorityButton>(*tile, u"tileForbidMic"_s)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return moderation.sent.size() == 2; }));
    EXPECT_TRUE(moderation.sent[1].contains(u"toggleMicrophone"_s));
    // The event that takes the microphone away carries isMicEnabled: true, so the flag must not be
    // read as the state being asked for.
    EXPECT_TRUE(moderation.sent[1].contains(u"isMicEnabled: true"_s))
        << moderation.sent[1].toStdString();
}

// However narrow the tile, "Forbid microphone" and the hand badge never cover the status icons.
TEST_F(ParticipantTileTest, TheWebinarButtonsKeepClearOfTheStatusIcons)
{
    auto tile = tileOf();
    tile->showTrack(cameraTrackOf(bob, metaWith({ParticipantPermissions::shareAudio}, true)),
                    meetingIn(olga, u"olga"_s, models::RoomType::webinar));
    // 258 and 332 are the narrowest medium and large tiles, where room is tightest for their size
    // class; 208 is a small one.
    for (const int width : {208, 258, 300, 332, 400, 640}) {
        SCOPED_TRACE(width);
        tile->resize(width, 208);
        // Lets pending layout work run, so that the positions read below belong to the new width.
        QApplication::processEvents();
        ASSERT_TRUE(shown(*tile, u"tileForbidMic"_s));
        const auto placed = [&](const QString &name) {
            auto *widget = find<QWidget>(*tile, name);
            // Positions are mapped into the tile, since widgets with different parents can't be
            // compared by their own geometry.
            return QRect(widget->mapTo(tile.get(), QPoint()), widget->size());
        };
        for (const char *button : {"tileForbidMic", "tileHandBadge"}) {
            // The badge is absent on a small tile, so a hidden button is passed over. The forbid
            // button is required at each width by the ASSERT above, so the loop always has
            // something to compare.
            if (!shown(*tile, QString::fromLatin1(button)))
                continue;
            for (const char *icon : {"tileHandIcon", "tileScreenIcon", "tileMicIcon",
                                     "tileCameraIcon", "tileExpand"}) {
                if (shown(*tile, QString::fromLatin1(icon))) {
                    EXPECT_FALSE(placed(QString::fromLatin1(button))
                                     .intersects(placed(QString::fromLatin1(icon))))
                        << button << " over " << icon;
                }
            }
        }
        if (width == 300)
            grabToPng(*tile, u"participant_tile_webinar_300"_s);
    }
}

TEST_F(ParticipantTileTest, TheWebinarButtonsFollowWhoLooks)
{
    const auto listenerWithHand = cameraTrackOf(bob, metaWith({}, true));
    struct Row {
        const char *name;
        models::RoomNewState state;
        models::ParticipantTrack track;
        bool giveFloor, badge;
    };
    // Mia, a moderator, looks at the owner's tile, or at Bob's in another room type.
    auto ownersTrack = cameraTrackOf(bob, metaWith({}, true));
    // The local user is Olga in each row. What changes is the owner's name and her own
    // permissions: in the first row Bob owns the room and she is a moderator, in the last she is a
    // moderator and the owner is someone else.
    const Row rows[] = {
        {"a moderator on the owner's tile",
         meetingIn(olga, u"bob"_s, models::RoomType::webinar, kModerator), ownersTrack, false,
         true},
        {"not a webinar", meetingIn(olga, u"olga"_s, models::RoomType::allOnScreen),
         listenerWithHand, false, true},
        {"a listener looks", meetingIn(olga, u"someone"_s, models::RoomType::webinar),
         listenerWithHand, false, true},
        {"a moderator looks", meetingIn(olga, u"someone"_s, models::RoomType::webinar, kModerator),
         listenerWithHand, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new tile for each row, so nothing shown for one row can carry over to the next.
        auto tile = tileOf();
        tile->showTrack(row.track, row.state);
        EXPECT_EQ(shown(*tile, u"tileGiveFloor"_s), row.giveFloor);
        EXPECT_EQ(shown(*tile, u"tileHandBadge"_s), row.badge);
        // Bob has no shareAudio in any row, so there is never a microphone to forbid.
        EXPECT_FALSE(shown(*tile, u"tileForbidMic"_s));
    }
    // The handset's tile shows the hand to a moderator too, and offers nothing.
    auto handset = tileOf({.overlay = true, .indicatorsOnly = true});
    handset->showTrack(listenerWithHand,
                       meetingIn(olga, u"someone"_s, models::RoomType::webinar, kModerator));
    EXPECT_FALSE(shown(*handset, u"tileGiveFloor"_s));
    EXPECT_TRUE(shown(*handset, u"tileHandBadge"_s));
    // The menu is not merely hidden on such a tile: it is not created at all.
    EXPECT_EQ(find<QWidget>(*handset, u"tileParticipantMenu"_s), nullptr);
    // Without the moderation holder nothing can be sent, so nothing is offered.
    ParticipantTile bare({}, {}, nullptr);
    bare.resize(400, 300);
    bare.showTrack(listenerWithHand, meetingIn(olga, u"olga"_s, models::RoomType::webinar));
    // Olga owns this webinar and Bob's hand is up, which would bring the button if there were a
    // holder to send to.
    EXPECT_FALSE(find<QWidget>(bare, u"tileGiveFloor"_s)->isVisibleTo(&bare));
}

TEST_F(ParticipantTileTest, TapsAnywhereAndTheExpandButtonGiveTheTrack)
{
    auto tile = tileOf();
    const auto track = cameraTrackOf(bob, metaWith({}));
    tile->showTrack(track, meetingIn(olga, u"olga"_s));
    ASSERT_FALSE(tile->showsVideo()); // Bob publishes nothing: his avatar
    // The avatar and the name plate are separate widgets, and a click on either must still count
    // as a tap on the tile. With the expand button that makes three.
    QTest::mouseClick(find<QWidget>(*tile, u"tileAvatar"_s), Qt::LeftButton);
    QTest::mouseClick(find<QWidget>(*tile, u"tileNamePlate"_s), Qt::LeftButton);
    find<ui::SvgIconButton>(*tile, u"tileExpand"_s)->click();
    ASSERT_EQ(taps.size(), 3);
    EXPECT_EQ(taps[2].participant, track.participant);

    // Full screen shows collapse instead; without the overlay the status row is gone.
    tile->setFlags({.fullScreen = true, .overlay = true});
    EXPECT_TRUE(shown(*tile, u"tileCollapse"_s));
    EXPECT_EQ(find<ui::SvgIconButton>(*tile, u"tileCollapse"_s)->asset(),
              u"assets/new_icons/size24/ic_arrow_down_left_and_up_right.svg"_s);
    // setFlags replaces the whole set, so the empty one turns off full screen and the overlay
    // together. The name plate doesn't depend on the overlay.
    tile->setFlags({});
    EXPECT_FALSE(shown(*tile, u"tileMicIcon"_s));
    EXPECT_TRUE(shown(*tile, u"tileNamePlate"_s));

    // Only a zoomable tile zooms its video.
    auto *zoom = childNamed<room::ZoomableVideoView>(tile.get(), u"tileZoomView"_s);
    // The tile is not zoomable yet, so the call must leave the scale at 1 and start nothing. The
    // same call after the flag is set gives one step, 1.25.
    zoom->zoomIn();
    EXPECT_DOUBLE_EQ(zoom->scale(), 1);
    tile->setFlags({.zoomable = true});
    zoom->zoomIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !zoom->isAnimating(); }, 1000));
    EXPECT_DOUBLE_EQ(zoom->scale(), 1.25);
}

TEST_F(ParticipantTileTest, NamesAndAvatarsItCannotUseDoNoHarm)
{
    auto tile = tileOf();
    const auto state = meetingIn(olga, u"olga"_s);
    auto *plate = find<QWidget>(*tile, u"tileNamePlate"_s);
    const auto nameShown = [&] { return plate->findChild<ui::KitLabel *>()->text(); };

    ParticipantMeta meta;
    tile->showTrack(cameraTrackOf(bob, meta), state);
    EXPECT_EQ(nameShown(), u"bob"_s); // no display name: the identity

    meta.displayName = u"\u05D3\u05E0\u05D9\u05D0\u05DC \u05DB\u05D4\u05DF"_s; // right to left
    tile->showTrack(cameraTrackOf(bob, meta), state);
    EXPECT_EQ(nameShown(), meta.displayName);
    // Measured from a name that fits on one line, so the limit of two lines below holds whatever
    // font the machine has.
    const int oneLine = plate->height();

    meta.displayName = QString(10000, u'W');
    tile->showTrack(cameraTrackOf(bob, meta), state);
    // The label keeps the full text; only what is drawn is cut, so the height is what proves the
    // limit.
    EXPECT_EQ(nameShown(), meta.displayName);
    EXPECT_LE(plate->height(), 2 * oneLine); // two lines at most, cut short
    EXPECT_LE(plate->geometry().right(), tile->width());
    grabToPng(*tile, u"participant_tile_long_name"_s);

    // Metadata that is no JSON object leaves the last good name.
    meta.displayName = u"Bob Stone"_s;
    tile->showTrack(cameraTrackOf(bob, meta), state);
    // This goes out from Bob's own room and reaches the tile through Olga's, unlike the names
    // above, which were handed over with showTrack.
    QCoro::waitFor(bobRoom->setLocalMetadata(u"{not json"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bob->metadata == u"{not json"_s; }))
        << "it reaches the room the tile shows";
    EXPECT_EQ(nameShown(), u"Bob Stone"_s);

    // A picture on this machine is never read for an avatar, nor a script address.
    QTemporaryDir dir;
    // A real picture is written and its saving checked, so an avatar without an image can't be put
    // down to a file that would not load.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = dir.filePath(u"face.png"_s);
    ASSERT_TRUE(picture.save(file));
    auto *avatar = find<ui::UserAvatar>(*tile, u"tileAvatar"_s);
    for (const QString &url : {QUrl::fromLocalFile(file).toString(), u"javascript:alert(1)"_s}) {
        SCOPED_TRACE(url.toStdString());
        meta.avatarUrl = url;
        tile->showTrack(cameraTrackOf(bob, meta), state);
        // Nothing tells that no picture is coming: a refusal answers at once, and this covers
        // a read of the file.
        QTest::qWait(200);
        EXPECT_TRUE(avatar->shownImage().isNull());
    }
}

class ZoomableVideoViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.setZoomable(true);
        view.resize(640, 360);
        view.show();
        hover();
    }
    // The zoom controls show only while the pointer is over the view, so an enter event is sent by
    // hand; the test needs no real pointer.
    void hover()
    {
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QApplication::sendEvent(&view, &enter);
    }
    // Steps and waits for the animation.
    void step(void (room::ZoomableVideoView::*action)())
    {
        (view.*action)();
        // The scale moves through an animation, so it is compared only once that has ended. A
        // longer run than a second fails the test.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isAnimating(); }, 1000));
    }
    // Found, shown and accepting taps are all needed: at the ends of the range a button stays in
    // view but stops accepting.
    bool tappable(const QString &name)
    {
        auto *button = view.findChild<ui::SvgIconButton *>(name);
        return button && button->isVisibleTo(&view) && button->tappable();
    }
    // Qt counts 120 for one notch of an ordinary wheel, so 240 is two notches up and -2400 twenty
    // down.
    void wheel(QPointF at, int delta)
    {
        QWheelEvent event(at, view.mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &event);
    }

    room::ZoomableVideoView view;
};

TEST_F(ZoomableVideoViewTest, StepsOfAQuarterBetweenOneAndThree)
{
    auto *controls = view.findChild<QWidget *>(u"tileZoomControls"_s);
    ASSERT_TRUE(controls->isVisibleTo(&view));
    EXPECT_TRUE(tappable(u"tileZoomIn"_s));
    // QRect::right() and bottom() are the last pixels inside, hence the + 1. The controls end at x
    // 620 and y 300, which is 20 from the right edge and 60 from the bottom.
    EXPECT_EQ(controls->geometry().right() + 1, 640 - 20);
    EXPECT_EQ(controls->geometry().bottom() + 1, 360 - 60);

    view.zoomIn();
    // The magnifier and the bar cross-fade, centred on each other.
    auto *panel = view.findChild<room::ZoomControlsPanel *>();
    // Checked before any waiting, while the change is still running, which is the only time both
    // the magnifier and the bar are shown.
    EXPECT_TRUE(panel->isSwitching());
    EXPECT_TRUE(view.findChild<QWidget *>(u"tileZoomIn"_s)->isVisibleTo(&view));
    EXPECT_TRUE(view.findChild<QWidget *>(u"tileZoomLevel"_s)->isVisibleTo(&view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isAnimating(); }, 1000));
    EXPECT_FALSE(panel->isSwitching());
    EXPECT_DOUBLE_EQ(view.scale(), 1.25);
    step(&room::ZoomableVideoView::zoomIn);
    EXPECT_DOUBLE_EQ(view.scale(), 1.5);
    step(&room::ZoomableVideoView::zoomIn);
    EXPECT_DOUBLE_EQ(view.scale(), 1.75);
    EXPECT_TRUE(view.isZoomed());
    EXPECT_EQ(view.findChild<ui::KitLabel *>(u"tileZoomLevel"_s)->text(), u"175 %"_s);
    grabToPng(view, u"zoom_controls_zoomed"_s);
    EXPECT_DOUBLE_EQ(view.video()->viewTransform().m11(), 1.75); // the picture is scaled
    EXPECT_FALSE(view.findChild<QWidget *>(u"tileZoomIn"_s)->isVisibleTo(&view));
    // The bar has replaced the magnifier, yet the right edge stays at 620: the controls may change
    // their width only to the left.
    EXPECT_EQ(controls->geometry().right() + 1, 640 - 20);

    // Quarters are exact in binary, so five steps from 1.75 land on 3 itself and the comparison
    // ends the loop. The same holds on the way down to 1.
    while (view.scale() < 3)
        step(&room::ZoomableVideoView::zoomIn);
    EXPECT_FALSE(tappable(u"tileZoomInFurther"_s));
    EXPECT_TRUE(tappable(u"tileZoomOut"_s));
    // The button no longer takes taps, but the method can still be called, so it has to keep the
    // limit by itself.
    step(&room::ZoomableVideoView::zoomIn);
    EXPECT_DOUBLE_EQ(view.scale(), 3);

    while (view.scale() > 1)
        step(&room::ZoomableVideoView::zoomOut);
    EXPECT_TRUE(view.isZoomed()); // zooming out keeps the bar, at "100 %"
    EXPECT_FALSE(tappable(u"tileZoomOut"_s));
    EXPECT_TRUE(tappable(u"tileZoomInFurther"_s));

    // Starts from 1.25 so that reset has something to undo. Unlike zooming out to 1, a reset also
    // ends the zoomed state and brings the magnifier back.
    step(&room::ZoomableVideoView::zoomIn);
    view.reset();
    view.zoomIn(); // ignored while the reset runs
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isAnimating(); }, 1000));
    EXPECT_DOUBLE_EQ(view.scale(), 1);
    EXPECT_FALSE(view.isZoomed());
    EXPECT_TRUE(tappable(u"tileZoomIn"_s));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    EXPECT_FALSE(controls->isVisibleTo(&view));
}

TEST_F(ZoomableVideoViewTest, TheWheelZoomsAboutThePointerAndADragPans)
{
    // A quarter of the way across and down, well off the centre: a zoom about the middle would
    // move the point under the pointer and fail the check.
    const QPointF pointer(160, 90);
    // The inverse of the view transform turns a place in the widget into a place in the picture,
    // so the same pointer can be compared before and after the zoom.
    const QPointF under = view.video()->viewTransform().inverted().map(pointer);
    wheel(pointer, 240);
    // Read with no waiting: the wheel changes the scale at once, unlike the animated steps.
    EXPECT_GT(view.scale(), 1.3);
    EXPECT_TRUE(view.isZoomed());
    // What was under the pointer still is.
    const QPointF after = view.video()->viewTransform().inverted().map(pointer);
    EXPECT_NEAR(after.x(), under.x(), 0.01);
    EXPECT_NEAR(after.y(), under.y(), 0.01);
    EXPECT_EQ(view.cursor().shape(), Qt::PointingHandCursor);

    int taps = 0;
    QObject::connect(&view, &room::ZoomableVideoView::tapped, [&] { ++taps; });
    const qreal dx = view.video()->viewTransform().dx();
    QTest::mousePress(&view, Qt::LeftButton, {}, {300, 200});
    EXPECT_EQ(view.cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseMove(&view, {280, 200});
    QTest::mouseMove(&view, {270, 200});
    QTest::mouseRelease(&view, Qt::LeftButton, {}, {270, 200});
    // The pointer went from 300 to 270, so the picture moves 30 to the left. There is room for it:
    // at a scale of 1.3 the offset is 160 - 160 * 1.3 = -48, and the right edge is reached only at
    // 640 - 640 * 1.3 = -192.
    EXPECT_NEAR(view.video()->viewTransform().dx(), dx - 30, 0.01);
    EXPECT_EQ(taps, 0); // a drag is no tap
    // The picture never leaves an empty band at an edge.
    QTest::mousePress(&view, Qt::LeftButton, {}, {100, 100});
    QTest::mouseMove(&view, {600, 340});
    QTest::mouseRelease(&view, Qt::LeftButton, {}, {600, 340});
    // The drag asks for 500 to the right and 240 down, more than the picture has hidden on those
    // sides, so both offsets stop at 0, where its top left corner meets the view's.
    EXPECT_DOUBLE_EQ(view.video()->viewTransform().dx(), 0);
    EXPECT_DOUBLE_EQ(view.video()->viewTransform().dy(), 0);
    QTest::mouseClick(&view, Qt::LeftButton, {}, {300, 200});
    // Press and release in one place is still a tap while zoomed; the two drags before it added
    // nothing.
    EXPECT_EQ(taps, 1);

    // Back to 1 by the wheel ends the zoom; another participant starts at 1 at once.
    wheel(pointer, -2400);
    // Twenty notches down would go far below 1, and the scale stops there. By the wheel this also
    // ends the zoomed state, where the zoom-out step keeps the bar.
    EXPECT_DOUBLE_EQ(view.scale(), 1);
    EXPECT_FALSE(view.isZoomed());
    EXPECT_NE(view.cursor().shape(), Qt::PointingHandCursor);
    step(&room::ZoomableVideoView::zoomIn);
    view.setParticipantIdentity(u"carol"_s);
    // Checked without a wait, from 1.25: a new participant must not see the old zoom run back.
    EXPECT_DOUBLE_EQ(view.scale(), 1);
    EXPECT_FALSE(view.isZoomed());
    // Not zoomable: no controls, the wheel does nothing.
    view.setZoomable(false);
    wheel(pointer, 240);
    EXPECT_DOUBLE_EQ(view.scale(), 1);
    EXPECT_FALSE(view.findChild<QWidget *>(u"tileZoomControls"_s)->isVisibleTo(&view));
}

} // namespace
} // namespace kelvara::testing
