#pragma once

#include "base/failures/failure.h"
#include "base/values/fields.h"
#include "models/auth/code_payload_model.h"
#include "models/auth/tokens_info_entity.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>

// Replies of the marketplace sign-in service. Each reply {"result", "payload", "error"} becomes
// one case of its union, chosen by the numeric result code.
namespace kelvara::models {

// Error cases of every union hold the server's text under "error".

namespace send_code_response {
struct WithPayload {
    CodePayloadModel codePayload;
};
KELVARA_CASE(WithPayload, "SendConfirmationCodeResponse", "withPayload", codePayload);
KELVARA_JSON_KEYS(WithPayload, codePayload, "payload");
struct InternalError {
    QString error;
};
KELVARA_CASE(InternalError, "SendConfirmationCodeResponse", "internalError", error);
struct TooManyTriesError {
    QString error;
};
KELVARA_CASE(TooManyTriesError, "SendConfirmationCodeResponse", "tooManyTriesError", error);
struct NoDeviceToSendError {
    QString error;
};
KELVARA_CASE(NoDeviceToSendError, "SendConfirmationCodeResponse", "noDeviceToSendError", error);
struct UserBlockedError {
    QString error;
};
KELVARA_CASE(UserBlockedError, "SendConfirmationCodeResponse", "userBlockedError", error);
struct CheckCaptchaError {
    QString error;
};
KELVARA_CASE(CheckCaptchaError, "SendConfirmationCodeResponse", "checkCaptchaError", error);
struct TryAgainLater {
    QString error;
};
KELVARA_CASE(TryAgainLater, "SendConfirmationCodeResponse", "tryAgainLater", error);
struct IpIsBlocked {
    QString error;
};
KELVARA_CASE(IpIsBlocked, "SendConfirmationCodeResponse", "ipIsBlocked", error);
struct UnexpectedError {};
KELVARA_CASE(UnexpectedError, "SendConfirmationCodeResponse", "unexpectedError");
} // namespace send_code_response

using SendConfirmationCodeResponse =
    std::variant<send_code_response::WithPayload, send_code_response::InternalError,
                 send_code_response::TooManyTriesError, send_code_response::NoDeviceToSendError,
                 send_code_response::UserBlockedError, send_code_response::CheckCaptchaError,
                 send_code_response::TryAgainLater, send_code_response::IpIsBlocked,
                 send_code_response::UnexpectedError>;

// The payload of a successful code sign-in. The token set compares by identity.
struct AuthPayload {
    QString accessToken;
    std::shared_ptr<TokensInfoEntity> tokenInfoModel;
};
KELVARA_FIELDS(AuthPayload, accessToken, tokenInfoModel);
KELVARA_JSON_KEYS(AuthPayload, accessToken, "access_token");
KELVARA_JSON_DEFAULTS(AuthPayload, tokenInfoModel);
KELVARA_SECRETS(AuthPayload, accessToken);

namespace auth_response {
struct Success {
    AuthPayload payload;
};
KELVARA_CASE(Success, "AuthResponse", "success", payload);
struct InternalError {
    QString error;
};
KELVARA_CASE(InternalError, "AuthResponse", "internalError", error);
struct TooManyTriesError {
    QString error;
};
KELVARA_CASE(TooManyTriesError, "AuthResponse", "tooManyTriesError", error);
struct MismatchCodeError {
    QString error;
};
KELVARA_CASE(MismatchCodeError, "AuthResponse", "mismatchCodeError", error);
struct StickerExpiredError {
    QString error;
};
KELVARA_CASE(StickerExpiredError, "AuthResponse", "stickerExpiredError", error);
struct TfaNeededError {
    QString error;
};
KELVARA_CASE(TfaNeededError, "AuthResponse", "tfaNeededError", error);
struct UnexpectedError {};
KELVARA_CASE(UnexpectedError, "AuthResponse", "unexpectedError");
} // namespace auth_response

using AuthResponse =
    std::variant<auth_response::Success, auth_response::InternalError,
                 auth_response::TooManyTriesError, auth_response::MismatchCodeError,
                 auth_response::StickerExpiredError, auth_response::TfaNeededError,
                 auth_response::UnexpectedError>;

// The payload of a successful sticker sign-in (the token refresh).
struct SlideAuthPayload {
    QString sticker;
    QString accessToken;
    std::shared_ptr<TokensInfoEntity> tokenInfo;
};
KELVARA_FIELDS(SlideAuthPayload, sticker, accessToken, tokenInfo);
KELVARA_JSON_KEYS(SlideAuthPayload, accessToken, "access_token");
KELVARA_JSON_DEFAULTS(SlideAuthPayload, tokenInfo);
KELVARA_SECRETS(SlideAuthPayload, sticker, accessToken);

namespace slide_auth_response {
struct Success {
    SlideAuthPayload payload; // its tokenInfo stays empty: the cookies carry the token set
};
KELVARA_CASE(Success, "SlideAuthResponse", "success", payload);
struct UnauthorizedError {
    QString error;
};
KELVARA_CASE(UnauthorizedError, "SlideAuthResponse", "unauthorizedError", error);
struct UnexpectedError {};
KELVARA_CASE(UnexpectedError, "SlideAuthResponse", "unexpectedError");
struct InternalError {
    QString error;
};
KELVARA_CASE(InternalError, "SlideAuthResponse", "internalError", error);
} // namespace slide_auth_response

using SlideAuthResponse =
    std::variant<slide_auth_response::Success, slide_auth_response::UnauthorizedError,
                 slide_auth_response::UnexpectedError, slide_auth_response::InternalError>;

namespace confirm_slide_auth_response {
struct Success {};
KELVARA_CASE(Success, "ConfirmSlideAuthResponse", "success");
struct RefreshNotFoundError {
    QString error;
};
KELVARA_CASE(RefreshNotFoundError, "ConfirmSlideAuthResponse", "refreshNotFoundError", error);
struct UnexpectedError {};
KELVARA_CASE(UnexpectedError, "ConfirmSlideAuthResponse", "unexpectedError");
struct InternalError {
    QString error;
};
KELVARA_CASE(InternalError, "ConfirmSlideAuthResponse", "internalError", error);
} // namespace confirm_slide_auth_response

using ConfirmSlideAuthResponse = std::variant<
    confirm_slide_auth_response::Success, confirm_slide_auth_response::RefreshNotFoundError,
    confirm_slide_auth_response::UnexpectedError, confirm_slide_auth_response::InternalError>;

// The reply to a sign-out.
struct LogOffResponse {
    int result = 0;
    std::optional<QString> error;
};
KELVARA_FIELDS(LogOffResponse, result, error);

// Reply bodies to their unions; a body that cannot be read is a JSON format failure.
FailureOr<SendConfirmationCodeResponse> readSendConfirmationCodeResponse(const Json &body);
FailureOr<AuthResponse> readAuthResponse(const Json &body);
FailureOr<SlideAuthResponse> readSlideAuthResponse(const Json &body);
FailureOr<ConfirmSlideAuthResponse> readConfirmSlideAuthResponse(const Json &body);

} // namespace kelvara::models
