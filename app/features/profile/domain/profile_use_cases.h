#pragma once

#include "base/state/failure_or_task.h"
#include "features/profile/data/avatar_image.h"
#include "features/profile/data/avatar_upload_client.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/data/user_entity_mapping.h"
#include "models/common/picked_file.h"

#include <QObject>

#include <functional>

// One object per profile operation; each forwards to its repository or client.
namespace kelvara::profile {

class GetProfileUseCase {
public:
    explicit GetProfileUseCase(ProfileRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<FailureOr<Unit>> operator()() { return m_repository.getProfile(); }

private:
    ProfileRepository &m_repository;
};

class EditProfileUseCase {
public:
    explicit EditProfileUseCase(ProfileRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<FailureOr<models::UserEntity>> operator()(models::EditProfileParams params)
    {
        return m_repository.editProfile(std::move(params));
    }

private:
    ProfileRepository &m_repository;
};

class DeleteProfileUseCase {
public:
    explicit DeleteProfileUseCase(ProfileRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<FailureOr<Unit>> operator()() { return m_repository.deleteProfile(); }

private:
    ProfileRepository &m_repository;
};

class SaveUserUseCase {
public:
    explicit SaveUserUseCase(ProfileRepository &repository)
        : m_repository(repository)
    {
    }
    QCoro::Task<FailureOr<Unit>> operator()(models::UserEntity user)
    {
        return m_repository.saveUser(std::move(user));
    }

private:
    ProfileRepository &m_repository;
};

// The stored user now and at every change, until `receiver` goes; broken text is no user.
class WatchUserUseCase {
public:
    explicit WatchUserUseCase(ProfileRepository &repository)
        : m_repository(repository)
    {
    }
    void operator()(QObject *receiver,
                    std::function<void(FailureOr<std::optional<models::UserEntity>>)> onUser)
    {
        m_repository.watchUser()->listen(
            receiver, [onUser = std::move(onUser)](const std::optional<QString> &text) {
                std::optional<models::UserEntity> user;
                if (text)
                    if (const auto stored = models::storedUserFromText(text->toUtf8()))
                        user = toUserEntity(*stored);
                onUser(user);
            });
    }

private:
    ProfileRepository &m_repository;
};

class UploadAvatarUseCase {
public:
    explicit UploadAvatarUseCase(AvatarUploadClient &client)
        : m_client(client)
    {
    }
    QCoro::Task<FailureOr<QString>> operator()(QString imagePath);

private:
    AvatarUploadClient &m_client;
};

class DeleteAvatarUseCase {
public:
    explicit DeleteAvatarUseCase(AvatarUploadClient &client)
        : m_client(client)
    {
    }
    QCoro::Task<FailureOr<Unit>> operator()() { return m_client.remove(); }

private:
    AvatarUploadClient &m_client;
};

} // namespace kelvara::profile
