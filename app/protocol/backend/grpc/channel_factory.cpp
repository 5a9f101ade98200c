#include "protocol/backend/grpc/channel_factory.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>
#include <grpcpp/support/channel_arguments.h>

#include <array>

using namespace Qt::StringLiterals;

namespace kelvara::protocol {
namespace {

// The largest reply the app takes from the backend; gRPC fails a larger one with
// RESOURCE_EXHAUSTED before it is kept in memory.
constexpr int kMaxReceiveMessageBytes = 8 * 1024 * 1024;

bool isLoopback(const QString &host)
{
    return host == u"127.0.0.1"_s || host == u"localhost"_s || host == u"::1"_s;
}

} // namespace

std::string trustedRootsPem()
{
    // One read of the distribution's bundle costs well under a millisecond; parsing the
    // hashed store certificate by certificate cost a quarter of a second of every start.
    static constexpr std::array bundles{
        "/etc/ssl/certs/ca-certificates.crt", // Debian, Ubuntu
        "/etc/pki/tls/certs/ca-bundle.crt",   // Fedora, RHEL
        "/etc/ssl/ca-bundle.pem",             // openSUSE
        "/etc/ssl/cert.pem",                  // Alpine, Arch
    };
    QByteArray pem;
    for (const char *path : bundles) {
        QFile bundle(QString::fromLatin1(path));
        if (bundle.open(QIODevice::ReadOnly)) {
            pem = bundle.readAll();
            break;
        }
    }
    if (pem.isEmpty()) {
        for (const QSslCertificate &certificate : QSslConfiguration::systemCaCertificates())
            pem += certificate.toPem();
    }
    const QString extra = qEnvironmentVariable("KELVARA_CA_FILE");
    if (!extra.isEmpty()) {
        QFile file(extra);
        if (file.open(QIODevice::ReadOnly))
            pem += '\n' + file.readAll();
    }
    return pem.toStdString();
}

bool channelAllowed(const QString &host, ChannelSecurity security)
{
    return security != ChannelSecurity::PlainLoopback || host == u"127.0.0.1"_s;
}

std::shared_ptr<grpc::Channel> makeChannel(const QString &host, int port, ChannelSecurity security,
                                           const std::string &rootsPem)
{
    grpc::ChannelArguments arguments;
    arguments.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
    arguments.SetMaxReceiveMessageSize(kMaxReceiveMessageBytes);
    if (isLoopback(host))
        arguments.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);
    const std::string target = u"%1:%2"_s.arg(host).arg(port).toStdString();
    if (!channelAllowed(host, security))
        return nullptr;
    if (security == ChannelSecurity::PlainLoopback) {
        return grpc::CreateCustomChannel(target, grpc::InsecureChannelCredentials(), arguments);
    }
    grpc::SslCredentialsOptions tls;
    tls.pem_root_certs = rootsPem;
    return grpc::CreateCustomChannel(target, grpc::SslCredentials(tls), arguments);
}

} // namespace kelvara::protocol
