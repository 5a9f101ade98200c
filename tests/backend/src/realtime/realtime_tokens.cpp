/*
 * Signs and checks the HS256 JSON Web Tokens that clients present to connect, subscribe and
 * refresh. Signing joins header, claims and signature as three base64url parts; checking splits
 * them, recomputes the signature with the same secret and reads the JSON only if it matches. A
 * malformed or wrongly signed token gives a default CheckedToken, while an expired one still
 * carries its claims.
 */
#include "realtime_tokens.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QMessageAuthenticationCode>

#include <nlohmann/json.hpp>

namespace kelvara::backend {
namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray signatureOf(const QByteArray &signedPart, const std::string &secret)
{
    return QMessageAuthenticationCode::hash(signedPart, QByteArray::fromStdString(secret),
                                            QCryptographicHash::Sha256)
        .toBase64(kBase64Url);
}

} // namespace

long long secondsSinceEpoch()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string signRealtimeToken(const std::string &secret, const std::string &user,
                              const std::string &channel, std::chrono::seconds lifetime)
{
    nlohmann::ordered_json claims = {{"sub", user},
                                     {"exp", secondsSinceEpoch() + lifetime.count()}};
    // Without this claim the token serves to connect, with it to subscribe to that one channel.
    if (!channel.empty())
        claims["channel"] = channel;
    QByteArray token = QByteArray(R"({"alg":"HS256","typ":"JWT"})").toBase64(kBase64Url);
    token.append('.').append(QByteArray::fromStdString(claims.dump()).toBase64(kBase64Url));
    // Covers "header.claims" including the dot between them, so it is computed before the second
    // dot is added.
    const QByteArray signature = signatureOf(token, secret);
    return token.append('.').append(signature).toStdString();
}

CheckedToken checkRealtimeToken(const std::string &secret, const std::string &token)
{
    const QByteArray bytes = QByteArray::fromStdString(token);
    const QList<QByteArray> parts = bytes.split('.');
    if (parts.size() != 3)
        return {};
    const QByteArray signedPart = parts[0] + '.' + parts[1];
    // Compared in encoded form, so a signature with trailing "=" padding does not match.
    if (signatureOf(signedPart, secret) != parts[2])
        return {};
    const auto header = nlohmann::json::parse(
        QByteArray::fromBase64(parts[0], QByteArray::Base64UrlEncoding).toStdString(), nullptr,
        false);
    const auto claims = nlohmann::json::parse(
        QByteArray::fromBase64(parts[1], QByteArray::Base64UrlEncoding).toStdString(), nullptr,
        false);
    // Checking the types here lets the get calls below run without throwing.
    if (!header.is_object() || header.value("alg", "") != "HS256" || !claims.is_object() ||
        !claims.contains("sub") || !claims["sub"].is_string() || !claims.contains("exp") ||
        !claims["exp"].is_number_integer())
        return {};
    CheckedToken checked;
    checked.claims.user = claims["sub"].get<std::string>();
    checked.claims.channel = claims.value("channel", "");
    checked.claims.expiresAt = claims["exp"].get<long long>();
    // The expiry second itself counts as expired: with an expiry of 1000, the token is valid at
    // 999 and expired at 1000.
    checked.check =
        checked.claims.expiresAt <= secondsSinceEpoch() ? TokenCheck::expired : TokenCheck::valid;
    return checked;
}

} // namespace kelvara::backend
