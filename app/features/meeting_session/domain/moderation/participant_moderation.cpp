/*
 * Decides what a moderator may do to one participant and turns each choice into the moderation
 * event to send. The row menu works in two steps: participantMenuEntries lists the choices, then
 * menuActionEvent builds the event of the chosen one from the participant's state at that moment.
 * The card does both at once, with the events stored in its buttons. In a webinar the controls
 * deal with rights, and in other rooms the card deals with live tracks. Nothing is sent from here.
 */
#include "features/meeting_session/domain/moderation/participant_moderation.h"

#include "features/meeting_session/domain/moderation/moderation_target.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"

namespace kelvara::room {
namespace {

using Action = ParticipantMenuAction;
using Label = MenuEntryLabel;
using platform::media::TrackSource;
namespace event = models::moderator_event;

// Counts as on only when there is a microphone publication that could be muted, the same test that
// finds the track to turn off.
bool isMicrophoneOn(const platform::media::Participant &participant)
{
    return mutablePublicationOf(participant, TrackSource::Microphone) != nullptr;
}

} // namespace

bool canModerateParticipant(const QString &participantIdentity,
                            const models::ParticipantMeta &participant,
                            const models::RoomMeta &roomMeta, bool viewerIsOwner,
                            const models::ParticipantMeta &viewer)
{
    // Comes first, so nobody gets to moderate the owner, whatever roles are set in the metadata.
    if (participantIdentity == roomMeta.ownerId)
        return false;
    // A moderator facing another moderator gets false; the owner facing the same person gets true.
    return viewerIsOwner || (isModerator(viewer) && !isModerator(participant));
}

QList<ParticipantMenuEntry> participantMenuEntries(models::RoomType roomType,
                                                   const models::ParticipantMeta &meta)
{
    const bool moderator = isModerator(meta);
    const bool webinar = roomType == models::RoomType::webinar;
    QList<ParticipantMenuEntry> entries;
    // Outside a webinar there is one role entry, either taking the moderator role or giving it. An
    // ordinary participant there gets moderator, remove, block; a moderator gets participant,
    // remove, block.
    if (!webinar) {
        if (moderator)
            entries.append({Action::appointModerator, Label::participant});
    } else {
        // The role already held is not offered, so a webinar listener sees speaker and moderator
        // but not listener.
        if (!isListener(meta))
            entries.append({Action::assignListener, Label::listener});
        if (!isSpeaker(meta))
            entries.append({Action::appointSpeaker, Label::speaker});
    }
    if (!moderator)
        entries.append({Action::appointModerator, Label::moderator});
    // A webinar moderator gets no entries for single rights; those come back once the role is
    // gone.
    if (webinar && !moderator) {
        // The label names what the tap will do, not how things stand: a participant who may use
        // the microphone gets the forbid text.
        entries.append({Action::toggleMic,
                        canShareAudio(meta) ? Label::forbidMicrophone : Label::allowMicrophone});
        entries.append(
            {Action::toggleCam, canShareVideo(meta) ? Label::forbidCamera : Label::allowCamera});
        entries.append({Action::toggleScreen, canShareScreen(meta) ? Label::forbidPresentation
                                                                   : Label::allowPresentation});
    }
    entries.append({Action::kick, Label::remove});
    entries.append({Action::ban, Label::block});
    return entries;
}

std::optional<models::ModeratorEvent> menuActionEvent(ParticipantMenuAction action,
                                                      const models::ParticipantWithMeta &target,
                                                      const models::RoomMeta &roomMeta,
                                                      const QString &roomId)
{
    const models::MediaParticipant &p = target.participant;
    const models::ParticipantMeta &meta = target.participantMeta;
    // Metadata can be there without a live participant, and every event below needs one.
    if (!p)
        return std::nullopt;
    const bool moderator = isModerator(meta);
    switch (action) {
    // Serves both the participant and the moderator label. The event carries the role as it is
    // now, and that decides whether the role is given or taken.
    case Action::appointModerator:
        return event::ToggleModerator{p, roomMeta, moderator};
    case Action::appointSpeaker:
        return event::ToggleSpeaker{p, moderator};
    case Action::assignListener:
        return event::ToggleListener{p};
    case Action::toggleMic:
        return event::ToggleMicrophone{p, canShareAudio(meta), moderator};
    case Action::toggleCam:
        return event::ToggleCamera{p, canShareVideo(meta), moderator};
    case Action::toggleScreen:
        return event::ToggleScreenShare{p, canShareScreen(meta), moderator};
    case Action::kick:
        return event::Kicked{p};
    case Action::ban:
        // An empty room id would ban nobody known: nothing is sent.
        if (roomId.isEmpty())
            return std::nullopt;
        return event::Banned{roomId, p->identity, true};
    }
    // Reached only by a value outside the enumerators. Without a default case the compiler can
    // warn when a new action is not handled.
    return std::nullopt;
}

CardModeration cardModerationOf(const models::ParticipantWithMeta &target,
                                const models::RoomMeta &roomMeta, bool viewerIsOwner)
{
    const models::MediaParticipant &p = target.participant;
    const models::ParticipantMeta &meta = target.participantMeta;
    CardModeration card;
    card.participantIsModerator = isModerator(meta);
    card.canManage = viewerIsOwner || !card.participantIsModerator;
    const bool webinar = roomMeta.roomType == models::RoomType::webinar;
    const bool mic = canShareAudio(meta), cam = canShareVideo(meta), screen = canShareScreen(meta);
    // Has to be tested before each dereference of p below; the && leaves the track checks out when
    // there is no participant.
    const bool live = p.get() != nullptr;
    // The slots are the left-to-right order of the card and follow the order of CardButtonKind.
    CardButton &microphone = card.buttons[0];
    CardButton &camera = card.buttons[1];
    CardButton &share = card.buttons[2];
    CardButton &kick = card.buttons[3];
    // A webinar participant who holds the right but is muted shows as on, because the right is
    // what counts there. Elsewhere the same person shows as off, while allowed stays true.
    microphone = {
        CardButtonKind::microphone, webinar ? mic : live && isMicrophoneOn(*p.get()), mic, {}};
    camera = {CardButtonKind::camera, webinar ? cam : live && isCameraOn(*p.get()), cam, {}};
    share = {
        CardButtonKind::screen, webinar ? screen : live && isScreenShareOn(*p.get()), screen, {}};
    kick = {CardButtonKind::kick, true, true, {}};
    // The icons and captions are already set, so the card still shows the state. The events stay
    // empty, which disables all four buttons.
    if (!card.canManage || !live)
        return card;
    const bool moderator = card.participantIsModerator;
    // A webinar button flips the right itself, so it works in both directions. Elsewhere it only
    // mutes the live track and leaves the right alone.
    if (webinar) {
        microphone.event = event::ToggleMicrophone{p, mic, moderator};
        camera.event = event::ToggleCamera{p, cam, moderator};
        share.event = event::ToggleScreenShare{p, screen, moderator};
    } else {
        microphone.event = event::MuteMicrophone{p};
        camera.event = event::MuteCamera{p};
        share.event = event::MuteScreenShare{p};
    }
    kick.event = event::Kicked{p};
    return card;
}

RightsChoice rightsChoiceOf(const QString &participantIdentity, const models::ParticipantMeta &meta,
                            const models::RoomMeta &roomMeta)
{
    // The owner's rights cannot be changed, even when the metadata also marks them as a moderator.
    if (participantIdentity == roomMeta.ownerId)
        return RightsChoice::none;
    return isModerator(meta) ? RightsChoice::takeAway : RightsChoice::confirmAssign;
}

QDateTime participantJoinedAt(const platform::media::Participant &participant, const QDateTime &now)
{
    // Zero or less means the join time is not known. Answering with now makes minutesInMeeting
    // give 0 instead of the minutes since 1970.
    if (participant.joinedAt <= 0)
        return now;
    return QDateTime::fromSecsSinceEpoch(participant.joinedAt, Qt::UTC);
}

int minutesInMeeting(const platform::media::Participant &participant, const QDateTime &now)
{
    const qint64 seconds = participantJoinedAt(participant, now).secsTo(now);
    // Cut to whole minutes, so 119 seconds give 1. A join time ahead of the local clock gives 0.
    return seconds <= 0 ? 0 : int(seconds / 60);
}

} // namespace kelvara::room
