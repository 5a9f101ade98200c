#pragma once

#include "base/state/state_holder.h"
#include "core/calls/request_status.h"
#include "features/auth/domain/sign_in_use_cases.h"

#include <optional>
#include <variant>

namespace kelvara::auth {

// The registration step: the name and e-mail as typed, their failures, the new account.
struct ZqAuthRegistrationState {
    RequestStatus createUserStatus = RequestInitial{};
    std::optional<models::UserInfoModel> userEntity;
    QString email;
    QString name;
    std::optional<Failure> emailFailure;
    std::optional<Failure> nameFailure;
};
KELVARA_FIELDS(ZqAuthRegistrationState, createUserStatus, userEntity, email, name, emailFailure,
               nameFailure);

namespace zq_registration_event {
struct CreateUserInfo {};
KELVARA_CASE(CreateUserInfo, "ZqAuthRegistrationEvent", "createUserInfo");
struct OnNameChanged {
    QString name;
};
KELVARA_CASE(OnNameChanged, "ZqAuthRegistrationEvent", "onNameChanged", name);
struct OnEmailChanged {
    QString email;
};
KELVARA_CASE(OnEmailChanged, "ZqAuthRegistrationEvent", "onEmailChanged", email);
} // namespace zq_registration_event

using ZqAuthRegistrationEvent =
    std::variant<zq_registration_event::CreateUserInfo, zq_registration_event::OnNameChanged,
                 zq_registration_event::OnEmailChanged>;

struct ShowRegistrationErrorDialog {
    Failure failure;
};
KELVARA_CASE(ShowRegistrationErrorDialog, "ZqAuthRegistrationEffect", "showErrorDialog", failure);
using ZqAuthRegistrationEffect = ShowRegistrationErrorDialog;

// The name's failure while typed: required, then at least two characters once trimmed.
[[nodiscard]] std::optional<Failure> registrationNameFailure(const QString &name);

class ZqAuthRegistrationBloc final
    : public StateHolder<ZqAuthRegistrationState, ZqAuthRegistrationEvent,
                         ZqAuthRegistrationEffect> {
public:
    explicit ZqAuthRegistrationBloc(RegisterUserUseCase registerUser);

private:
    QCoro::Task<> onCreate(const zq_registration_event::CreateUserInfo &event, Emitter emit);

    RegisterUserUseCase m_registerUser;
};

} // namespace kelvara::auth
