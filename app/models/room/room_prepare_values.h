#pragma once

#include "base/values/fields.h"
#include "core/calls/request_status.h"
#include "core/settings/background_option.h"
#include "models/common/handle.h"
#include "models/common/picked_file.h"
#include "models/records/day_of_week.h"
#include "models/records/room_records.h"
#include "platform/media/media_device.h"
#include "platform/media/media_types.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

// Held by handle only: models see no further into the media platform.
namespace kelvara::platform::media {
class LocalTrack;
class MediaRoom;
} // namespace kelvara::platform::media

// Values of the pre-join screen, the background picker's camera preview and the virtual
// backgrounds holder.
namespace kelvara::models {

// Which meeting to join, from a code, a link or a created meeting. Held as a handle. The title
// is absent unless the entry point knows one.
struct RoomConnectInfoPayload {
    QString roomId;
    std::optional<QString> roomTitle;
    std::optional<QString> inviteId;
    std::optional<QString> userName;
};
KELVARA_FIELDS(RoomConnectInfoPayload, roomId, roomTitle, inviteId, userName);

using MediaRoomHandle = Handle<platform::media::MediaRoom>;
using LocalTrackHandle = Handle<platform::media::LocalTrack>;

namespace room_prepare_event {

struct Started {
    QList<models::ParticipantPermissions> roomPermissions;
    models::RoomType roomType = models::RoomType::unspecified;
    std::shared_ptr<models::RoomInfoEntity> roomEntity;
};
KELVARA_CASE(Started, "RoomPrepareEvent", "started", roomPermissions, roomType, roomEntity);

struct CheckRoomExistence {
    QString roomId;
    std::optional<QString> inviteId;
};
KELVARA_CASE(CheckRoomExistence, "RoomPrepareEvent", "checkRoomExistence", roomId, inviteId);

struct ConnectToRoom {
    std::shared_ptr<RoomConnectInfoPayload> roomConnectInfoPayload;
    bool isCameraEnabledInSettings = false;
    bool isMicEnabledInSettings = false;
};
KELVARA_CASE(ConnectToRoom, "RoomPrepareEvent", "connectToRoom", roomConnectInfoPayload,
             isCameraEnabledInSettings, isMicEnabledInSettings);

struct Disconnect {};
KELVARA_CASE(Disconnect, "RoomPrepareEvent", "disconnect");

struct Initialize {
    bool isCameraEnabledInSettings = false;
    bool isMicEnabledInSettings = false;
};
KELVARA_CASE(Initialize, "RoomPrepareEvent", "initialize", isCameraEnabledInSettings,
             isMicEnabledInSettings);

struct ToggleMic {};
KELVARA_CASE(ToggleMic, "RoomPrepareEvent", "toggleMic");
struct ToggleCamera {};
KELVARA_CASE(ToggleCamera, "RoomPrepareEvent", "toggleCamera");
struct TurnCamera {};
KELVARA_CASE(TurnCamera, "RoomPrepareEvent", "turnCamera");

struct ChangeCameraDevice {
    platform::media::CameraPosition cameraPosition = platform::media::CameraPosition::Front;
    QString deviceId; // empty when none
};
KELVARA_CASE(ChangeCameraDevice, "RoomPrepareEvent", "changeCameraDevice", cameraPosition,
             deviceId);

// The microphone chosen in the devices holder: the preview's track moves to it.
struct ChangeMicDevice {
    QString deviceId; // empty when none
};
KELVARA_CASE(ChangeMicDevice, "RoomPrepareEvent", "changeMicDevice", deviceId);

struct ValidateUsername {
    bool isValid = false;
};
KELVARA_CASE(ValidateUsername, "RoomPrepareEvent", "validateUsername", isValid);

struct ToggleSaveUsername {};
KELVARA_CASE(ToggleSaveUsername, "RoomPrepareEvent", "toggleSaveUsername");

struct PublishTracks {
    platform::media::MediaDevice audioOutputDevice;
};
KELVARA_CASE(PublishTracks, "RoomPrepareEvent", "publishTracks", audioOutputDevice);

struct ToggleAgreementAnalyticsSending {};
KELVARA_CASE(ToggleAgreementAnalyticsSending, "RoomPrepareEvent",
             "toggleAgreementAnalyticsSending");

} // namespace room_prepare_event

using RoomPrepareEvent =
    std::variant<room_prepare_event::Started, room_prepare_event::CheckRoomExistence,
                 room_prepare_event::ConnectToRoom, room_prepare_event::Disconnect,
                 room_prepare_event::Initialize, room_prepare_event::ToggleMic,
                 room_prepare_event::ToggleCamera, room_prepare_event::TurnCamera,
                 room_prepare_event::ChangeCameraDevice, room_prepare_event::ChangeMicDevice,
                 room_prepare_event::ValidateUsername, room_prepare_event::ToggleSaveUsername,
                 room_prepare_event::PublishTracks,
                 room_prepare_event::ToggleAgreementAnalyticsSending>;

// Where a connected user stands with the host: let in at once or later, kept waiting, or
// turned away. Decided by the holder from the local metadata and the server's join answers.
enum class RoomAdmission { none, waiting, admitted, rejected };
KELVARA_ENUM(RoomAdmission, none, waiting, admitted, rejected);

struct RoomPrepareState {
    RequestStatus joinRoomStatus = RequestInitial{};
    RequestStatus connectRoomStatus = RequestInitial{};
    QList<models::ParticipantPermissions> roomPermissions;
    std::optional<models::RoomType> roomType;
    std::optional<Failure> failure;
    bool micEnabled = false;
    bool cameraEnabled = false;
    LocalTrackHandle videoTrack;
    LocalTrackHandle audioTrack;
    bool isUsernameValid = false;
    bool saveUsername = true;
    platform::media::CameraPosition cameraPosition = platform::media::CameraPosition::Front;
    MediaRoomHandle room;
    std::optional<models::RoomInfoEntity> roomEntity;
    bool isAgreeSendAnalytics = true;
    RoomAdmission admission = RoomAdmission::none;
};
KELVARA_FIELDS(RoomPrepareState, joinRoomStatus, connectRoomStatus, roomPermissions, roomType,
               failure, micEnabled, cameraEnabled, videoTrack, audioTrack, isUsernameValid,
               saveUsername, cameraPosition, room, roomEntity, isAgreeSendAnalytics, admission);

namespace room_prepare_effect {
struct ShowMicPermissionDialog {};
KELVARA_CASE(ShowMicPermissionDialog, "RoomPrepareEffect", "showMicPermissionDialog");
struct ShowCameraPermissionDialog {};
KELVARA_CASE(ShowCameraPermissionDialog, "RoomPrepareEffect", "showCameraPermissionDialog");
} // namespace room_prepare_effect

using RoomPrepareEffect = std::variant<room_prepare_effect::ShowMicPermissionDialog,
                                       room_prepare_effect::ShowCameraPermissionDialog>;

namespace virtual_bg_preview_event {
struct InitPreview {};
KELVARA_CASE(InitPreview, "VirtualBgPreviewEvent", "initPreview");
struct DisposePreview {};
KELVARA_CASE(DisposePreview, "VirtualBgPreviewEvent", "disposePreview");
} // namespace virtual_bg_preview_event

using VirtualBgPreviewEvent =
    std::variant<virtual_bg_preview_event::InitPreview, virtual_bg_preview_event::DisposePreview>;

struct VirtualBgPreviewState {
    RequestStatus trackStatus = RequestInitial{};
    LocalTrackHandle videoTrack;
};
KELVARA_FIELDS(VirtualBgPreviewState, trackStatus, videoTrack);

namespace virtual_background_event {

struct Init {};
KELVARA_CASE(Init, "VirtualBackgroundEvent", "init");
struct GetBackgrounds {};
KELVARA_CASE(GetBackgrounds, "VirtualBackgroundEvent", "getBackgrounds");

struct SelectOption {
    core::BackgroundOption option;
};
KELVARA_CASE(SelectOption, "VirtualBackgroundEvent", "selectOption", option);

struct OnOptionChanged {
    bool isGuest = false;
    core::BackgroundOption option;
};
KELVARA_CASE(OnOptionChanged, "VirtualBackgroundEvent", "onOptionChanged", isGuest, option);

struct DeleteBackground {
    core::BackgroundOption bg;
};
KELVARA_CASE(DeleteBackground, "VirtualBackgroundEvent", "deleteBackground", bg);

struct PickImage {};
KELVARA_CASE(PickImage, "VirtualBackgroundEvent", "pickImage");
struct RetryUpload {};
KELVARA_CASE(RetryUpload, "VirtualBackgroundEvent", "retryUpload");
struct ToggleBlur {};
KELVARA_CASE(ToggleBlur, "VirtualBackgroundEvent", "toggleBlur");
struct CloseUploadFailure {};
KELVARA_CASE(CloseUploadFailure, "VirtualBackgroundEvent", "closeUploadFailure");

} // namespace virtual_background_event

using VirtualBackgroundEvent =
    std::variant<virtual_background_event::Init, virtual_background_event::GetBackgrounds,
                 virtual_background_event::SelectOption, virtual_background_event::OnOptionChanged,
                 virtual_background_event::DeleteBackground, virtual_background_event::PickImage,
                 virtual_background_event::RetryUpload, virtual_background_event::ToggleBlur,
                 virtual_background_event::CloseUploadFailure>;

struct VirtualBackgroundState {
    QList<core::BackgroundOption> backgrounds;
    core::BackgroundOption selectedBgOption = core::BackgroundNone{};
    RequestStatus status = RequestInitial{};
    RequestStatus downloadStatus = RequestInitial{};
    RequestStatus uploadStatus = RequestInitial{};
    std::shared_ptr<PickedFile> lastPickedFile;
    QSet<qint64> uploadingFileIds;
    std::optional<Failure> uploadFailure;
};
KELVARA_FIELDS(VirtualBackgroundState, backgrounds, selectedBgOption, status, downloadStatus,
               uploadStatus, lastPickedFile, uploadingFileIds, uploadFailure);

namespace virtual_background_effect {
struct ShowTooManyBackgroundsNotification {};
KELVARA_CASE(ShowTooManyBackgroundsNotification, "VirtualBackgroundEffect",
             "showTooManyBackgroundsNotification");
} // namespace virtual_background_effect

using VirtualBackgroundEffect =
    std::variant<virtual_background_effect::ShowTooManyBackgroundsNotification>;

} // namespace kelvara::models
