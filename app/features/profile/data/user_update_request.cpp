#include "features/profile/data/profile_user_reply.h"

namespace kelvara::profile {
namespace {
QString textOf(const std::string &value)
{
    return QString::fromStdString(value);
}
} // namespace

models::UserInfoModel userFromReply(const protocol::wire::GetUserInfoResponse &reply, qint64 nowMs)
{
    models::UserInfoModel user;
    user.userId = textOf(reply.userid());
    user.displayedName = textOf(reply.displayname());
    user.avatarUrl = reply.avatarurl().empty()
                         ? QString()
                         : textOf(reply.avatarurl()) + u'?' + QString::number(nowMs);
    user.firstName = textOf(reply.firstname());
    user.lastName = textOf(reply.lastname());
    user.phoneNumber = textOf(reply.phone());
    user.email = textOf(reply.email());
    user.birthDate = textOf(reply.birthdate());
    user.statusText = textOf(reply.statustext());
    user.employeeId = int(reply.employeeid());
    switch (reply.sex()) {
    case protocol::wire::M:
        user.gender = models::Gender::male;
        break;
    case protocol::wire::F:
        user.gender = models::Gender::female;
        break;
    default:
        user.gender = models::Gender::unspecified;
    }
    user.patronymic = textOf(reply.patronymic());
    user.emailNotification = reply.emailnotifications();
    return user;
}

protocol::wire::UpdateUserInfoRequest updateRequestOf(const EditProfileParams &params)
{
    protocol::wire::UpdateUserInfoRequest request;
    request.set_firstname(params.displayName.toStdString());
    request.set_displayname(params.firstName.toStdString());
    if (params.lastName)
        request.set_lastname(params.lastName->toStdString());
    if (params.email)
        request.set_email(params.email->toStdString());
    if (params.birthDate)
        request.set_birthdate(params.birthDate->toStdString());
    if (params.patronymic)
        request.set_patronymic(params.patronymic->toStdString());
    if (params.gender == models::Gender::male)
        request.set_sex(protocol::wire::M);
    else if (params.gender == models::Gender::female)
        request.set_sex(protocol::wire::F);
    if (params.emailNotification)
        request.set_emailnotifications(*params.emailNotification);
    return request;
}

} // namespace kelvara::profile
