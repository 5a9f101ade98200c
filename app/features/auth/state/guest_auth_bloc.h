#pragma once

#include "base/state/state_holder.h"
#include "core/calls/request_status.h"
#include "features/auth/domain/sign_in_use_cases.h"

#include <memory>

namespace kelvara::auth {

struct GuestAuthState {
    RequestStatus authStatus = RequestInitial{};
    std::shared_ptr<const models::GuestCredentials> guestAuthToken; // compares by identity
};
KELVARA_FIELDS(GuestAuthState, authStatus, guestAuthToken);

struct GuestAuthEvent {
    QString displayedName;
};
KELVARA_CASE(GuestAuthEvent, "GuestAuthEvent", "auth", displayedName);

class GuestAuthBloc final : public StateHolder<GuestAuthState, GuestAuthEvent> {
public:
    explicit GuestAuthBloc(GuestSignInUseCase signIn);

private:
    QCoro::Task<> onAuth(const GuestAuthEvent &event, Emitter emit);
    GuestSignInUseCase m_signIn;
};

} // namespace kelvara::auth
