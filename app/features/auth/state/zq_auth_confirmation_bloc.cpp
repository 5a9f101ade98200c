#include "features/auth/state/zq_auth_confirmation_bloc.h"

#include "base/state/failure_or_task.h"

namespace kelvara::auth {

ZqAuthConfirmationBloc::ZqAuthConfirmationBloc(SignInWithCodeUseCase signIn,
                                               RequestConfirmationCodeUseCase requestCode,
                                               GetUserInfoIfExistsUseCase userIfExists,
                                               protocol::GrpcAuthInterceptor &credentials)
    : StateHolder(ZqAuthConfirmationState{})
    , m_signIn(signIn)
    , m_requestCode(requestCode)
    , m_userIfExists(userIfExists)
    , m_credentials(credentials)
{
    using namespace zq_confirmation_event;
    on<Started>([this](const Started &e) {
        auto next = state();
        next.confirmationCodeEntity = e.entity;
        publish(next);
    });
    on<OnPinChanged>([this](const OnPinChanged &) {
        auto next = state();
        next.requestCodeStatus = RequestInitial{};
        next.authStatus = RequestInitial{};
        publish(next);
    });
    on<SubmitCode>(&ZqAuthConfirmationBloc::onSubmit, HandlerPolicy::Droppable);
    on<RequestConfirmationCode>(&ZqAuthConfirmationBloc::onResend, HandlerPolicy::Droppable);
}

QCoro::Task<> ZqAuthConfirmationBloc::onSubmit(const zq_confirmation_event::SubmitCode &event,
                                               Emitter emit)
{
    const auto entity = emit.state().confirmationCodeEntity;
    if (!entity)
        co_return;
    auto loading = emit.state();
    loading.authStatus = RequestLoading{};
    emit(loading);
    const auto tokens = co_await m_signIn(event.code, entity->sticker);
    if (emit.isDone())
        co_return;
    if (!tokens) {
        if (tokens.error().is<TfaNeededFailure>()) {
            emit.raise(zq_confirmation_effect::OnTfaNeeded{});
            co_return;
        }
        auto failed = emit.state();
        failed.authStatus = RequestFailure{tokens.error()};
        failed.isPinPutBlocked = tokens.error().is<CodeExpiredFailure>() ||
                                 tokens.error().is<CodeAttemptsExceededFailure>();
        emit(failed);
        co_return;
    }
    // The user lookup already needs the new credentials; the sign-in state follows later.
    m_credentials.setAuthHeaders(tokens->accessToken, tokens->zqxValidationKey.token);
    const auto user = co_await m_userIfExists();
    if (emit.isDone())
        co_return;
    if (user) {
        emit.raise(zq_confirmation_effect::OnUserAlreadyExists{
            *user, std::make_shared<const models::TokensInfoEntity>(*tokens)});
    } else if (user.error().is<NotFoundFailure>()) {
        emit.raise(zq_confirmation_effect::OnUserNeedsRegistration{
            entity->phone, std::make_shared<const models::TokensInfoEntity>(*tokens)});
    } else {
        auto failed = emit.state();
        failed.authStatus = RequestFailure{Failure(UnknownFailure{})};
        failed.isPinPutBlocked = true;
        emit(failed);
    }
}

QCoro::Task<>
ZqAuthConfirmationBloc::onResend(const zq_confirmation_event::RequestConfirmationCode &,
                                 Emitter emit)
{
    const auto entity = emit.state().confirmationCodeEntity;
    if (!entity)
        co_return;
    auto reset = emit.state();
    reset.requestCodeStatus = RequestInitial{};
    reset.authStatus = RequestInitial{};
    emit(reset);
    reset.requestCodeStatus = RequestLoading{};
    reset.isPinPutBlocked = false;
    emit(reset);
    const auto sent = co_await m_requestCode(entity->phone, std::nullopt);
    if (emit.isDone())
        co_return;
    if (sent) {
        auto next = emit.state();
        next.requestCodeStatus = RequestSuccess{};
        next.confirmationCodeEntity = *sent;
        emit(next);
        emit.raise(zq_confirmation_effect::StartTimer{sent->ttl});
    } else if (const auto *captcha = sent.error().as<CaptchaNeededFailure>()) {
        emit.raise(zq_confirmation_effect::OnCaptchaNeeded{entity->phone, captcha->captcha});
    } else {
        auto next = emit.state();
        next.requestCodeStatus = RequestFailure{sent.error()};
        emit(next);
    }
}

} // namespace kelvara::auth
