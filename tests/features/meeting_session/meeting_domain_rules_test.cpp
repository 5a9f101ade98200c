// The meeting's pure rules: what a permission change tells, who sits in which sub-room.
#include "features/meeting_session/domain/moderation/permission_change.h"
#include "features/meeting_session/domain/session_rooms.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kelvara::models::PermissionChangedNotification;
using P = kelvara::models::ParticipantPermissions;

namespace kelvara::room {
namespace {

TEST(PermissionChange, GrantsAloneAreToldElseWhatWasTaken)
{
    // In told the first flag is true for a grant and false for a loss. The second marks the
    // moderator right, the fourth the microphone, the third and fifth camera and screen. An empty
    // told means that the user hears nothing.
    struct Row {
        const char *what;
        models::PermissionList before, after;
        std::optional<PermissionChangedNotification> told;
    };
    // The swap shows the rule: shareAudio went and shareVideo came, yet only the lost microphone
    // is told. Order and repeats do not count, as the lists are compared for what they contain.
    const Row rows[] = {
        {"microphone given", {}, {P::shareAudio}, {{true, false, false, true, false}}},
        {"one moderator right taken",
         {P::modifyPermissions, P::moderateRoom},
         {P::modifyPermissions},
         {{false, true, false, false, false}}},
        {"microphone swapped for camera",
         {P::shareAudio},
         {P::shareVideo},
         {{false, false, false, true, false}}},
        {"camera and screen given",
         {P::sendChat},
         {P::shareScreen, P::sendChat, P::shareVideo},
         {{true, false, true, false, true}}},
        {"only the order changed", {P::shareAudio, P::sendChat}, {P::sendChat, P::shareAudio}, {}},
        {"repeats", {P::shareAudio}, {P::shareAudio, P::shareAudio}, {}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(permissionChange(row.before, row.after), row.told) << row.what;
}

// Only the metadata is filled in; the participant itself stays empty, since seating goes by the
// metadata alone.
models::ParticipantWithMeta inSubRoom(const QString &name, const QString &subRoomId,
                                      bool invited = false)
{
    models::ParticipantMeta meta;
    meta.displayName = name;
    meta.subRoomId = subRoomId;
    meta.invitedToSubRoom = invited;
    return {{}, meta};
}

// Keeps the order of the list, so the comparisons below check the order of seating too.
QStringList namesOf(const QList<models::ParticipantWithMeta> &list)
{
    QStringList names;
    for (const auto &p : list)
        names << p.participantMeta.displayName;
    return names;
}

TEST(SessionRooms, MembersSitInKnownSubRoomsAndACallReachesModeratorsOnce)
{
    models::RoomNewState state;
    state.rooms.roomMeta.subRooms = {{u"a"_s, u"A"_s, false}, {u"b"_s, u"B"_s, false}};
    // Only the first one is seated: "c" is not among the known sub-rooms, the third names none,
    // and the last is invited to "a" but not in it yet.
    state.lists.allParticipantsListTile = {
        inSubRoom(u"in A"_s, u"a"_s), inSubRoom(u"in C"_s, u"c"_s), inSubRoom(u"nowhere"_s, {}),
        inSubRoom(u"invited to A"_s, u"a"_s, true)};
    EXPECT_FALSE(rebuildSessionRooms(state));
    ASSERT_EQ(state.lists.sessionRooms.size(), 2);
    EXPECT_EQ(namesOf(state.lists.sessionRooms[0].participants), QStringList{u"in A"_s});
    EXPECT_TRUE(state.lists.sessionRooms[1].participants.isEmpty());
    EXPECT_EQ(namesOf(state.lists.participantsWithoutSubRooms),
              (QStringList{u"in C"_s, u"nowhere"_s, u"invited to A"_s}));

    // Both sub-rooms call: a moderator hears of it once, nobody else does.
    state.rooms.roomMeta.subRooms = {{u"a"_s, u"A"_s, true}, {u"b"_s, u"B"_s, true}};
    // Copied after the first rebuild, so it carries session rooms whose call flags are still off.
    // The next rebuild compares the new flags with those.
    models::RoomNewState moderator = state;
    moderator.rooms.localParticipantMeta.permissions = {P::modifyPermissions, P::moderateRoom};
    EXPECT_FALSE(rebuildSessionRooms(state));
    EXPECT_TRUE(rebuildSessionRooms(moderator));
    // The rebuild above stored the flags as on, so the same metadata brings no second call.
    EXPECT_FALSE(rebuildSessionRooms(moderator)) << "the call was on already";

    models::RoomNewState newRoom = moderator;
    // "n" has no earlier entry to compare with, and "a" and "b" were calling before, so no flag
    // counts as newly raised.
    newRoom.rooms.roomMeta.subRooms.append({u"n"_s, u"N"_s, true});
    EXPECT_FALSE(rebuildSessionRooms(newRoom)) << "a sub-room first seen calling";
}

} // namespace
} // namespace kelvara::room
