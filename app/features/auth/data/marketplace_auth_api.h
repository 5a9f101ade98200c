#pragma once

#include "base/failures/failure.h"
#include "base/values/json_form.h"
#include "features/auth/data/marketplace_http_client.h"
#include "models/auth/marketplace_responses.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kelvara::auth {

// The five calls of the marketplace sign-in service. Transport failures and replies
// past their limits come back as the client's failure; HTTP errors, unreadable bodies
// and missing token cookies as UnexpectedFailure with the reason; the result codes
// come back as the reply unions.
class MarketplaceAuthApi {
public:
    explicit MarketplaceAuthApi(MarketplaceHttpClient &http)
        : m_http(http)
    {
    }

    // "/v2/code/zq-captcha"; phone is digits only, with the country code.
    QCoro::Task<FailureOr<models::SendConfirmationCodeResponse>>
    requestConfirmationCode(QString phone, std::optional<QString> captchaAnswer);

    // "/v2/auth"; a success carries the token set read from the reply's cookies.
    QCoro::Task<FailureOr<models::AuthResponse>> signInWithCode(int code, QString sticker);

    // "/v2/auth/slide-v3"; a success carries the new token set from the cookies.
    QCoro::Task<FailureOr<models::SlideAuthResponse>> slide(models::TokensInfoEntity tokens);

    // "/v2/auth/slide-v3-confirm" with the new token set's cookies.
    QCoro::Task<FailureOr<models::ConfirmSlideAuthResponse>>
    confirmSlide(QString sticker, models::TokensInfoEntity newTokens);

    // "/v2/auth/logoff".
    QCoro::Task<FailureOr<models::LogOffResponse>> logoff(models::TokensInfoEntity tokens);

private:
    QCoro::Task<FailureOr<MarketplaceReply>> post(QString path, nlohmann::ordered_json body,
                                                  HeaderList headers = {});

    MarketplaceHttpClient &m_http;
};

// The body of a reply as a JSON object, or the reason it is not one.
FailureOr<nlohmann::ordered_json> replyObject(const QByteArray &body);

} // namespace kelvara::auth
