#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace kelvara::backend {

// The claims of the real-time server's HS256 tokens: a connection token names the user, a
// subscription token also the channel.
struct RealtimeClaims {
    std::string user;
    std::string channel;     // empty in a connection token
    long long expiresAt = 0; // seconds since the epoch
};

[[nodiscard]] std::string signRealtimeToken(const std::string &secret, const std::string &user,
                                            const std::string &channel,
                                            std::chrono::seconds lifetime);

enum class TokenCheck { valid, invalid, expired };

struct CheckedToken {
    TokenCheck check = TokenCheck::invalid;
    RealtimeClaims claims;
};

// Verifies the signature first; an expired token is told apart from a forged one.
[[nodiscard]] CheckedToken checkRealtimeToken(const std::string &secret, const std::string &token);

[[nodiscard]] long long secondsSinceEpoch();

} // namespace kelvara::backend
