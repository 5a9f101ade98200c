#include "features/auth/state/zq_auth_captcha_bloc.h"

#include "base/state/failure_or_task.h"

namespace kelvara::auth {

QByteArray captchaImageBytes(const QString &captcha)
{
    const qsizetype comma = captcha.lastIndexOf(u',');
    return QByteArray::fromBase64(captcha.mid(comma + 1).toLatin1());
}

ZqAuthCaptchaBloc::ZqAuthCaptchaBloc(RequestConfirmationCodeUseCase requestCode)
    : StateHolder(ZqAuthCaptchaState{})
    , m_requestCode(requestCode)
{
    using namespace zq_captcha_event;
    on<Started>([this](const Started &e) {
        auto next = state();
        next.captchaImgBytes = captchaImageBytes(e.captcha);
        next.phone = e.phone;
        publish(next);
    });
    on<SubmitCaptcha>([this](const SubmitCaptcha &e,
                             Emitter emit) { return request(e.captchaCode, std::move(emit)); },
                      HandlerPolicy::Droppable);
    on<RefreshCaptcha>([this](const RefreshCaptcha &,
                              Emitter emit) { return request(std::nullopt, std::move(emit)); },
                       HandlerPolicy::Droppable);
}

QCoro::Task<> ZqAuthCaptchaBloc::request(std::optional<QString> answer, Emitter emit)
{
    auto loading = emit.state();
    loading.requestCodeStatus = RequestLoading{};
    emit(loading);
    const auto sent = co_await m_requestCode(emit.state().phone, answer);
    if (emit.isDone())
        co_return;
    if (sent) {
        auto next = emit.state();
        next.requestCodeStatus = RequestSuccess{};
        next.confirmationCodeEntity = *sent;
        emit(next);
        co_return;
    }
    if (sent.error().is<TooManyRequestsFailure>())
        emit.raise(ShowWaitingToResendSendError{sent.error()});
    if (const auto *captcha = sent.error().as<CaptchaNeededFailure>()) {
        auto next = emit.state();
        next.captchaImgBytes = captchaImageBytes(captcha->captcha);
        emit(next);
    }
    auto failed = emit.state();
    failed.requestCodeStatus = RequestFailure{};
    emit(failed);
}

} // namespace kelvara::auth
