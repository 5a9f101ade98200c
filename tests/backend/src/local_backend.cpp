#include "local_backend.h"

#include <httplib.h>

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>

using namespace Qt::StringLiterals;

namespace kelvara::backend {
namespace {
QUrl url(const char *scheme, const QString &host, int port)
{
    QUrl result;
    result.setScheme(QString::fromLatin1(scheme));
    result.setHost(host);
    result.setPort(port);
    return result;
}

QSslConfiguration serverTls(const ThrowawayCa &ca)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(ca.serverCertificatePem()));
    tls.setPrivateKey(QSslKey(ca.serverKeyPem(), QSsl::Ec));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone); // clients are not asked for certificates
    return tls;
}
} // namespace

std::string BackendAddresses::grpcTarget() const
{
    return u"%1:%2"_s.arg(host).arg(grpcPort).toStdString();
}

QUrl BackendAddresses::httpBase() const
{
    return url(tls ? "https" : "http", host, httpPort);
}
QUrl BackendAddresses::realtimeUrl() const
{
    return url(tls ? "wss" : "ws", host, realtimePort);
}
QUrl BackendAddresses::supportChatUrl() const
{
    return url(tls ? "wss" : "ws", host, supportChatPort);
}

nlohmann::ordered_json BackendAddresses::toJson() const
{
    return {{"host", host.toStdString()},
            {"grpcPort", grpcPort},
            {"httpPort", httpPort},
            {"realtimePort", realtimePort},
            {"supportChatPort", supportChatPort},
            {"tls", tls},
            {"caCertificate", caCertificatePath.toStdString()}};
}

std::expected<std::unique_ptr<LocalBackend>, QString> LocalBackend::create(const Options &options)
{
    std::unique_ptr<LocalBackend> backend(new LocalBackend(options));
    if (options.tls) {
        if (options.certificateFolder.isEmpty())
            return std::unexpected(u"a certificate folder is required with TLS"_s);
        auto ca = makeThrowawayCa(options.certificateFolder);
        if (!ca)
            return std::unexpected(ca.error());
        backend->m_ca = *ca;
        const std::string certificate = ca->serverCertificatePath.toStdString();
        const std::string key = ca->serverKeyPath.toStdString();
        auto server = std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
        if (!server->is_valid())
            return std::unexpected(u"the HTTPS server cannot load its certificate"_s);
        backend->m_http = std::move(server);
    } else {
        backend->m_http = std::make_unique<httplib::Server>();
    }
    std::optional<QSslConfiguration> wsTls;
    if (backend->m_ca)
        wsTls = serverTls(*backend->m_ca);
    backend->m_realtime = std::make_unique<WebSocketEndpoint>(u"kelvara-realtime"_s, wsTls);
    backend->m_supportChat = std::make_unique<WebSocketEndpoint>(u"kelvara-support"_s, wsTls);
    return backend;
}

LocalBackend::LocalBackend(const Options &options)
    : m_options(options)
{
}

LocalBackend::~LocalBackend()
{
    stop();
}

void LocalBackend::addGrpcService(std::shared_ptr<grpc::Service> service)
{
    m_grpcServices.push_back(std::move(service));
}

std::expected<BackendAddresses, QString> LocalBackend::start()
{
    BackendAddresses addresses;
    addresses.tls = m_ca.has_value();
    if (m_ca)
        addresses.caCertificatePath = m_ca->caCertificatePath;

    std::shared_ptr<grpc::ServerCredentials> credentials = grpc::InsecureServerCredentials();
    if (m_ca) {
        grpc::SslServerCredentialsOptions ssl;
        ssl.pem_key_cert_pairs.push_back(
            {m_ca->serverKeyPem().toStdString(), m_ca->serverCertificatePem().toStdString()});
        credentials = grpc::SslServerCredentials(ssl);
    }
    grpc::ServerBuilder builder;
    // Answers UNIMPLEMENTED for any method no service claims; a server with no
    // service at all refuses to start.
    builder.RegisterCallbackGenericService(m_unknownMethods.get());
    builder.AddListeningPort(u"127.0.0.1:%1"_s.arg(m_options.grpcPort).toStdString(), credentials,
                             &addresses.grpcPort);
    for (const auto &service : m_grpcServices)
        builder.RegisterService(service.get());
    m_grpc = builder.BuildAndStart();
    if (!m_grpc || addresses.grpcPort == 0)
        return std::unexpected(u"the gRPC server cannot listen"_s);

    addresses.httpPort =
        m_options.httpPort == 0
            ? m_http->bind_to_any_port("127.0.0.1")
            : (m_http->bind_to_port("127.0.0.1", m_options.httpPort) ? m_options.httpPort : -1);
    if (addresses.httpPort <= 0)
        return std::unexpected(u"the HTTP server cannot listen"_s);
    m_httpThread = std::thread([server = m_http.get()] { server->listen_after_bind(); });

    addresses.realtimePort = m_realtime->listen(quint16(m_options.realtimePort));
    addresses.supportChatPort = m_supportChat->listen(quint16(m_options.supportChatPort));
    if (addresses.realtimePort == 0 || addresses.supportChatPort == 0)
        return std::unexpected(u"a WebSocket server cannot listen"_s);
    return addresses;
}

void LocalBackend::stop()
{
    if (m_grpc) {
        m_grpc->Shutdown(std::chrono::system_clock::now() + std::chrono::seconds(1));
        m_grpc.reset();
    }
    if (m_http)
        m_http->stop();
    if (m_httpThread.joinable())
        m_httpThread.join();
    if (m_realtime)
        m_realtime->close();
    if (m_supportChat)
        m_supportChat->close();
}

} // namespace kelvara::backend
