#pragma once

#include "features/meeting_screen/ui/stage/participant_tile.h"
#include "features/participants/ui/moderation/meeting_moderation.h"
#include "platform/media/media_room.h"

#include <QStringList>

#include <memory>

namespace kelvara::testing {

// The moderation holder as a tile drives it: keeps the text form of each event.
class RecordedModeration final : public room::ModeratorHolder {
public:
    RecordedModeration()
        : room::ModeratorHolder(models::ModeratorState{})
    {
        on<models::moderator_event::RequestTurnOnDevice>(
            [this](const auto &e) { sent.append(toText(e)); });
        on<models::moderator_event::ToggleMicrophone>(
            [this](const auto &e) { sent.append(toText(e)); });
        on<models::moderator_event::Banned>([this](const auto &e) { sent.append(toText(e)); });
        on<models::moderator_event::MuteCamera>([this](const auto &e) { sent.append(toText(e)); });
    }

    // The ban list as the backend answered it.
    void setBannedUsers(models::BanList banned) { publish({std::move(banned), std::nullopt}); }

    QStringList sent;
};

// The meeting as a tile reads it: the room the user is in, its owner and kind, the user's
// own permissions.
inline models::RoomNewState meetingIn(const std::shared_ptr<platform::media::MediaRoom> &room,
                                      const QString &ownerId,
                                      models::RoomType type = models::RoomType::allOnScreen,
                                      models::PermissionList ownPermissions = {})
{
    models::RoomNewState state;
    state.rooms.room = models::MeetingRoomHandle(room);
    state.rooms.roomMeta.ownerId = ownerId;
    state.rooms.roomMeta.roomType = type;
    state.rooms.localParticipantMeta.permissions = std::move(ownPermissions);
    return state;
}

// The camera tile of a participant as the meeting lists it.
inline models::ParticipantTrack cameraTrackOf(const platform::media::ParticipantPtr &participant,
                                              models::ParticipantMeta meta = {})
{
    models::ParticipantTrack track;
    track.participant = models::MediaParticipant(participant);
    track.publication = models::PublicationHandle(
        participant->publicationBySource(platform::media::TrackSource::Camera));
    track.participantMeta = std::move(meta);
    return track;
}

} // namespace kelvara::testing
