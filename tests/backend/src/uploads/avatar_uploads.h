#pragma once

#include "upload_requests.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace kelvara::backend {

// "/upload/api/v1/avatar": POST a multipart "uploadFile" to set the caller's
// photo, DELETE to remove it; the photos are served under "/upload/avatars/".
// Callers are known by their bearer token; an unknown or expired one gets 401.
class AvatarUploads {
public:
    using Identify = IdentifyBearer;

    struct Upload {
        std::string account;
        std::string fileName;
        std::string contentType;
        std::size_t size = 0;
    };

    // Told the account's new photo address (empty when it was removed).
    using PhotoChanged = std::function<void(const std::string &account, const std::string &url)>;

    AvatarUploads(Identify identify, PhotoChanged photoChanged, bool tls)
        : m_identify(std::move(identify))
        , m_photoChanged(std::move(photoChanged))
        , m_scheme(tls ? "https" : "http")
    {
    }

    void install(httplib::Server &server);

    void setFailing(bool failing);          // uploads and deletions answer 500
    void setMaxBytes(std::size_t maxBytes); // larger uploads answer 413
    std::vector<Upload> uploads() const;
    int deletions() const;
    // The address of the account's photo, or nothing.
    std::optional<std::string> avatarUrlOf(const std::string &account) const;

private:
    Identify m_identify;
    PhotoChanged m_photoChanged;
    std::string m_scheme;
    mutable std::mutex m_mutex;
    bool m_failing = false;
    std::size_t m_maxBytes = std::size_t{5} * 1024 * 1024;
    std::map<std::string, std::string> m_photoByName; // file name -> bytes
    std::map<std::string, std::string> m_urlByAccount;
    std::vector<Upload> m_uploads;
    int m_deletions = 0;
};

} // namespace kelvara::backend
