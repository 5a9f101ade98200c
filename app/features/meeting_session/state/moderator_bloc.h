#pragma once

#include "base/state/state_holder.h"
#include "features/meeting_session/domain/moderation/moderation_permissions.h"
#include "features/meeting_session/domain/moderation/moderation_target.h"
#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "protocol/room/room_use_cases.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace kelvara::room {

// The backend actions of a moderator.
struct ModeratorUseCases {
    protocol::GivePermissionsUseCase givePermissions;
    protocol::RemovePermissionsUseCase removePermissions;
    protocol::KickParticipantUseCase kickParticipant;
    protocol::MuteParticipantTrackUseCase muteParticipantTrack;
    protocol::SetParticipantBanUseCase setParticipantBan;
    protocol::GetBanListUseCase getBanList;
    protocol::CloseRoomUseCase closeRoom;
};

// What a moderator does to other participants of the running meeting: rights and roles, muting,
// kicks, bans and ending the meeting. Its only state is the ban list. A participant is acted on
// through the meeting room that holds it (the main room or the sub-room), so the holder follows
// the meeting's rooms. A request the same as one still in flight is not sent again; a failed
// end of the meeting and the answer to each ban are raised for the screens to tell; other
// failures than the ban list's are left to the media room to show (nothing changes).
class ModeratorBloc final
    : public StateHolder<models::ModeratorState, models::ModeratorEvent, models::ModeratorEffect> {
    Q_OBJECT
public:
    using MeetingRooms = std::function<QList<MediaRoomPtr>()>;

    explicit ModeratorBloc(ModeratorUseCases useCases, QObject *parent = nullptr);

    // Where the participants of later events are looked for; no room is known until then.
    void followRooms(MeetingRooms rooms);

private:
    QCoro::Task<> onToggleMicrophone(const models::moderator_event::ToggleMicrophone &e,
                                     Emitter emit);
    QCoro::Task<> onToggleCamera(const models::moderator_event::ToggleCamera &e, Emitter emit);
    QCoro::Task<> onToggleScreenShare(const models::moderator_event::ToggleScreenShare &e,
                                      Emitter emit);
    QCoro::Task<> onToggleModerator(const models::moderator_event::ToggleModerator &e,
                                    Emitter emit);
    QCoro::Task<> onToggleSpeaker(const models::moderator_event::ToggleSpeaker &e, Emitter emit);
    QCoro::Task<> onToggleListener(const models::moderator_event::ToggleListener &e, Emitter emit);
    QCoro::Task<> onRequestTurnOnDevice(const models::moderator_event::RequestTurnOnDevice &e,
                                        Emitter emit);
    QCoro::Task<> onMuteTrack(const models::MediaParticipant &participant,
                              platform::media::TrackSource source, Emitter emit);
    QCoro::Task<> onKick(const models::moderator_event::Kicked &e, Emitter emit);
    QCoro::Task<> onBan(const models::moderator_event::Banned &e, Emitter emit);
    QCoro::Task<> onGetBanList(const models::moderator_event::GetBanList &e, Emitter emit);
    QCoro::Task<> onCloseRoom(const models::moderator_event::CloseRoom &e, Emitter emit);

    [[nodiscard]] std::optional<ModerationTarget>
    targetOf(const models::MediaParticipant &participant) const;
    // Grants or takes the permissions of the participant; the result is not looked at.
    QCoro::Task<> changePermissions(const models::MediaParticipant &participant,
                                    PermissionChange change, Emitter emit);
    // Marks a request in flight until its handler removes the key; false when it already was.
    bool claim(const QString &key);

    ModeratorUseCases m_useCases;
    MeetingRooms m_rooms;
    QSet<QString> m_inFlight;
    // Bans of a room still waiting for the backend: the list is reloaded when the last ends.
    QHash<QString, int> m_bansInFlight;
    // Ban lists being loaded, and those asked for again meanwhile (loaded once more after).
    QSet<QString> m_loadingBanLists;
    QSet<QString> m_banListsAskedAgain;
};

} // namespace kelvara::room
