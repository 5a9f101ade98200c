#include "models/meetings/create_room_params_text.h"

#include "base/values/value_text.h"

namespace kelvara::models {

namespace {

// Durations print as whole minutes: the forms plan meetings by the minute.
QString durationText(const std::optional<std::chrono::microseconds> &duration)
{
    if (!duration)
        return QStringLiteral("null");
    return QString::number(std::chrono::duration_cast<std::chrono::minutes>(*duration).count()) +
           u" min";
}

} // namespace

QString createRoomParamsText(const models::CreateRoomParams &params)
{
    QString out = QStringLiteral("CreateRoomParams(\n");
    const auto line = [&out](const char *name, const QString &value) {
        out += u"  " + QString::fromLatin1(name) + u": " + value + u",\n";
    };
    line("userName", params.userName);
    line("ownerId", params.ownerId);
    line("roomId", params.roomId);
    line("roomName", params.roomName);
    line("isPermanent", toText(params.isPermanent));
    line("hasWaitingRoom", toText(params.hasWaitingRoom));
    line("roomType", toText(params.roomType));
    line("roomPrivacy", toText(params.roomPrivacy));
    line("recordAutostart", toText(params.recordAutostart));
    line("parentRoomId", toText(params.parentRoomId));
    line("description", toText(params.description));
    line("plannedDate", toText(params.plannedDate));
    line("plannedTime", params.plannedTime ? QString::number(params.plannedTime->hour()) + u':' +
                                                 QString::number(params.plannedTime->minute())
                                           : QStringLiteral("null"));
    line("plannedDuration", durationText(params.plannedDuration));
    line("repeatAt", toText(params.repeatAt));
    line("stopRepeatDate", toText(params.stopRepeatDate));
    line("notifyBefore", durationText(params.notifyBefore));
    line("participantIds", toText(params.participantIds));
    line("broadcastEnabled", toText(params.broadcastEnabled));
    line("participantsEmails", toText(params.participantsEmails));
    out += u")\n";
    return out;
}

} // namespace kelvara::models
