#include "features/profile/data/user_local_source.h"

namespace kelvara::profile {

QCoro::Task<FailureOr<Unit>> UserLocalSource::saveUser(const models::UserInfoModel &user)
{
    return m_cache->writeString(QString::fromLatin1(kStoredUserKey),
                                QString::fromUtf8(models::storedUserText(user)));
}

std::shared_ptr<core::KeyValueWatcher> UserLocalSource::watchUser()
{
    return m_cache->watch(QString::fromLatin1(kStoredUserKey));
}

QCoro::Task<FailureOr<Unit>> UserLocalSource::deleteUser()
{
    return m_cache->remove(QString::fromLatin1(kStoredUserKey));
}

} // namespace kelvara::profile
