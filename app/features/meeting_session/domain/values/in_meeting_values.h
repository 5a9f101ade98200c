#pragma once

#include "base/failures/failure.h"
#include "base/values/fields.h"
#include "core/calls/request_status.h"
#include "features/meeting_session/domain/values/media_participant.h"
#include "models/common/handle.h"
#include "models/records/participant_meta.h"
#include "models/records/room_enums.h"
#include "models/records/room_meta.h"
#include "models/room/room_results.h"
#include "platform/media/media_device.h"
#include "platform/media/media_room.h"
#include "platform/media/media_types.h"
#include "platform/media/participant.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <tuple>
#include <variant>

// Values of the in-meeting holders: moderation, the meeting state and its effects, and the
// breakout rooms.
namespace kelvara::models {

using MeetingRoomHandle = Handle<platform::media::MediaRoom>;
using PublicationHandle = Handle<platform::media::TrackPublication>;
enum class OpenDrawer {
    meetingManage,
    participants,
    roomChat,
    sessionRooms,
    supportChat,
    uniqueInvites
};
KELVARA_ENUM(OpenDrawer, meetingManage, participants, roomChat, sessionRooms, supportChat,
             uniqueInvites);

enum class ParticipantFilter { active, banned, waitingRoom };
KELVARA_ENUM(ParticipantFilter, active, banned, waitingRoom);

enum class DeviceOrientation { portraitUp, landscapeLeft, portraitDown, landscapeRight };
KELVARA_ENUM(DeviceOrientation, portraitUp, landscapeLeft, portraitDown, landscapeRight);

enum class SessionRoomsCountEnum {
    twoRooms,
    threeRooms,
    fourRooms,
    fiveRooms,
    sixRooms,
    sevenRooms,
    eightRooms,
    nineRooms,
    tenRooms
};
KELVARA_ENUM(SessionRoomsCountEnum, twoRooms, threeRooms, fourRooms, fiveRooms, sixRooms,
             sevenRooms, eightRooms, nineRooms, tenRooms);

// A media participant with its decoded metadata.
struct ParticipantWithMeta {
    MediaParticipant participant;
    models::ParticipantMeta participantMeta;
};
KELVARA_FIELDS(ParticipantWithMeta, participant, participantMeta);

// One video tile: a participant without video still gets one, without a publication.
struct ParticipantTrack {
    PublicationHandle publication;
    MediaParticipant participant;
    bool isScreenShare = false;
    models::ParticipantMeta participantMeta;
};
KELVARA_FIELDS(ParticipantTrack, publication, participant, isScreenShare, participantMeta);

// A tile changes with its flag, shown name, publication or participant; other metadata of
// the participant does not redraw it.
[[nodiscard]] inline auto kelvaraPropertyList(const ParticipantTrack &track)
{
    return std::tie(track.isScreenShare, track.participantMeta.displayName, track.publication,
                    track.participant);
}

// A banned user as the participants panel lists it.
struct BannedUserEntity {
    QString userId;
    QString displayName;
    QString avatarUrl;
};
KELVARA_FIELDS(BannedUserEntity, userId, displayName, avatarUrl);

// What changed in the local participant's permissions: granted or taken, and which.
struct PermissionChangedNotification {
    bool isGranted = false;
    bool moderator = false;
    bool video = false;
    bool audio = false;
    bool screen = false;
};
KELVARA_FIELDS(PermissionChangedNotification, isGranted, moderator, video, audio, screen);

// One breakout room; participants is empty when built from metadata alone.
struct SessionRoomEntity {
    QString id;
    QString name;
    QList<ParticipantWithMeta> participants;
    bool isModeratorCalled = false;
};
KELVARA_FIELDS(SessionRoomEntity, id, name, participants, isModeratorCalled);

namespace moderator_event {

struct ToggleMicrophone {
    MediaParticipant participant;
    bool isMicEnabled = false;
    bool isModerator = false;
};
KELVARA_CASE(ToggleMicrophone, "ModeratorEvent", "toggleMicrophone", participant, isMicEnabled,
             isModerator);

struct ToggleCamera {
    MediaParticipant participant;
    bool isCamEnabled = false;
    bool isModerator = false;
};
KELVARA_CASE(ToggleCamera, "ModeratorEvent", "toggleCamera", participant, isCamEnabled,
             isModerator);

struct ToggleScreenShare {
    MediaParticipant participant;
    bool isScreenShared = false;
    bool isModerator = false;
};
KELVARA_CASE(ToggleScreenShare, "ModeratorEvent", "toggleScreenShare", participant, isScreenShared,
             isModerator);

struct Kicked {
    MediaParticipant participant;
};
KELVARA_CASE(Kicked, "ModeratorEvent", "kicked", participant);

// ban: true bans, false lifts the ban; roomId is empty when unknown.
struct Banned {
    QString roomId;
    QString participantId;
    bool ban = false;
};
KELVARA_CASE(Banned, "ModeratorEvent", "banned", roomId, participantId, ban);

struct GetBanList {
    QString roomId;
};
KELVARA_CASE(GetBanList, "ModeratorEvent", "getBanList", roomId);

struct MuteMicrophone {
    MediaParticipant participant;
};
KELVARA_CASE(MuteMicrophone, "ModeratorEvent", "muteMicrophone", participant);

struct MuteCamera {
    MediaParticipant participant;
};
KELVARA_CASE(MuteCamera, "ModeratorEvent", "muteCamera", participant);

struct MuteScreenShare {
    MediaParticipant participant;
};
KELVARA_CASE(MuteScreenShare, "ModeratorEvent", "muteScreenShare", participant);

struct CloseRoom {
    QString roomId;
};
KELVARA_CASE(CloseRoom, "ModeratorEvent", "closeRoom", roomId);

struct ToggleModerator {
    MediaParticipant participant;
    models::RoomMeta roomMeta;
    bool isModerator = false;
};
KELVARA_CASE(ToggleModerator, "ModeratorEvent", "toggleModerator", participant, roomMeta,
             isModerator);

struct RequestTurnOnDevice {
    MediaParticipant participant;
    platform::media::TrackSource trackSource = platform::media::TrackSource::Microphone;
    bool isHavePermissions = false;
};
KELVARA_CASE(RequestTurnOnDevice, "ModeratorEvent", "requestTurnOnDevice", participant, trackSource,
             isHavePermissions);

struct ToggleSpeaker {
    MediaParticipant participant;
    bool isModerator = false;
};
KELVARA_CASE(ToggleSpeaker, "ModeratorEvent", "toggleSpeaker", participant, isModerator);

struct ToggleListener {
    MediaParticipant participant;
};
KELVARA_CASE(ToggleListener, "ModeratorEvent", "toggleListener", participant);

} // namespace moderator_event

// What a host does to other participants.
using ModeratorEvent =
    std::variant<moderator_event::ToggleMicrophone, moderator_event::ToggleCamera,
                 moderator_event::ToggleScreenShare, moderator_event::Kicked,
                 moderator_event::Banned, moderator_event::GetBanList,
                 moderator_event::MuteMicrophone, moderator_event::MuteCamera,
                 moderator_event::MuteScreenShare, moderator_event::CloseRoom,
                 moderator_event::ToggleModerator, moderator_event::RequestTurnOnDevice,
                 moderator_event::ToggleSpeaker, moderator_event::ToggleListener>;

struct ModeratorState {
    models::BanList bannedUsers;           // by user id
    std::optional<Failure> banListFailure; // the last load failed; the list is the one before
};
KELVARA_FIELDS(ModeratorState, bannedUsers, banListFailure);

namespace moderator_effect {

// The backend did not end the meeting; it goes on.
struct CloseRoomFailed {
    Failure failure;
};
KELVARA_CASE(CloseRoomFailed, "ModeratorEffect", "closeRoomFailed", failure);

// The backend answered a ban (or its lifting); failure is set when it refused.
struct BanAnswered {
    QString roomId;
    QString participantId;
    bool ban = false;
    std::optional<Failure> failure;
};
KELVARA_CASE(BanAnswered, "ModeratorEffect", "banAnswered", roomId, participantId, ban, failure);

// The backend refused (or never answered) a moderation call: the moderator is told why.
struct RequestFailed {
    Failure failure;
};
KELVARA_CASE(RequestFailed, "ModeratorEffect", "requestFailed", failure);

} // namespace moderator_effect

using ModeratorEffect =
    std::variant<moderator_effect::CloseRoomFailed, moderator_effect::BanAnswered,
                 moderator_effect::RequestFailed>;

namespace room_effect {

// The dialog confirms limiting the meeting to signed-in (or invited) users: privacy is the one
// asked for.
struct ShowConfirmRemoveGuestsDialog {
    models::RoomPrivacy privacy = models::RoomPrivacy::zqAuth;
};
KELVARA_CASE(ShowConfirmRemoveGuestsDialog, "RoomEffect", "showConfirmRemoveGuestsDialog", privacy);

struct NotifyRoomPrivacyChange {
    models::RoomPrivacy roomPrivacy = models::RoomPrivacy::unspecified;
};
KELVARA_CASE(NotifyRoomPrivacyChange, "RoomEffect", "notifyRoomPrivacyChange", roomPrivacy);

struct PollStarted {
    QString roomId;
};
KELVARA_CASE(PollStarted, "RoomEffect", "pollStarted", roomId);

struct NotifyModeratorCallToSessionRoom {};
KELVARA_CASE(NotifyModeratorCallToSessionRoom, "RoomEffect", "notifyModeratorCallToSessionRoom");

// A move between the main room and a sub-room is over: the user is in the room moved to.
struct EnteredRoom {};
KELVARA_CASE(EnteredRoom, "RoomEffect", "enteredRoom");

// The local participant's permissions changed.
struct PermissionChanged {
    PermissionChangedNotification change;
};
KELVARA_CASE(PermissionChanged, "RoomEffect", "permissionChanged", change);

// A call to the backend failed: the meeting goes on and the user is told why.
struct RequestFailed {
    Failure failure;
};
KELVARA_CASE(RequestFailed, "RoomEffect", "requestFailed", failure);

} // namespace room_effect

// One-shot effects of the meeting holder, followed by the room screen.
using RoomEffect =
    std::variant<room_effect::ShowConfirmRemoveGuestsDialog, room_effect::NotifyRoomPrivacyChange,
                 room_effect::PollStarted, room_effect::NotifyModeratorCallToSessionRoom,
                 room_effect::EnteredRoom, room_effect::PermissionChanged,
                 room_effect::RequestFailed>;

// The rooms the user is in and their metadata.
struct MeetingRooms {
    MeetingRoomHandle room; // null: absent
    MeetingRoomHandle subRoom;
    models::RoomMeta roomMeta;
    std::optional<models::RoomMeta> subRoomMeta;
    models::ParticipantMeta localParticipantMeta;
};
KELVARA_FIELDS(MeetingRooms, room, subRoom, roomMeta, subRoomMeta, localParticipantMeta);

// The meeting's requests to the backend and the rooms, each as far as it got.
struct MeetingRequests {
    RequestStatus audioShare;
    RequestStatus videoShare;
    RequestStatus screenShare;
    RequestStatus waitingRoom;
    RequestStatus privateRoom;
    RequestStatus onlyAuthUsersRoom;
    RequestStatus callModerator;
    RequestStatus moveBetweenRooms;
    RequestStatus handRaise;
    RequestStatus recording;
    RequestStatus broadcasting;
};
KELVARA_FIELDS(MeetingRequests, audioShare, videoShare, screenShare, waitingRoom, privateRoom,
               onlyAuthUsersRoom, callModerator, moveBetweenRooms, handRaise, recording,
               broadcasting);

// What the user chose to see.
struct MeetingView {
    std::optional<OpenDrawer> openDrawer;
    std::optional<DeviceOrientation> currentDeviceOrientation;
    int participantTabInitialIndex = 0;
    bool isChatOverlayVisible = false;
    bool onTheGoEnabled = false;
    bool expansionEmojiPanedEnabled = false;
    bool isControlsVisible = true;
    bool isSharePanelVisible = true;
    ParticipantFilter selectedParticipantFilter = ParticipantFilter::active;
    std::optional<ParticipantTrack> fullScreenTrack;
    std::optional<QString> participantSearchText;
    int visibleParticipantOnPageCount = 20;
};
KELVARA_FIELDS(MeetingView, openDrawer, currentDeviceOrientation, participantTabInitialIndex,
               isChatOverlayVisible, onTheGoEnabled, expansionEmojiPanedEnabled, isControlsVisible,
               isSharePanelVisible, selectedParticipantFilter, fullScreenTrack,
               participantSearchText, visibleParticipantOnPageCount);

// The video tiles as the stage shows them; speakers re-sort them several times a second.
struct MeetingTiles {
    std::optional<ParticipantTrack> activeSpeakerTrack;
    QList<ParticipantTrack> participantTracks;
};
KELVARA_FIELDS(MeetingTiles, activeSpeakerTrack, participantTracks);

// The lists derived from the rooms' participants.
struct MeetingLists {
    QList<models::ParticipantMeta> waitingParticipantList;
    QList<models::ParticipantMeta> remoteParticipantList;
    QList<ParticipantWithMeta> allParticipantsListTile;
    QList<ParticipantWithMeta> activeParticipantsListTile;
    QList<ParticipantWithMeta> waitingParticipantsListTile;
    QList<ParticipantWithMeta> handRaisedParticipantsListTile;
    QList<ParticipantWithMeta> moderatorsParticipantsListTile;
    QList<ParticipantWithMeta> subRoomParticipantsListTile;
    QList<ParticipantWithMeta> guestParticipantsList;
    QList<SessionRoomEntity> sessionRooms;
    QList<ParticipantWithMeta> participantsWithoutSubRooms;
    bool hasTracks = false;
};
KELVARA_FIELDS(MeetingLists, waitingParticipantList, remoteParticipantList, allParticipantsListTile,
               activeParticipantsListTile, waitingParticipantsListTile,
               handRaisedParticipantsListTile, moderatorsParticipantsListTile,
               subRoomParticipantsListTile, guestParticipantsList, sessionRooms,
               participantsWithoutSubRooms, hasTracks);

// The meeting state, built only by the meeting holder; its watchers follow the records they draw.
struct RoomNewState {
    MeetingRooms rooms;
    MeetingRequests requests;
    MeetingView view;
    MeetingTiles tiles;
    MeetingLists lists;
};
KELVARA_FIELDS(RoomNewState, rooms, requests, view, tiles, lists);

namespace room_sessions_event {

struct Init {
    QString roomId; // empty when unknown
};
KELVARA_CASE(Init, "RoomSessionsEvent", "init", roomId);

struct ChangeRoomsCount {
    SessionRoomsCountEnum count = SessionRoomsCountEnum::twoRooms;
};
KELVARA_CASE(ChangeRoomsCount, "RoomSessionsEvent", "changeRoomsCount", count);

struct ToggleAllowTransitionBetweenRooms {
    bool value = false;
};
KELVARA_CASE(ToggleAllowTransitionBetweenRooms, "RoomSessionsEvent",
             "toggleAllowTransitionBetweenRooms", value);

struct CreateSubRooms {};
KELVARA_CASE(CreateSubRooms, "RoomSessionsEvent", "createSubRooms");
struct StartSession {};
KELVARA_CASE(StartSession, "RoomSessionsEvent", "startSession");
struct CloseSubRooms {};
KELVARA_CASE(CloseSubRooms, "RoomSessionsEvent", "closeSubRooms");
struct AddSubRoom {};
KELVARA_CASE(AddSubRoom, "RoomSessionsEvent", "addSubRoom");

struct DeleteSubRoom {
    QString subRoomId;
};
KELVARA_CASE(DeleteSubRoom, "RoomSessionsEvent", "deleteSubRoom", subRoomId);

struct ChangeRenamingRoomId {
    std::optional<QString> id;
};
KELVARA_CASE(ChangeRenamingRoomId, "RoomSessionsEvent", "changeRenamingRoomId", id);

struct RenameSubRoom {
    QString newTitle;
    QString subRoomId;
};
KELVARA_CASE(RenameSubRoom, "RoomSessionsEvent", "renameSubRoom", newTitle, subRoomId);

struct SelectRoomToAddParticipants {
    SessionRoomEntity sessionRoom;
};
KELVARA_CASE(SelectRoomToAddParticipants, "RoomSessionsEvent", "selectRoomToAddParticipants",
             sessionRoom);

struct SelectParticipant {
    QString id;
};
KELVARA_CASE(SelectParticipant, "RoomSessionsEvent", "selectParticipant", id);

struct SaveParticipantsInRoom {
    bool save = false;
};
KELVARA_CASE(SaveParticipantsInRoom, "RoomSessionsEvent", "saveParticipantsInRoom", save);

struct AutoDistributeToSubRooms {};
KELVARA_CASE(AutoDistributeToSubRooms, "RoomSessionsEvent", "autoDistributeToSubRooms");
struct CancelAutoDistribution {};
KELVARA_CASE(CancelAutoDistribution, "RoomSessionsEvent", "cancelAutoDistribution");

struct UpdateSessionRooms {
    models::RoomMeta roomMeta;
    QList<ParticipantWithMeta> participants;
};
KELVARA_CASE(UpdateSessionRooms, "RoomSessionsEvent", "updateSessionRooms", roomMeta, participants);

struct ToggleSearch {
    std::optional<bool> value;
};
KELVARA_CASE(ToggleSearch, "RoomSessionsEvent", "toggleSearch", value);

struct SearchParticipant {
    QString text;
};
KELVARA_CASE(SearchParticipant, "RoomSessionsEvent", "searchParticipant", text);

} // namespace room_sessions_event

// Events of the breakout-room holder.
using RoomSessionsEvent = std::variant<
    room_sessions_event::Init, room_sessions_event::ChangeRoomsCount,
    room_sessions_event::ToggleAllowTransitionBetweenRooms, room_sessions_event::CreateSubRooms,
    room_sessions_event::StartSession, room_sessions_event::CloseSubRooms,
    room_sessions_event::AddSubRoom, room_sessions_event::DeleteSubRoom,
    room_sessions_event::ChangeRenamingRoomId, room_sessions_event::RenameSubRoom,
    room_sessions_event::SelectRoomToAddParticipants, room_sessions_event::SelectParticipant,
    room_sessions_event::SaveParticipantsInRoom, room_sessions_event::AutoDistributeToSubRooms,
    room_sessions_event::CancelAutoDistribution, room_sessions_event::UpdateSessionRooms,
    room_sessions_event::ToggleSearch, room_sessions_event::SearchParticipant>;

struct RoomSessionsState {
    QString roomId;
    RequestStatus allowTransitionBetweenRoomsStatus;
    RequestStatus createSubRoomsStatus;
    RequestStatus addSubRoomStatus;
    RequestStatus deleteSubRoomStatus;
    RequestStatus startSubRoomsStatus;
    SessionRoomsCountEnum subRoomsCount = SessionRoomsCountEnum::twoRooms;
    QList<SessionRoomEntity> sessionRooms;
    QList<ParticipantWithMeta> participantsWithoutSubRooms;
    QList<ParticipantWithMeta> allParticipantsListTile;
    std::optional<QStringList> selectedParticipantIdsForSubRoom;
    std::optional<SessionRoomEntity> subRoomToAddParticipants;
    bool isSearchParticipantsWithoutSubRooms = false;
    std::optional<QString> participantWithoutRoomSearchText;
    std::optional<QString> renamingRoomId;
    std::optional<Failure> failure; // no event sets it
};
KELVARA_FIELDS(RoomSessionsState, roomId, allowTransitionBetweenRoomsStatus, createSubRoomsStatus,
               addSubRoomStatus, deleteSubRoomStatus, startSubRoomsStatus, subRoomsCount,
               sessionRooms, participantsWithoutSubRooms, allParticipantsListTile,
               selectedParticipantIdsForSubRoom, subRoomToAddParticipants,
               isSearchParticipantsWithoutSubRooms, participantWithoutRoomSearchText,
               renamingRoomId, failure);

namespace room_sessions_effect {

// The backend refused (or never answered) a breakout-room call: the moderator is told why.
struct RequestFailed {
    Failure failure;
};
KELVARA_CASE(RequestFailed, "RoomSessionsEffect", "requestFailed", failure);

} // namespace room_sessions_effect

using RoomSessionsEffect = std::variant<room_sessions_effect::RequestFailed>;

} // namespace kelvara::models
