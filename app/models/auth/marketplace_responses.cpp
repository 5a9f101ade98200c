#include "models/auth/marketplace_responses.h"

#include "models/common/json_keys.h"

using namespace Qt::StringLiterals;

namespace kelvara::models {

namespace {

const std::string kResult = "result";
const std::string kPayload = "payload";
const std::string kError = "error";

// Reads "error" as the one field of an error case.
template <class Case, class Union> FailureOr<Union> errorCase(const Json &body, const QString &name)
{
    auto error = readKey<QString>(body, kError, name);
    if (!error)
        return failureOf(error.error());
    return Union{Case{*error}};
}

} // namespace

FailureOr<SendConfirmationCodeResponse> readSendConfirmationCodeResponse(const Json &body)
{
    namespace c = send_code_response;
    using R = SendConfirmationCodeResponse;
    const QString name = u"SendConfirmationCodeResponse"_s;
    const auto result = readKey<int>(body, kResult, name);
    if (!result)
        return failureOf(result.error());

    const auto withPayload = [&]<class PayloadCase>() -> FailureOr<R> {
        auto payload = readKey<PayloadCase>(body, kPayload, name);
        if (!payload)
            return failureOf(payload.error());
        return R{c::WithPayload{CodePayloadModel{std::move(*payload)}}};
    };
    switch (*result) {
    case 0:
        return withPayload.operator()<code_payload::CodeSent>();
    case 3:
        return withPayload.operator()<code_payload::CaptchaNeeded>();
    case 4:
        return withPayload.operator()<code_payload::WaitingResend>();
    case 2:
        return errorCase<c::InternalError, R>(body, name);
    case 5:
        return errorCase<c::TooManyTriesError, R>(body, name);
    case 9:
        return errorCase<c::NoDeviceToSendError, R>(body, name);
    case 10:
        return errorCase<c::UserBlockedError, R>(body, name);
    case 26:
        return errorCase<c::CheckCaptchaError, R>(body, name);
    case 34:
        return errorCase<c::TryAgainLater, R>(body, name);
    case 56:
        return errorCase<c::IpIsBlocked, R>(body, name);
    default:
        return R{c::UnexpectedError{}};
    }
}

FailureOr<AuthResponse> readAuthResponse(const Json &body)
{
    namespace c = auth_response;
    using R = AuthResponse;
    const QString name = u"AuthResponse"_s;
    const auto result = readKey<int>(body, kResult, name);
    if (!result)
        return failureOf(result.error());

    if (*result == 0 && hasValue(body, kPayload)) {
        auto payload = readKey<AuthPayload>(body, kPayload, name);
        if (!payload)
            return failureOf(payload.error());
        return R{c::Success{std::move(*payload)}};
    }
    if (*result == 2)
        return errorCase<c::InternalError, R>(body, name);
    // These refusals count only with the server's text; without one the reply is unexpected.
    if (hasValue(body, kError)) {
        switch (*result) {
        case 5:
            return errorCase<c::TooManyTriesError, R>(body, name);
        case 6:
            return errorCase<c::MismatchCodeError, R>(body, name);
        case 8:
            return errorCase<c::StickerExpiredError, R>(body, name);
        case 15:
            return errorCase<c::TfaNeededError, R>(body, name);
        default:
            break;
        }
    }
    return R{c::UnexpectedError{}};
}

FailureOr<SlideAuthResponse> readSlideAuthResponse(const Json &body)
{
    namespace c = slide_auth_response;
    using R = SlideAuthResponse;
    const QString name = u"SlideAuthResponse"_s;
    const auto result = readKey<int>(body, kResult, name);
    if (!result)
        return failureOf(result.error());

    if (*result == 0 && hasValue(body, kPayload)) {
        auto payload = readKey<SlideAuthPayload>(body, kPayload, name);
        if (!payload)
            return failureOf(payload.error());
        // The token set comes from the reply's cookies, not from its body.
        payload->tokenInfo.reset();
        return R{c::Success{std::move(*payload)}};
    }
    switch (*result) {
    case 2:
        return errorCase<c::InternalError, R>(body, name);
    case 12:
        return errorCase<c::UnauthorizedError, R>(body, name);
    default:
        return R{c::UnexpectedError{}};
    }
}

FailureOr<ConfirmSlideAuthResponse> readConfirmSlideAuthResponse(const Json &body)
{
    namespace c = confirm_slide_auth_response;
    using R = ConfirmSlideAuthResponse;
    const QString name = u"ConfirmSlideAuthResponse"_s;
    const auto result = readKey<int>(body, kResult, name);
    if (!result)
        return failureOf(result.error());

    switch (*result) {
    case 0:
        return R{c::Success{}};
    case 1:
        return errorCase<c::RefreshNotFoundError, R>(body, name);
    case 2:
        return errorCase<c::InternalError, R>(body, name);
    default:
        return R{c::UnexpectedError{}};
    }
}

} // namespace kelvara::models
