#include "models/mappers/user_reply_mapper.h"

namespace kelvara::models {
namespace {
QString textOf(const std::string &value)
{
    return QString::fromStdString(value);
}

Gender genderOf(kelvara::v1::Gender sex)
{
    switch (sex) {
    case kelvara::v1::M:
        return Gender::male;
    case kelvara::v1::F:
        return Gender::female;
    default:
        return Gender::unspecified;
    }
}
} // namespace

UserInfoModel userFromReply(const kelvara::v1::GetUserInfoResponse &reply, qint64 nowMs)
{
    UserInfoModel user;
    user.userId = textOf(reply.userid());
    user.displayedName = textOf(reply.displayname());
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

} // namespace kelvara::models
