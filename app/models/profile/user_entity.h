#pragma once

#include "base/values/fields.h"
#include "models/profile/gender.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kelvara::models {

// The signed-in user as the screens show it.
struct UserEntity {
    QString userId;
    QString displayedName;
    QString avatarUrl;
    QString firstName;
    QString lastName;
    QString phoneNumber;
    QString email;
    std::optional<QDate> birthDate;
    QString statusText;
    std::optional<int> employeeId;
    Gender gender = Gender::unspecified;
    QString patronymic;
    bool emailNotification = false;
};
KELVARA_FIELDS(UserEntity, userId, displayedName, avatarUrl, firstName, lastName, phoneNumber,
               email, birthDate, statusText, employeeId, gender, patronymic, emailNotification);
KELVARA_SECRETS(UserEntity, phoneNumber);

} // namespace kelvara::models
