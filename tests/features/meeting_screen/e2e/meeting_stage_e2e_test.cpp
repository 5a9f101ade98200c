// The meeting's stage end to end: its arrangements and gallery pages for the tracks that the
// test media server's publishers bring, at the stage widths asked for.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "core/settings/app_config_cubit.h"
#include "features/meeting_screen/ui/stage/meeting_body_switcher.h"
#include "features/meeting_screen/ui/stage/meeting_invitation_card.h"
#include "features/meeting_screen/ui/stage/paged_video_grid.h"
#include "features/meeting_screen/ui/stage/participant_tile.h"
#include "features/meeting_screen/ui/stage/speaker_layout.h"
#include "features/meeting_session/domain/prejoin/room_link.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "platform/media/media_room.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"

#include <algorithm>
#include <cstdlib>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using core::RoomLayoutType;
using Kind = room::MeetingBodySwitcher::Kind;

// Drives the stage with participants created at the media server and checks which arrangement,
// page and tiles it shows. The helpers change one input each (who is in the room, the chosen
// layout, the stage's width, the room's metadata), and the tests then poll the stage, since server
// changes come back through the meeting's state. publishers() and leave() wait for the tile count
// to settle before returning, so steps written one after another act on a known number of tiles.
// In the gallery test those numbers carry over from step to step, so a change to one step shifts
// the ones after it.
const QString kRoomName = QString::fromLatin1(backend::seed::freeRoom);

class MeetingStageE2e : public MeetingPageE2eFixture {
protected:
    bool control(const QString &path, const QJsonObject &body = {})
    {
        return sfu.control(u"/rooms/"_s + kRoomName + path, body).has_value();
    }
    // Publishers without video, "<prefix>-1" ... or "<prefix>" alone.
    void publishers(const QString &prefix, int count)
    {
        // Taken before the request: the wait is for exactly this many more, whatever was there
        // already. Counting after it could include some of the newcomers.
        const int before = int(meeting().state().tiles.participantTracks.size());
        ASSERT_TRUE(control(u"/synthetic"_s, {{u"identity"_s, prefix},
                                              {u"count"_s, count},
                                              {u"metadata"_s, uR"({"displayName": "Pat"})"_s},
                                              {u"video"_s, false}}));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return meeting().state().tiles.participantTracks.size() == before + count; },
            kStateWaitMs))
            << meeting().state().tiles.participantTracks.size();
    }
    void leave(const QString &prefix, int from, int to)
    {
        const int before = int(meeting().state().tiles.participantTracks.size());
        // Both ends are included, so from 1 to 18 removes eighteen, which is the "to - from + 1"
        // awaited below. The names match the "<prefix>-<number>" form, so this does not fit a
        // publisher created alone under its bare prefix.
        for (int i = from; i <= to; ++i) {
            ASSERT_TRUE(
                control(u"/participants/"_s + prefix + u"-"_s + QString::number(i) + u"/remove"_s));
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return meeting().state().tiles.participantTracks.size() == before - (to - from + 1);
            },
            kStateWaitMs));
    }
    void setLayout(RoomLayoutType layout)
    {
        core::AppConfigState next = settings->state();
        next.roomLayoutType = layout;
        settings->change(next, false);
    }
    room::MeetingBodySwitcher *stage() const
    {
        return find<room::MeetingBodySwitcher>(u"meetingStage"_s);
    }
    // Sizes the window so that the stage is that wide.
    void setStageWidth(int width)
    {
        QWidget *window = page()->window();
        // The window is moved by the stage's remaining difference: with a stage of 1000 in a
        // window of 1300, asking for 1200 makes the window 1500. A layout may not pass the whole
        // difference on to the stage, so the width is measured again and corrected up to four
        // times before the assertion decides.
        for (int tries = 0; tries < 4 && stage()->width() != width; ++tries) {
            window->resize(window->width() + width - stage()->width(), window->height());
            router().view()->resize(window->size());
            // The stage takes its width as the resize's layout runs.
            ManualClock::settle();
        }
        ASSERT_EQ(stage()->width(), width);
    }
    room::PagedVideoGrid *grid() const
    {
        // Null while the stage shows another arrangement; gridShows() and gridText() both allow
        // for that, so they can be polled during a change of layout.
        return qobject_cast<room::PagedVideoGrid *>(stage()->arrangement());
    }
    bool gridShows(int perPage, int columns, int pages, int page = 1) const
    {
        const room::PagedVideoGrid *g = grid();
        // The four values are compared in one look, so a wait cannot succeed on a page count from
        // one layout and columns from another.
        return g && g->paging().tilesPerPage == perPage && g->columns() == columns &&
               g->paging().pageCount == pages && g->paging().currentPage == page;
    }
    std::string gridText() const
    {
        const room::PagedVideoGrid *g = grid();
        if (!g)
            return "no grid";
        return QString(u"%1 a page, %2 columns, page %3 of %4"_s)
            .arg(g->paging().tilesPerPage)
            .arg(g->columns())
            .arg(g->paging().currentPage)
            .arg(g->paging().pageCount)
            .toStdString();
    }
    void press(const QString &name)
    {
        QWidget *button = find(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        // A hidden button can still be found by name, so its visibility is required before the
        // click.
        ASSERT_TRUE(button->isVisible()) << name.toStdString();
        ASSERT_NO_FATAL_FAILURE(click(button));
    }
    // Changes these keys of the room's metadata at the media server.
    void setRoomMeta(const QJsonObject &changes)
    {
        auto *room = meeting().state().rooms.room.get();
        // The request carries the metadata as one whole string, so the changes are laid over what
        // the meeting currently knows. A second call made before the first one's change has come
        // back would send the old value again; wait for the effect in between.
        QJsonObject meta = QJsonDocument::fromJson(room->metadata().toUtf8()).object();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            meta[it.key()] = it.value();
        ASSERT_TRUE(control(u"/metadata"_s,
                            {{u"metadata"_s, QString::fromUtf8(QJsonDocument(meta).toJson())}}));
    }
};

TEST_F(MeetingStageE2e, AloneTheStageInvitesOthersUnlessBroadcastOrInvitesOnly)
{
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage()->kind() == Kind::solo; }, kStateWaitMs));
    auto *card = find<room::MeetingInvitationCard>(u"invitationCard"_s);
    ASSERT_NE(card, nullptr);
    // Pins the reason the card is hidden in the next check. If the seeded room stopped
    // broadcasting, that check would no longer be about broadcasting.
    ASSERT_TRUE(room::currentRoomMeta(meeting().state()).broadcastEnabled) << "as seeded";
    EXPECT_FALSE(card->isVisible()) << "broadcasting";
    setRoomMeta({{u"broadcastEnabled"_s, false}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->isVisible(); }, kStateWaitMs));
    const QString roomId = room::mainRoomIdOf(meeting().state());
    EXPECT_EQ(card->roomId(), roomId);
    grabToPng(*page()->window(), u"meeting-stage-solo"_s);

    press(u"copyInvitationLink"_s);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              room::participantLink(QString::fromLatin1(kWebBase), roomId));
    press(u"copyMeetingCode"_s);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), roomId);
    // Both titles must be present in the same poll, so the second notice may not replace the
    // first.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return noticeTitles().contains(u"Meeting link copied"_s) &&
                   noticeTitles().contains(u"Meeting code copied"_s);
        },
        kStateWaitMs))
        << noticeTitles().join(u", "_s).toStdString();

    // Narrower than the card: left out, not cut.
    const int stageWidth = stage()->width();
    // Forty pixels under the card's preferred width is enough to leave it out. The earlier width
    // is kept so that the card can be seen to return when there is room again.
    setStageWidth(card->sizeHint().width() - 40);
    EXPECT_FALSE(card->isVisible());
    setStageWidth(stageWidth);
    EXPECT_TRUE(card->isVisible());

    // Broadcasting is already off here, so it is the privacy alone that hides the card; the stage
    // itself stays in its solo arrangement.
    setRoomMeta({{u"roomPrivacy"_s, u"ROOM_PRIVACY_ZQ_AUTH_INVITES"_s}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !card->isVisible(); }, kStateWaitMs))
        << "invites only";
    EXPECT_EQ(stage()->kind(), Kind::solo);
}

TEST_F(MeetingStageE2e, TwoAreAPairInTheGalleryAndTheSpeakerOrTheShareIsMain)
{
    ASSERT_NO_FATAL_FAILURE(join());
    setLayout(RoomLayoutType::gallery);
    ASSERT_NO_FATAL_FAILURE(addPeer(u"peer-anna"_s, u"Анна"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage()->kind() == Kind::pair; }, kStateWaitMs));
    EXPECT_NE(find(u"stagePair"_s), nullptr);
    const auto pairTiles = find(u"stagePair"_s)->findChildren<room::ParticipantTile *>();
    ASSERT_EQ(pairTiles.size(), 2);
    // The order in which children are found says nothing about where they are placed, so the upper
    // tile is picked by its y.
    const auto *top = pairTiles[0]->y() < pairTiles[1]->y() ? pairTiles[0] : pairTiles[1];
    EXPECT_EQ(top->track(), meeting().state().tiles.participantTracks[1]) << "the second on top";

    setLayout(RoomLayoutType::speaker);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage()->kind() == Kind::speaker; }, kStateWaitMs));
    // Names Anna as the active speaker through the server, so the main tile is tested by the same
    // route as a real change of speaker.
    ASSERT_TRUE(control(u"/speakers"_s,
                        {{u"speakers"_s, QJsonArray{QJsonObject{{u"identity"_s, u"peer-anna"_s},
                                                                {u"level"_s, 0.9}}}}}));
    // Gives an empty name while there is no speaker layout or no main tile, which matches none of
    // the names awaited and keeps the polls free of null pointers.
    const auto mainOf = [&]() -> QString {
        auto *speaker = qobject_cast<room::DesktopSpeakerLayout *>(stage()->arrangement());
        return speaker && speaker->mainTile() ? room::tileNameOf(speaker->mainTile()->track())
                                              : QString();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return mainOf() == u"tile:peer-anna"_s; }, kStateWaitMs))
        << mainOf().toStdString();
    EXPECT_NE(find(u"largeTile"_s), nullptr);

    // A presenter: the screen is main, its owner's camera in the strip.
    ASSERT_TRUE(control(u"/synthetic"_s, {{u"identity"_s, u"peer-share"_s},
                                          {u"metadata"_s, uR"({"displayName": "Sharer"})"_s},
                                          {u"screenShare"_s, true}}));
    // Clears a full screen that is already set. The share may also arrive after this line, which
    // is why the wait below clears it again on each poll that finds one.
    meeting().add(models::meeting_room_event::SetFullScreenTrack{std::nullopt});
    const auto stripOf = [&] {
        QStringList names;
        if (auto *speaker = qobject_cast<room::DesktopSpeakerLayout *>(stage()->arrangement()))
            for (const auto *tile : speaker->stripTiles())
                names << room::tileNameOf(tile->track());
        return names;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            if (meeting().state().view.fullScreenTrack) // a share coming in takes the full screen
                meeting().add(models::meeting_room_event::SetFullScreenTrack{std::nullopt});
            // One identity publishes both tracks here; the prefix tells them apart, "share:" for
            // the screen and "tile:" for the camera. Both places are checked in the same poll.
            return mainOf() == u"share:peer-share"_s && stripOf().contains(u"tile:peer-share"_s);
        },
        kStateWaitMs))
        << mainOf().toStdString() << ": " << stripOf().join(u", "_s).toStdString();
    grabToPng(*page()->window(), u"meeting-stage-presenter"_s);
}

TEST_F(MeetingStageE2e, TheGalleryPagesByTheStageWidth)
{
    ASSERT_NO_FATAL_FAILURE(join());
    setLayout(RoomLayoutType::gallery);
    setStageWidth(1200);
    // Nine publishers and ourselves make 10 tiles, which fit on one page of 16.
    publishers(u"pat"_s, 9);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gridShows(16, 4, 1); }, kStateWaitMs)) << gridText();
    EXPECT_FALSE(find(u"gridNext"_s)->isVisible()) << "one page: no chevrons";
    // This is the page's capacity, 16, and not the 10 tiles that are there.
    EXPECT_EQ(meeting().state().view.visibleParticipantOnPageCount, 16);

    setLayout(RoomLayoutType::galleryExtended);
    // 10 and 15 more make 25 tiles: a full page of 20 and a second one with 5.
    publishers(u"sam"_s, 15);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gridShows(20, 5, 2); }, kStateWaitMs)) << gridText();
    EXPECT_TRUE(find(u"gridDots"_s)->isVisible());
    EXPECT_EQ(grid()->pageTiles().size(), 20);
    // Remembered while the full page shows, to compare with the 5 tiles of the last page, which
    // must not grow to fill the space.
    const QSize fullPageTile = grid()->pageTiles().value(0)->size();
    press(u"gridNext"_s);
    EXPECT_TRUE(gridShows(20, 5, 2, 2)) << gridText();
    EXPECT_EQ(grid()->pageTiles().size(), 5) << "the last page, laid out as a full one";
    // The page has slid in once its first tile has the full page's size.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return grid()->pageTiles().value(0)->size() == fullPageTile; }, kStateWaitMs))
        << "the last page, laid out as a full one";
    grabToPng(*page()->window(), u"meeting-stage-grid-last-page"_s);

    // 25 and 18 more make 43 tiles. Page 2 of 20 starts at the 21st tile; with 42 a page that tile
    // is on page 1, so the grid is expected to go back to page 1 of 2.
    publishers(u"kim"_s, 18);
    setStageWidth(1500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gridShows(42, 7, 2, 1); }, kStateWaitMs))
        << gridText();

    // Wider on page 3: the first tile shown stays in sight.
    setLayout(RoomLayoutType::gallery);
    setStageWidth(1300);
    // 43 tiles at 16 a page make three pages, of 16, 16 and 11.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gridShows(16, 4, 3, 1); }, kStateWaitMs))
        << gridText();
    press(u"gridNext"_s);
    press(u"gridNext"_s);
    ASSERT_TRUE(gridShows(16, 4, 3, 3)) << gridText();
    // Page 3 of 16 starts at the 33rd tile. At 20 a page the 33rd lies on page 2 (tiles 21 to 40),
    // so page 2 of 3 is expected and not page 3.
    setStageWidth(1450);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gridShows(20, 5, 3, 2); }, kStateWaitMs))
        << gridText();

    // Thirty leave while the last page shows: the one page left.
    press(u"gridNext"_s);
    // The press above shows page 3, tiles 41 to 43. Removing 18 and then 12 leaves 13 of the 43,
    // one page of 20, so the current page must fall back to 1; the columns are expected to go from
    // 5 to 4.
    leave(u"kim"_s, 1, 18);
    leave(u"sam"_s, 1, 12);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gridShows(20, 4, 1, 1); }, kStateWaitMs))
        << gridText();

    leave(u"sam"_s, 13, 15);
    // 13 less 3 and less 7 leaves three tiles: ourselves, pat-8 and pat-9. On the narrow stage
    // they stand in a single column on one page.
    leave(u"pat"_s, 1, 7);
    setStageWidth(450);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gridShows(3, 1, 1); }, kStateWaitMs)) << gridText();
    grabToPng(*page()->window(), u"meeting-stage-narrow"_s);
}

TEST_F(MeetingStageE2e, EachTileShowsItsPublishersPicture)
{
    ASSERT_NO_FATAL_FAILURE(join());
    setLayout(RoomLayoutType::gallery);
    const auto painted = sfu.addSynthetic(kRoomName, u"hue"_s, 3, u"palette"_s);
    ASSERT_EQ(painted.size(), 3);
    const auto tileOf = [&](const QString &identity) -> room::ParticipantTile * {
        // Searched afresh on each call, and among visible tiles only, so no pointer is kept across
        // a rebuild of the stage.
        for (auto *tile : stage()->findChildren<room::ParticipantTile *>())
            if (tile->isVisible() && room::tileNameOf(tile->track()) == u"tile:"_s + identity)
                return tile;
        return nullptr;
    };
    // The tiles must exist before their colours are sampled; otherwise a missing tile and a wrong
    // picture would fail in the same way.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::ranges::all_of(painted, [&](const auto &p) { return tileOf(p.identity); });
        },
        kStateWaitMs));
    // Within what VP8 and the conversion from YUV leave of a flat colour.
    const auto centreOf = [&](const QString &identity) {
        // The tile is grabbed anew for each poll, as its first frames may come later than the
        // tile. Without a tile or a picture a default colour is returned, so nothing null is read.
        auto *tile = tileOf(identity);
        const QImage shot = tile ? tile->grab().toImage() : QImage();
        return shot.isNull() ? QColor() : shot.pixelColor(shot.rect().center());
    };
    const auto near = [](QColor seen, QColor wanted) {
        // Each channel is judged by itself: a wanted red of 200 accepts 176 to 224, and one
        // channel outside its band is enough to refuse the colour.
        return std::abs(seen.red() - wanted.red()) <= 24 &&
               std::abs(seen.green() - wanted.green()) <= 24 &&
               std::abs(seen.blue() - wanted.blue()) <= 24;
    };
    for (const auto &publisher : painted) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return near(centreOf(publisher.identity), publisher.colour); }, kStateWaitMs))
            << publisher.identity.toStdString() << ": wanted "
            << publisher.colour.name().toStdString() << ", centre "
            << centreOf(publisher.identity).name().toStdString();
    }
    grabToPng(*page()->window(), u"meeting-stage-colours"_s);
}

} // namespace
} // namespace kelvara::testing
