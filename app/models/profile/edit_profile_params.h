#pragma once

#include "base/values/fields.h"
#include "models/profile/gender.h"

#include <QString>

#include <optional>

namespace kelvara::models {

// What a profile edit sends; every field but the two names may be left out.
struct EditProfileParams {
    QString firstName;
    QString displayName;
    std::optional<QString> lastName;
    std::optional<QString> email;
    std::optional<QString> birthDate; // "yyyy-MM-dd"
    std::optional<QString> patronymic;
    std::optional<Gender> gender;
    std::optional<bool> emailNotification;
};
KELVARA_FIELDS(EditProfileParams, firstName, displayName, lastName, email, birthDate, patronymic,
               gender, emailNotification);

} // namespace kelvara::models
