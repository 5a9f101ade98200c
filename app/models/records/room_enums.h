#pragma once

#include "base/values/value_macros.h"

// Enumerations of the meeting metadata and replies, with their wire texts. Device type, room
// type and privacy read an unknown text as unspecified, so a newer server does not make the
// whole metadata unreadable; an unknown permission fails the read.
namespace kelvara::models {

enum class ParticipantPermissions {
    unspecified,
    sendChat,
    shareAudio,
    shareVideo,
    shareScreen,
    modifyPermissions,
    moderateRoom,
    dataAccess,
    localRecord,
};
KELVARA_ENUM(ParticipantPermissions, unspecified, sendChat, shareAudio, shareVideo, shareScreen,
             modifyPermissions, moderateRoom, dataAccess, localRecord);
KELVARA_ENUM_WIRE(ParticipantPermissions, unspecified, "ROOM_PERMISSION_UNSPECIFIED", sendChat,
                  "ROOM_PERMISSION_SEND_CHAT", shareAudio, "ROOM_PERMISSION_SHARE_AUDIO",
                  shareVideo, "ROOM_PERMISSION_SHARE_VIDEO", shareScreen,
                  "ROOM_PERMISSION_SHARE_SCREEN", modifyPermissions,
                  "ROOM_PERMISSION_MODIFY_PERMISSIONS", moderateRoom,
                  "ROOM_PERMISSION_MODERATE_ROOM", dataAccess, "ROOM_PERMISSION_CALL_DATA_ACCESS",
                  localRecord, "ROOM_PERMISSION_LOCAL_RECORD");

enum class ParticipantDeviceType { unspecified, ios, android, webDesktop, webMobile, desktop };
KELVARA_ENUM(ParticipantDeviceType, unspecified, ios, android, webDesktop, webMobile, desktop);
KELVARA_ENUM_WIRE(ParticipantDeviceType, unspecified, "PARTICIPANT_DEVICE_TYPE_UNSPECIFIED", ios,
                  "PARTICIPANT_DEVICE_TYPE_IOS", android, "PARTICIPANT_DEVICE_TYPE_ANDROID",
                  webDesktop, "PARTICIPANT_DEVICE_TYPE_WEB_DESKTOP", webMobile,
                  "PARTICIPANT_DEVICE_TYPE_WEB_MOBILE", desktop, "PARTICIPANT_DEVICE_TYPE_DESKTOP");
constexpr ParticipantDeviceType kelvaraEnumFallback(values::Tag<ParticipantDeviceType>)
{
    return ParticipantDeviceType::unspecified;
}

enum class RoomType { unspecified, allOnScreen, webinar };
KELVARA_ENUM(RoomType, unspecified, allOnScreen, webinar);
KELVARA_ENUM_WIRE(RoomType, unspecified, "ROOM_TYPE_UNSPECIFIED", allOnScreen,
                  "ROOM_TYPE_ALL_ON_SCREEN", webinar, "ROOM_TYPE_WEBINAR");
constexpr RoomType kelvaraEnumFallback(values::Tag<RoomType>)
{
    return RoomType::unspecified;
}

enum class RoomPrivacy { free, password, unspecified, zqAuthInvites, zqAuth, zqAuthEmployees };
KELVARA_ENUM(RoomPrivacy, free, password, unspecified, zqAuthInvites, zqAuth, zqAuthEmployees);
KELVARA_ENUM_WIRE(RoomPrivacy, free, "ROOM_PRIVACY_FREE", password, "ROOM_PRIVACY_PASSWORD",
                  unspecified, "ROOM_PRIVACY_UNSPECIFIED", zqAuthInvites,
                  "ROOM_PRIVACY_ZQ_AUTH_INVITES", zqAuth, "ROOM_PRIVACY_ZQ_AUTH", zqAuthEmployees,
                  "ROOM_PRIVACY_ZQ_AUTH_EMPLOYEES");
constexpr RoomPrivacy kelvaraEnumFallback(values::Tag<RoomPrivacy>)
{
    return RoomPrivacy::unspecified;
}

// Who a poll is meant for.
enum class PollTargetGroup { all, speakers, listenersAndSpeakers, listeners };
KELVARA_ENUM(PollTargetGroup, all, speakers, listenersAndSpeakers, listeners);

} // namespace kelvara::models
