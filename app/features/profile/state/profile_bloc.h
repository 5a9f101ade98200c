#pragma once

#include "base/state/state_holder.h"
#include "features/profile/domain/profile_use_cases.h"
#include "models/profile/profile_values.h"

#include <functional>

namespace kelvara::profile {

// The profile page's form: edited fields with their failures, whether anything differs
// from the saved user, the save (photo removal, photo upload, then the data) and the
// deletion of the account.
class ProfileBloc final : public StateHolder<models::ProfileBlocState, models::ProfileBlocEvent,
                                             models::ProfileEffect> {
public:
    // Ends the marketplace session at the server; its outcome does not matter here.
    using Logoff = std::function<QCoro::Task<>(models::TokensInfoEntity)>;

    ProfileBloc(DeleteProfileUseCase deleteProfile, UploadAvatarUseCase uploadAvatar,
                DeleteAvatarUseCase deleteAvatar, EditProfileUseCase editProfile, Logoff logoff);

private:
    using State = models::ProfileBlocState;
    void onInitUser(const models::profile_event::InitUser &event);
    void onNameChange(const models::profile_event::NameChange &event);
    void onLastNameChange(const models::profile_event::LastNameChange &event);
    void onPatronymicChange(const models::profile_event::PatronymicChange &event);
    void onEmailChange(const models::profile_event::EmailChange &event);
    void onToggleEmailNotification(const models::profile_event::ToggleEmailNotification &);
    void onSelectImage(const models::profile_event::SelectImage &event);
    void onRemoveImage(const models::profile_event::RemoveImage &);
    QCoro::Task<> onEditProfile(const models::profile_event::EditProfile &event, Emitter emit);
    QCoro::Task<> onDeleteProfile(const models::profile_event::DeleteProfile &event, Emitter emit);

    void failEdit(const Emitter &emit, const Failure &failure);
    // Publishes the edited state, then whether it differs from the saved user.
    void publishEdited(State next);

    DeleteProfileUseCase m_deleteProfile;
    UploadAvatarUseCase m_uploadAvatar;
    DeleteAvatarUseCase m_deleteAvatar;
    EditProfileUseCase m_editProfile;
    Logoff m_logoff;
};

// The first failure of the entered texts, and the state field it belongs in.
struct ProfileFieldFailure {
    std::optional<Failure> models::ProfileBlocState::*field;
    Failure failure;
};
std::optional<ProfileFieldFailure>
firstProfileFailure(const models::profile_event::EditProfile &entered);
// Whether the form differs from the saved user (photo changes included).
bool profileHasChanges(const models::ProfileBlocState &state);

} // namespace kelvara::profile
