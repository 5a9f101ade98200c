#pragma once

#include "base/state/state_holder.h"
#include "core/calls/request_status.h"
#include "features/auth/data/confirmation_code.h"
#include "features/auth/domain/phone_countries.h"
#include "features/auth/domain/sign_in_use_cases.h"

#include <optional>
#include <variant>

namespace kelvara::auth {

enum class ZqAuthType { enterToAccount, createAccount };
KELVARA_ENUM(ZqAuthType, enterToAccount, createAccount);

// The phone step.
struct ZqAuthState {
    RequestStatus requestCodeStatus = RequestInitial{};
    bool isFamiliarWithPolicy = false;
    std::optional<ZqAuthType> zqAuthType;
    PhoneCountry selectedCountry = phoneCountries().front();
    bool isValidPhoneFormat = false;
};
KELVARA_FIELDS(ZqAuthState, requestCodeStatus, isFamiliarWithPolicy, zqAuthType, selectedCountry,
               isValidPhoneFormat);

namespace zq_auth_event {
struct Started {
    ZqAuthType authType = ZqAuthType::enterToAccount;
};
KELVARA_CASE(Started, "ZqAuthEvent", "started", authType);
struct OnCountryChanged {
    PhoneCountry country;
};
KELVARA_CASE(OnCountryChanged, "ZqAuthEvent", "onCountryChanged", country);
struct OnPhoneChanged {
    QString rawPhone;
};
KELVARA_CASE(OnPhoneChanged, "ZqAuthEvent", "onPhoneChanged", rawPhone);
KELVARA_SECRETS(OnPhoneChanged, rawPhone);
struct ToggleIsFamiliarWithPolicy {};
KELVARA_CASE(ToggleIsFamiliarWithPolicy, "ZqAuthEvent", "toggleIsFamiliarWithPolicy");
struct RequestConfirmationCode {
    QString rawPhone;
};
KELVARA_CASE(RequestConfirmationCode, "ZqAuthEvent", "requestConfirmationCode", rawPhone);
KELVARA_SECRETS(RequestConfirmationCode, rawPhone);
} // namespace zq_auth_event

using ZqAuthEvent =
    std::variant<zq_auth_event::Started, zq_auth_event::OnCountryChanged,
                 zq_auth_event::OnPhoneChanged, zq_auth_event::ToggleIsFamiliarWithPolicy,
                 zq_auth_event::RequestConfirmationCode>;

namespace zq_auth_effect {
struct OnCodeSent {
    ConfirmationCodeEntity entity;
};
KELVARA_CASE(OnCodeSent, "ZqAuthEffect", "onCodeSent", entity);
struct OnCaptchaNeeded {
    QString phone;
    QString captcha;
};
KELVARA_CASE(OnCaptchaNeeded, "ZqAuthEffect", "onCaptchaNeeded", phone, captcha);
KELVARA_SECRETS(OnCaptchaNeeded, phone);
struct ShowWaitingToResendSendError {
    Failure failure;
};
KELVARA_CASE(ShowWaitingToResendSendError, "ZqAuthEffect", "showWaitingToResendSendError", failure);
struct ShowUnknownErrorEffect {
    Failure failure;
};
KELVARA_CASE(ShowUnknownErrorEffect, "ZqAuthEffect", "showUnknownErrorEffect", failure);
} // namespace zq_auth_effect

using ZqAuthEffect = std::variant<zq_auth_effect::OnCodeSent, zq_auth_effect::OnCaptchaNeeded,
                                  zq_auth_effect::ShowWaitingToResendSendError,
                                  zq_auth_effect::ShowUnknownErrorEffect>;

class ZqAuthBloc final : public StateHolder<ZqAuthState, ZqAuthEvent, ZqAuthEffect> {
public:
    explicit ZqAuthBloc(RequestConfirmationCodeUseCase requestCode);

private:
    QCoro::Task<> onRequestCode(const zq_auth_event::RequestConfirmationCode &event, Emitter emit);

    RequestConfirmationCodeUseCase m_requestCode;
};

} // namespace kelvara::auth
