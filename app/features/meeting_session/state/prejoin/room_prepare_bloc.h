#pragma once

#include "base/state/state_holder.h"
#include "models/room/room_prepare_values.h"
#include "platform/media/media_engine.h"
#include "platform/permissions/permission_service.h"
#include "protocol/room/room_use_cases.h"

#include <QString>

#include <functional>
#include <memory>

namespace kelvara::room {

class JoinRequestWatch;

// The pre-join screen's holder: the join check, the preview tracks under the granted
// permissions, the media connection and the waiting room.
//
// Admission: connectRoomStatus success comes with `admission` admitted (enter now) or
// waiting. A waiting user becomes admitted once (the server approves the join request or the
// local metadata's `waiting` turns false) or rejected (the server turns it down); answers are
// heard from the connect on, so one that comes early is not lost. `disconnect` sets it back
// to none.
//
// Hand-over: `publishTracks` hands the room and the tracks it publishes to the meeting screen.
// Closing or destroying the holder before that disconnects the room and releases both
// preview tracks; after it, only the preview tracks that were not published are released.
class RoomPrepareBloc final : public StateHolder<models::RoomPrepareState, models::RoomPrepareEvent,
                                                 models::RoomPrepareEffect> {
public:
    // `engine` outlives the holder's rooms and tracks; `meetingServerUrl` is read at each
    // connect.
    RoomPrepareBloc(std::shared_ptr<protocol::JoinRoomUseCase> joinRoom,
                    std::shared_ptr<protocol::GetRoomTokenUseCase> getRoomToken,
                    std::shared_ptr<protocol::GetRoomUseCase> getRoom,
                    std::shared_ptr<platform::media::MediaEngine> engine,
                    std::shared_ptr<platform::PermissionService> permissions,
                    std::function<QString()> meetingServerUrl, QObject *parent = nullptr);
    ~RoomPrepareBloc() override;

    // Ends the handling; what was not handed over is let go (see above). Idempotent.
    void close() override;

private:
    using State = models::RoomPrepareState;
    using LocalTrackPtr = std::shared_ptr<platform::media::LocalTrack>;
    using MediaRoomPtr = std::shared_ptr<platform::media::MediaRoom>;

    // The join check and the form.
    void onStarted(const models::room_prepare_event::Started &event);
    QCoro::Task<> onCheckRoomExistence(const models::room_prepare_event::CheckRoomExistence &event,
                                       Emitter emit);
    QCoro::Task<> onInitialize(const models::room_prepare_event::Initialize &event, Emitter emit);
    void onValidateUsername(const models::room_prepare_event::ValidateUsername &event);
    void onToggleSaveUsername(const models::room_prepare_event::ToggleSaveUsername &);
    void onToggleAgreement(const models::room_prepare_event::ToggleAgreementAnalyticsSending &);

    // The preview tracks.
    QCoro::Task<> onToggleMic(const models::room_prepare_event::ToggleMic &, Emitter emit);
    QCoro::Task<> onToggleCamera(const models::room_prepare_event::ToggleCamera &, Emitter emit);
    QCoro::Task<> onTurnCamera(const models::room_prepare_event::TurnCamera &, Emitter emit);
    QCoro::Task<> onChangeCameraDevice(const models::room_prepare_event::ChangeCameraDevice &event,
                                       Emitter emit);
    QCoro::Task<> onChangeMicDevice(const models::room_prepare_event::ChangeMicDevice &event);
    // What differs between the microphone's and the camera's preview track.
    struct PreviewDevice {
        platform::DeviceKind kind;
        const char *name;
        bool (*permitted)(const QList<models::ParticipantPermissions> &);
        int RoomPrepareBloc::*turn;
        bool State::*enabled;
        models::LocalTrackHandle State::*track;
        models::RoomPrepareEffect permissionDialog;
    };
    static const PreviewDevice kMicrophone;
    static const PreviewDevice kCamera;
    QCoro::Task<> turnOn(const PreviewDevice &device, Emitter emit, bool showDialog);
    void turnOff(const PreviewDevice &device);
    // Turns off a preview once no device of its kind is left.
    void dropPreviewsWithout(const QList<platform::media::MediaDevice> &devices);
    [[nodiscard]] QCoro::Task<
        platform::media::MediaResultOf<platform::media::Shared<platform::media::LocalTrack>>>
    createPreviewTrack(platform::DeviceKind kind) const;
    [[nodiscard]] std::shared_ptr<platform::media::BackgroundFilter>
    sharedFilterIfSupported() const;
    [[nodiscard]] platform::media::CameraCaptureOptions
    previewCamera(platform::media::CameraPosition position) const;

    // The media connection.
    QCoro::Task<> onConnectToRoom(const models::room_prepare_event::ConnectToRoom &event,
                                  Emitter emit);
    void onPublishTracks(const models::room_prepare_event::PublishTracks &event);
    QCoro::Task<> onDisconnect(const models::room_prepare_event::Disconnect &, Emitter emit);
    QCoro::Task<> enterRoom(Emitter emit, const models::room_prepare_event::ConnectToRoom &event,
                            int turn, QString token);
    QCoro::Task<> leaveFailedRoom(Emitter emit, MediaRoomPtr room, int turn);
    QCoro::Task<bool> publishOnConnect(MediaRoomPtr room, platform::DeviceKind kind);
    void watchJoinRequest(const MediaRoomPtr &room);
    void applyAnswer(models::RoomAdmission answer);
    // Lets go of a room and preview tracks that nobody took over.
    void releaseUnclaimed();

    std::shared_ptr<protocol::JoinRoomUseCase> m_joinRoom;
    std::shared_ptr<protocol::GetRoomTokenUseCase> m_getRoomToken;
    std::shared_ptr<protocol::GetRoomUseCase> m_getRoom;
    std::shared_ptr<platform::media::MediaEngine> m_engine;
    std::shared_ptr<platform::PermissionService> m_permissions;
    std::function<QString()> m_meetingServerUrl;
    // The camera chosen last; new camera tracks open it.
    QString m_cameraDeviceId;
    // The microphone chosen last; new microphone tracks open it.
    QString m_micDeviceId;
    // Turns of each device and of the connection: work of an older turn is let go.
    int m_micTurn = 0;
    int m_cameraTurn = 0;
    int m_connectTurn = 0;
    // The room of a connect in flight, so that a close during it can end it.
    MediaRoomPtr m_connecting;
    std::unique_ptr<JoinRequestWatch> m_joinRequest;
    bool m_handedOver = false;
    // Tracks given to the room by publishTracks: the room stops them.
    QList<LocalTrackPtr> m_published;
};

} // namespace kelvara::room
