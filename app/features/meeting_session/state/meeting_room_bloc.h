#pragma once

#include "base/state/state_holder.h"
#include "features/meeting_session/domain/prejoin/microphone_level_monitor.h"
#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "features/meeting_session/domain/values/meeting_room_event.h"
#include "features/meeting_session/state/meeting_session.h"
#include "features/meeting_session/state/sub_room_devices.h"
#include "protocol/room/room_use_cases.h"

#include <QList>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kelvara::platform::media {
class MicrophoneLevels;
}

namespace kelvara::room {

// The backend actions of a running meeting.
struct MeetingRoomUseCases {
    protocol::UpdateActiveRoomUseCase updateActiveRoom;
    protocol::MuteAllMicrophonesUseCase muteAllMicrophones;
    protocol::RaiseHandUseCase raiseHand;
    protocol::ApproveAllJoinRequestsUseCase approveAllJoinRequests;
    protocol::ApproveJoinRequestUseCase approveJoinRequest;
    protocol::RejectJoinRequestUseCase rejectJoinRequest;
    protocol::MoveToSubRoomUseCase moveToSubRoom;
    protocol::AcceptSubRoomInviteUseCase acceptSubRoomInvite;
    protocol::RejectSubRoomInviteUseCase rejectSubRoomInvite;
    protocol::MoveToCommonRoomUseCase moveToCommonRoom;
    protocol::CallModeratorUseCase callModerator;
    protocol::StartRecordingUseCase startRecording;
    protocol::StopRecordingUseCase stopRecording;
    protocol::StartBroadcastUseCase startBroadcast;
    protocol::StopBroadcastUseCase stopBroadcast;
};

// What the holder needs of media: the engine that makes sub-rooms and their tracks (it outlives
// them) and the media server's address, read at each sub-room connect. Without an engine every
// move into a sub-room fails.
struct MeetingRoomMedia {
    std::shared_ptr<platform::media::MediaEngine> engine;
    std::function<QString()> meetingServerUrl;
    // Closed with the holder; one of its own when none is given.
    std::shared_ptr<MicrophoneLevelMonitor> microphoneLevels = nullptr;
};

// The state of a running meeting: made when the meeting screen opens, given the connected room
// by `started`, following that room (and a sub-room beside it) until closed. Closing disconnects
// the rooms it was given. Reactions the user sends come out at once through reactionSent; those
// of peers through reactionReceived, under the sending participant's own name.
class MeetingRoomBloc final
    : public StateHolder<models::RoomNewState, models::MeetingRoomEvent, models::RoomEffect> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kReactionWindow{300};
    // How long an accepted recording request may take to show in the room's metadata.
    static constexpr std::chrono::milliseconds kRecordingConfirmation{15000};

    explicit MeetingRoomBloc(MeetingRoomUseCases useCases, MeetingRoomMedia media = {},
                             QObject *parent = nullptr);
    ~MeetingRoomBloc() override;

    void close() override;

    // The reader of the meeting's rooms: what the other meeting holders and the views follow.
    [[nodiscard]] MeetingSession &session() { return m_session; }
    // The microphone's levels, which the handset's speaking-while-muted hint follows.
    [[nodiscard]] MicrophoneLevelMonitor &microphoneLevels() const { return *m_microphoneLevels; }

Q_SIGNALS:
    void reactionSent(const kelvara::models::RoomReactionEntity &reaction);
    void reactionReceived(const kelvara::models::RoomReactionEntity &reaction);

private:
    void onStarted(const models::meeting_room_event::Started &event);
    // Listens to the engine's chosen microphone for the levels; once, and never after the close.
    void startMicrophoneLevels();
    QCoro::Task<> onSendReaction(const models::meeting_room_event::SendReaction &event,
                                 Emitter emit);

    // Rooms, sub-room moves, devices and view state.
    QCoro::Task<> onMoveToSubRoom(const models::meeting_room_event::MoveToSubRoom &event,
                                  Emitter emit);
    QCoro::Task<> onAcceptSubRoomInvite(const models::meeting_room_event::AcceptSubRoomInvite &,
                                        Emitter emit);
    QCoro::Task<> onRejectSubRoomInvite(const models::meeting_room_event::RejectSubRoomInvite &,
                                        Emitter emit);
    QCoro::Task<> onMoveToCommonRoom(const models::meeting_room_event::MoveToCommonRoom &,
                                     Emitter emit);
    QCoro::Task<> onCallModerator(const models::meeting_room_event::CallModerator &, Emitter emit);
    // The part of a move shared by an accepted invitation and a chosen sub-room: what the user
    // publishes is captured, then the backend asked through `ask`.
    QCoro::Task<> moveInto(std::function<QCoro::Task<FailureOr<models::SubRoomTokenResult>>()> ask,
                           Emitter emit);
    // Leaves the sub-room (if any) with the main room's devices back as they were;
    // `status` replaces requests.moveBetweenRooms when given.
    QCoro::Task<> leaveSubRoom(Emitter emit, std::optional<RequestStatus> status);
    QCoro::Task<> onToggleCamera(const models::meeting_room_event::ToggleCamera &event,
                                 Emitter emit);
    QCoro::Task<> onSelectAudioInput(const models::meeting_room_event::SelectAudioInput &event,
                                     Emitter emit);
    void registerViewHandlers();

    // Recording, broadcast and the room's privacy: meeting_room_recording.cpp.
    QCoro::Task<> onStartRecording(const models::meeting_room_event::StartRecording &,
                                   Emitter emit);
    QCoro::Task<> onStopRecording(const models::meeting_room_event::StopRecording &, Emitter emit);
    QCoro::Task<> requestRecording(std::function<QCoro::Task<FailureOr<Unit>>()> ask, Emitter emit);
    QCoro::Task<> onStartBroadcast(const models::meeting_room_event::StartBroadcast &,
                                   Emitter emit);
    QCoro::Task<> onStopBroadcast(const models::meeting_room_event::StopBroadcast &, Emitter emit);
    QCoro::Task<> requestBroadcast(std::function<QCoro::Task<FailureOr<Unit>>()> ask, Emitter emit);
    QCoro::Task<> onChangeRoomPrivacy(const models::RoomPrivacyChangeEvent &event, Emitter emit);

    // Join requests, the hand, the room's settings and muting all: meeting_room_admission.cpp.
    QCoro::Task<> onAcceptAllJoinRequests(const models::meeting_room_event::AcceptAllJoinRequests &,
                                          Emitter emit);
    QCoro::Task<> onAcceptJoinRequest(const models::meeting_room_event::AcceptJoinRequest &event,
                                      Emitter emit);
    QCoro::Task<> onRejectJoinRequest(const models::meeting_room_event::RejectJoinRequest &event,
                                      Emitter emit);
    QCoro::Task<> onMuteAll(const models::meeting_room_event::MuteAll &, Emitter emit);
    QCoro::Task<> onToggleRaiseHand(const models::meeting_room_event::ToggleRaiseHand &,
                                    Emitter emit);
    QCoro::Task<> onSetWaitingRoom(const models::meeting_room_event::SetWaitingRoom &event,
                                   Emitter emit);
    QCoro::Task<>
    onSetUsersCanShareAudio(const models::meeting_room_event::SetUsersCanShareAudio &event,
                            Emitter emit);
    QCoro::Task<>
    onSetUsersCanShareVideo(const models::meeting_room_event::SetUsersCanShareVideo &event,
                            Emitter emit);
    QCoro::Task<>
    onSetUsersCanShareScreen(const models::meeting_room_event::SetUsersCanShareScreen &event,
                             Emitter emit);
    // Who may share audio, video or the screen: only that field is sent.
    QCoro::Task<> updateShareSetting(std::optional<bool> models::UpdateActiveRoomParams::*field,
                                     RequestStatus models::MeetingRequests::*status, bool value,
                                     Emitter emit);
    // One setting of the room: dropped while its status loads.
    QCoro::Task<> updateRoomSetting(RequestStatus models::MeetingRequests::*status,
                                    models::UpdateActiveRoomParams params, Emitter emit);

    MeetingRoomUseCases m_useCases;
    MeetingRoomMedia m_media;
    std::shared_ptr<MicrophoneLevelMonitor> m_microphoneLevels;
    std::unique_ptr<platform::media::MicrophoneLevels> m_levelRecorder;
    // The sub-room being connected and the tracks for it, so that a close meanwhile can end
    // them at once.
    std::shared_ptr<platform::media::MediaRoom> m_connectingSubRoom;
    CapturedTracks m_connectingTracks;
    // Set while the main room's devices are muted for a sub-room.
    std::optional<MainRoomDevices> m_mainRoomDevices;
    // Counts recording requests, so that only the newest one's confirmation wait counts.
    quint64 m_recordingRequest = 0;

    // Lists, room events and metadata: meeting_room_lists.cpp, meeting_room_events.cpp,
    // meeting_room_metadata.cpp.

    // A state being built for one event, with the effects to raise once it is published.
    struct Update {
        models::RoomNewState state;
        QList<models::RoomEffect> effects;
    };
    [[nodiscard]] Update beginUpdate() const { return {state(), {}}; }
    void commit(Update update);

    // What a burst of room events left to publish, done once on the next turn of the loop: the
    // roster's tiles or lists as they are, or the roster rebuilt from the rooms first.
    enum Refresh : unsigned {
        RefreshTracks = 1,
        RefreshLists = 2,
        RefreshHasTracks = 4,
        RebuildRoster = 8
    };
    void requestRefresh(unsigned refreshes);
    void flushRefreshes();

    // The roster from the rooms, with the tiles, the large tile and the lists it gives.
    void refreshFromRooms(Update &update);
    // The roster from the rooms; a moderator called to a sub-room is told.
    void rebuildRoster(Update &update);
    // The roster rebuilt if that is pending, else with the participants marked placed.
    void settleRoster(Update &update);
    // The roster's tiles and the large tile picked from them.
    void refreshParticipantTracks(Update &update);
    // The roster's participant lists, remote and waiting metadata and sub-rooms.
    void refreshRemoteParticipantLists(Update &update);
    void refreshHasTracks(Update &update) const;
    // The tiles of a participant whose video publications changed.
    void onVideoPublicationsChanged(const platform::media::MediaRoom &room,
                                    const platform::media::ParticipantPtr &participant,
                                    const platform::media::TrackPublication &publication);
    void onSearchParticipants(const models::meeting_room_event::SearchParticipants &event);
    // Back to the main room alone: our metadata as the main room has it, its tiles and lists.
    void leaveSubRoomState(Update &update);

    void onRoomSignal(const RoomSignal &roomSignal);
    void onTrackChanged(platform::media::MediaRoom &source, const room_signal::TrackChanged &e);
    QCoro::Task<> stopMutedShare(QPointer<platform::media::MediaRoom> source);
    void onActiveSpeakersChanged(const room_signal::SpeakersChanged &event);
    void onRoomDisconnected(platform::media::DisconnectReason reason, bool fromSubRoom);
    // A remote track subscribed or one of ours published.
    void onTrackAdded(const platform::media::MediaRoom &room,
                      const platform::media::ParticipantPtr &participant,
                      const platform::media::TrackPublication &publication);
    void onTrackRemoved(const platform::media::MediaRoom &room,
                        const platform::media::ParticipantPtr &participant,
                        const platform::media::TrackPublication &publication);
    void onParticipantMetadataUpdated(const platform::media::ParticipantPtr &participant,
                                      const platform::media::MediaRoom &source, bool fromSubRoom);
    void detectPermissionChange(Update &update, const models::ParticipantMeta &next) const;
    void onRoomMetadataChanged(models::RoomMeta next, const platform::media::MediaRoom &source,
                               bool fromSubRoom);

    [[nodiscard]] MeetingRoster &roster() { return m_session.roster(); }
    [[nodiscard]] ParticipantMetaCache &metas() { return m_session.metas(); }

    MeetingSession m_session;
    unsigned m_pendingRefreshes = 0;
    // The lists were written anew: the session tells the holders that follow the roster.
    bool m_rosterListed = false;
};

} // namespace kelvara::room
