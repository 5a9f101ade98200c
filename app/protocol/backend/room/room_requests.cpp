/*
 * Converts between the app's room models and the protobuf messages, with no state beyond one
 * constant table. Builders copy a params struct into a fresh request; readers turn a response into
 * a model. Both directions share the small string helpers and the fromWire and toWire overloads
 * for enums. An absent optional leaves its request field unset, apart from the broadcast flag in
 * createRoom. Unknown enum numbers from the server become unspecified, and an unusable planned
 * date is left out, so the readers report no errors.
 */
#include "protocol/backend/room/room_requests.h"

#include <QTimeZone>

#include <algorithm>
#include <iterator>

namespace kelvara::protocol::requests {
namespace {

// A null and an empty QString both give an empty string, so the message cannot tell them apart.
std::string utf8(const QString &text)
{
    return text.toStdString();
}
QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// Takes the calendar day in the time's own zone, without converting to UTC first: 23:30 on 5 March
// stays 5 March. An invalid QDateTime gives year, month and day 0.
google::type::Date dateOf(const QDateTime &time)
{
    google::type::Date date;
    date.set_year(time.date().year());
    date.set_month(time.date().month());
    date.set_day(time.date().day());
    return date;
}

} // namespace

namespace {
using Permission = models::ParticipantPermissions;
// By wire number.
constexpr Permission kPermissionsByNumber[] = {
    Permission::unspecified,  Permission::sendChat,    Permission::shareAudio,
    Permission::shareVideo,   Permission::shareScreen, Permission::modifyPermissions,
    Permission::moderateRoom, Permission::dataAccess,  Permission::localRecord,
};
} // namespace

// The wire number is the index into the table, so 3 gives shareVideo and the table's order must
// follow the wire enum. Protobuf can deliver numbers this build has no name for, hence the range
// check.
models::ParticipantPermissions fromWire(wire::RoomPermission permission)
{
    // The unsigned cast lets one comparison reject both ends: a negative number wraps to a huge
    // one and fails the size test just as 9 does.
    const auto number = std::size_t(permission);
    return number < std::size(kPermissionsByNumber) ? kPermissionsByNumber[number]
                                                    : Permission::unspecified;
}

wire::RoomPermission toWire(models::ParticipantPermissions permission)
{
    // The reverse lookup uses the same table: the distance from its start to the match is the wire
    // number, so shareScreen, at index 4, gives 4.
    const auto *found =
        std::find(std::begin(kPermissionsByNumber), std::end(kPermissionsByNumber), permission);
    return wire::RoomPermission(found - std::begin(kPermissionsByNumber));
}

models::RoomType fromWire(wire::RoomType type)
{
    switch (type) {
    case wire::ROOM_TYPE_ALL_ON_SCREEN:
        return models::RoomType::allOnScreen;
    case wire::ROOM_TYPE_WEBINAR:
        return models::RoomType::webinar;
    // Takes in the wire's own unspecified value as well as numbers added by a newer server.
    default:
        return models::RoomType::unspecified;
    }
}

wire::RoomType toWire(models::RoomType type)
{
    switch (type) {
    case models::RoomType::allOnScreen:
        return wire::ROOM_TYPE_ALL_ON_SCREEN;
    case models::RoomType::webinar:
        return wire::ROOM_TYPE_WEBINAR;
    // Listed by name with no default label, so a compiler that checks enum switches can point out
    // a newly added room type that has no mapping here.
    case models::RoomType::unspecified:
        break;
    }
    return wire::ROOM_TYPE_UNSPECIFIED;
}

models::RoomPrivacy fromWire(wire::RoomPrivacy privacy)
{
    switch (privacy) {
    case wire::ROOM_PRIVACY_FREE:
        return models::RoomPrivacy::free;
    case wire::ROOM_PRIVACY_PASSWORD:
        return models::RoomPrivacy::password;
    case wire::ROOM_PRIVACY_ZQ_AUTH:
        return models::RoomPrivacy::zqAuth;
    case wire::ROOM_PRIVACY_ZQ_AUTH_INVITES:
        return models::RoomPrivacy::zqAuthInvites;
    case wire::ROOM_PRIVACY_ZQ_AUTH_EMPLOYEES:
        return models::RoomPrivacy::zqAuthEmployees;
    // A privacy mode this build does not know reads as unspecified, never as free, so callers can
    // tell it from an open room.
    default:
        return models::RoomPrivacy::unspecified;
    }
}

wire::RoomPrivacy toWire(models::RoomPrivacy privacy)
{
    switch (privacy) {
    case models::RoomPrivacy::free:
        return wire::ROOM_PRIVACY_FREE;
    case models::RoomPrivacy::password:
        return wire::ROOM_PRIVACY_PASSWORD;
    case models::RoomPrivacy::zqAuth:
        return wire::ROOM_PRIVACY_ZQ_AUTH;
    case models::RoomPrivacy::zqAuthInvites:
        return wire::ROOM_PRIVACY_ZQ_AUTH_INVITES;
    case models::RoomPrivacy::zqAuthEmployees:
        return wire::ROOM_PRIVACY_ZQ_AUTH_EMPLOYEES;
    case models::RoomPrivacy::unspecified:
        break;
    }
    return wire::ROOM_PRIVACY_UNSPECIFIED;
}

wire::GetRoomRequest getRoom(const models::GetRoomParams &params)
{
    wire::GetRoomRequest request;
    request.set_roomid(utf8(params.roomId));
    return request;
}

wire::JoinRoomRequest joinRoom(const models::JoinRoomParams &params)
{
    wire::JoinRoomRequest request;
    request.set_roomid(utf8(params.roomId));
    if (params.inviteId)
        request.set_inviteid(utf8(*params.inviteId));
    return request;
}

wire::GetRoomTokenRequest getRoomToken(const models::GetRoomTokenParams &params)
{
    wire::GetRoomTokenRequest request;
    request.set_roomid(utf8(params.roomId));
    // Fixed for every token request; callers have no parameter to change it.
    request.set_devicetype(wire::PARTICIPANT_DEVICE_TYPE_DESKTOP);
    if (params.displayName)
        request.set_displayname(utf8(*params.displayName));
    // Tests whether an answer is present, not what it is: an engaged false is still sent, while an
    // absent one leaves the field untouched.
    if (params.givenAnalyticsAgreement)
        request.set_givenanalyticsagreement(*params.givenAnalyticsAgreement);
    return request;
}

wire::CreateRoomV2Request createRoom(const models::CreateRoomParams &params)
{
    wire::CreateRoomV2Request request;
    request.set_title(utf8(params.roomName));
    request.set_permanent(params.isPermanent);
    request.set_roomtype(toWire(params.roomType));
    request.set_roomprivacy(toWire(params.roomPrivacy));
    request.set_haswaitingroom(params.hasWaitingRoom);
    if (params.description)
        request.set_description(utf8(*params.description));
    // Date and time are written independently, so either may be sent alone, but roomInfo reads
    // back a planned moment only when both are present.
    if (params.plannedDate)
        *request.mutable_planneddate() = dateOf(*params.plannedDate);
    // Only hours and minutes are carried; seconds in the planned time are dropped.
    if (params.plannedTime) {
        request.mutable_plannedtime()->set_hours(params.plannedTime->hour());
        request.mutable_plannedtime()->set_minutes(params.plannedTime->minute());
    }
    // Integer division discards the remainder: a count of 90'500'000 gives 90 seconds.
    if (params.plannedDuration)
        request.mutable_plannedduration()->set_seconds(params.plannedDuration->count() / 1'000'000);
    // The cast passes the model's day number through unchanged, so the numbering of
    // models::DayOfWeek must match the wire enum. An absent list and an empty one build the same
    // message.
    if (params.repeatAt)
        for (models::DayOfWeek day : *params.repeatAt)
            request.add_repeatat(wire::DayOfWeek(int(day)));
    if (params.stopRepeatDate)
        *request.mutable_stoprepeatdate() = dateOf(*params.stopRepeatDate);
    // Unlike the other optionals here, an absent value is written as false.
    request.set_broadcastenabled(params.broadcastEnabled.value_or(false));
    if (params.participantsEmails)
        for (const QString &email : *params.participantsEmails)
            request.add_participantsemails(utf8(email));
    return request;
}

// Granting and revoking differ only in message type, so one body serves both; it compiles for any
// request with the same setter names. Permissions keep their order and duplicates, and an empty
// list gives a request with no permissions.
template <class Request> Request permissionsRequest(const models::PermissionsParams &params)
{
    Request request;
    request.set_roomid(utf8(params.roomId));
    request.set_participantid(utf8(params.participantId));
    for (models::ParticipantPermissions permission : params.permissions)
        request.add_permissions(toWire(permission));
    return request;
}

wire::GivePermissionsRequest givePermissions(const models::PermissionsParams &params)
{
    return permissionsRequest<wire::GivePermissionsRequest>(params);
}

wire::RemovePermissionsRequest removePermissions(const models::PermissionsParams &params)
{
    return permissionsRequest<wire::RemovePermissionsRequest>(params);
}

// Builds a partial update: fields whose param is absent are not set. Each condition checks for
// presence, so an engaged false reaches its setter and can switch a feature off.
wire::UpdateActiveRoomRequest updateActiveRoom(const models::UpdateActiveRoomParams &params)
{
    wire::UpdateActiveRoomRequest request;
    request.set_roomid(utf8(params.roomId));
    if (params.title)
        request.set_title(utf8(*params.title));
    if (params.roomPrivacy)
        request.set_roomprivacy(toWire(*params.roomPrivacy));
    if (params.hasWaitingRoom)
        request.set_haswaitingroom(*params.hasWaitingRoom);
    if (params.usersCanShareAudio)
        request.set_userscanshareaudio(*params.usersCanShareAudio);
    if (params.usersCanShareVideo)
        request.set_userscansharevideo(*params.usersCanShareVideo);
    if (params.usersCanShareScreen)
        request.set_userscansharescreen(*params.usersCanShareScreen);
    if (params.allowRoomTransition)
        request.set_allowroomtransition(*params.allowRoomTransition);
    return request;
}

wire::GetRoomSessionParticipantsRequest
getRoomSessionParticipants(const models::GetRoomSessionParticipantsParams &params)
{
    wire::GetRoomSessionParticipantsRequest request;
    // Always starts at the first entry, so the limit is the most a caller can ask for in one go;
    // it is passed on unchecked.
    request.set_skip(0);
    request.set_limit(params.limit);
    if (params.search)
        request.set_search(utf8(*params.search));
    request.set_roomid(utf8(params.roomId));
    request.set_roomsid(utf8(params.roomSid));
    return request;
}

wire::GetRoomSessionsRequest getRoomSessions(const models::GetRoomSessionsParams &params)
{
    wire::GetRoomSessionsRequest request;
    request.set_skip(0);
    request.set_limit(params.limit);
    request.set_roomid(utf8(params.roomId));
    // The zone attached to params.date is discarded and its clock reading reinterpreted: 12:00
    // labelled UTC, on a machine at UTC+3, is sent as 09:00 UTC.
    if (params.date) {
        // The same wall-clock time, read in the local zone.
        const QDateTime local(params.date->date(), params.date->time(),
                              QTimeZone::systemTimeZone());
        // Splits into whole seconds and the rest as nanoseconds: 1'700'000'000'123 ms gives
        // 1'700'000'000 s and 123'000'000 ns. The remainder stays below 1000, so the product fits
        // in int32_t.
        const qint64 millis = local.toMSecsSinceEpoch();
        request.mutable_date()->set_seconds(millis / 1000);
        request.mutable_date()->set_nanos(int32_t((millis % 1000) * 1'000'000));
    }
    return request;
}

models::JoinRoomResult joinRoomResult(const wire::JoinRoomResponse &response)
{
    models::JoinRoomResult result;
    result.roomType = fromWire(response.roomtype());
    // Protobuf stores repeated enums as plain ints, so the cast is needed to pick the permission
    // overload of fromWire. An unknown number is appended as unspecified, not skipped.
    for (int permission : response.permissions())
        result.permissions.append(fromWire(wire::RoomPermission(permission)));
    return result;
}

models::RoomInfoModel roomInfo(const wire::GetRoomResponse &response)
{
    models::RoomInfoModel info;
    info.roomId = text(response.roomid());
    info.ownerId = text(response.ownerid());
    info.title = text(response.title());
    info.roomType = fromWire(response.roomtype());
    info.roomPrivacy = fromWire(response.roomprivacy());
    info.permanent = response.permanent();
    info.hasWaitingRoom = response.haswaitingroom();
    info.requiredAnalyticsAgreement = response.requiredanalyticsagreement();
    info.broadcastEnabled = response.broadcastenabled();
    // plannedAt keeps its default unless both parts are present and valid; 30 February or hour 24
    // leaves it unset. The result is in local time, and any seconds on the wire are ignored.
    if (response.has_planneddate() && response.has_plannedtime()) {
        const auto &planned = response.planneddate();
        const QDate date(planned.year(), planned.month(), planned.day());
        const QTime time(response.plannedtime().hours(), response.plannedtime().minutes());
        // The wire date's years are 1..9999; QDate takes others that no date text can hold.
        if (planned.year() >= 1 && planned.year() <= 9999 && date.isValid() && time.isValid())
            info.plannedAt = QDateTime(date, time);
    }
    return info;
}

models::BanList banList(const wire::BanListResponse &response)
{
    models::BanList list;
    // The response holds a map keyed by user id, so each id occurs once; an empty map gives an
    // empty list.
    for (const auto &[userId, user] : response.bannedusers())
        list.insert(text(userId),
                    models::BanListEntry{text(user.displayname()), text(user.avatarurl())});
    return list;
}

} // namespace kelvara::protocol::requests
