/*
 * Checks equality, hashing and text forms of the values that describe a running meeting:
 * participants, tiles, the meeting state, breakout rooms, effects and moderation. The helpers
 * build a new media participant on each call, so equality between two of them has to come from
 * their contents and not from a shared pointer. Larger states are changed through copyWithIn,
 * which takes a part of the state, a field in that part and the new value, and leaves the source
 * as it was.
 */
#include "features/meeting_session/domain/values/in_meeting_values.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace kelvara;
using namespace kelvara::models;

namespace {

// Each call allocates its own participant, so two calls with the same sid and identity give equal
// values behind different pointers.
MediaParticipant participant(const QString &sid, const QString &identity)
{
    auto made = std::make_shared<platform::media::Participant>();
    made->sid = sid;
    made->identity = identity;
    return MediaParticipant(made);
}

// The sid is derived from the identity, so "ann" gets "PA_ann", and two people with different
// identities also differ in sid.
ParticipantWithMeta withMeta(const QString &identity)
{
    models::ParticipantMeta meta;
    meta.displayName = identity;
    return {participant(u"PA_"_s + identity, identity), meta};
}

TEST(InMeetingValues, ParticipantsCompareAsTheMediaLayerSeesThem)
{
    const ModeratorEvent ann = moderator_event::Kicked{participant(u"PA_1"_s, u"ann"_s)};
    EXPECT_EQ(ann, ModeratorEvent(moderator_event::Kicked{participant(u"PA_1"_s, u"ann"_s)}));
    // The hash must agree with equality, although the two events hold separately allocated
    // participants.
    EXPECT_EQ(values::hashOf(ann), values::hashOf(ModeratorEvent(
                                       moderator_event::Kicked{participant(u"PA_1"_s, u"ann"_s)})));
    // The same identity under another sid is a different participant, so the sid takes part in the
    // comparison.
    EXPECT_NE(ann, ModeratorEvent(moderator_event::Kicked{participant(u"PA_2"_s, u"ann"_s)}));
    EXPECT_NE(ann, ModeratorEvent(moderator_event::MuteCamera{participant(u"PA_1"_s, u"ann"_s)}));
    EXPECT_EQ(toText(ann), u"ModeratorEvent.kicked(participant: Participant(ann))"_s);
}

// Equality of tiles looks at part of the metadata: the display name counts, the status text and
// the waiting flag do not. Code that relies on tile inequality to notice a change will not see a
// change in those two.
TEST(InMeetingValues, ATileComparesByItsPropertyListOnly)
{
    const auto publication =
        PublicationHandle(std::make_shared<platform::media::TrackPublication>());
    ParticipantTrack tile{publication, participant(u"PA_1"_s, u"ann"_s), false, {}};
    tile.participantMeta.displayName = u"Ann"_s;

    ParticipantTrack otherMeta = tile;
    otherMeta.participantMeta.statusText = u"away"_s;
    otherMeta.participantMeta.waiting = true;
    EXPECT_EQ(tile, otherMeta);
    // The hash has to leave out the same fields as equality, or equal tiles would land in
    // different buckets.
    EXPECT_EQ(qHash(tile), qHash(otherMeta));

    // Each copy differs from the tile in one respect, so a comparison that forgets that property
    // fails for that copy alone.
    ParticipantTrack renamed = tile;
    renamed.participantMeta.displayName = u"Anna"_s;
    ParticipantTrack sharing = tile;
    sharing.isScreenShare = true;
    ParticipantTrack republished = tile;
    // Both publications are default-made and alike in content; a new object is enough to make the
    // tile differ, so publications compare by identity.
    republished.publication =
        PublicationHandle(std::make_shared<platform::media::TrackPublication>());
    ParticipantTrack someoneElse = tile;
    someoneElse.participant = participant(u"PA_2"_s, u"bob"_s);
    for (const ParticipantTrack &changed : {renamed, sharing, republished, someoneElse})
        EXPECT_NE(tile, changed) << toText(changed).toStdString();
}

TEST(InMeetingValues, TheMeetingStateComparesEveryFieldAndListsInOrder)
{
    const RoomNewState initial;
    EXPECT_EQ(initial, RoomNewState{});
    // These defaults are what a meeting starts from, before any event has changed the view.
    EXPECT_EQ(initial.view.visibleParticipantOnPageCount, 20);
    EXPECT_TRUE(initial.view.isControlsVisible);

    const ParticipantTrack a{{}, participant(u"PA_1"_s, u"ann"_s), false, {}};
    const ParticipantTrack b{{}, participant(u"PA_2"_s, u"bob"_s), false, {}};
    // copyWithIn reaches a nested field through two member pointers: first the part of the state,
    // then the field inside it.
    const RoomNewState ab =
        copyWithIn(initial, &RoomNewState::tiles, &MeetingTiles::participantTracks, QList{a, b});
    // The same two tiles in the other order make another state, so a mere reordering counts as a
    // change.
    EXPECT_NE(ab, copyWithIn(initial, &RoomNewState::tiles, &MeetingTiles::participantTracks,
                             QList{b, a}));
    EXPECT_EQ(ab, copyWithIn(initial, &RoomNewState::tiles, &MeetingTiles::participantTracks,
                             QList{a, b}));

    // A changed field in lists or in view must show in the comparison of the whole state, not just
    // one in tiles.
    EXPECT_NE(copyWithIn(initial, &RoomNewState::lists, &MeetingLists::hasTracks, true), initial);
    EXPECT_NE(copyWithIn(initial, &RoomNewState::view, &MeetingView::participantSearchText, u""_s),
              initial);
}

TEST(InMeetingValues, BreakoutRoomsCompareTheirParticipantsAndAbsentIdsStayApart)
{
    // The id, the name and the flag stay the same in both comparisons, so only the participants
    // can make the rooms differ.
    const SessionRoomEntity room{u"s1"_s, u"Room 1"_s, {withMeta(u"ann"_s)}, false};
    EXPECT_NE(room, (SessionRoomEntity{u"s1"_s, u"Room 1"_s, {withMeta(u"bob"_s)}, false}));
    EXPECT_NE(room, (SessionRoomEntity{u"s1"_s, u"Room 1"_s, {}, false}));

    // An absent id and a present one are different events, and the text form keeps them apart too:
    // the absent one is written as null.
    const RoomSessionsEvent noId = room_sessions_event::ChangeRenamingRoomId{};
    const RoomSessionsEvent emptyId = room_sessions_event::ChangeRenamingRoomId{u""_s};
    EXPECT_NE(noId, emptyId);
    EXPECT_EQ(toText(noId), u"RoomSessionsEvent.changeRenamingRoomId(id: null)"_s);
    EXPECT_EQ(toText(emptyId), u"RoomSessionsEvent.changeRenamingRoomId(id: )"_s);
    EXPECT_EQ(toText(RoomSessionsEvent(room_sessions_event::StartSession{})),
              u"RoomSessionsEvent.startSession()"_s);
    EXPECT_EQ(RoomSessionsState{}.subRoomsCount, SessionRoomsCountEnum::twoRooms);
}

TEST(InMeetingValues, TextFormsOfEffectsAndTheModerationState)
{
    // The event is built without arguments, so the text also fixes the default privacy.
    EXPECT_EQ(toText(RoomEffect(room_effect::ShowConfirmRemoveGuestsDialog{})),
              u"RoomEffect.showConfirmRemoveGuestsDialog(privacy: RoomPrivacy.zqAuth)"_s);
    EXPECT_EQ(toText(RoomEffect(room_effect::NotifyModeratorCallToSessionRoom{})),
              u"RoomEffect.notifyModeratorCallToSessionRoom()"_s);
    // The banned users are a map from user id to entry, written as key and value in braces; an
    // absent failure is written as null.
    EXPECT_EQ(toText(ModeratorState{{{u"u1"_s, models::BanListEntry{u"Ann"_s, u"a.png"_s}}},
                                    std::nullopt}),
              u"ModeratorState(bannedUsers: {u1: BanListEntry(displayName: Ann, avatarUrl: "_s
              u"a.png)}, banListFailure: null)"_s);
    // Only the participant is given, so the text shows the defaults: the microphone as the source,
    // and no permissions. The source name is taken from the media layer, so this check follows its
    // spelling.
    EXPECT_EQ(toText(ModeratorEvent(
                  moderator_event::RequestTurnOnDevice{participant(u"PA_1"_s, u"ann"_s)})),
              u"ModeratorEvent.requestTurnOnDevice(participant: Participant(ann), trackSource: "_s +
                  u"TrackSource."_s +
                  platform::media::trackSourceName(platform::media::TrackSource::Microphone) +
                  u", isHavePermissions: false)"_s);
}

} // namespace
