#include "features/room/domain/participant_actions.h"

#include "features/room/domain/meeting_state_accessors.h"
#include "features/room/domain/moderation_target.h"

namespace kelvara::room {
namespace {

using Action = ParticipantAction;
using platform::media::TrackSource;
namespace event = models::moderator_event;

void addRoleChanges(QList<Action> &actions, models::RoomType kind,
                    const models::ParticipantMeta &meta)
{
    const bool moderator = isModerator(meta);
    if (kind == models::RoomType::webinar) {
        if (moderator)
            actions << Action::removeModerator << Action::makeSpeaker << Action::makeListener;
        else
            actions << Action::makeModerator
                    << (isSpeaker(meta) ? Action::makeListener : Action::makeSpeaker);
        return;
    }
    if (moderator) {
        if (kind == models::RoomType::allOnScreen)
            actions << Action::removeModerator;
        return;
    }
    actions << Action::makeModerator
            << (canShareAudio(meta) ? Action::removeMicrophone : Action::giveMicrophone)
            << (canShareVideo(meta) ? Action::removeCamera : Action::giveCamera)
            << (canShareScreen(meta) ? Action::removeScreenShare : Action::giveScreenShare);
}

void addDeviceActions(QList<Action> &actions, const platform::media::Participant &participant)
{
    actions << (mutablePublicationOf(participant, TrackSource::Microphone)
                    ? Action::muteMicrophone
                    : Action::askToTurnOnMicrophone);
    if (mutablePublicationOf(participant, TrackSource::Camera))
        actions << Action::muteCamera;
    if (mutablePublicationOf(participant, TrackSource::ScreenShareVideo))
        actions << Action::muteScreenShare;
}

} // namespace

QList<ParticipantAction> participantActionsOf(const models::RoomNewState &state,
                                              const models::ParticipantWithMeta &target)
{
    const auto local = currentLocalParticipant(state);
    const auto participant = target.participant.get();
    if (!local || !participant || !isModerator(localParticipantMetaOf(state)) ||
        participant->identity == local->identity ||
        participant->identity == currentRoomOwnerId(state))
        return {};
    QList<Action> actions;
    addRoleChanges(actions, currentRoomMeta(state).roomType, target.participantMeta);
    addDeviceActions(actions, *participant);
    actions << Action::kick << Action::ban;
    return actions;
}

QList<models::ModeratorEvent> moderatorEventsOf(ParticipantAction action,
                                                const models::RoomNewState &state,
                                                const models::ParticipantWithMeta &target)
{
    const models::MediaParticipant &p = target.participant;
    const models::ParticipantMeta &meta = target.participantMeta;
    const bool moderator = isModerator(meta);
    switch (action) {
    case Action::makeModerator:
    case Action::removeModerator:
        return {
            event::ToggleModerator{p, currentRoomMeta(state), action == Action::removeModerator}};
    case Action::makeSpeaker:
        return {event::ToggleSpeaker{p, moderator}};
    case Action::makeListener:
        return {event::ToggleListener{p}};
    case Action::giveMicrophone:
    case Action::removeMicrophone:
        return {event::ToggleMicrophone{p, action == Action::removeMicrophone, moderator}};
    case Action::giveCamera:
    case Action::removeCamera:
        return {event::ToggleCamera{p, action == Action::removeCamera, moderator}};
    case Action::giveScreenShare:
    case Action::removeScreenShare:
        return {event::ToggleScreenShare{p, action == Action::removeScreenShare, moderator}};
    case Action::muteMicrophone:
        return {event::MuteMicrophone{p}};
    case Action::askToTurnOnMicrophone:
        return {event::RequestTurnOnDevice{p, TrackSource::Microphone, canShareAudio(meta)}};
    case Action::muteCamera:
        return {event::MuteCamera{p}};
    case Action::muteScreenShare:
        return {event::MuteScreenShare{p}};
    case Action::kick:
        return {event::Kicked{p}};
    case Action::ban:
        return {event::Banned{currentRoomIdOf(state), p->identity, true}, event::Kicked{p}};
    }
    return {};
}

} // namespace kelvara::room
