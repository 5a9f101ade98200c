// The meeting holder's tiles, lists and speaker over the in-process media server.
#include "meeting_room_fixture.h"

using namespace Qt::StringLiterals;
using kelvara::models::RoomNewState;

namespace kelvara::testing {
namespace {

namespace event = models::meeting_room_event;
using platform::media::TrackInfo;
using platform::media::TrackKind;
using platform::media::TrackSource;

const TrackInfo kCamera{{}, u"camera"_s, TrackKind::Video, TrackSource::Camera, false, {}};
const TrackInfo kShare{{}, u"screen"_s, TrackKind::Video, TrackSource::ScreenShareVideo, false, {}};

// Builds the metadata JSON by joining strings. The second argument must start with its own comma,
// for example ', "waiting": true', and the name is inserted without escaping, so it must not
// contain quotes or backslashes.
QString metaNamed(const QString &name, const QString &more = {})
{
    return uR"({"displayName": ")"_s + name + u'"' + more + u'}';
}

QStringList namesOf(const QList<models::ParticipantWithMeta> &list)
{
    QStringList names;
    for (const auto &p : list)
        names << p.participantMeta.displayName;
    return names;
}

// Identity and share flag of each tile, e.g. "carl/share".
QStringList tilesOf(const RoomNewState &s)
{
    QStringList tiles;
    for (const auto &t : s.participantTracks)
        tiles << t.participant->identity + (t.isScreenShare ? u"/share"_s : u"/camera"_s);
    return tiles;
}

// Peers here are entries put straight into the in-process hub, with metadata and tracks set at
// once, so a test can describe a whole room without connecting further clients.
class MeetingRoomListsTest : public MeetingRoomFixture {
protected:
    void addPeer(const QString &identity, const QString &meta, const QList<TrackInfo> &tracks = {})
    {
        media.hub.addSyntheticParticipant(kRoom, {{}, identity, identity, meta, tracks});
    }
};

TEST_F(MeetingRoomListsTest, OurTileFirstThenSharesWithTheirCameraFirst)
{
    startAs(u"ann"_s, metaNamed(u"Ann"_s));
    addPeer(u"bob"_s, metaNamed(u"Bob"_s), {kCamera});
    addPeer(u"carl"_s, metaNamed(u"Carl"_s), {kCamera, kShare});
    addPeer(u"dana"_s, metaNamed(u"Dana"_s));
    // Five tiles from four people: Ann, Bob and Dana have one each, and Carl has two, for his
    // camera and his share. Dana gets hers without publishing any track.
    ASSERT_TRUE(waitForState([](const RoomNewState &s) {
        return s.fullScreenTrack && s.participantTracks.size() == 5;
    })) << qPrintable(tilesOf(bloc->state()).join(u", "));

    const QStringList tiles = tilesOf(bloc->state());
    EXPECT_EQ(tiles.mid(0, 3), (QStringList{u"ann/camera"_s, u"carl/camera"_s, u"carl/share"_s}));
    // The order of Bob and Dana is left open, since neither shares nor speaks.
    EXPECT_TRUE(tiles.mid(3).contains(u"bob/camera"_s) && tiles.mid(3).contains(u"dana/camera"_s));
    const auto &s = bloc->state();
    // The fallback has no participant, so a missing full screen fails the checks below instead of
    // reading an empty optional.
    const auto fullScreen = s.fullScreenTrack.value_or(models::ParticipantTrack{});
    EXPECT_EQ(fullScreen.participant ? fullScreen.participant->identity : QString(), u"carl"_s);
    EXPECT_TRUE(fullScreen.isScreenShare) << "a share takes the full screen when it arrives";
    EXPECT_TRUE(s.activeSpeakerTrack && s.activeSpeakerTrack->isScreenShare);
    EXPECT_TRUE(s.hasTracks);

    media.hub.removeParticipant(kRoom, u"carl"_s);
    // Carl takes both of his tiles with him, which leaves 5 - 2 = 3.
    ASSERT_TRUE(
        waitForState([](const RoomNewState &s) { return s.participantTracks.size() == 3; }));
    EXPECT_FALSE(bloc->state().fullScreenTrack) << "the full screen ends with its participant";
}

TEST_F(MeetingRoomListsTest, OurShareTakesTheFullScreenAndEndsWhenMutedFromOutside)
{
    const auto room = startAs(u"ann"_s, metaNamed(u"Ann"_s));
    addPeer(u"bob"_s, metaNamed(u"Bob"_s), {kCamera});
    // Starting a share is a coroutine. waitFor runs the event loop until it ends, and its result
    // has to hold a value before the state is checked.
    auto sharing = room->setScreenShareEnabled(true);
    ASSERT_TRUE(QCoro::waitFor(sharing).has_value());
    ASSERT_TRUE(waitForState([](const RoomNewState &s) {
        return s.fullScreenTrack && s.fullScreenTrack->isScreenShare &&
               s.fullScreenTrack->participant->isLocal;
    })) << qPrintable(tilesOf(bloc->state()).join(u", "));
    // value(0) gives an empty string for an empty list, so a missing tile fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(tilesOf(bloc->state()).value(0), u"ann/share"_s) << "ours first";

    // A moderator's mute of our share ends it: its tile and the full screen go.
    media.hub.muteTrack(kRoom, u"ann"_s, TrackSource::ScreenShareVideo, true);
    ASSERT_TRUE(waitForState([](const RoomNewState &s) {
        return !s.fullScreenTrack && !tilesOf(s).contains(u"ann/share"_s);
    })) << qPrintable(tilesOf(bloc->state()).join(u", "));
    // The publication itself has to be gone, not merely muted, so the local side has really
    // stopped sharing.
    EXPECT_FALSE(room->localParticipant()->publicationBySource(TrackSource::ScreenShareVideo));
}

TEST_F(MeetingRoomListsTest, TheLargeTileFollowsTheSpeakers)
{
    startAs(u"ann"_s, metaNamed(u"Ann"_s));
    addPeer(u"bob"_s, metaNamed(u"Bob"_s), {kCamera});
    addPeer(u"carl"_s, metaNamed(u"Carl"_s), {kCamera});
    ASSERT_TRUE(
        waitForState([](const RoomNewState &s) { return s.participantTracks.size() == 3; }));

    // Makes a state predicate for one identity. The inner lambda keeps its own copy, because it is
    // used after the outer call has returned.
    const auto speakerIs = [](const QString &identity) {
        return [identity](const RoomNewState &s) {
            return s.activeSpeakerTrack && s.activeSpeakerTrack->participant->identity == identity;
        };
    };
    media.hub.setSpeakers(kRoom, {{u"carl"_s, 0.9f}});
    ASSERT_TRUE(waitForState(speakerIs(u"carl"_s)));
    // Index 1 is the highest place a peer can take here, since our own tile holds index 0.
    EXPECT_EQ(tilesOf(bloc->state()).value(1), u"carl/camera"_s) << "the speaker moves up";

    // Bob stands first in the list, but 0.8 beats 0.4, so it is the level that decides and not the
    // position.
    media.hub.setSpeakers(kRoom, {{u"bob"_s, 0.4f}, {u"carl"_s, 0.8f}});
    ASSERT_TRUE(waitForState(speakerIs(u"carl"_s))) << "the louder one";
    media.hub.setSpeakers(kRoom, {{u"bob"_s, 0.6f}});
    ASSERT_TRUE(waitForState(speakerIs(u"bob"_s)));
    // With Carl silent, Bob takes the place after our own tile and Carl moves back to third.
    EXPECT_EQ(tilesOf(bloc->state()),
              (QStringList{u"ann/camera"_s, u"bob/camera"_s, u"carl/camera"_s}));
}

TEST_F(MeetingRoomListsTest, SearchIgnoresLetterCaseCyrillicToo)
{
    startAs(u"oleg"_s, metaNamed(u"Олег"_s));
    addPeer(u"anna"_s, metaNamed(u"Анна"_s));
    addPeer(u"ann"_s, metaNamed(u"Ann"_s));
    addPeer(u"bob"_s, metaNamed(u"bob"_s));
    ASSERT_TRUE(waitForState(
        [](const RoomNewState &s) { return s.activeParticipantsListTile.size() == 4; }));
    // The opposite of the tiles, where our own comes first.
    EXPECT_EQ(namesOf(bloc->state().allParticipantsListTile).last(), u"Олег"_s) << "ours last";

    // Cyrillic and Latin letters that look alike are different characters, so the Cyrillic text
    // finds Анна and not Ann. Our own entry can be found too, an empty text brings back all four,
    // and a text without a match gives an empty list.
    const struct {
        QString text;
        QStringList found;
    } cases[] = {{u"аН"_s, {u"Анна"_s}},
                 {u"ANN"_s, {u"Ann"_s}},
                 {u"B"_s, {u"bob"_s}},
                 {u"ОЛЕГ"_s, {u"Олег"_s}},
                 {u""_s, {u"Анна"_s, u"Ann"_s, u"bob"_s, u"Олег"_s}},
                 {u"zz"_s, {}}};
    for (const auto &c : cases) {
        bloc->add(event::SearchParticipants{c.text});
        // The state is read right after the event without a wait, so the search has to take effect
        // within add.
        EXPECT_EQ(namesOf(bloc->state().activeParticipantsListTile), c.found) << qPrintable(c.text);
        EXPECT_EQ(bloc->state().allParticipantsListTile.size(), 4) << "all stays whole";
    }
}

TEST_F(MeetingRoomListsTest, AWaitingPeerIsOnlyInTheWaitingListsAndHasNoTile)
{
    startAs(u"ann"_s, metaNamed(u"Ann"_s));
    // Walt has a camera and a raised hand as well, which would otherwise give him a tile and a
    // place among the raised hands. Waiting has to outweigh both.
    addPeer(u"walt"_s, metaNamed(u"Walt"_s, uR"(, "waiting": true, "handRaisedTS": 5)"_s),
            {kCamera});
    addPeer(u"hana"_s, metaNamed(u"Hana"_s, uR"(, "handRaisedTS": 1700000000)"_s));
    addPeer(
        u"mod"_s,
        metaNamed(
            u"Mod"_s,
            uR"(, "permissions": ["ROOM_PERMISSION_MODIFY_PERMISSIONS", "ROOM_PERMISSION_MODERATE_ROOM"])"_s));
    // The remote list counts everyone, the waiting peer included, so three means that all of them
    // have arrived.
    ASSERT_TRUE(
        waitForState([](const RoomNewState &s) { return s.remoteParticipantList.size() == 3; }));

    const auto &s = bloc->state();
    EXPECT_EQ(namesOf(s.waitingParticipantsListTile), QStringList{u"Walt"_s});
    ASSERT_EQ(s.waitingParticipantList.size(), 1);
    EXPECT_EQ(s.waitingParticipantList.front().displayName, u"Walt"_s);
    EXPECT_EQ(namesOf(s.handRaisedParticipantsListTile), QStringList{u"Hana"_s});
    EXPECT_EQ(namesOf(s.moderatorsParticipantsListTile), QStringList{u"Mod"_s});
    // Hana and Mod are listed under their own headings and not repeated here, which leaves Ann.
    EXPECT_EQ(namesOf(s.activeParticipantsListTile), QStringList{u"Ann"_s});
    EXPECT_FALSE(tilesOf(s).join(u' ').contains(u"walt"_s)) << qPrintable(tilesOf(s).join(u", "));
    // Ann, Hana and Mod have a tile each; Walt has none in spite of his camera.
    EXPECT_EQ(s.participantTracks.size(), 3);
}

TEST_F(MeetingRoomListsTest, AHundredJoinsInASecondConverge)
{
    startAs(u"ann"_s, metaNamed(u"Ann"_s));
    // The peers are added in one go, with no waiting in between, so their joins pile up and the
    // state has to settle on the complete room.
    for (int i = 0; i < 100; ++i)
        addPeer(u"peer%1"_s.arg(i), metaNamed(u"Peer %1"_s.arg(i)), {kCamera});
    // The remote list holds the 100 peers, while the tiles and the active list count us as well
    // and reach 101. All three must agree in the same state.
    ASSERT_TRUE(waitForState([](const RoomNewState &s) {
        return s.remoteParticipantList.size() == 100 && s.participantTracks.size() == 101 &&
               s.activeParticipantsListTile.size() == 101;
    })) << bloc->state().participantTracks.size();
    EXPECT_EQ(tilesOf(bloc->state()).front(), u"ann/camera"_s);
}

} // namespace
} // namespace kelvara::testing
