#pragma once

#include "base/values/fields.h"
#include "core/calls/request_status.h"
#include "models/auth/tokens_info_entity.h"
#include "models/common/picked_file.h"
#include "models/profile/user_entity.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>

// Events and states of the holder that keeps the signed-in user, and of the profile editor.
namespace kelvara::models {

// The entries of the avatar picture's menu.
enum class ImagePickerActionsEnum { camera, gallery, delete_ };
KELVARA_ENUM(ImagePickerActionsEnum, camera, gallery, delete_);

namespace user_event {

struct LoadUser {};
KELVARA_CASE(LoadUser, "UserEvent", "loadUser");

struct Started {};
KELVARA_CASE(Started, "UserEvent", "started");

struct UpdateUser {
    UserEntity user;
};
KELVARA_CASE(UpdateUser, "UserEvent", "updateUser", user);

struct ChangeDisplayedName {
    QString displayedName;
};
KELVARA_CASE(ChangeDisplayedName, "UserEvent", "changeDisplayedName", displayedName);

} // namespace user_event

using UserEvent = std::variant<user_event::LoadUser, user_event::Started, user_event::UpdateUser,
                               user_event::ChangeDisplayedName>;

struct UserState {
    RequestStatus getUserInfoStatus = RequestInitial{};
    std::optional<UserEntity> user;
};
KELVARA_FIELDS(UserState, getUserInfoStatus, user);

namespace profile_event {

struct InitUser {
    UserEntity user;
};
KELVARA_CASE(InitUser, "ProfileBlocEvent", "initUser", user);

// The token set compares by identity.
struct DeleteProfile {
    std::shared_ptr<TokensInfoEntity> zqAuthTokensInfo;
};
KELVARA_CASE(DeleteProfile, "ProfileBlocEvent", "deleteProfile", zqAuthTokensInfo);

struct EditProfile {
    QString name;
    QString lastName;
    QString middleName;
    QString birthDate;
    QString email;
};
KELVARA_CASE(EditProfile, "ProfileBlocEvent", "editProfile", name, lastName, middleName, birthDate,
             email);

struct SelectImage {
    std::shared_ptr<PickedFile> image;
};
KELVARA_CASE(SelectImage, "ProfileBlocEvent", "selectImage", image);

struct RemoveImage {};
KELVARA_CASE(RemoveImage, "ProfileBlocEvent", "removeImage");

struct NameChange {
    QString text;
};
KELVARA_CASE(NameChange, "ProfileBlocEvent", "nameChange", text);
struct LastNameChange {
    QString text;
};
KELVARA_CASE(LastNameChange, "ProfileBlocEvent", "lastNameChange", text);
struct PatronymicChange {
    QString text;
};
KELVARA_CASE(PatronymicChange, "ProfileBlocEvent", "patronymicChange", text);
struct EmailChange {
    QString text;
};
KELVARA_CASE(EmailChange, "ProfileBlocEvent", "emailChange", text);

struct ToggleEmailNotification {};
KELVARA_CASE(ToggleEmailNotification, "ProfileBlocEvent", "toggleEmailNotification");

} // namespace profile_event

using ProfileBlocEvent =
    std::variant<profile_event::InitUser, profile_event::DeleteProfile, profile_event::EditProfile,
                 profile_event::SelectImage, profile_event::RemoveImage, profile_event::NameChange,
                 profile_event::LastNameChange, profile_event::PatronymicChange,
                 profile_event::EmailChange, profile_event::ToggleEmailNotification>;

struct ProfileBlocState {
    RequestStatus deleteProfileStatus = RequestInitial{};
    RequestStatus editProfileStatus = RequestInitial{};
    bool isDeleteImage = false;
    bool hasDataChanges = false;
    std::optional<bool> emailNotification;
    std::optional<UserEntity> user;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> patronymic;
    std::optional<QString> email;
    std::optional<QString> birthDate; // as entered
    std::shared_ptr<PickedFile> selectedUserImage;
    std::optional<Gender> gender;
    std::optional<Failure> nameFailure;
    std::optional<Failure> middleNameFailure;
    std::optional<Failure> lastNameFailure;
    std::optional<Failure> emailFailure;
};
KELVARA_FIELDS(ProfileBlocState, deleteProfileStatus, editProfileStatus, isDeleteImage,
               hasDataChanges, emailNotification, user, firstName, lastName, patronymic, email,
               birthDate, selectedUserImage, gender, nameFailure, middleNameFailure,
               lastNameFailure, emailFailure);

// An absent choice turns on; otherwise it flips.
[[nodiscard]] inline bool toggledEmailNotification(std::optional<bool> current)
{
    return !current.value_or(false);
}

namespace profile_effect {

struct ShowErrorDialog {
    Failure failure;
};
KELVARA_CASE(ShowErrorDialog, "ProfileEffect", "showErrorDialog", failure);

struct DeleteUser {};
KELVARA_CASE(DeleteUser, "ProfileEffect", "deleteUser");

struct ShowEditSuccessSnackBar {};
KELVARA_CASE(ShowEditSuccessSnackBar, "ProfileEffect", "showEditSuccessSnackBar");

} // namespace profile_effect

using ProfileEffect = std::variant<profile_effect::ShowErrorDialog, profile_effect::DeleteUser,
                                   profile_effect::ShowEditSuccessSnackBar>;

} // namespace kelvara::models
