// Participant and room metadata changes into the meeting state. Each text is compared with
// what its own room said before, and our metadata follows the room we are in.
#include "features/meeting_session/domain/moderation/permission_change.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/state/meeting_room_bloc.h"

#include <QLoggingCategory>

namespace kelvara::room {

namespace media = platform::media;
using models::RoomNewState;

namespace {
Q_LOGGING_CATEGORY(lcRoomMetadata, "kelvara.room.metadata", QtInfoMsg)
} // namespace

void MeetingRoomBloc::onParticipantMetadataUpdated(const media::ParticipantPtr &changed,
                                                   const media::MediaRoom &source, bool fromSubRoom)
{
    const media::Participant &participant = *changed;
    // The lists take the text as the rooms hold it, read or not. Our own metadata decides
    // which tiles the others have.
    if (participant.isLocal) {
        requestRefresh(RebuildRoster);
    } else {
        roster().mark(&source, changed, MeetingRoster::Change::whole, true);
        requestRefresh(RefreshTracks | RefreshLists);
    }
    const auto &decoded = metas().metaOf(participant);
    // Our own record needs a text; a peer's missing one is the empty record.
    if (!decoded || (participant.isLocal && participant.metadata.isEmpty())) {
        qCWarning(lcRoomMetadata).noquote()
            << "Unreadable metadata of" << participant.identity
            << (decoded ? QStringLiteral("(none)") : toText(decoded.error()));
        return;
    }
    const models::ParticipantMeta &meta = *decoded;
    Update update = beginUpdate();
    RoomNewState &s = update.state;
    if (participant.isLocal) {
        if (fromSubRoom == bool(s.rooms.subRoom)) {
            if (!isLoading(s.requests.moveBetweenRooms))
                detectPermissionChange(update, meta);
            qCDebug(lcRoomMetadata).noquote() << "participantMeta" << toText(meta);
            s.rooms.localParticipantMeta = meta;
        }
    } else if (s.tiles.activeSpeakerTrack &&
               s.tiles.activeSpeakerTrack->participant->sid == participant.sid) {
        s.tiles.activeSpeakerTrack->participantMeta = meta;
    }
    commit(std::move(update));
}

void MeetingRoomBloc::detectPermissionChange(Update &update,
                                             const models::ParticipantMeta &next) const
{
    RoomNewState &s = update.state;
    const auto change = permissionChange(localParticipantMetaOf(s).permissions, next.permissions);
    if (!change)
        return;
    update.effects.append(models::room_effect::PermissionChanged{*change});
    // Only moderators manage the meeting.
    if (!isModerator(next) && s.view.openDrawer == models::OpenDrawer::meetingManage) {
        s.view.openDrawer.reset();
        s.view.participantTabInitialIndex = 0;
    }
}

void MeetingRoomBloc::onRoomMetadataChanged(models::RoomMeta next, const media::MediaRoom &source,
                                            bool fromSubRoom)
{
    Update update = beginUpdate();
    RoomNewState &s = update.state;
    const models::RoomMeta &before =
        fromSubRoom ? s.rooms.subRoomMeta.value_or(next) : s.rooms.roomMeta;
    const bool isCurrentRoom = fromSubRoom == bool(s.rooms.subRoom);
    // A recording request of the room we are in is over when its flag moves.
    if (isCurrentRoom && before.recording != next.recording)
        s.requests.recording = RequestSuccess{};
    if (before.roomPrivacy != next.roomPrivacy && !isModerator(localParticipantMetaOf(s)))
        update.effects.append(models::room_effect::NotifyRoomPrivacyChange{next.roomPrivacy});
    if (before.activePollID != next.activePollID && !next.activePollID.isEmpty())
        update.effects.append(models::room_effect::PollStarted{source.name()});
    if (fromSubRoom)
        s.rooms.subRoomMeta = std::move(next);
    else
        s.rooms.roomMeta = std::move(next);
    commit(std::move(update));
    // Running sub-rooms change who has a tile and who is listed.
    requestRefresh(RebuildRoster);
}

} // namespace kelvara::room
