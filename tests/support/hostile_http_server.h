#pragma once

#include <QUrl>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace kelvara::testing {

// A plain HTTP server on a free port of the given loopback address that misbehaves on
// purpose:
//   /endless      a chunked body that never ends
//   /huge         a 50 MB body announced by its length
//   /huge-chunked a 20 MB body without a length
//   /drip         one byte every 100 ms
//   /json         a small JSON answer
//   /redirect     307 to the address given to redirectTo()
//   /gzip-bomb    64 KB of gzip, announced by its length, that inflates to 64 MB
//   /loop         302 to itself
//   /ping, /pong  302 to each other
//   /hop/N        302 to /hop/N-1, and /hop/0 is /json: a chain of N redirects
// An alias answers its own path as one of /endless, /drip, /json or /redirect. Every request is
// recorded with its headers.
class HostileHttpServer {
public:
    struct Request {
        std::string path;
        std::multimap<std::string, std::string> headers;
    };

    // {path, behaviour}: "/upload/x" answered as "/redirect".
    using Aliases = std::vector<std::pair<std::string, std::string>>;

    explicit HostileHttpServer(const std::string &host = "127.0.0.1", const Aliases &aliases = {});
    ~HostileHttpServer();
    HostileHttpServer(const HostileHttpServer &) = delete;
    HostileHttpServer &operator=(const HostileHttpServer &) = delete;

    [[nodiscard]] QUrl url(const QString &pathAndQuery) const;
    void redirectTo(const QUrl &target);
    [[nodiscard]] std::vector<Request> requests() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    std::string m_host;
    int m_port = 0;
    std::thread m_thread;
    std::atomic_bool m_stopping = false;
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
    std::string m_redirectTarget;
};

// The resident memory of this process, from /proc/self/statm.
[[nodiscard]] long long residentBytes();
// The most resident memory since the last resetPeakResident(), from /proc/self/status.
[[nodiscard]] long long peakResidentBytes();
// Resident-memory figures say nothing under AddressSanitizer: it keeps freed blocks in
// quarantine and shadows every allocation, so the memory checks hold in plain builds only.
inline constexpr bool kResidentFiguresHold =
#if defined(__SANITIZE_ADDRESS__)
    false;
#else
    true;
#endif
void resetPeakResident();

} // namespace kelvara::testing
