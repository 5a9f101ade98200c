// The breakout-room administration's pure rules: the grouping with the search, the selection
// merged with new metadata, what a save changes, and the room counts.
#include "features/meeting_session/domain/session_room_admin.h"
#include "features/meeting_session/domain/session_rooms.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using models::ParticipantWithMeta;
using models::SessionRoomEntity;

// The identity is "id-" plus the name and the display name is the plain name, so "Anna" is
// "id-Anna" in the selection and membership tests but "Anna" in namesOf. An empty subRoomId stands
// for someone in no breakout room.
ParticipantWithMeta person(const QString &name, const QString &subRoomId = {}, bool invited = false)
{
    auto participant = std::make_shared<platform::media::Participant>();
    participant->identity = u"id-"_s + name;
    participant->sid = u"PA_"_s + name;
    models::ParticipantMeta meta;
    meta.displayName = name;
    meta.subRoomId = subRoomId;
    meta.invitedToSubRoom = invited;
    return {models::MediaParticipant(participant), meta};
}

QStringList namesOf(const QList<ParticipantWithMeta> &people)
{
    QStringList names;
    for (const auto &p : people)
        names << p.participantMeta.displayName;
    return names;
}

// The expected groups come from the people's metadata, not from the participants the rooms arrive
// with.
TEST(SessionRoomGrouping, OnlyThoseInsideAListedRoomAreInItAndTheSearchFiltersTheRest)
{
    // Room a arrives holding "stale", who is not among the people. The result must list Anna alone
    // there, so old participants are replaced, not added to.
    const QList<SessionRoomEntity> rooms = {{u"a"_s, u"A"_s, {person(u"stale"_s)}, false},
                                            {u"b"_s, u"B"_s, {}, false}};
    // Anna is inside a. Bob has no room, Joanne is invited to a but not yet inside, and Hanna's
    // room "gone" is not listed, so these three count as outside.
    const QList<ParticipantWithMeta> people = {person(u"Anna"_s, u"a"_s), person(u"Bob"_s),
                                               person(u"Joanne"_s, u"a"_s, true),
                                               person(u"Hanna"_s, u"gone"_s)};
    struct Row {
        const char *what;
        QString search;
        QStringList outside;
    };
    // The search matches a part of the name: "ann" is found in Joanne and Hanna but not in Bob. It
    // leaves the rooms alone, so Anna stays in a even under "zed".
    const Row rows[] = {
        {"no search", {}, {u"Bob"_s, u"Joanne"_s, u"Hanna"_s}},
        {"a search in lower case", u"ann"_s, {u"Joanne"_s, u"Hanna"_s}},
        {"nobody matches", u"zed"_s, {}},
    };
    for (const Row &row : rows) {
        const auto groups = room::groupBySessionRoom(rooms, people, row.search);
        // This has to stop the test, because the next checks index rooms 0 and 1.
        ASSERT_EQ(groups.rooms.size(), 2) << row.what;
        EXPECT_EQ(namesOf(groups.rooms[0].participants), QStringList{u"Anna"_s}) << row.what;
        EXPECT_TRUE(groups.rooms[1].participants.isEmpty()) << row.what;
        EXPECT_EQ(namesOf(groups.outside), row.outside) << row.what;
    }
}

// The text is kept in the state while the search is off, so the flag decides whether it counts.
// Once on, "AnN" is returned as "ann", the lower-case form the grouping is given above.
TEST(SessionRoomGrouping, TheSearchCountsOnlyWhileItIsOn)
{
    models::RoomSessionsState state;
    state.participantWithoutRoomSearchText = u"AnN"_s;
    EXPECT_EQ(room::outsideSearchOf(state), QString()) << "off";
    state.isSearchParticipantsWithoutSubRooms = true;
    EXPECT_EQ(room::outsideSearchOf(state), u"ann"_s);
    state.participantWithoutRoomSearchText.reset();
    EXPECT_EQ(room::outsideSearchOf(state), QString()) << "on without a text";
}

TEST(SessionRoomSelection, NewMetadataAddsThoseNowInTheRoomBeingFilledOnce)
{
    const SessionRoomEntity filling{u"a"_s, u"A"_s, {}, false};
    const QList<ParticipantWithMeta> people = {person(u"Anna"_s, u"a"_s), person(u"Bob"_s, u"b"_s),
                                               person(u"Cleo"_s, u"a"_s, true)};
    // With no selection yet, new metadata does not start one.
    EXPECT_EQ(room::mergedSelection(std::nullopt, filling, people), std::nullopt);
    // The chosen order is kept and newcomers go to the end. Anna is already chosen and is not
    // repeated, and Cleo is added although she is only invited.
    EXPECT_EQ(room::mergedSelection(QStringList{u"id-Bob"_s, u"id-Anna"_s}, filling, people),
              (QStringList{u"id-Bob"_s, u"id-Anna"_s, u"id-Cleo"_s}));
    // With no room being filled there is nobody to add, so the selection comes back unchanged.
    EXPECT_EQ(room::mergedSelection(QStringList{u"id-Bob"_s}, std::nullopt, people),
              QStringList{u"id-Bob"_s});

    // Toggling without a selection starts one; toggling an identity already in it takes it out.
    EXPECT_EQ(room::toggledSelection(std::nullopt, u"x"_s), QStringList{u"x"_s});
    EXPECT_EQ(room::toggledSelection(QStringList{u"x"_s, u"y"_s}, u"x"_s), QStringList{u"y"_s});
}

TEST(SessionRoomSelection, ASaveAddsTheNewlyChosenAndRemovesTheDropped)
{
    // The comparison is against the room's own participants: with Anna and Bob inside and Bob and
    // Cleo chosen, Cleo is added, Anna removed and Bob left alone.
    const SessionRoomEntity room{u"a"_s, u"A"_s, {person(u"Anna"_s), person(u"Bob"_s)}, false};
    const auto change = room::membershipChange(room, {u"id-Bob"_s, u"id-Cleo"_s});
    EXPECT_EQ(change.toAdd, QStringList{u"id-Cleo"_s});
    EXPECT_EQ(change.toRemove, QStringList{u"id-Anna"_s});
    const auto same = room::membershipChange(room, {u"id-Anna"_s, u"id-Bob"_s});
    EXPECT_TRUE(same.toAdd.isEmpty() && same.toRemove.isEmpty());
}

TEST(SessionRoomCounts, TwoToTenRooms)
{
    // The enum names a count, so the number must come from the mapping and not from the
    // enumerator's position.
    EXPECT_EQ(room::roomCountOf(models::SessionRoomsCountEnum::twoRooms), 2);
    EXPECT_EQ(room::roomCountOf(models::SessionRoomsCountEnum::tenRooms), 10);
    EXPECT_FALSE(room::canStartSessionRooms(1));
    EXPECT_TRUE(room::canStartSessionRooms(2));
    // Nine rooms leave space for a tenth; at ten the limit is reached.
    EXPECT_TRUE(room::canAddSessionRoom(9));
    EXPECT_FALSE(room::canAddSessionRoom(10));
    EXPECT_FALSE(room::canAddSessionRoom(11)) << "more than ten, somehow: still no more";
}

} // namespace
} // namespace kelvara::testing
