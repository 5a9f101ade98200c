#pragma once

#include "base/values/fields.h"
#include "models/records/permissions.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kelvara::models {

// A participant's metadata as the media server keeps it (JSON keys are the field names;
// every key may be missing).
struct ParticipantMetaModel {
    QString firstName;
    QString lastName;
    QString displayName;
    QString statusText;
    QString avatarUrl;
    QString phone;
    QString email;
    ParticipantDeviceType deviceType = ParticipantDeviceType::unspecified;
    std::optional<qint64> handRaisedTS; // absent: the hand is down
    PermissionList permissions;
    bool waiting = false;
    bool hidden = false;
    QStringList allowedSubRoomIDs;
    QString subRoomId;
    bool invitedToSubRoom = false;
    bool isModeratorCalled = false;
    bool guest = false;
    bool isLocalRecordApproved = false;
    bool isLocalRecording = false;
};
KELVARA_FIELDS(ParticipantMetaModel, firstName, lastName, displayName, statusText, avatarUrl, phone,
               email, deviceType, handRaisedTS, permissions, waiting, hidden, allowedSubRoomIDs,
               subRoomId, invitedToSubRoom, isModeratorCalled, guest, isLocalRecordApproved,
               isLocalRecording);
KELVARA_JSON_DEFAULTS(ParticipantMetaModel, firstName, lastName, displayName, statusText, avatarUrl,
                      phone, email, deviceType, permissions, waiting, hidden, allowedSubRoomIDs,
                      subRoomId, invitedToSubRoom, isModeratorCalled, guest, isLocalRecordApproved,
                      isLocalRecording);
KELVARA_SECRETS(ParticipantMetaModel, phone);

// The metadata the screens hold; the empty value (no metadata known) has no device type.
struct ParticipantMeta {
    QString firstName;
    QString lastName;
    QString displayName;
    QString statusText;
    QString avatarUrl;
    QString phone;
    QString email;
    std::optional<ParticipantDeviceType> deviceType;
    std::optional<qint64> handRaisedTS;
    PermissionList permissions;
    bool waiting = false;
    bool hidden = false;
    QStringList allowedSubRoomIDs;
    QString subRoomId;
    bool invitedToSubRoom = false;
    bool isModeratorCalled = false;
    bool guest = false;
    bool isLocalRecordApproved = false;
    bool isLocalRecording = false;
};
KELVARA_FIELDS(ParticipantMeta, firstName, lastName, displayName, statusText, avatarUrl, phone,
               email, deviceType, handRaisedTS, permissions, waiting, hidden, allowedSubRoomIDs,
               subRoomId, invitedToSubRoom, isModeratorCalled, guest, isLocalRecordApproved,
               isLocalRecording);
KELVARA_SECRETS(ParticipantMeta, phone);

[[nodiscard]] ParticipantMeta toParticipantMeta(const ParticipantMetaModel &model);

} // namespace kelvara::models
