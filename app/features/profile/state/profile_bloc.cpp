#include "features/profile/state/profile_bloc.h"

#include "core/texts/email_address.h"
#include "features/profile/domain/profile_name_rules.h"

namespace kelvara::profile {

using namespace models::profile_event;
using models::ProfileBlocState;
namespace effect = models::profile_effect;

ProfileBloc::ProfileBloc(DeleteProfileUseCase deleteProfile, UploadAvatarUseCase uploadAvatar,
                         DeleteAvatarUseCase deleteAvatar, EditProfileUseCase editProfile,
                         Logoff logoff)
    : StateHolder(ProfileBlocState{})
    , m_deleteProfile(deleteProfile)
    , m_uploadAvatar(uploadAvatar)
    , m_deleteAvatar(deleteAvatar)
    , m_editProfile(editProfile)
    , m_logoff(std::move(logoff))
{
    on<InitUser>(&ProfileBloc::onInitUser);
    on<NameChange>(&ProfileBloc::onNameChange);
    on<LastNameChange>(&ProfileBloc::onLastNameChange);
    on<PatronymicChange>(&ProfileBloc::onPatronymicChange);
    on<EmailChange>(&ProfileBloc::onEmailChange);
    on<ToggleEmailNotification>(&ProfileBloc::onToggleEmailNotification);
    on<SelectImage>(&ProfileBloc::onSelectImage);
    on<RemoveImage>(&ProfileBloc::onRemoveImage);
    on<EditProfile>(&ProfileBloc::onEditProfile);
    on<DeleteProfile>(&ProfileBloc::onDeleteProfile);
}

bool profileHasChanges(const ProfileBlocState &state)
{
    const models::UserEntity saved = state.user.value_or(models::UserEntity{});
    const auto differs = [](const std::optional<QString> &edited, const QString &stored) {
        return edited.value_or(QString()) != stored;
    };
    const bool sameGender = state.gender.value_or(models::Gender::unspecified) == saved.gender;
    const bool sameNotification =
        state.user ? state.emailNotification == saved.emailNotification : !state.emailNotification;
    if (differs(state.firstName, saved.displayedName) || differs(state.lastName, saved.lastName) ||
        differs(state.patronymic, saved.patronymic) || !sameGender ||
        state.birthDate.value_or(QString()) !=
            (saved.birthDate ? saved.birthDate->toString(u"dd.MM.yyyy") : QString()) ||
        differs(state.email, saved.email) || !sameNotification)
        return true;
    if (!state.user)
        return false;
    return (state.isDeleteImage && !saved.avatarUrl.isEmpty()) ||
           state.selectedUserImage != nullptr;
}

void ProfileBloc::publishEdited(State next)
{
    next.hasDataChanges = profileHasChanges(next);
    publish(std::move(next));
}

void ProfileBloc::onInitUser(const InitUser &event)
{
    State next = state();
    const models::UserEntity &user = event.user;
    next.user = user;
    next.firstName = user.displayedName;
    next.lastName = user.lastName;
    next.patronymic = user.patronymic;
    next.birthDate =
        user.birthDate ? std::optional(user.birthDate->toString(u"dd.MM.yyyy")) : std::nullopt;
    next.email = user.email;
    next.gender = user.gender;
    next.emailNotification = user.emailNotification;
    publish(std::move(next));
}

void ProfileBloc::onNameChange(const NameChange &event)
{
    State next = state();
    if (event.text.isEmpty() || !hasOnlyNameCharacters(event.text)) {
        next.nameFailure = event.text.isEmpty() ? Failure(RequiredFieldEmptyFailure{})
                                                : Failure(InvalidNameCharactersFailure{});
        publish(std::move(next));
        return;
    }
    next.firstName = event.text;
    next.nameFailure.reset();
    publishEdited(std::move(next));
}

void ProfileBloc::onLastNameChange(const LastNameChange &event)
{
    State next = state();
    next.lastName = event.text;
    next.lastNameFailure.reset();
    publishEdited(std::move(next));
}

void ProfileBloc::onPatronymicChange(const PatronymicChange &event)
{
    State next = state();
    next.patronymic = event.text;
    next.middleNameFailure.reset();
    publishEdited(std::move(next));
}

void ProfileBloc::onEmailChange(const EmailChange &event)
{
    State next = state();
    next.email = event.text;
    next.emailFailure.reset();
    if (event.text.isEmpty())
        next.emailNotification = false;
    publishEdited(std::move(next));
}

void ProfileBloc::onToggleEmailNotification(const ToggleEmailNotification &)
{
    State next = state();
    next.emailNotification = models::toggledEmailNotification(next.emailNotification);
    publishEdited(std::move(next));
}

void ProfileBloc::onSelectImage(const SelectImage &event)
{
    State next = state();
    next.selectedUserImage = event.image;
    next.isDeleteImage = false;
    publishEdited(std::move(next));
}

void ProfileBloc::onRemoveImage(const RemoveImage &)
{
    State next = state();
    next.isDeleteImage = true;
    next.selectedUserImage.reset();
    publishEdited(std::move(next));
}

std::optional<ProfileFieldFailure> firstProfileFailure(const EditProfile &entered)
{
    if (entered.name.isEmpty())
        return ProfileFieldFailure{&ProfileBlocState::nameFailure, RequiredFieldEmptyFailure{}};
    if (!hasOnlyNameCharacters(entered.name))
        return ProfileFieldFailure{&ProfileBlocState::nameFailure, InvalidNameCharactersFailure{}};
    if (entered.name.size() < 2)
        return ProfileFieldFailure{&ProfileBlocState::nameFailure, FirstNameTooShortFailure{}};
    if (entered.middleName.size() == 1)
        return ProfileFieldFailure{&ProfileBlocState::middleNameFailure,
                                   MiddleNameTooShortFailure{}};
    if (entered.lastName.size() == 1)
        return ProfileFieldFailure{&ProfileBlocState::lastNameFailure, LastNameTooShortFailure{}};
    if (!entered.email.isEmpty() && !isValidEmail(entered.email))
        return ProfileFieldFailure{&ProfileBlocState::emailFailure, InvalidEmailFailure{}};
    return std::nullopt;
}

QCoro::Task<> ProfileBloc::onEditProfile(const EditProfile &event, Emitter emit)
{
    if (isLoading(state().editProfileStatus))
        co_return;
    if (const auto failed = firstProfileFailure(event)) {
        State next = state();
        next.*(failed->field) = failed->failure;
        emit(std::move(next));
        co_return;
    }
    State loading = state();
    loading.editProfileStatus = RequestLoading{};
    emit(std::move(loading));
    if (state().isDeleteImage) {
        const FailureOr<Unit> removed = co_await m_deleteAvatar();
        if (emit.isDone())
            co_return;
        if (!removed) {
            failEdit(emit, removed.error());
            co_return;
        }
    }
    const std::shared_ptr<models::PickedFile> image = state().selectedUserImage;
    if (image) {
        const FailureOr<QString> uploaded = co_await m_uploadAvatar(image->path);
        if (emit.isDone())
            co_return;
        if (!uploaded) {
            failEdit(emit, uploaded.error());
            co_return;
        }
    }
    models::EditProfileParams params;
    params.firstName = event.name;
    params.displayName = event.name;
    params.lastName = event.lastName;
    params.email = event.email;
    params.birthDate = serverBirthDate(event.birthDate);
    params.patronymic = event.middleName;
    params.gender = state().gender;
    params.emailNotification = state().emailNotification;
    const auto saved = co_await m_editProfile(std::move(params));
    if (emit.isDone())
        co_return;
    if (!saved) {
        failEdit(emit, saved.error());
        co_return;
    }
    State next = emit.state();
    next.editProfileStatus = RequestSuccess{};
    next.user = *saved;
    next.hasDataChanges = false;
    next.selectedUserImage.reset();
    emit(std::move(next));
    emit.raise(effect::ShowEditSuccessSnackBar{});
}

void ProfileBloc::failEdit(const Emitter &emit, const Failure &failure)
{
    emit.raise(effect::ShowErrorDialog{failure});
    State next = emit.isDone() ? state() : emit.state();
    next.editProfileStatus = RequestFailure{failure};
    emit(std::move(next));
}

QCoro::Task<> ProfileBloc::onDeleteProfile(const DeleteProfile &event, Emitter emit)
{
    if (!event.zqAuthTokensInfo || isLoading(state().deleteProfileStatus))
        co_return;
    State loading = state();
    loading.deleteProfileStatus = RequestLoading{};
    emit(std::move(loading));
    // The account goes first: a session logged off before could no longer delete it.
    const FailureOr<Unit> deleted = co_await m_deleteProfile();
    if (emit.isDone())
        co_return;
    if (deleted) {
        co_await m_logoff(*event.zqAuthTokensInfo);
        if (emit.isDone())
            co_return;
        State next = emit.state();
        next.deleteProfileStatus = RequestSuccess{};
        emit(std::move(next));
        emit.raise(effect::DeleteUser{});
        co_return;
    }
    State next = emit.state();
    emit.raise(effect::ShowErrorDialog{deleted.error()});
    next.deleteProfileStatus = RequestFailure{deleted.error()};
    emit(std::move(next));
}

} // namespace kelvara::profile
