#pragma once

#include "base/language.h"

#include <QString>

#include <optional>

// What a participants panel row offers: whether the local user may moderate the person, and for
// each media button its icon, its tooltip and what a press does.
namespace kelvara::room {

struct ParticipantRowFacts {
    bool ownRow = false;        // the local media participant
    bool targetIsOwner = false; // the room's owner
    bool localIsOwner = false;  // the signed-in user owns the room
    bool localIsModerator = false;
    bool targetIsModerator = false;
    bool broadcastEnabled = false;
    bool webinar = false;
    bool holdsAudio = false; // shareAudio
    bool holdsVideo = false; // shareVideo
    bool microphoneOn = false;
    bool cameraOn = false;
    bool screenShareOn = false;
    bool handRaised = false;
};

enum class RowTooltip {
    none,
    disableMicrophone,
    enableMicrophone,
    forbidMicrophone,
    allowMicrophone,
    disableCamera,
    enableCamera,
    forbidCamera,
    allowCamera,
    stopScreenShare
};

enum class RowAction {
    none,
    switchOwnMicrophone, // the selected input on or off
    switchOwnCamera,
    stopOwnScreenShare,
    muteMicrophone, // a moderator turns the person's source off
    muteCamera,
    muteScreenShare,
    toggleMicrophoneRight, // a moderator forbids or allows the source
    toggleCameraRight,
    giveTheFloor, // the microphone right, then the request to turn it on
};

struct RowButton {
    QString icon; // asset path
    RowTooltip tooltip = RowTooltip::none;
    RowAction action = RowAction::none; // none: shown disabled
    friend bool operator==(const RowButton &, const RowButton &) = default;
};

struct ParticipantRowControls {
    bool canModerate = false;
    bool giveTheFloor = false; // instead of the media buttons
    bool handIcon = false;
    std::optional<RowButton> screenShare; // only while sharing
    RowButton microphone;
    RowButton camera;
    friend bool operator==(const ParticipantRowControls &,
                           const ParticipantRowControls &) = default;
};

// Not the user's own row nor the owner's, not in a broadcast, and the local user owns the room
// or moderates a non-moderator. The own row is ruled out outright: the list's metadata of the
// user may lag behind the rights that made the user a moderator.
[[nodiscard]] bool canModerateParticipant(const ParticipantRowFacts &facts);

[[nodiscard]] ParticipantRowControls participantRowControls(const ParticipantRowFacts &facts);

[[nodiscard]] QString rowTooltipText(RowTooltip tooltip, Language language);

} // namespace kelvara::room
