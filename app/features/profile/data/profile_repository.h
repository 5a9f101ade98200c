#pragma once

#include "features/profile/data/profile_remote_source.h"
#include "features/profile/data/user_local_source.h"
#include "models/profile/user_entity.h"

namespace kelvara::profile {

// The profile over the server and the stored copy. Each operation has one failure; the new
// user reaches the screens through the stored copy's watcher.
class ProfileRepository {
public:
    ProfileRepository(ProfileRemoteSource &remote, UserLocalSource &local)
        : m_remote(remote)
        , m_local(local)
    {
    }

    QCoro::Task<FailureOr<Unit>> getProfile();
    // The user as the server saved it.
    QCoro::Task<FailureOr<models::UserEntity>> editProfile(models::EditProfileParams params);
    // The stored copy goes only after the server deleted the user.
    QCoro::Task<FailureOr<Unit>> deleteProfile();

    QCoro::Task<FailureOr<Unit>> saveUser(models::UserEntity user);
    std::shared_ptr<core::KeyValueWatcher> watchUser() { return m_local.watchUser(); }

private:
    ProfileRemoteSource &m_remote;
    UserLocalSource &m_local;
};

} // namespace kelvara::profile
