#include "features/auth/data/marketplace_auth_repository.h"

#include "base/failures/shown_failure.h"
#include "base/state/failure_or_task.h"
#include "base/values/overloaded.h"
#include "features/auth/data/log_masking.h"

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {
using protocol::LogEventType;
using protocol::LogType;
namespace code = models::send_code_response;
namespace signin = models::auth_response;

QString errorText(const Failure &failure)
{
    if (const auto *unexpected = failure.as<UnexpectedFailure>())
        return unexpected->error;
    return toText(failure);
}
} // namespace

QCoro::Task<FailureOr<ConfirmationCodeEntity>>
MarketplaceAuthRepository::requestConfirmationCode(QString phone, std::optional<QString> captcha)
{
    const auto reply = co_await m_api.requestConfirmationCode(phone, captcha);
    if (!reply) {
        m_log.logEvent(LogEventType::unexpectedError, LogType::error,
                       u"Unexpected error: "_s + errorText(reply.error()));
        co_return failureOf(shownFailure(reply.error(), SendCodeFailure{}));
    }
    const QString to = maskedPhone(phone);
    const auto fail = [&](LogEventType type, LogType level, const QString &text, Failure failure) {
        m_log.logEvent(type, level, text);
        return FailureOr<ConfirmationCodeEntity>(failureOf(std::move(failure)));
    };
    co_return std::visit(
        overloaded{
            [&](const code::WithPayload &with) -> FailureOr<ConfirmationCodeEntity> {
                return std::visit(
                    overloaded{
                        [&](const models::code_payload::CodeSent &sent)
                            -> FailureOr<ConfirmationCodeEntity> {
                            m_log.logEvent(LogEventType::confirmationCodeSentSuccess, LogType::info,
                                           u"Confirmation code sent successfully to "_s + to);
                            return ConfirmationCodeEntity{sent.sticker, sent.ttl, phone};
                        },
                        [&](const models::code_payload::CaptchaNeeded &captchaNeeded) {
                            return fail(LogEventType::captchaNeededFailure, LogType::error,
                                        u"Captcha needed for "_s + to,
                                        CaptchaNeededFailure{captchaNeeded.captcha});
                        },
                        [&](const models::code_payload::WaitingResend &wait) {
                            return fail(LogEventType::waitingToResendFailure, LogType::warning,
                                        u"Waiting to resend confirmation code for "_s + to,
                                        TooManyRequestsFailure{wait.ttl});
                        },
                    },
                    with.codePayload);
            },
            [&](const code::InternalError &) {
                return fail(LogEventType::internalError, LogType::error,
                            u"Internal error during confirmation code request for "_s + to,
                            UnknownFailure{});
            },
            [&](const code::TooManyTriesError &) {
                return fail(LogEventType::tooManyTriesFailure, LogType::error,
                            u"Too many tries for sending confirmation code  for "_s + to,
                            CodeAttemptsExceededFailure{});
            },
            [&](const code::NoDeviceToSendError &) {
                return fail(LogEventType::noDeviceToSendFailure, LogType::error,
                            u"No device to send confirmation code for "_s + to,
                            NoDeviceToSendFailure{});
            },
            [&](const code::UserBlockedError &) {
                return fail(LogEventType::userBlockedFailure, LogType::error, u"User is blocked"_s,
                            MarketplaceProfileBlockedFailure{});
            },
            [&](const code::CheckCaptchaError &) {
                return fail(LogEventType::checkCaptchaError, LogType::error,
                            u"Captcha check error during confirmation code request for "_s + to,
                            SendCodeFailure{});
            },
            [&](const code::TryAgainLater &) {
                return fail(LogEventType::tryAgainLater, LogType::error,
                            u"Try again later during confirmation code request for "_s + to,
                            SendCodeFailure{});
            },
            [&](const code::IpIsBlocked &) {
                return fail(LogEventType::ipIsBlocked, LogType::error,
                            u"IP is blocked during confirmation code request"_s, SendCodeFailure{});
            },
            [&](const code::UnexpectedError &) {
                return fail(LogEventType::unexpectedError, LogType::error,
                            u"Unexpected error during confirmation code request for "_s + to,
                            UnknownFailure{});
            },
        },
        *reply);
}

QCoro::Task<FailureOr<models::TokensInfoEntity>>
MarketplaceAuthRepository::signInWithCode(int code, QString sticker)
{
    const auto reply = co_await m_api.signInWithCode(code, sticker);
    if (!reply) {
        m_log.logEvent(LogEventType::unexpectedError, LogType::error,
                       u"Unexpected error during auth: "_s + errorText(reply.error()));
        co_return failureOf(shownFailure(reply.error(), UnknownFailure{}));
    }
    const auto fail = [&](LogEventType type, const QString &text, Failure failure) {
        m_log.logEvent(type, LogType::error, text);
        return FailureOr<models::TokensInfoEntity>(failureOf(std::move(failure)));
    };
    co_return std::visit(
        overloaded{
            [&](const signin::Success &success) -> FailureOr<models::TokensInfoEntity> {
                m_log.logEvent(LogEventType::authSuccess, LogType::info,
                               u"Successful Authentication"_s);
                return *success.payload.tokenInfoModel; // always filled from the cookies
            },
            [&](const signin::InternalError &) {
                return fail(LogEventType::internalError, u"Internal error during auth"_s,
                            UnknownFailure{});
            },
            [&](const signin::TooManyTriesError &) {
                return fail(LogEventType::tooManyTriesFailure, u"Too many tries during auth"_s,
                            CodeAttemptsExceededFailure{});
            },
            [&](const signin::MismatchCodeError &) {
                // The typed code is a secret: the record tells only that it was wrong.
                return fail(LogEventType::mismatchCodeFailure,
                            u"Mismatch code during auth (code: ******)"_s, WrongCodeFailure{});
            },
            [&](const signin::StickerExpiredError &) {
                return fail(LogEventType::stickerExpiredFailure, u"Sticker expired during auth"_s,
                            CodeExpiredFailure{});
            },
            [&](const signin::TfaNeededError &) {
                return fail(LogEventType::tfaNeededFailure, u"Tfa auth needed"_s,
                            TfaNeededFailure{});
            },
            [&](const signin::UnexpectedError &) {
                return fail(LogEventType::unexpectedError, u"Unexpected error during auth"_s,
                            UnknownFailure{});
            },
        },
        *reply);
}

QCoro::Task<FailureOr<Unit>> MarketplaceAuthRepository::logoff(models::TokensInfoEntity tokens)
{
    const auto reply = co_await m_api.logoff(std::move(tokens));
    if (!reply)
        co_return failureOf(UnknownFailure{});
    co_return Unit{};
}

} // namespace kelvara::auth
