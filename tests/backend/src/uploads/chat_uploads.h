#pragma once

#include "upload_requests.h"

#include <condition_variable>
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

// The chat's uploads: POST a multipart "uploadFile" with a "requestID" to
// "/upload/api/v1/chat-image", "/upload/api/v1/support/chat-image" or "/upload/api/v1/file" (bearer
// auth); the reply {"url"} names where a public GET serves the stored file.
class ChatUploads {
public:
    using Identify = IdentifyBearer;

    struct Upload {
        std::string account;
        std::string endpoint; // "chat-image", "support/chat-image" or "file"
        std::string requestId;
        std::string fileName;
        std::string contentType;
        std::string url;
        std::size_t size = 0;
    };

    ChatUploads(Identify identify, bool tls)
        : m_identify(std::move(identify))
        , m_scheme(tls ? "https" : "http")
    {
    }

    void install(httplib::Server &server);

    void setFailing(bool failing);                // uploads answer 500
    void setAnsweringWithoutUrl(bool withoutUrl); // uploads answer 200 with no "url"
    // While holding, an upload waits (at most 10 s) before it is answered; held() counts the
    // uploads that came to wait.
    void setHolding(bool holding);
    [[nodiscard]] int held() const;
    void setServing(bool serving); // while not serving, every stored file answers 404
    [[nodiscard]] std::vector<Upload> uploads() const;

private:
    Identify m_identify;
    std::string m_scheme;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_failing = false;
    bool m_withoutUrl = false;
    bool m_holding = false;
    bool m_serving = true;
    int m_held = 0;
    int m_next = 1;
    std::map<std::string, std::pair<std::string, std::string>> m_files; // name -> type, bytes
    std::vector<Upload> m_uploads;
};

} // namespace kelvara::backend
