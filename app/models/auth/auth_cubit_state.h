#pragma once

#include "base/values/fields.h"
#include "models/auth/tokens_info_entity.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace kelvara::models {

// The bearer token of a guest sign-in.
struct GuestCredentials {
    QString accessToken;
};
KELVARA_FIELDS(GuestCredentials, accessToken);
KELVARA_SECRETS(GuestCredentials, accessToken);

// The token set compares by identity: a sign-in that brings equal tokens is still a new state.
struct AuthenticatedViaZq {
    AuthenticatedViaZq() = default;
    explicit AuthenticatedViaZq(TokensInfoEntity tokens)
        : tokensInfoEntity(std::make_shared<const TokensInfoEntity>(std::move(tokens)))
    {
    }

    std::shared_ptr<const TokensInfoEntity> tokensInfoEntity;
};
KELVARA_CASE(AuthenticatedViaZq, "AuthCubitState", "authenticatedViaZq", tokensInfoEntity);

// The guest credentials compare by identity, as the marketplace token set does.
struct GuestAuthenticated {
    GuestAuthenticated() = default;
    explicit GuestAuthenticated(GuestCredentials credentials)
        : userCredentials(std::make_shared<const GuestCredentials>(std::move(credentials)))
    {
    }

    std::shared_ptr<const GuestCredentials> userCredentials;
};
KELVARA_CASE(GuestAuthenticated, "AuthCubitState", "guestAuthenticated", userCredentials);

// isAccountNotExist: signed out because the backend no longer knows the user.
struct UnAuthenticated {
    bool isAccountNotExist = false;
};
KELVARA_CASE(UnAuthenticated, "AuthCubitState", "unAuthenticated", isAccountNotExist);
KELVARA_JSON_DEFAULTS(UnAuthenticated, isAccountNotExist);

// Who is signed in, and how.
using AuthCubitState = std::variant<UnAuthenticated, AuthenticatedViaZq, GuestAuthenticated>;

[[nodiscard]] inline bool isSignedIn(const AuthCubitState &state)
{
    return !std::holds_alternative<UnAuthenticated>(state);
}

[[nodiscard]] inline bool isSignedInWithZq(const AuthCubitState &state)
{
    return std::holds_alternative<AuthenticatedViaZq>(state);
}

[[nodiscard]] inline bool isGuestSignedIn(const AuthCubitState &state)
{
    return std::holds_alternative<GuestAuthenticated>(state);
}

// The token set of a marketplace sign-in, or nothing.
[[nodiscard]] inline std::optional<TokensInfoEntity> asSignedInWithZq(const AuthCubitState &state)
{
    if (const auto *zq = std::get_if<AuthenticatedViaZq>(&state))
        if (zq->tokensInfoEntity)
            return *zq->tokensInfoEntity;
    return std::nullopt;
}

} // namespace kelvara::models
