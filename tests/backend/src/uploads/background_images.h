#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

namespace kelvara::backend {

struct BackendState;

// "/auth/v2/background": POST a multipart "image" (at most maxBytes, 413 above) to add an own
// background to the list; every listed image, the seeded ones too, is served under
// "/backgrounds/". Callers of the upload are known by their bearer token.
class BackgroundImages {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{10} * 1024 * 1024;

    using Identify = std::function<std::optional<std::string>(const std::string &accessToken)>;

    // What the image downloads answer instead of the image.
    struct Switches {
        bool failing = false;     // uploads and downloads answer 500
        bool hugeReplies = false; // downloads stream 12 MiB without a declared length
        bool fakeImages = false;  // downloads answer bytes that are no picture
    };

    // `state` outlives the images.
    BackgroundImages(Identify identify, BackendState &state);

    void install(httplib::Server &server);

    void setSwitches(const Switches &switches);
    [[nodiscard]] Switches switches() const;
    // Accepted uploads and image downloads asked for, since the start.
    [[nodiscard]] int uploads() const;
    [[nodiscard]] int downloads() const;

private:
    Identify m_identify;
    BackendState &m_state;
    mutable std::mutex m_mutex;
    Switches m_switches;
    std::map<std::string, std::string> m_imageByName;
    int m_uploads = 0;
    int m_downloads = 0;
};

} // namespace kelvara::backend
