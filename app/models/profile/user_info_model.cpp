#include "models/profile/user_info_model.h"

#include "base/values/json_form.h"

namespace kelvara::models {

QByteArray storedUserText(const UserInfoModel &user)
{
    return QByteArray::fromStdString(toJson(user).dump());
}

std::optional<UserInfoModel> storedUserFromText(QByteArrayView text)
{
    if (text.isEmpty())
        return std::nullopt;
    FailureOr<UserInfoModel> read = readJsonText<UserInfoModel>(text);
    if (!read)
        return std::nullopt;
    return std::move(*read);
}

} // namespace kelvara::models
