#pragma once

#include "core/values/fields.h"

namespace kelvara::protocol {

// kelvara.v1.RoomPermission, numbered as on the wire, for records that must not
// see generated types.
enum class RoomPermission {
    unspecified = 0,
    sendChat = 1,
    shareAudio = 2,
    shareVideo = 3,
    shareScreen = 4,
    modifyPermissions = 5,
    moderateRoom = 6,
    callDataAccess = 7,
    localRecord = 8,
};
KELVARA_ENUM(RoomPermission, unspecified, sendChat, shareAudio, shareVideo, shareScreen,
             modifyPermissions, moderateRoom, callDataAccess, localRecord);
KELVARA_ENUM_WIRE(RoomPermission, unspecified, "ROOM_PERMISSION_UNSPECIFIED", sendChat,
                  "ROOM_PERMISSION_SEND_CHAT", shareAudio, "ROOM_PERMISSION_SHARE_AUDIO",
                  shareVideo, "ROOM_PERMISSION_SHARE_VIDEO", shareScreen,
                  "ROOM_PERMISSION_SHARE_SCREEN", modifyPermissions,
                  "ROOM_PERMISSION_MODIFY_PERMISSIONS", moderateRoom,
                  "ROOM_PERMISSION_MODERATE_ROOM", callDataAccess,
                  "ROOM_PERMISSION_CALL_DATA_ACCESS", localRecord, "ROOM_PERMISSION_LOCAL_RECORD");

enum class RoomType { unspecified, allOnScreen, webinar };
KELVARA_ENUM(RoomType, unspecified, allOnScreen, webinar);
KELVARA_ENUM_WIRE(RoomType, unspecified, "ROOM_TYPE_UNSPECIFIED", allOnScreen,
                  "ROOM_TYPE_ALL_ON_SCREEN", webinar, "ROOM_TYPE_WEBINAR");

enum class RoomPrivacy { unspecified, free, password, zqAuth, zqAuthInvites, zqAuthEmployees };
KELVARA_ENUM(RoomPrivacy, unspecified, free, password, zqAuth, zqAuthInvites, zqAuthEmployees);
KELVARA_ENUM_WIRE(RoomPrivacy, unspecified, "ROOM_PRIVACY_UNSPECIFIED", free, "ROOM_PRIVACY_FREE",
                  password, "ROOM_PRIVACY_PASSWORD", zqAuth, "ROOM_PRIVACY_ZQ_AUTH", zqAuthInvites,
                  "ROOM_PRIVACY_ZQ_AUTH_INVITES", zqAuthEmployees,
                  "ROOM_PRIVACY_ZQ_AUTH_EMPLOYEES");

enum class DayOfWeek {
    dayOfWeekUnspecified,
    monday,
    tuesday,
    wednesday,
    thursday,
    friday,
    saturday,
    sunday
};
KELVARA_ENUM(DayOfWeek, dayOfWeekUnspecified, monday, tuesday, wednesday, thursday, friday,
             saturday, sunday);

} // namespace kelvara::protocol
