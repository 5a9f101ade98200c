#include "features/profile/state/user_bloc.h"

namespace kelvara::profile {

using namespace models::user_event;

UserBloc::UserBloc(GetProfileUseCase getProfile, EditProfileUseCase editProfile,
                   WatchUserUseCase watchUser, SaveUserUseCase saveUser)
    : StateHolder(models::UserState{})
    , m_getProfile(getProfile)
    , m_editProfile(editProfile)
    , m_watchUser(watchUser)
    , m_saveUser(saveUser)
{
    on<Started>(&UserBloc::onStarted);
    on<LoadUser>(&UserBloc::onLoadUser);
    on<UpdateUser>(&UserBloc::onUpdateUser);
    on<ChangeDisplayedName>(&UserBloc::onChangeDisplayedName);
}

void UserBloc::onStarted(const Started &)
{
    if (m_watching)
        return;
    m_watching = true;
    // The subscription lives as long as the holder.
    m_watchUser(this, [this](const FailureOr<std::optional<models::UserEntity>> &user) {
        if (!user || isClosed())
            return;
        models::UserState next = state();
        next.user = *user;
        publish(std::move(next));
    });
}

QCoro::Task<> UserBloc::onLoadUser(const LoadUser &, Emitter emit)
{
    models::UserState loading = emit.state();
    loading.getUserInfoStatus = RequestLoading{};
    emit(std::move(loading));
    const auto loaded = co_await m_getProfile();
    if (emit.isDone())
        co_return;
    models::UserState next = emit.state();
    next.getUserInfoStatus = statusOf(loaded);
    emit(std::move(next));
}

QCoro::Task<> UserBloc::onUpdateUser(const UpdateUser &event)
{
    co_await m_saveUser(event.user);
}

QCoro::Task<> UserBloc::onChangeDisplayedName(const ChangeDisplayedName &event)
{
    models::EditProfileParams params;
    params.firstName = event.displayedName;
    params.displayName = event.displayedName;
    co_await m_editProfile(std::move(params));
}

} // namespace kelvara::profile
