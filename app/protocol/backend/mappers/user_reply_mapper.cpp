/*
 * Copies the fields of a user reply into the stored user model, converting text, gender and the
 * photo address on the way.
 */
#include "protocol/backend/mappers/user_reply_mapper.h"

namespace kelvara::protocol {
namespace {
QString textOf(const std::string &value)
{
    return QString::fromStdString(value);
}

models::Gender genderOf(kelvara::v1::Gender sex)
{
    switch (sex) {
    case kelvara::v1::M:
        return models::Gender::male;
    case kelvara::v1::F:
        return models::Gender::female;
    // Also takes values this build does not know, which proto3 enums let through, so a newer
    // server cannot break the mapping.
    default:
        return models::Gender::unspecified;
    }
}
} // namespace

models::UserInfoModel userFromReply(const kelvara::v1::GetUserInfoResponse &reply, qint64 nowMs)
{
    models::UserInfoModel user;
    user.userId = textOf(reply.userid());
    user.displayedName = textOf(reply.displayname());
    // With nowMs 1700000000000, a.png becomes a.png?1700000000000. The check keeps an empty
    // address from turning into a bare "?1700000000000", which would look like a photo.
    if (!reply.avatarurl().empty())
        user.avatarUrl = textOf(reply.avatarurl()) + u'?' + QString::number(nowMs);
    user.firstName = textOf(reply.firstname());
    user.lastName = textOf(reply.lastname());
    user.phoneNumber = textOf(reply.phone());
    user.email = textOf(reply.email());
    user.birthDate = textOf(reply.birthdate());
    user.statusText = textOf(reply.statustext());
    user.employeeId = int(reply.employeeid());
    user.gender = genderOf(reply.sex());
    user.patronymic = textOf(reply.patronymic());
    user.emailNotification = reply.emailnotifications();
    return user;
}

} // namespace kelvara::protocol
