#include "features/auth/state/guest_auth_bloc.h"

#include "base/state/failure_or_task.h"

namespace kelvara::auth {

GuestAuthBloc::GuestAuthBloc(GuestSignInUseCase signIn)
    : StateHolder(GuestAuthState{})
    , m_signIn(signIn)
{
    on<GuestAuthEvent>(&GuestAuthBloc::onAuth, HandlerPolicy::Droppable);
}

QCoro::Task<> GuestAuthBloc::onAuth(const GuestAuthEvent &event, Emitter emit)
{
    emit(GuestAuthState{RequestLoading{}, emit.state().guestAuthToken});
    const auto credentials = co_await m_signIn(event.displayedName);
    if (emit.isDone())
        co_return;
    if (credentials)
        emit(GuestAuthState{RequestSuccess{},
                            std::make_shared<const models::GuestCredentials>(*credentials)});
    else
        emit(GuestAuthState{RequestFailure{credentials.error()}, emit.state().guestAuthToken});
}

} // namespace kelvara::auth
