#pragma once

#include "base/values/fields.h"
#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "models/records/participant_meta.h"
#include "models/records/room_meta.h"

#include <QDateTime>
#include <QList>

#include <array>
#include <optional>

// What a moderator may do to one remote participant from its card and its row menu, and the
// one moderation event each choice sends.
namespace kelvara::room {

// Not the owner; and either we own the room, or we moderate and the participant does not.
[[nodiscard]] bool canModerateParticipant(const QString &participantIdentity,
                                          const models::ParticipantMeta &participant,
                                          const models::RoomMeta &roomMeta, bool viewerIsOwner,
                                          const models::ParticipantMeta &viewer);

enum class ParticipantMenuAction {
    appointModerator,
    appointSpeaker,
    assignListener,
    toggleMic,
    toggleCam,
    toggleScreen,
    kick,
    ban
};
KELVARA_ENUM(ParticipantMenuAction, appointModerator, appointSpeaker, assignListener, toggleMic,
             toggleCam, toggleScreen, kick, ban);

// What a menu entry reads; "participant" and "moderator" both appoint (one takes the role,
// the other gives it).
enum class MenuEntryLabel {
    participant,
    moderator,
    listener,
    speaker,
    forbidMicrophone,
    allowMicrophone,
    forbidCamera,
    allowCamera,
    forbidPresentation,
    allowPresentation,
    remove,
    block
};
KELVARA_ENUM(MenuEntryLabel, participant, moderator, listener, speaker, forbidMicrophone,
             allowMicrophone, forbidCamera, allowCamera, forbidPresentation, allowPresentation,
             remove, block);

struct ParticipantMenuEntry {
    ParticipantMenuAction action = ParticipantMenuAction::kick;
    MenuEntryLabel label = MenuEntryLabel::remove;
    friend bool operator==(const ParticipantMenuEntry &, const ParticipantMenuEntry &) = default;
};

// The entries in menu order: the roles the room kind knows (webinar: listener, speaker,
// moderator; elsewhere: participant, moderator), the rights in a webinar, then delete and block.
[[nodiscard]] QList<ParticipantMenuEntry>
participantMenuEntries(models::RoomType roomType, const models::ParticipantMeta &meta);

// The event of a chosen entry (kick and ban after their confirmation). A ban is of roomId, the
// participant's media room; without one nothing is sent.
[[nodiscard]] std::optional<models::ModeratorEvent>
menuActionEvent(ParticipantMenuAction action, const models::ParticipantWithMeta &target,
                const models::RoomMeta &roomMeta, const QString &roomId);

// The card's round buttons, left to right.
enum class CardButtonKind { microphone, camera, screen, kick };
KELVARA_ENUM(CardButtonKind, microphone, camera, screen, kick);

struct CardButton {
    CardButtonKind kind = CardButtonKind::kick;
    bool shownOn = false; // which icon: the right in a webinar, the live track elsewhere
    bool allowed = false; // the caption and colour: the participant holds the right
    std::optional<models::ModeratorEvent> event; // none: disabled
};

// What the card's moderation area shows of a participant.
struct CardModeration {
    bool canManage = false; // false: the "prohibited" text and four disabled buttons
    bool participantIsModerator = false;
    std::array<CardButton, 4> buttons;
};
[[nodiscard]] CardModeration cardModerationOf(const models::ParticipantWithMeta &target,
                                              const models::RoomMeta &roomMeta, bool viewerIsOwner);

// A tap on the card's rights entry: nothing on the owner, a confirmed assignment, or the rights
// taken at once.
enum class RightsChoice { none, confirmAssign, takeAway };
[[nodiscard]] RightsChoice rightsChoiceOf(const QString &participantIdentity,
                                          const models::ParticipantMeta &meta,
                                          const models::RoomMeta &roomMeta);

// When the participant joined as the media server tells it; now when it does not.
[[nodiscard]] QDateTime participantJoinedAt(const platform::media::Participant &participant,
                                            const QDateTime &now);
// Whole minutes since then, never below 0.
[[nodiscard]] int minutesInMeeting(const platform::media::Participant &participant,
                                   const QDateTime &now);

} // namespace kelvara::room
