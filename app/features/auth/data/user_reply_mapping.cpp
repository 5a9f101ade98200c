#include "features/auth/data/user_reply_mapping.h"

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {
std::optional<QString> textOf(const std::string &value)
{
    return QString::fromStdString(value);
}
} // namespace

models::UserInfoModel userFromReply(const protocol::wire::GetUserInfoResponse &reply, qint64 nowMs)
{
    models::UserInfoModel user;
    user.userId = QString::fromStdString(reply.userid());
    user.displayedName = QString::fromStdString(reply.displayname());
    user.avatarUrl = reply.avatarurl().empty()
                         ? QString()
                         : QString::fromStdString(reply.avatarurl()) + u'?' + QString::number(nowMs);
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

} // namespace kelvara::auth
