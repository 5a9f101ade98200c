#pragma once

#include <chrono>
#include <string>

namespace kelvara::backend {

// Who may join which media room, as the media server reads it from a token.
struct MediaGrant {
    std::string room;
    std::string identity;
    std::string name;
    std::string metadata; // the participant's metadata JSON text
    std::chrono::seconds lifetime{std::chrono::hours(6)};
};

// An HS256 JWT in the media server's claim layout (issuer = API key, subject =
// identity, a "video" grant for one room), signed with the API secret.
[[nodiscard]] std::string signMediaToken(const std::string &apiKey, const std::string &apiSecret,
                                         const MediaGrant &grant);

} // namespace kelvara::backend
