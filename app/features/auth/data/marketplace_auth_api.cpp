#include "features/auth/data/marketplace_auth_api.h"

#include "base/state/failure_or_task.h"
#include "features/auth/data/token_cookies.h"

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {
Failure unexpected(const QString &error)
{
    return UnexpectedFailure{error};
}
} // namespace

FailureOr<nlohmann::ordered_json> replyObject(const QByteArray &body)
{
    auto parsed = nlohmann::ordered_json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (!parsed.is_object())
        return failureOf(unexpected(u"the reply body is not a JSON object"_s));
    return parsed;
}

QCoro::Task<FailureOr<MarketplaceReply>>
MarketplaceAuthApi::post(QString path, nlohmann::ordered_json body, HeaderList headers)
{
    const QByteArray bytes = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
    auto reply = co_await m_http.post(path, bytes, std::move(headers));
    co_return reply;
}

QCoro::Task<FailureOr<models::SendConfirmationCodeResponse>>
MarketplaceAuthApi::requestConfirmationCode(QString phone, std::optional<QString> captchaAnswer)
{
    nlohmann::ordered_json body;
    body["phone_number"] = phone.toStdString();
    body["captcha_token"] = captchaAnswer.value_or(QString()).toStdString();
    body["save_push"] = true;
    const auto reply = co_await post(u"/v2/code/zq-captcha"_s, body);
    if (!reply)
        co_return failureOf(reply.error());
    const auto object = replyObject(reply->body);
    if (!object)
        co_return failureOf(object.error());
    co_return models::readSendConfirmationCodeResponse(*object);
}

QCoro::Task<FailureOr<models::AuthResponse>> MarketplaceAuthApi::signInWithCode(int code,
                                                                                QString sticker)
{
    nlohmann::ordered_json body;
    body["sticker"] = sticker.toStdString();
    body["code"] = code;
    body["payment_pub_key"] = nullptr;
    const auto reply = co_await post(u"/v2/auth"_s, body);
    if (!reply)
        co_return failureOf(reply.error());
    const auto object = replyObject(reply->body);
    if (!object)
        co_return failureOf(object.error());
    auto response = models::readAuthResponse(*object);
    if (!response)
        co_return failureOf(response.error());
    auto *success = std::get_if<models::auth_response::Success>(&*response);
    if (!success)
        co_return std::move(*response);
    if (reply->setCookies.isEmpty())
        co_return failureOf(
            unexpected(u"Failed to extract tokens or set-cookie header from response"_s));
    // The body's own token copy is never trusted; the cookies are the token set.
    auto tokens = parseTokenCookies(reply->setCookies, success->payload.accessToken);
    if (!tokens)
        co_return failureOf(unexpected(tokens.error()));
    success->payload.tokenInfoModel = std::make_shared<models::TokensInfoEntity>(*tokens);
    co_return std::move(*response);
}

QCoro::Task<FailureOr<models::SlideAuthResponse>>
MarketplaceAuthApi::slide(models::TokensInfoEntity tokens)
{
    // Built outside the co_await: g++ 12 cannot keep an initializer list across it.
    HeaderList headers;
    headers.append({"Cookie", tokenCookieHeader(tokens)});
    const auto reply = co_await post(u"/v2/auth/slide-v3"_s, nullptr, headers);
    if (!reply)
        co_return failureOf(reply.error());
    const auto object = replyObject(reply->body);
    if (!object)
        co_return failureOf(object.error());
    auto response = models::readSlideAuthResponse(*object);
    if (!response)
        co_return failureOf(response.error());
    auto *success = std::get_if<models::slide_auth_response::Success>(&*response);
    if (!success)
        co_return std::move(*response);
    if (reply->setCookies.isEmpty())
        co_return failureOf(
            unexpected(u"Failed to extract tokens or set-cookie header from response"_s));
    auto next = parseTokenCookies(reply->setCookies, success->payload.accessToken);
    if (!next)
        co_return failureOf(unexpected(next.error()));
    success->payload.tokenInfo = std::make_shared<models::TokensInfoEntity>(*next);
    co_return std::move(*response);
}

QCoro::Task<FailureOr<models::ConfirmSlideAuthResponse>>
MarketplaceAuthApi::confirmSlide(QString sticker, models::TokensInfoEntity newTokens)
{
    nlohmann::ordered_json body;
    body["sticker"] = sticker.toStdString();
    HeaderList headers;
    headers.append({"Cookie", tokenCookieHeader(newTokens)});
    const auto reply = co_await post(u"/v2/auth/slide-v3-confirm"_s, body, headers);
    if (!reply)
        co_return failureOf(reply.error());
    const auto object = replyObject(reply->body);
    if (!object)
        co_return failureOf(object.error());
    co_return models::readConfirmSlideAuthResponse(*object);
}

QCoro::Task<FailureOr<models::LogOffResponse>>
MarketplaceAuthApi::logoff(models::TokensInfoEntity tokens)
{
    HeaderList headers;
    headers.append({"Access-Token", tokens.accessToken.toUtf8()});
    headers.append({"Cookie", tokenCookieHeader(tokens)});
    const auto reply = co_await post(u"/v2/auth/logoff"_s, nullptr, headers);
    if (!reply)
        co_return failureOf(reply.error());
    const auto object = replyObject(reply->body);
    if (!object)
        co_return failureOf(object.error());
    models::LogOffResponse response;
    if (const auto result = object->find("result"); result != object->end() && result->is_number())
        response.result = int(result->get<double>());
    if (const auto error = object->find("error"); error != object->end() && error->is_string())
        response.error = QString::fromStdString(error->get<std::string>());
    co_return response;
}

} // namespace kelvara::auth
