#include "features/profile/data/profile_repository.h"

#include "base/failures/shown_failure.h"
#include "base/state/failure_or_task.h"
#include "features/profile/data/user_entity_mapping.h"

using namespace Qt::StringLiterals;

namespace kelvara::profile {
namespace {
// A failure the wrapper mapped needs no line; anything else is written down.
template <class T> void noteUnexpected(const protocol::CallResult<T> &result, const char *operation)
{
    if (!result && !result.error().isFailure())
        qDebug().noquote() << operation << "failed:" << protocol::describe(result.error());
}
} // namespace

QCoro::Task<FailureOr<Unit>> ProfileRepository::getProfile()
{
    const auto user = co_await m_remote.getUserInfo();
    noteUnexpected(user, "getProfile");
    FailureOr<Unit> result = failureOf(GetUserDataFailure{});
    if (user) {
        const auto saved = co_await m_local.saveUser(*user);
        if (saved)
            result = Unit{};
        else
            qDebug().noquote() << "getProfile failed:" << failureText(saved.error());
    }
    co_return result;
}

QCoro::Task<FailureOr<models::UserEntity>>
ProfileRepository::editProfile(models::EditProfileParams params)
{
    const auto user = co_await m_remote.updateUserInfo(std::move(params));
    noteUnexpected(user, "editProfile");
    FailureOr<models::UserEntity> result = failureOf(UpdateUserDataFailure{});
    if (!user && user.error().isFailure())
        result = failureOf(shownFailure(user.error().failure, UpdateUserDataFailure{}));
    if (user) {
        const auto saved = co_await m_local.saveUser(*user);
        if (saved)
            result = toUserEntity(*user);
        else
            qDebug().noquote() << "editProfile failed:" << failureText(saved.error());
    }
    co_return result;
}

QCoro::Task<FailureOr<Unit>> ProfileRepository::deleteProfile()
{
    const auto deleted = co_await m_remote.deleteUser();
    noteUnexpected(deleted, "deleteProfile");
    FailureOr<Unit> result = failureOf(DeleteUserFailure{});
    if (deleted) {
        const auto removed = co_await m_local.deleteUser();
        if (removed)
            result = Unit{};
        else
            qDebug().noquote() << "deleteProfile failed:" << failureText(removed.error());
    }
    co_return result;
}

QCoro::Task<FailureOr<Unit>> ProfileRepository::saveUser(models::UserEntity user)
{
    const auto saved = co_await m_local.saveUser(toUserInfoModel(user));
    FailureOr<Unit> result = Unit{};
    if (!saved)
        result = failureOf(UnknownFailure{});
    co_return result;
}

} // namespace kelvara::profile
