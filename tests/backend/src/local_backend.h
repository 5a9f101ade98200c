#pragma once

#include "throwaway_ca.h"
#include "websocket_endpoint.h"

#include <QString>
#include <QUrl>

#include <grpcpp/generic/async_generic_service.h>
#include <grpcpp/grpcpp.h>
#include <nlohmann/json.hpp>

#include <expected>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace kelvara::backend {

struct BackendAddresses {
    QString host = QStringLiteral("127.0.0.1");
    int grpcPort = 0;
    int httpPort = 0;
    int realtimePort = 0;
    int supportChatPort = 0;
    bool tls = true;
    QString caCertificatePath; // empty without TLS

    [[nodiscard]] std::string grpcTarget() const;
    [[nodiscard]] QUrl httpBase() const;
    [[nodiscard]] QUrl realtimeUrl() const;
    [[nodiscard]] QUrl supportChatUrl() const;
    // The one line the program prints: {"host":…,"grpcPort":…,…}.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

// Every server of the local backend, on 127.0.0.1 only. Make it, add services
// and routes, then start(). gRPC and HTTP run on their own threads; the two
// WebSocket servers run on the thread that made the backend.
class LocalBackend {
public:
    struct Options {
        bool tls = true;
        QString certificateFolder; // where the throwaway CA goes; required with TLS
        int grpcPort = 0;          // 0: any free port
        int httpPort = 0;
        int realtimePort = 0;
        int supportChatPort = 0;
    };

    static std::expected<std::unique_ptr<LocalBackend>, QString> create(const Options &options);
    ~LocalBackend();
    LocalBackend(const LocalBackend &) = delete;
    LocalBackend &operator=(const LocalBackend &) = delete;

    // Before start(): services and routes of the later features.
    void addGrpcService(std::shared_ptr<grpc::Service> service);
    httplib::Server &http() { return *m_http; }
    WebSocketEndpoint &realtime() { return *m_realtime; }
    WebSocketEndpoint &supportChat() { return *m_supportChat; }

    std::expected<BackendAddresses, QString> start();
    void stop();

    [[nodiscard]] const std::optional<ThrowawayCa> &certificates() const { return m_ca; }

private:
    explicit LocalBackend(const Options &options);

    Options m_options;
    std::optional<ThrowawayCa> m_ca;
    std::vector<std::shared_ptr<grpc::Service>> m_grpcServices;
    std::unique_ptr<grpc::CallbackGenericService> m_unknownMethods =
        std::make_unique<grpc::CallbackGenericService>();
    std::unique_ptr<grpc::Server> m_grpc;
    std::unique_ptr<httplib::Server> m_http;
    std::thread m_httpThread;
    std::unique_ptr<WebSocketEndpoint> m_realtime;
    std::unique_ptr<WebSocketEndpoint> m_supportChat;
};

} // namespace kelvara::backend
