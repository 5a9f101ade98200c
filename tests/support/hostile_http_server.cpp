/*
 * Serves HTTP answers that strain a client, such as bodies without end, slow bodies, redirect
 * loops and a gzip bomb, and measures this process's memory so a test can see what they cost. The
 * constructor registers the routes, binds a free port and starts the listening thread. Handlers
 * run on the server's own threads, so the request log and the redirect target are shared with the
 * test under one mutex, while a stop flag lets the long-running bodies end before the destructor
 * joins.
 */
#include "support/hostile_http_server.h"

#include <QFile>

#include <httplib.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>

namespace kelvara::testing {
namespace {
constexpr std::size_t kChunk = std::size_t{64} * 1024;
// Not a type the server compresses: the bytes go out as they are written.
constexpr const char *kRawType = "application/octet-stream";

// Writes `total` bytes in chunks; false once the peer is gone.
bool writeFilled(httplib::DataSink &sink, std::size_t total)
{
    const std::string chunk(kChunk, 'x');
    // The last chunk is cut to what is left: 100 KiB goes out as 64 KiB and then 36 KiB.
    for (std::size_t sent = 0; sent < total; sent += kChunk)
        if (!sink.write(chunk.data(), std::min(kChunk, total - sent)))
            return false;
    return true;
}
// Zeros in gzip: a thousand times smaller than what they inflate to. Made once per process.
const std::string &gzipBomb()
{
    // A function-local static is initialised once even when several handler threads arrive
    // together; later calls share the same string.
    static const std::string bomb = [] {
        constexpr std::size_t inflated = std::size_t{64} * 1024 * 1024;
        z_stream stream{};
        // Window bits of 15 + 16 ask zlib for the largest window and a gzip wrapper instead of a
        // zlib one, matching the Content-Encoding sent with it.
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
        const std::string zeros(kChunk, '\0');
        std::string out;
        std::string buffer(kChunk, '\0');
        // 64 MiB in 64 KiB steps makes 1024 rounds of zeros; the `<=` adds one more round without
        // input, which finishes the stream and writes the gzip trailer.
        for (std::size_t fed = 0; fed <= inflated; fed += kChunk) {
            const bool last = fed == inflated;
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.data()));
            stream.avail_in = last ? 0 : uInt(kChunk);
            // A completely filled buffer may mean that more output is pending, so deflate runs
            // again until it leaves room.
            do {
                stream.next_out = reinterpret_cast<Bytef *>(buffer.data());
                stream.avail_out = uInt(buffer.size());
                deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
                out.append(buffer.data(), buffer.size() - stream.avail_out);
            } while (stream.avail_out == 0);
        }
        deflateEnd(&stream);
        return out;
    }();
    return bomb;
}

void redirectWith(httplib::Response &response, const std::string &target)
{
    response.status = 302;
    response.set_header("Location", target);
}
} // namespace

HostileHttpServer::HostileHttpServer(const std::string &host, const Aliases &aliases)
    : m_server(std::make_unique<httplib::Server>())
    , m_host(host)
{
    auto &server = *m_server;
    // Runs before a route is chosen, so requests for unknown paths are logged too. Returning
    // Unhandled lets normal routing go on.
    server.set_pre_routing_handler([this](const httplib::Request &request, httplib::Response &) {
        std::scoped_lock lock(m_mutex);
        m_requests.push_back({request.path, {request.headers.begin(), request.headers.end()}});
        return httplib::Server::HandlerResponse::Unhandled;
    });
    const auto endless = [this](const httplib::Request &, httplib::Response &response) {
        response.set_chunked_content_provider(kRawType,
                                              [this](std::size_t, httplib::DataSink &sink) {
                                                  // The flag is read between chunks of 64 KiB.
                                                  // Returning false breaks the response off without a
                                                  // closing chunk, so the client never sees a complete
                                                  // body.
                                                  while (!m_stopping)
                                                      if (!writeFilled(sink, kChunk))
                                                          return false;
                                                  return false;
                                              });
    };
    server.Get("/endless", endless);
    server.Post("/endless", endless);
    const auto huge = [](const httplib::Request &, httplib::Response &response) {
        constexpr std::size_t size = std::size_t{50} * 1024 * 1024;
        // The size is known up front, so the client gets a Content-Length of 50 MiB before any of
        // the body. The whole body is written in the call for offset 0.
        response.set_content_provider(size, kRawType,
                                      [](std::size_t offset, std::size_t, httplib::DataSink &sink) {
                                          return offset == 0 && writeFilled(sink, size);
                                      });
    };
    server.Get("/huge", huge);
    server.Post("/huge", huge);
    server.Post("/huge-chunked", [](const httplib::Request &, httplib::Response &response) {
        // Chunked, so no length announces the 20 MiB: a client can find out only by counting what
        // arrives. The closing chunk is sent only after all of it was written.
        response.set_chunked_content_provider(kRawType, [](std::size_t, httplib::DataSink &sink) {
            if (writeFilled(sink, std::size_t{20} * 1024 * 1024))
                sink.done();
            return true;
        });
    });
    const auto drip = [this](const httplib::Request &, httplib::Response &response) {
        response.set_chunked_content_provider(
            kRawType, [this](std::size_t, httplib::DataSink &sink) {
                // 600 single spaces 100 ms apart take about a minute. Bytes keep arriving, so a
                // timeout on silence alone does not fire, while one on the whole request does.
                // Checking the flag each turn keeps shutdown from waiting out the minute.
                for (int i = 0; i < 600 && !m_stopping; ++i) {
                    if (!sink.write(" ", 1))
                        return false;
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
                sink.done();
                return true;
            });
    };
    server.Post("/drip", drip);
    const auto json = [](const httplib::Request &, httplib::Response &response) {
        response.set_content("{}", "application/json");
    };
    server.Get("/json", json);
    server.Post("/json", json);
    const auto redirect = [this](const httplib::Request &, httplib::Response &response) {
        std::scoped_lock lock(m_mutex);
        // 307 obliges the client to repeat the method and body at the target, unlike the 303
        // below, which turns a POST into a GET. The target is read per request, so redirectTo()
        // affects the requests that follow it.
        response.status = 307;
        response.set_header("Location", m_redirectTarget);
    };
    server.Get("/redirect", redirect);
    server.Post("/redirect", redirect);
    server.Delete("/redirect", redirect);
    server.Post("/see-other", [](const httplib::Request &, httplib::Response &response) {
        response.status = 303;
        response.set_header("Location", "/json");
    });
    server.Get("/gzip-bomb", [](const httplib::Request &, httplib::Response &response) {
        // The bytes are compressed already; the raw type keeps the server from compressing them
        // again, and the header makes the client inflate them.
        response.set_content(gzipBomb(), kRawType);
        response.set_header("Content-Encoding", "gzip");
    });
    server.Get("/loop", [](const httplib::Request &, httplib::Response &response) {
        redirectWith(response, "/loop");
    });
    server.Get("/ping", [](const httplib::Request &, httplib::Response &response) {
        redirectWith(response, "/pong");
    });
    server.Get("/pong", [](const httplib::Request &, httplib::Response &response) {
        redirectWith(response, "/ping");
    });
    server.Get(R"(/hop/(\d+))", [](const httplib::Request &request, httplib::Response &response) {
        // The number is how many redirects remain: /hop/3 leads through /hop/2 and /hop/1 to
        // /hop/0, which answers "{}" after three redirects and four requests.
        const int left = std::stoi(request.matches[1]);
        if (left == 0)
            response.set_content("{}", "application/json");
        else
            redirectWith(response, "/hop/" + std::to_string(left - 1));
    });
    const std::map<std::string, httplib::Server::Handler> byPath = {
        {"/endless", endless}, {"/drip", drip}, {"/json", json}, {"/redirect", redirect}};
    // An alias maps an extra path to one of the four names above; any other name makes at() throw,
    // before the thread has been started.
    for (const auto &[path, behaviour] : aliases) {
        server.Get(path, byPath.at(behaviour));
        server.Post(path, byPath.at(behaviour));
        server.Delete(path, byPath.at(behaviour));
    }
    m_port = server.bind_to_any_port(m_host);
    // Bound and listening already: connections wait in the backlog until the loop runs.
    m_thread = std::thread([&server] { server.listen_after_bind(); });
}

HostileHttpServer::~HostileHttpServer()
{
    // Set before stop(), since the thread can finish only when its handlers have returned, and
    // /endless returns on its own only through this flag or a lost peer.
    m_stopping = true;
    m_server->stop();
    m_thread.join();
}

QUrl HostileHttpServer::url(const QString &pathAndQuery) const
{
    // The path is filled in last, so an escape such as %20 in it is not taken for a place marker
    // by a later arg().
    return QUrl(QStringLiteral("http://%1:%2%3")
                    .arg(QString::fromStdString(m_host))
                    .arg(m_port)
                    .arg(pathAndQuery));
}

void HostileHttpServer::redirectTo(const QUrl &target)
{
    std::scoped_lock lock(m_mutex);
    m_redirectTarget = target.toString(QUrl::FullyEncoded).toStdString();
}

std::vector<HostileHttpServer::Request> HostileHttpServer::requests() const
{
    // Returns a copy made under the lock, so the caller can walk it while new requests are being
    // logged.
    std::scoped_lock lock(m_mutex);
    return m_requests;
}

long long residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    // The second field counts resident pages: 2560 pages of 4096 bytes give 10485760.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

long long peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // Files in /proc report a size of zero, so the loop ends on an empty read instead of asking
    // for the end. "VmHWM: 10240 kB" gives 10240 * 1024 = 10485760 bytes.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

void resetPeakResident()
{
    // Call it before the step to be measured, or peakResidentBytes() still reports an earlier,
    // higher peak. A failed open goes unreported and leaves the old peak in place.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5"); // sets the peak to the memory resident now
}

} // namespace kelvara::testing
