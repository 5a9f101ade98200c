#include "features/auth/state/zq_auth_registration_bloc.h"

#include "base/state/failure_or_task.h"
#include "core/texts/email_address.h"

using namespace Qt::StringLiterals;

namespace kelvara::auth {

std::optional<Failure> registrationNameFailure(const QString &name)
{
    if (name.isEmpty())
        return Failure(NameRequiredFailure{});
    if (name.trimmed().size() < 2)
        return Failure(NameTooShortFailure{});
    return std::nullopt;
}

ZqAuthRegistrationBloc::ZqAuthRegistrationBloc(RegisterUserUseCase registerUser)
    : StateHolder(ZqAuthRegistrationState{})
    , m_registerUser(registerUser)
{
    using namespace zq_registration_event;
    on<OnNameChanged>([this](const OnNameChanged &e) {
        auto next = state();
        next.name = e.name;
        next.nameFailure = registrationNameFailure(e.name);
        publish(next);
    });
    on<OnEmailChanged>([this](const OnEmailChanged &e) {
        auto next = state();
        next.email = e.email;
        next.emailFailure.reset();
        publish(next);
    });
    on<CreateUserInfo>(&ZqAuthRegistrationBloc::onCreate, HandlerPolicy::Droppable);
}

QCoro::Task<> ZqAuthRegistrationBloc::onCreate(const zq_registration_event::CreateUserInfo &,
                                               Emitter emit)
{
    auto next = emit.state();
    if (!next.email.isEmpty() && !isValidEmail(next.email)) {
        next.emailFailure = Failure(InvalidEmailFailure{});
        emit(next);
        co_return;
    }
    if (next.name.trimmed().size() < 2)
        co_return;
    next.createUserStatus = RequestLoading{};
    emit(next);
    const auto created = co_await m_registerUser(next.name.trimmed(), next.email);
    if (emit.isDone())
        co_return;
    next = emit.state();
    if (created) {
        next.createUserStatus = RequestSuccess{};
        next.userEntity = *created;
        emit(next);
        co_return;
    }
    emit.raise(ShowRegistrationErrorDialog{created.error()});
    next.createUserStatus = RequestFailure{created.error()};
    emit(next);
}

} // namespace kelvara::auth
