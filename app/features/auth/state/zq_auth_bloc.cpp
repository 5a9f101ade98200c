#include "features/auth/state/zq_auth_bloc.h"

#include "base/state/failure_or_task.h"
#include "base/values/copy_with.h"

namespace kelvara::auth {

ZqAuthBloc::ZqAuthBloc(RequestConfirmationCodeUseCase requestCode)
    : StateHolder(ZqAuthState{})
    , m_requestCode(requestCode)
{
    using namespace zq_auth_event;
    on<Started>([this](const Started &e) {
        auto next = state();
        next.zqAuthType = e.authType;
        publish(next);
    });
    on<OnCountryChanged>([this](const OnCountryChanged &e) {
        auto next = state();
        next.selectedCountry = e.country;
        publish(next);
    });
    on<OnPhoneChanged>([this](const OnPhoneChanged &e) {
        auto next = state();
        next.requestCodeStatus = RequestInitial{};
        next.isValidPhoneFormat = isValidPhone(next.selectedCountry, e.rawPhone);
        publish(next);
    });
    on<ToggleIsFamiliarWithPolicy>([this](const ToggleIsFamiliarWithPolicy &) {
        auto next = state();
        next.isFamiliarWithPolicy = !next.isFamiliarWithPolicy;
        publish(next);
    });
    on<RequestConfirmationCode>(&ZqAuthBloc::onRequestCode, HandlerPolicy::Droppable);
}

QCoro::Task<> ZqAuthBloc::onRequestCode(const zq_auth_event::RequestConfirmationCode &event,
                                        Emitter emit)
{
    const auto withStatus = [&](RequestStatus status) {
        auto next = emit.state();
        next.requestCodeStatus = std::move(status);
        return next;
    };
    emit(withStatus(RequestLoading{}));
    const QString phone = phoneDigits(emit.state().selectedCountry, event.rawPhone);
    const auto sent = co_await m_requestCode(phone, std::nullopt);
    if (emit.isDone())
        co_return;
    if (sent) {
        emit(withStatus(RequestSuccess{}));
        emit.raise(zq_auth_effect::OnCodeSent{*sent});
        co_return;
    }
    const Failure &failure = sent.error();
    if (failure.is<SendCodeFailure>() || failure.is<UnknownFailure>()) {
        emit(withStatus(RequestInitial{}));
        emit.raise(zq_auth_effect::ShowUnknownErrorEffect{failure});
    } else if (failure.is<TooManyRequestsFailure>()) {
        emit.raise(zq_auth_effect::ShowWaitingToResendSendError{failure});
        emit(withStatus(RequestFailure{}));
    } else if (const auto *captcha = failure.as<CaptchaNeededFailure>()) {
        emit.raise(zq_auth_effect::OnCaptchaNeeded{phone, captcha->captcha});
        emit(withStatus(RequestFailure{}));
    } else {
        emit(withStatus(RequestFailure{failure}));
    }
}

} // namespace kelvara::auth
