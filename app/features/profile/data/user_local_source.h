#pragma once

#include "core/storage/key_value_cache.h"
#include "models/profile/user_info_model.h"

#include <memory>

namespace kelvara::profile {

inline constexpr char kStoredUserKey[] = "user_key";

// The signed-in user kept in the preferences under "user_key"; watchers hear each stored
// change, and an empty value once it is removed.
class UserLocalSource {
public:
    explicit UserLocalSource(std::shared_ptr<core::KeyValueCache> cache)
        : m_cache(std::move(cache))
    {
    }

    QCoro::Task<FailureOr<Unit>> saveUser(const models::UserInfoModel &user);
    // First the stored value, then every later one; decode with storedUserFromText.
    std::shared_ptr<core::KeyValueWatcher> watchUser();
    QCoro::Task<FailureOr<Unit>> deleteUser();

private:
    std::shared_ptr<core::KeyValueCache> m_cache;
};

} // namespace kelvara::profile
