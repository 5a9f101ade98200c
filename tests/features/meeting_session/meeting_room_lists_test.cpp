// The meeting holder's tiles, lists and speaker over the in-process media server.
#include "features/meeting_session/meeting_room_fixture.h"

#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/domain/roster/participant_lists.h"
#include "features/meeting_session/domain/roster/participant_tracks.h"
#include "features/meeting_session/domain/session_rooms.h"

#include <QTest>

#include <random>
#include <string>

using namespace Qt::StringLiterals;
using kelvara::models::MeetingLists;
using kelvara::models::RoomNewState;

namespace kelvara::testing {
namespace {

namespace event = models::meeting_room_event;
using platform::media::TrackInfo;
using platform::media::TrackKind;
using platform::media::TrackSource;

const TrackInfo kCamera{{}, u"camera"_s, TrackKind::Video, TrackSource::Camera, false, {}};
// Kind is Video for both tracks, so only the source tells a share from a camera.
const TrackInfo kShare{{}, u"screen"_s, TrackKind::Video, TrackSource::ScreenShareVideo, false, {}};

// The name goes into the JSON unescaped, so it must hold no quote or backslash. Further members in
// `more` start with a comma.
QString metaNamed(const QString &name, const QString &more = {})
{
    return uR"({"displayName": ")"_s + name + u'"' + more + u'}';
}

// Keeps the order of the list, so the tests can compare order as well as content.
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
    // Whatever is not a share reads as "camera", also for someone without any track: Dana, who
    // publishes nothing, still shows as "dana/camera".
    for (const auto &t : s.tiles.participantTracks)
        tiles << t.participant->identity + (t.isScreenShare ? u"/share"_s : u"/camera"_s);
    return tiles;
}

class MeetingRoomListsTest : public MeetingRoomFixture {
protected:
    void addPeer(const QString &identity, const QString &meta, const QList<TrackInfo> &tracks = {})
    {
        // The identity also fills the plain name, so a capitalised name found in a list can only
        // have come from the metadata.
        media.hub.addSyntheticParticipant(kRoom, {{}, identity, identity, meta, tracks});
    }
};

TEST_F(MeetingRoomListsTest, OurTileFirstThenSharesWithTheirCameraFirst)
{
    startAs(u"ann"_s, metaNamed(u"Ann"_s));
    addPeer(u"bob"_s, metaNamed(u"Bob"_s), {kCamera});
    addPeer(u"carl"_s, metaNamed(u"Carl"_s), {kCamera, kShare});
    addPeer(u"dana"_s, metaNamed(u"Dana"_s));
    // Five tiles: one each for Ann, Bob and Dana, and two for Carl, his camera and his share.
    ASSERT_TRUE(waitForState([](const RoomNewState &s) {
        return s.view.fullScreenTrack && s.tiles.participantTracks.size() == 5;
    })) << qPrintable(tilesOf(bloc->state()).join(u", "));

    const QStringList tiles = tilesOf(bloc->state());
    EXPECT_EQ(tiles.mid(0, 3), (QStringList{u"ann/camera"_s, u"carl/camera"_s, u"carl/share"_s}));
    // Bob and Dana may come in either order, so only their presence after the first three is
    // checked.
    EXPECT_TRUE(tiles.mid(3).contains(u"bob/camera"_s) && tiles.mid(3).contains(u"dana/camera"_s));
    const auto &s = bloc->state();
    // An absent track becomes an empty one here, and its participant is tested for null below, so
    // a missing full screen fails the check without a crash.
    const auto fullScreen = s.view.fullScreenTrack.value_or(models::ParticipantTrack{});
    EXPECT_EQ(fullScreen.participant ? fullScreen.participant->identity : QString(), u"carl"_s);
    EXPECT_TRUE(fullScreen.isScreenShare) << "a share takes the full screen when it arrives";
    EXPECT_TRUE(s.tiles.activeSpeakerTrack && s.tiles.activeSpeakerTrack->isScreenShare);
    EXPECT_TRUE(s.lists.hasTracks);

    // Carl takes both his tiles with him, which brings five down to three.
    media.hub.removeParticipant(kRoom, u"carl"_s);
    ASSERT_TRUE(
        waitForState([](const RoomNewState &s) { return s.tiles.participantTracks.size() == 3; }));
    EXPECT_FALSE(bloc->state().view.fullScreenTrack) << "the full screen ends with its participant";
}

TEST_F(MeetingRoomListsTest, OurShareTakesTheFullScreenAndEndsWhenMutedFromOutside)
{
    const auto room = startAs(u"ann"_s, metaNamed(u"Ann"_s));
    addPeer(u"bob"_s, metaNamed(u"Bob"_s), {kCamera});
    // The task stays in a variable while the wait runs the event loop until the share is published
    // or has failed.
    auto sharing = room->setScreenShareEnabled(true);
    ASSERT_TRUE(QCoro::waitFor(sharing).has_value());
    // The track must be local, since a full screen showing someone else's share would otherwise
    // pass too.
    ASSERT_TRUE(waitForState([](const RoomNewState &s) {
        return s.view.fullScreenTrack && s.view.fullScreenTrack->isScreenShare &&
               s.view.fullScreenTrack->participant->isLocal;
    })) << qPrintable(tilesOf(bloc->state()).join(u", "));
    // value(0) gives an empty string when there are no tiles, so the check fails cleanly instead
    // of reading past the end.
    EXPECT_EQ(tilesOf(bloc->state()).value(0), u"ann/share"_s) << "ours first";

    // A moderator's mute of our share ends it: its tile and the full screen go.
    media.hub.muteTrack(kRoom, u"ann"_s, TrackSource::ScreenShareVideo, true);
    ASSERT_TRUE(waitForState([](const RoomNewState &s) {
        return !s.view.fullScreenTrack && !tilesOf(s).contains(u"ann/share"_s);
    })) << qPrintable(tilesOf(bloc->state()).join(u", "));
    // The publication is gone altogether, not merely muted.
    EXPECT_FALSE(room->localParticipant()->publicationBySource(TrackSource::ScreenShareVideo));
}

TEST_F(MeetingRoomListsTest, TheLargeTileFollowsTheSpeakers)
{
    startAs(u"ann"_s, metaNamed(u"Ann"_s));
    addPeer(u"bob"_s, metaNamed(u"Bob"_s), {kCamera});
    addPeer(u"carl"_s, metaNamed(u"Carl"_s), {kCamera});
    ASSERT_TRUE(
        waitForState([](const RoomNewState &s) { return s.tiles.participantTracks.size() == 3; }));

    // Makes a condition for waitForState from an identity. The identity is captured by value, so
    // the condition does not depend on the argument living on.
    const auto speakerIs = [](const QString &identity) {
        return [identity](const RoomNewState &s) {
            return s.tiles.activeSpeakerTrack &&
                   s.tiles.activeSpeakerTrack->participant->identity == identity;
        };
    };
    media.hub.setSpeakers(kRoom, {{u"carl"_s, 0.9f}});
    ASSERT_TRUE(waitForState(speakerIs(u"carl"_s)));
    // Place 0 stays ours, so the first place a speaker can reach is 1.
    EXPECT_EQ(tilesOf(bloc->state()).value(1), u"carl/camera"_s) << "the speaker moves up";

    // Bob stands first in the list but is quieter, 0.4 against 0.8, so this shows that loudness
    // decides and not the order given.
    media.hub.setSpeakers(kRoom, {{u"bob"_s, 0.4f}, {u"carl"_s, 0.8f}});
    ASSERT_TRUE(waitForState(speakerIs(u"carl"_s))) << "the louder one";
    // Tiles rank by when their people last spoke, to the millisecond: Bob's turn comes later.
    QTest::qWait(5);
    // Carl is no longer among the speakers, so Bob takes the large tile with 0.6, although Carl
    // was louder before.
    media.hub.setSpeakers(kRoom, {{u"bob"_s, 0.6f}});
    ASSERT_TRUE(waitForState(speakerIs(u"bob"_s)));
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
        [](const RoomNewState &s) { return s.lists.activeParticipantsListTile.size() == 4; }));
    EXPECT_EQ(namesOf(bloc->state().lists.allParticipantsListTile).last(), u"Олег"_s)
        << "ours last";

    // The first text is Cyrillic and finds only "Анна", the second is Latin and finds only "Ann":
    // letters that look alike are not mixed. The empty text brings everyone back, ours last.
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
        // Each search starts from the whole roster, not from the last result: after "ANN" left one
        // name, "B" still finds bob.
        bloc->add(event::SearchParticipants{c.text});
        EXPECT_EQ(namesOf(bloc->state().lists.activeParticipantsListTile), c.found)
            << qPrintable(c.text);
        EXPECT_EQ(bloc->state().lists.allParticipantsListTile.size(), 4) << "all stays whole";
    }
}

// The panel lists the moderation holder's bans by user id and searches them as it searches
// the participants.
TEST(BannedUsersFound, ListedByIdAndFoundByTheParticipantSearch)
{
    // Inserted as b, c, a, while the expected lists run a, b, c, so the order comes from the user
    // ids and not from the insertion.
    models::BanList banned;
    banned.insert(u"user-b"_s, {u"Bea"_s, u"https://a/b.png"_s});
    banned.insert(u"user-c"_s, {u"Борис"_s, {}});
    banned.insert(u"user-a"_s, {u"Al"_s, {}});
    const models::BannedUserEntity al{u"user-a"_s, u"Al"_s, {}};
    const models::BannedUserEntity bea{u"user-b"_s, u"Bea"_s, u"https://a/b.png"_s};
    const models::BannedUserEntity boris{u"user-c"_s, u"Борис"_s, {}};
    // No search and an empty search both list everyone. The others match part of the name in
    // either letter case.
    const struct {
        std::optional<QString> search;
        QList<models::BannedUserEntity> found;
    } cases[] = {{std::nullopt, {al, bea, boris}},
                 {u""_s, {al, bea, boris}},
                 {u"bE"_s, {bea}},
                 {u"бОР"_s, {boris}},
                 {u"zz"_s, {}}};
    for (const auto &c : cases)
        EXPECT_EQ(room::bannedUsersFound(banned, c.search), c.found)
            << qPrintable(c.search.value_or(u"(none)"_s));
    // A search over no bans gives an empty list.
    EXPECT_TRUE(room::bannedUsersFound({}, u"a"_s).isEmpty());
}

TEST_F(MeetingRoomListsTest, AWaitingPeerIsOnlyInTheWaitingListsAndHasNoTile)
{
    startAs(u"ann"_s, metaNamed(u"Ann"_s));
    // Walt has a raised hand and a camera on purpose. Either would put him in another list or give
    // him a tile if waiting did not take precedence.
    addPeer(u"walt"_s, metaNamed(u"Walt"_s, uR"(, "waiting": true, "handRaisedTS": 5)"_s),
            {kCamera});
    addPeer(u"hana"_s, metaNamed(u"Hana"_s, uR"(, "handRaisedTS": 1700000000)"_s));
    addPeer(
        u"mod"_s,
        metaNamed(
            u"Mod"_s,
            uR"(, "permissions": ["ROOM_PERMISSION_MODIFY_PERMISSIONS", "ROOM_PERMISSION_MODERATE_ROOM"])"_s));
    // The remote list counts the waiting peer too, hence three.
    ASSERT_TRUE(waitForState(
        [](const RoomNewState &s) { return s.lists.remoteParticipantList.size() == 3; }));

    const auto &s = bloc->state();
    EXPECT_EQ(namesOf(s.lists.waitingParticipantsListTile), QStringList{u"Walt"_s});
    // Asserted, because front() on an empty list is undefined.
    ASSERT_EQ(s.lists.waitingParticipantList.size(), 1);
    EXPECT_EQ(s.lists.waitingParticipantList.front().displayName, u"Walt"_s);
    EXPECT_EQ(namesOf(s.lists.handRaisedParticipantsListTile), QStringList{u"Hana"_s});
    EXPECT_EQ(namesOf(s.lists.moderatorsParticipantsListTile), QStringList{u"Mod"_s});
    // The active list holds only those in none of the other lists: Hana is under raised hands, Mod
    // under moderators and Walt under waiting, which leaves Ann.
    EXPECT_EQ(namesOf(s.lists.activeParticipantsListTile), QStringList{u"Ann"_s});
    EXPECT_FALSE(tilesOf(s).join(u' ').contains(u"walt"_s)) << qPrintable(tilesOf(s).join(u", "));
    // Ann, Hana and Mod have a tile each, although none of them publishes a track.
    EXPECT_EQ(s.tiles.participantTracks.size(), 3);
}

TEST_F(MeetingRoomListsTest, AHundredJoinsInASecondConverge)
{
    startAs(u"ann"_s, metaNamed(u"Ann"_s));
    // Added one after another with no wait in between, so the holder has to cope with a burst.
    for (int i = 0; i < 100; ++i)
        addPeer(u"peer%1"_s.arg(i), metaNamed(u"Peer %1"_s.arg(i)), {kCamera});
    // The remote list has the 100 peers. The tiles and the active list include us and so reach
    // 101.
    ASSERT_TRUE(waitForState([](const RoomNewState &s) {
        return s.lists.remoteParticipantList.size() == 100 &&
               s.tiles.participantTracks.size() == 101 &&
               s.lists.activeParticipantsListTile.size() == 101;
    })) << bloc->state().tiles.participantTracks.size();
    EXPECT_EQ(tilesOf(bloc->state()).front(), u"ann/camera"_s);
}

// Lists as text, an entry a line with its full metadata, to tell where two differ.
std::string lines(const QStringList &entries)
{
    return entries.join(u'\n').toStdString();
}
// These overloads turn lists into text, so a failed comparison prints the entries that differ. The
// metadata is part of each line, so an entry with the right person but outdated metadata is
// noticed.
std::string described(const QList<models::ParticipantWithMeta> &list)
{
    QStringList entries;
    for (const auto &p : list)
        entries << p.participant->identity + u' ' + toText(p.participantMeta);
    return lines(entries);
}
std::string described(const QList<models::ParticipantMeta> &list)
{
    QStringList entries;
    for (const auto &meta : list)
        entries << toText(meta);
    return lines(entries);
}
std::string described(const QList<models::ParticipantTrack> &list)
{
    QStringList entries;
    // The publication's id is included to notice a tile that kept an old track. A tile without a
    // publication shows "-".
    for (const auto &t : list)
        entries << t.participant->identity + (t.isScreenShare ? u"/share "_s : u"/camera "_s) +
                       (t.publication ? t.publication.get()->sid : u"-"_s) + u' ' +
                       toText(t.participantMeta);
    return lines(entries);
}
// Each room's id heads its participants, so a person moved to the wrong room shows as a
// difference.
std::string described(const QList<models::SessionRoomEntity> &rooms)
{
    std::string entries;
    for (const auto &room : rooms)
        entries += room.id.toStdString() + ":\n" + described(room.participants) + '\n';
    return entries;
}

// The lists of `s` as a rebuild from its rooms makes them, the large tile as a refresh picks it.
RoomNewState rebuiltFromRooms(RoomNewState s)
{
    // A new, empty cache makes the rebuild decode the metadata itself, so an outdated entry kept
    // by the holder cannot slip into the expected lists. The state comes in by value, so the
    // holder's own stays as it is.
    room::ParticipantMetaCache metas;
    room::rebuildParticipantLists(s, metas);
    (void)room::rebuildSessionRooms(s);
    // Used without a null check: the state must come from a holder that has started its room.
    const auto *current = room::currentRoom(s);
    s.lists.remoteParticipantList =
        room::decodeParticipantsMeta(current->remoteParticipants(), metas);
    // The state is a copy and still carries the holder's waiting list. Without clearing it, each
    // waiting person would be there twice.
    s.lists.waitingParticipantList.clear();
    for (const auto &meta : std::as_const(s.lists.remoteParticipantList))
        if (meta.waiting)
            s.lists.waitingParticipantList << meta;
    // Which tiles are shown depends on the room's metadata and on our own, so both are read from
    // the same state as the rooms.
    const auto tiles = room::shownParticipantTracks(room::collectParticipantTracks(*current, metas),
                                                    room::mainRoomMetaOrDefault(s),
                                                    room::localParticipantMetaOf(s));
    // The large tile is picked from the tiles as collected, before they are sorted.
    s.tiles.activeSpeakerTrack = room::pickSpotlightTrack(tiles);
    s.tiles.participantTracks = room::sortParticipantTracks(tiles);
    return s;
}

// Random joins, leaves, metadata (some unreadable), speakers, searches, our own metadata and
// running sub-rooms, one sequence per seed: after each, the holder's lists are those a rebuild
// from the rooms gives.
class MeetingRoomListsReplay : public MeetingRoomListsTest,
                               public ::testing::WithParamInterface<unsigned> {};

TEST_P(MeetingRoomListsReplay, ListsKeptInPlaceEqualARebuildAfterEveryChange)
{
    const QString moderator =
        uR"(, "permissions": ["ROOM_PERMISSION_MODIFY_PERMISSIONS", "ROOM_PERMISSION_MODERATE_ROOM"])"_s;
    // Rooms A and B exist throughout, and the placeholder takes "true" or "false" to start or stop
    // them.
    const QString roomMeta =
        uR"({"ownerId": "ann", "roomType": "ROOM_TYPE_MEETING", "roomPrivacy": "ROOM_PRIVACY_FREE",
        "permanent": false, "startTS": 1700000000, "subRooms": [{"roomId": "A", "title": "A",
        "isModeratorCalled": false}, {"roomId": "B", "title": "B", "isModeratorCalled": false}], "isSubRoomsStarted": %1})"_s;
    const QStringList names{u"Ann"_s, u"Bob"_s, u"bobby"_s, u"Эля"_s, u"Dan"_s};
    // No track, a camera, a camera with a share, and a share without a camera.
    const QList<TrackInfo> trackSets[] = {{}, {kCamera}, {kCamera, kShare}, {kShare}};
    const QStringList searches{u"bo"_s, u"Э"_s, u"BOB"_s, u""_s};
    // Handling one event may queue another, so a single pass is not enough to bring the holder to
    // rest.
    const auto settle = [] {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    };

    // All choices draw from this one generator. An added or removed draw therefore shifts every
    // later choice, and a known seed then plays another sequence.
    std::mt19937 rng(GetParam());
    // True once in `in` draws on average: chance(4) holds when the number divides by 4. Zero is
    // not allowed.
    const auto chance = [&](unsigned in) { return rng() % in == 0; };
    const auto oneOf = [&](const QStringList &list) {
        // The list must not be empty, or the remainder would divide by zero.
        return list[qsizetype(rng() % std::size_t(list.size()))];
    };
    const auto metaFor = [&](const QString &name) {
        // One text in twelve is no usable metadata, half of those not JSON and half empty.
        if (chance(12))
            return chance(2) ? u"not json"_s : QString();
        QString more;
        // The members below are drawn independently, so mixtures such as a waiting moderator with
        // a raised hand occur too.
        if (chance(6))
            more += uR"(, "waiting": true)"_s;
        if (chance(4))
            more += uR"(, "handRaisedTS": 1700000000)"_s;
        if (chance(4))
            more += moderator;
        if (chance(5))
            more += uR"(, "guest": true)"_s;
        // Room C is not in the room's metadata, so some people claim a sub-room that does not
        // exist. Both endings close the quote opened before the id.
        if (chance(3))
            more += uR"(, "subRoomId": ")"_s + oneOf({u"A"_s, u"B"_s, u"C"_s}) +
                    (chance(3) ? uR"(", "invitedToSubRoom": true)"_s : u"\""_s);
        if (chance(3))
            more += uR"(, "hidden": true)"_s;
        return metaNamed(name, more);
    };
    startAs(u"ann"_s, metaNamed(u"Ann"_s), roomMeta.arg(u"false"_s));
    QStringList present;
    // Only ever counts up, so an identity is not used again after its owner has left.
    int joined = 0;
    // Set by speakers, who pick the large tile by their own rule; cleared by a join or a leave,
    // which always pick it anew (a metadata text may come out unchanged and change nothing).
    bool speakersPicked = false;
    for (int step = 0; step < 70; ++step) {
        // Out of 20: 0 to 5 joins, 6 to 8 leaves, 9 to 13 changes metadata, 14 to 16 sets
        // speakers, and 17, 18 and 19 search, change our own metadata and change the room's.
        const unsigned what = rng() % 20;
        QString done;
        // With nobody present a join is forced, so the branches that pick from `present` always
        // have someone to pick.
        if (what < 6 || present.isEmpty()) {
            // Now and then several in one turn of the loop, placed together.
            for (unsigned n = chance(4) ? rng() % 6 + 2 : 1; n > 0; --n) {
                // Usually one joins. Once in four it is rng() % 6 + 2, that is two to seven.
                const QString id = u"p%1"_s.arg(joined++);
                addPeer(id, metaFor(oneOf(names)), trackSets[rng() % 4]);
                present << id;
                done += u"join "_s + id + u' ';
            }
            speakersPicked = false;
        } else if (what < 9) {
            const QString id = oneOf(present);
            // Taken off the list as well, so that later steps do not address someone who has gone.
            present.removeOne(id);
            media.hub.removeParticipant(kRoom, id);
            done = u"leave "_s + id;
            speakersPicked = false;
        } else if (what < 14) {
            const QString id = oneOf(present);
            media.hub.setParticipantMetadata(kRoom, id, metaFor(oneOf(names)));
            done = u"metadata "_s + id;
        } else if (what < 17) {
            // Each person present speaks with a chance of one in three, at 0.25, 0.5 or 0.75.
            // Equal levels and an empty list, nobody speaking, both occur.
            QList<std::pair<QString, float>> speakers;
            for (const auto &id : std::as_const(present))
                if (chance(3))
                    speakers.append({id, float(rng() % 3 + 1) / 4});
            media.hub.setSpeakers(kRoom, speakers);
            speakersPicked = true;
            done = u"speakers"_s;
        } else if (what == 17) {
            bloc->add(event::SearchParticipants{oneOf(searches)});
            done = u"search"_s;
        } else if (what == 18) {
            // Our own text can turn out unreadable, or make us a moderator, waiting or hidden,
            // which may affect the tiles shown for everyone.
            media.hub.setParticipantMetadata(kRoom, u"ann"_s, metaFor(u"Ann"_s));
            done = u"own metadata"_s;
        } else {
            media.hub.setRoomMetadata(kRoom, roomMeta.arg(chance(2) ? u"true"_s : u"false"_s));
            done = u"room metadata"_s;
        }
        settle();
        // Names the step and what was done in it, as the assertions below are the same for each
        // step.
        SCOPED_TRACE(qPrintable(u"step %1: "_s.arg(step) + done));
        const RoomNewState &s = bloc->state();
        // The expected lists start from the same state, so the rooms and the search in force are
        // those the holder worked with.
        const RoomNewState expected = rebuiltFromRooms(s);
        // Pointers to members let one assertion check seven lists. It is fatal because a list once
        // wrong would probably fail at each later step too.
        for (const auto list :
             {&MeetingLists::allParticipantsListTile, &MeetingLists::waitingParticipantsListTile,
              &MeetingLists::handRaisedParticipantsListTile,
              &MeetingLists::moderatorsParticipantsListTile,
              &MeetingLists::activeParticipantsListTile, &MeetingLists::guestParticipantsList,
              &MeetingLists::participantsWithoutSubRooms})
            ASSERT_EQ(described(s.lists.*list), described(expected.lists.*list));
        ASSERT_EQ(described(s.lists.sessionRooms), described(expected.lists.sessionRooms));
        ASSERT_EQ(described(s.lists.remoteParticipantList),
                  described(expected.lists.remoteParticipantList));
        ASSERT_EQ(described(s.lists.waitingParticipantList),
                  described(expected.lists.waitingParticipantList));
        ASSERT_EQ(described(s.tiles.participantTracks),
                  described(expected.tiles.participantTracks));
        // Left out from a speakers step until the next join or leave. With speakers at step 10,
        // metadata at 11 and a join at 12, the large tile is compared again from 12 on.
        if (!speakersPicked) {
            ASSERT_EQ(
                described(QList{s.tiles.activeSpeakerTrack.value_or(models::ParticipantTrack{})}),
                described(QList{expected.tiles.activeSpeakerTrack.value()}));
        }
    }
}

// Six seeds of 70 steps give 420 compared states. Each seed runs as a test of its own with a fresh
// holder.
INSTANTIATE_TEST_SUITE_P(Seeds, MeetingRoomListsReplay, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

} // namespace
} // namespace kelvara::testing
