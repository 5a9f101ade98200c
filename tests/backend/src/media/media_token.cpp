#include "media_token.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <nlohmann/json.hpp>

namespace kelvara::backend {
namespace {

QByteArray base64Url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray jsonPart(const nlohmann::ordered_json &json)
{
    return base64Url(QByteArray::fromStdString(json.dump()));
}

} // namespace

std::string signMediaToken(const std::string &apiKey, const std::string &apiSecret,
                           const MediaGrant &grant)
{
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const nlohmann::ordered_json claims = {
        {"iss", apiKey},
        {"sub", grant.identity},
        {"iat", now},
        {"nbf", now},
        {"exp", now + grant.lifetime.count()},
        {"name", grant.name},
        {"metadata", grant.metadata},
        {"video",
         {{"room", grant.room},
          {"roomJoin", true},
          {"canPublish", true},
          {"canSubscribe", true},
          {"canPublishData", true},
          {"canUpdateOwnMetadata", true}}},
    };
    QByteArray token = jsonPart({{"alg", "HS256"}, {"typ", "JWT"}});
    token.append('.').append(jsonPart(claims));
    const QByteArray signature = QMessageAuthenticationCode::hash(
        token, QByteArray::fromStdString(apiSecret), QCryptographicHash::Sha256);
    token.append('.').append(base64Url(signature));
    return token.toStdString();
}

} // namespace kelvara::backend
