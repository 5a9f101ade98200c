#pragma once

#include "base/state/state_holder.h"
#include "features/profile/domain/profile_use_cases.h"
#include "models/profile/profile_values.h"

namespace kelvara::profile {

// The signed-in user for every screen that shows it: follows the stored user from
// `started` on, reloads it from the server, stores a changed one, renames it.
class UserBloc final : public StateHolder<models::UserState, models::UserEvent> {
public:
    UserBloc(GetProfileUseCase getProfile, EditProfileUseCase editProfile,
             WatchUserUseCase watchUser, SaveUserUseCase saveUser);

private:
    void onStarted(const models::user_event::Started &);
    QCoro::Task<> onLoadUser(const models::user_event::LoadUser &, Emitter emit);
    QCoro::Task<> onUpdateUser(const models::user_event::UpdateUser &event);
    QCoro::Task<> onChangeDisplayedName(const models::user_event::ChangeDisplayedName &event);

    GetProfileUseCase m_getProfile;
    EditProfileUseCase m_editProfile;
    WatchUserUseCase m_watchUser;
    SaveUserUseCase m_saveUser;
    bool m_watching = false;
};

} // namespace kelvara::profile
