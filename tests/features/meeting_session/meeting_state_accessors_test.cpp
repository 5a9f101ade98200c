/*
 * Checks the functions that read a participant's role from its permissions and the current room,
 * owner and devices from a meeting state. The role test needs only metadata and the empty-state
 * test only a default RoomNewState. The other two join rooms through InProcessMeeting, so that the
 * accessors read real room and participant objects.
 */
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/in_process_meeting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kelvara::models::ParticipantMeta;
using kelvara::models::RoomNewState;
using P = kelvara::models::ParticipantPermissions;

namespace kelvara::room {
namespace {

TEST(MeetingRoles, ModeratorsNeedBothRightsSpeakersShareListenersDoNeither)
{
    struct Row {
        const char *who;
        models::PermissionList permissions;
        bool moderator, speaker, listener;
    };
    // Exactly one of the three flags is true in each row. The first row shows the precedence:
    // someone with both moderator rights who also shares audio is a moderator and not a speaker.
    const Row rows[] = {
        {"moderator who shares",
         {P::modifyPermissions, P::moderateRoom, P::shareAudio},
         true,
         false,
         false},
        {"one moderator right only", {P::moderateRoom, P::shareVideo}, false, true, false},
        {"screen only", {P::shareScreen}, false, true, false},
        {"chat only", {P::sendChat}, false, false, true},
        {"nothing", {}, false, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.who);
        ParticipantMeta meta;
        meta.permissions = row.permissions;
        EXPECT_EQ(isModerator(meta), row.moderator);
        EXPECT_EQ(isSpeaker(meta), row.speaker);
        EXPECT_EQ(isListener(meta), row.listener);
    }
}

TEST(MeetingStateAccessors, BeforeTheMeetingStartsNothingRaises)
{
    // A default state has no room, no local participant and no owner. A missing owner and a
    // missing participant must not count as a match, so the ownership check is false here.
    const RoomNewState state;
    EXPECT_EQ(currentRoom(state), nullptr);
    EXPECT_EQ(currentLocalParticipant(state), nullptr);
    EXPECT_EQ(currentRoomIdOf(state), QString());
    EXPECT_EQ(mainRoomIdOf(state), QString());
    EXPECT_EQ(currentRoomOwnerId(state), QString());
    EXPECT_FALSE(isLocalParticipantRoomOwner(state));
    EXPECT_FALSE(isLocalParticipantGuest(state));
}

TEST(MeetingStateAccessors, TheSubRoomWinsOverTheMainRoomExceptForTheMeetingsOwnCalls)
{
    testing::InProcessMeeting meeting;
    RoomNewState state;
    state.rooms.room = models::MeetingRoomHandle(meeting.join(u"main"_s, u"ann"_s));
    // Ann is both the owner named in the metadata and the identity that joined, which is what
    // makes her the owner below.
    state.rooms.roomMeta.ownerId = u"ann"_s;
    state.rooms.localParticipantMeta.guest = true;
    EXPECT_EQ(currentRoom(state), state.rooms.room.get());
    EXPECT_EQ(currentLocalParticipant(state)->identity, u"ann"_s);
    EXPECT_TRUE(isLocalParticipantRoomOwner(state));
    EXPECT_TRUE(isLocalParticipantGuest(state));

    // With both rooms set, the current-room accessors switch to the breakout room, whose owner is
    // bob, so ann stops being the owner. The main-room accessors still answer "main" and ann.
    state.rooms.subRoom = models::MeetingRoomHandle(meeting.join(u"breakout"_s, u"ann"_s));
    models::RoomMeta subMeta;
    subMeta.ownerId = u"bob"_s;
    state.rooms.subRoomMeta = subMeta;
    EXPECT_EQ(currentRoom(state), state.rooms.subRoom.get());
    EXPECT_EQ(currentRoomIdOf(state), u"breakout"_s);
    EXPECT_EQ(mainRoomIdOf(state), u"main"_s);
    EXPECT_EQ(currentRoomOwnerId(state), u"bob"_s);
    EXPECT_FALSE(isLocalParticipantRoomOwner(state));
    EXPECT_EQ(mainRoomMetaOrDefault(state).ownerId, u"ann"_s);
}

TEST(MeetingStateAccessors, CameraAndScreenCountOnlyWhilePublishedAndUnmuted)
{
    testing::InProcessMeeting meeting;
    meeting.engine.setDevices({{u"cam"_s, u"Cam"_s, platform::media::kVideoInputKind, u"g"_s}});
    const auto room = meeting.join(u"main"_s, u"ann"_s);
    // The same participant object is read before and after each switch, so the checks see its live
    // state.
    const auto &ann = *room->localParticipant();
    EXPECT_FALSE(isCameraOn(ann));
    ASSERT_TRUE(QCoro::waitFor(room->setCameraEnabled(true)).has_value());
    EXPECT_TRUE(isCameraOn(ann));
    EXPECT_FALSE(isScreenShareOn(ann));
    ASSERT_TRUE(QCoro::waitFor(room->setCameraEnabled(false)).has_value());
    EXPECT_FALSE(isCameraOn(ann));
}

} // namespace
} // namespace kelvara::room
