// What a moderator may do to a participant, what the card and the row menu offer, and the one
// event each choice sends.
#include "features/meeting_session/domain/moderation/participant_moderation.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using room::CardButtonKind;
using room::MenuEntryLabel;
using room::ParticipantMenuAction;
using P = models::ParticipantPermissions;
using models::RoomType;
namespace event = models::moderator_event;
namespace media = platform::media;

// modifyPermissions is what counts for the role: the last row of WhoMayModerateWhom shows that
// moderateRoom alone gives no say over others.
const models::PermissionList kModerator{P::modifyPermissions, P::moderateRoom, P::shareAudio,
                                        P::shareVideo, P::shareScreen};
const models::PermissionList kSpeaker{P::shareAudio, P::shareVideo};
// A listener is simply someone with no rights at all; there is no separate flag for the role.
const models::PermissionList kListener{};

models::ParticipantMeta metaWith(models::PermissionList permissions)
{
    models::ParticipantMeta meta;
    meta.displayName = u"Sam"_s;
    meta.permissions = std::move(permissions);
    return meta;
}

// The owner's id differs from the "sam" that target() gives by default, so a participant is the
// owner only where a test passes "owner" as the identity.
models::RoomMeta roomOf(RoomType type)
{
    models::RoomMeta meta;
    meta.ownerId = u"owner"_s;
    meta.roomType = type;
    return meta;
}

// A remote participant with a live microphone and no camera or screen.
models::ParticipantWithMeta target(models::PermissionList permissions,
                                   const QString &identity = u"sam"_s)
{
    auto participant = std::make_shared<media::Participant>();
    participant->sid = u"PA_sam"_s;
    participant->identity = identity;
    // No track object is attached. The publication's source and kind are enough for the card to
    // show the microphone as on outside a webinar.
    auto mic = std::make_shared<media::TrackPublication>();
    mic->sid = u"TR_mic"_s;
    mic->kind = media::TrackKind::Audio;
    mic->source = media::TrackSource::Microphone;
    participant->publications.append(mic);
    return {models::MediaParticipant(participant), metaWith(std::move(permissions))};
}

// The answers follow an order of precedence. A target who owns the room can't be moderated,
// whoever asks; after that an owner may act on anybody, and a moderator only on somebody who is no
// moderator.
TEST(ParticipantModeration, WhoMayModerateWhom)
{
    const auto room = roomOf(RoomType::allOnScreen);
    struct Row {
        const char *name;
        QString identity;
        models::PermissionList participant;
        bool viewerIsOwner;
        models::PermissionList viewer;
        bool may;
    };
    // In the fifth row the identity equals room.ownerId, so the answer is no although
    // viewerIsOwner is true and the viewer holds a moderator's rights. Rows one and three differ
    // only in viewerIsOwner, which alone turns the answer from no to yes.
    const Row rows[] = {
        {"owner on a moderator", u"sam"_s, kModerator, true, kModerator, true},
        {"moderator on a listener", u"sam"_s, kListener, false, kModerator, true},
        {"moderator on a moderator", u"sam"_s, kModerator, false, kModerator, false},
        {"speaker on a listener", u"sam"_s, kListener, false, kSpeaker, false},
        {"anyone on the owner", u"owner"_s, kListener, true, kModerator, false},
        {"moderate alone is no moderator", u"sam"_s, kListener, false, {P::moderateRoom}, false},
    };
    for (const Row &row : rows) {
        // All rows share one EXPECT, so the trace is what tells which row failed.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(room::canModerateParticipant(row.identity, metaWith(row.participant), room,
                                               row.viewerIsOwner, metaWith(row.viewer)),
                  row.may);
    }
}

// Outside a webinar a single entry offers the opposite role. In a webinar the role already held is
// left out, and those who are not moderators also get one entry each for microphone, camera and
// presentation. Remove and block close the list in both kinds of room.
TEST(ParticipantModeration, MenuEntriesFollowTheRoomKindAndTheRole)
{
    using L = MenuEntryLabel;
    // Keeps the labels in the order the menu gives them. QList compares element by element, so the
    // order of the entries is checked along with their presence.
    auto labels = [](RoomType type, const models::PermissionList &permissions) {
        QList<L> shown;
        for (const auto &entry : room::participantMenuEntries(type, metaWith(permissions)))
            shown.append(entry.label);
        return shown;
    };
    const QList<L> ends{L::remove, L::block};
    EXPECT_EQ(labels(RoomType::allOnScreen, kModerator), QList<L>{L::participant} + ends);
    EXPECT_EQ(labels(RoomType::allOnScreen, kSpeaker), QList<L>{L::moderator} + ends);
    EXPECT_EQ(labels(RoomType::unspecified, kListener), QList<L>{L::moderator} + ends);
    EXPECT_EQ(labels(RoomType::webinar, kModerator), (QList<L>{L::listener, L::speaker} + ends));
    // kSpeaker holds shareAudio and shareVideo but not shareScreen, hence two "forbid" entries and
    // one "allow". The listener below holds none of the three and gets three "allow" entries.
    EXPECT_EQ(labels(RoomType::webinar, kSpeaker),
              (QList<L>{L::listener, L::moderator, L::forbidMicrophone, L::forbidCamera,
                        L::allowPresentation} +
               ends));
    EXPECT_EQ(labels(RoomType::webinar, kListener),
              (QList<L>{L::speaker, L::moderator, L::allowMicrophone, L::allowCamera,
                        L::allowPresentation} +
               ends));
    // "Participant" and "Moderator" both appoint: the event says which way.
    const auto entries = room::participantMenuEntries(RoomType::allOnScreen, metaWith(kModerator));
    EXPECT_EQ(entries.first().action, ParticipantMenuAction::appointModerator);
}

// The target's present rights travel inside the event, so one action serves both directions:
// appointModerator gives ToggleModerator with true for a moderator and with false for a speaker.
TEST(ParticipantModeration, EachMenuActionIsOneEvent)
{
    const auto room = roomOf(RoomType::webinar);
    const auto speaker = target(kSpeaker);
    const auto moderator = target(kModerator);
    using A = ParticipantMenuAction;
    // The room id has a default because only the ban rows depend on it; one of them passes a null
    // string to reach the case where nothing is sent.
    const auto of = [&](A action, const models::ParticipantWithMeta &who,
                        const QString &roomId = u"room-1"_s) {
        return room::menuActionEvent(action, who, room, roomId);
    };
    // The expected events are built from the very handles passed to the calls, so a row can't fail
    // merely because two participants were built separately.
    const models::MediaParticipant &p = speaker.participant;
    const models::MediaParticipant &m = moderator.participant;
    struct Row {
        const char *name;
        // Both sides are optional so that "sends nothing" can be a row like the others: an event
        // compared with std::nullopt is unequal and fails.
        std::optional<models::ModeratorEvent> sent, expected;
    };
    // Banned carries the room id and the identity instead of the participant handle, which is why
    // an empty room id yields no event while a kick needs no room id. The last row passes a
    // default-built target, which has no participant behind it.
    const Row rows[] = {
        {"take the role", of(A::appointModerator, moderator),
         event::ToggleModerator{m, room, true}},
        {"give the role", of(A::appointModerator, speaker), event::ToggleModerator{p, room, false}},
        {"speaker from a moderator", of(A::appointSpeaker, moderator),
         event::ToggleSpeaker{m, true}},
        {"listener", of(A::assignListener, speaker), event::ToggleListener{p}},
        {"microphone held", of(A::toggleMic, speaker), event::ToggleMicrophone{p, true, false}},
        {"camera held", of(A::toggleCam, speaker), event::ToggleCamera{p, true, false}},
        {"screen not held", of(A::toggleScreen, speaker),
         event::ToggleScreenShare{p, false, false}},
        {"kick", of(A::kick, speaker), event::Kicked{p}},
        {"ban in its room", of(A::ban, speaker), event::Banned{u"room-1"_s, u"sam"_s, true}},
        {"ban without a room sends nothing", of(A::ban, speaker, QString()), std::nullopt},
        {"nobody to act on", room::menuActionEvent(A::kick, {}, room, u"room-1"_s), std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.sent, row.expected);
    }
}

TEST(ParticipantModeration, CardButtonsShowTheRightInAWebinarAndTheTrackElsewhere)
{
    // Sam may use the camera but has none on; his microphone is on but he may not use it.
    const auto sam = target({P::shareVideo});
    const models::MediaParticipant &p = sam.participant;
    // The call takes the target, the room and whether the viewer owns it, but not the viewer's own
    // rights. canManage therefore speaks about this target, not about whether the viewer is a
    // moderator.
    const auto webinar = room::cardModerationOf(sam, roomOf(RoomType::webinar), false);
    const auto onScreen = room::cardModerationOf(sam, roomOf(RoomType::allOnScreen), false);
    // Must hold before the rows are worth reading, since the buttons of a card that can't be
    // managed carry no event.
    ASSERT_TRUE(webinar.canManage);
    struct Row {
        const char *name;
        room::CardButton shown;
        bool shownOn, allowed;
        models::ModeratorEvent sent;
    };
    // The buttons have fixed places: microphone, camera, screen, kick. Sam lacks shareAudio but
    // has a microphone publication, so button 0 reads off in the webinar and on elsewhere, with
    // allowed false in both. The camera is the reverse: on in the webinar through shareVideo, off
    // elsewhere for want of a track. The event changes too, from toggling the right to muting the
    // track.
    const Row rows[] = {
        {"webinar microphone", webinar.buttons[0], false, false,
         event::ToggleMicrophone{p, false, false}},
        {"webinar camera", webinar.buttons[1], true, true, event::ToggleCamera{p, true, false}},
        {"webinar screen", webinar.buttons[2], false, false,
         event::ToggleScreenShare{p, false, false}},
        {"microphone", onScreen.buttons[0], true, false, event::MuteMicrophone{p}},
        {"camera", onScreen.buttons[1], false, true, event::MuteCamera{p}},
        {"screen", onScreen.buttons[2], false, false, event::MuteScreenShare{p}},
        {"kick", onScreen.buttons[3], true, true, event::Kicked{p}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.shown.shownOn, row.shownOn);
        EXPECT_EQ(row.shown.allowed, row.allowed);
        EXPECT_EQ(row.shown.event, std::optional(row.sent));
    }
    EXPECT_EQ(onScreen.buttons[3].kind, CardButtonKind::kick);

    // Another moderator's card is not ours to change, unless we own the room.
    const auto mira = target(kModerator);
    const auto locked = room::cardModerationOf(mira, roomOf(RoomType::allOnScreen), false);
    EXPECT_FALSE(locked.canManage);
    // A locked card is told by its empty events, so pressing a button there has nothing to send.
    for (const auto &button : locked.buttons)
        EXPECT_FALSE(button.event) << values::enumName(button.kind);
    EXPECT_TRUE(room::cardModerationOf(mira, roomOf(RoomType::allOnScreen), true).canManage);
}

// The owner gets no choice even when his permissions are a moderator's, so the id has to be looked
// at before the role. Taking the role away goes ahead directly, while giving it asks for
// confirmation first.
TEST(ParticipantModeration, TheRightsEntryLeavesTheOwnerAloneAndAsksOnlyToAssign)
{
    const auto room = roomOf(RoomType::allOnScreen);
    EXPECT_EQ(room::rightsChoiceOf(u"owner"_s, metaWith(kModerator), room),
              room::RightsChoice::none);
    EXPECT_EQ(room::rightsChoiceOf(u"sam"_s, metaWith(kListener), room),
              room::RightsChoice::confirmAssign);
    EXPECT_EQ(room::rightsChoiceOf(u"sam"_s, metaWith(kModerator), room),
              room::RightsChoice::takeAway);
}

TEST(ParticipantModeration, MinutesInTheMeetingAreWholeAndNeverNegative)
{
    // A fixed present moment is passed in, so the results don't depend on the machine's clock.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    struct Row {
        const char *name;
        qint64 joinedAt;
        int minutes;
    };
    // Minutes are rounded down: 59 seconds give 0, and 90 * 60 = 5400 seconds give 90. A joinedAt
    // of 0 means unknown, not 1970; taken literally it would give 1'800'000'000 / 60 = 30 million
    // minutes. A join time 30 seconds ahead of now gives 0 instead of a negative number.
    const Row rows[] = {
        {"59 seconds", now.toSecsSinceEpoch() - 59, 0},
        {"unknown", 0, 0},
        {"90 minutes", now.toSecsSinceEpoch() - qint64(90) * 60, 90},
        {"a clock behind the server", now.toSecsSinceEpoch() + 30, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        media::Participant participant;
        participant.joinedAt = row.joinedAt;
        EXPECT_EQ(room::minutesInMeeting(participant, now), row.minutes);
    }
    // Without a join time the present moment is returned, which agrees with the 0 minutes of the
    // "unknown" row.
    media::Participant unknown;
    EXPECT_EQ(room::participantJoinedAt(unknown, now), now);
}

} // namespace
} // namespace kelvara::testing
