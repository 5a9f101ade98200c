#pragma once

#include "base/state/state_holder.h"
#include "core/calls/request_status.h"
#include "features/auth/data/confirmation_code.h"
#include "features/auth/domain/sign_in_use_cases.h"
#include "protocol/grpc/session_metadata.h"

#include <memory>
#include <optional>
#include <variant>

namespace kelvara::auth {

// The code step.
struct ZqAuthConfirmationState {
    RequestStatus requestCodeStatus = RequestInitial{};
    RequestStatus authStatus = RequestInitial{};
    bool isPinPutBlocked = false;
    std::optional<ConfirmationCodeEntity> confirmationCodeEntity;
};
KELVARA_FIELDS(ZqAuthConfirmationState, requestCodeStatus, authStatus, isPinPutBlocked,
               confirmationCodeEntity);

namespace zq_confirmation_event {
struct Started {
    ConfirmationCodeEntity entity;
};
KELVARA_CASE(Started, "ZqAuthConfirmationEvent", "started", entity);
struct OnPinChanged {};
KELVARA_CASE(OnPinChanged, "ZqAuthConfirmationEvent", "onPinChanged");
struct SubmitCode {
    int code = 0;
};
KELVARA_CASE(SubmitCode, "ZqAuthConfirmationEvent", "submitCode", code);
KELVARA_SECRETS(SubmitCode, code);
struct RequestConfirmationCode {};
KELVARA_CASE(RequestConfirmationCode, "ZqAuthConfirmationEvent", "requestConfirmationCode");
} // namespace zq_confirmation_event

using ZqAuthConfirmationEvent =
    std::variant<zq_confirmation_event::Started, zq_confirmation_event::OnPinChanged,
                 zq_confirmation_event::SubmitCode, zq_confirmation_event::RequestConfirmationCode>;

namespace zq_confirmation_effect {
struct StartTimer {
    int ttl = 0;
};
KELVARA_CASE(StartTimer, "ZqAuthConfirmationEffect", "startTimer", ttl);
struct OnCaptchaNeeded {
    QString phone;
    QString captcha;
};
KELVARA_CASE(OnCaptchaNeeded, "ZqAuthConfirmationEffect", "onCaptchaNeeded", phone, captcha);
KELVARA_SECRETS(OnCaptchaNeeded, phone);
struct OnTfaNeeded {};
KELVARA_CASE(OnTfaNeeded, "ZqAuthConfirmationEffect", "onTfaNeeded");
struct OnUserAlreadyExists {
    models::UserInfoModel userEntity;
    std::shared_ptr<const models::TokensInfoEntity> tokensInfoEntity; // compares by identity
};
KELVARA_CASE(OnUserAlreadyExists, "ZqAuthConfirmationEffect", "onUserAlreadyExists", userEntity,
             tokensInfoEntity);
struct OnUserNeedsRegistration {
    QString phone;
    std::shared_ptr<const models::TokensInfoEntity> tokensInfoEntity; // compares by identity
};
KELVARA_CASE(OnUserNeedsRegistration, "ZqAuthConfirmationEffect", "onUserNeedsRegistration", phone,
             tokensInfoEntity);
KELVARA_SECRETS(OnUserNeedsRegistration, phone);
} // namespace zq_confirmation_effect

using ZqAuthConfirmationEffect =
    std::variant<zq_confirmation_effect::StartTimer, zq_confirmation_effect::OnCaptchaNeeded,
                 zq_confirmation_effect::OnTfaNeeded, zq_confirmation_effect::OnUserAlreadyExists,
                 zq_confirmation_effect::OnUserNeedsRegistration>;

class ZqAuthConfirmationBloc final
    : public StateHolder<ZqAuthConfirmationState, ZqAuthConfirmationEvent,
                         ZqAuthConfirmationEffect> {
public:
    ZqAuthConfirmationBloc(SignInWithCodeUseCase signIn, RequestConfirmationCodeUseCase requestCode,
                           GetUserInfoIfExistsUseCase userIfExists,
                           protocol::GrpcAuthInterceptor &credentials);

private:
    QCoro::Task<> onSubmit(const zq_confirmation_event::SubmitCode &event, Emitter emit);
    QCoro::Task<> onResend(const zq_confirmation_event::RequestConfirmationCode &event,
                           Emitter emit);

    SignInWithCodeUseCase m_signIn;
    RequestConfirmationCodeUseCase m_requestCode;
    GetUserInfoIfExistsUseCase m_userIfExists;
    protocol::GrpcAuthInterceptor &m_credentials;
};

} // namespace kelvara::auth
