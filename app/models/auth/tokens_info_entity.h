#pragma once

#include "base/values/fields.h"

#include <QString>

namespace kelvara::models {

// A marketplace token with the expiry text the server gave for it.
struct TokenWithExpiry {
    QString token;
    QString expireAt;
};
KELVARA_FIELDS(TokenWithExpiry, token, expireAt);
KELVARA_SECRETS(TokenWithExpiry, token);

// The marketplace token set of a signed-in user.
struct TokensInfoEntity {
    QString accessToken;
    TokenWithExpiry zqxRefresh;
    TokenWithExpiry zqxValidationKey;
};
KELVARA_FIELDS(TokensInfoEntity, accessToken, zqxRefresh, zqxValidationKey);
KELVARA_SECRETS(TokensInfoEntity, accessToken);

} // namespace kelvara::models
