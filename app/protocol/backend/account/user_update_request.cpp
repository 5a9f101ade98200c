/*
 * Builds the profile update message from the edit form's values, setting an optional field only
 * when the form supplies it.
 */
#include "protocol/backend/account/user_update_request.h"

namespace kelvara::protocol {

wire::UpdateUserInfoRequest updateRequestOf(const models::EditProfileParams &params)
{
    wire::UpdateUserInfoRequest request;
    request.set_firstname(params.displayName.toStdString());
    request.set_displayname(params.firstName.toStdString());
    // Presence is what counts, not content: an optional holding an empty string is still set in
    // the request, while an empty optional leaves the field untouched.
    if (params.lastName)
        request.set_lastname(params.lastName->toStdString());
    if (params.email)
        request.set_email(params.email->toStdString());
    if (params.birthDate)
        request.set_birthdate(params.birthDate->toStdString());
    if (params.patronymic)
        request.set_patronymic(params.patronymic->toStdString());
    // Any gender value besides these two leaves sex unset.
    if (params.gender == models::Gender::male)
        request.set_sex(wire::M);
    else if (params.gender == models::Gender::female)
        request.set_sex(wire::F);
    // Tests for presence, so a stored false is sent as false.
    if (params.emailNotification)
        request.set_emailnotifications(*params.emailNotification);
    return request;
}

} // namespace kelvara::protocol
