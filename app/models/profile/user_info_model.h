#pragma once

#include "base/values/fields.h"
#include "models/profile/gender.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kelvara::models {

// The signed-in user's profile as kept on the device, so names and avatars show at once.
struct UserInfoModel {
    QString userId;
    QString displayedName;
    std::optional<QString> avatarUrl;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> phoneNumber;
    std::optional<QString> email;
    std::optional<QString> birthDate; // the backend's date text, "yyyy-MM-dd"
    std::optional<QString> statusText;
    std::optional<int> employeeId;
    std::optional<Gender> gender;
    std::optional<QString> patronymic;
    std::optional<bool> emailNotification;
};
KELVARA_FIELDS(UserInfoModel, userId, displayedName, avatarUrl, firstName, lastName, phoneNumber,
               email, birthDate, statusText, employeeId, gender, patronymic, emailNotification);
KELVARA_SECRETS(UserInfoModel, phoneNumber);

// The stored JSON text, and the user read back from it: absent, empty, broken text or a record
// that does not read all give no stored user.
QByteArray storedUserText(const UserInfoModel &user);
std::optional<UserInfoModel> storedUserFromText(QByteArrayView text);

} // namespace kelvara::models
