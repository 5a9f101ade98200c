#include "core/network/tls_trust.h"

#include <QFile>
#include <QLoggingCategory>

#include <mutex>

namespace kelvara::net {
namespace {
Q_LOGGING_CATEGORY(lcTls, "kelvara.tls")

struct LoadedCa {
    QString path;
    QList<QSslCertificate> certificates;
    QList<QSslCertificate> systemRoots;
};
} // namespace

QList<QSslCertificate> configuredCaCertificates()
{
    static std::mutex mutex;
    static LoadedCa loaded;
    const QString path = qEnvironmentVariable("KELVARA_CA_FILE");
    std::scoped_lock lock(mutex);
    if (path != loaded.path) {
        loaded.path = path;
        loaded.certificates.clear();
        if (!path.isEmpty()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                loaded.certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
            else
                qCWarning(lcTls) << "KELVARA_CA_FILE cannot be read; only the system roots are "
                                    "trusted";
        }
    }
    return loaded.certificates;
}

QSslConfiguration withConfiguredCa(QSslConfiguration tls)
{
    const QList<QSslCertificate> extra = configuredCaCertificates();
    if (extra.isEmpty())
        return tls;
    QList<QSslCertificate> roots = tls.caCertificates();
    // Qt may load the system roots only when a peer is verified; naming any root turns that
    // off, so they are named too.
    if (roots.isEmpty()) {
        static const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
        roots = system;
    }
    bool added = false;
    for (const QSslCertificate &certificate : extra) {
        if (!roots.contains(certificate)) {
            roots.append(certificate);
            added = true;
        }
    }
    if (added)
        tls.setCaCertificates(roots);
    return tls;
}

QSslConfiguration trustedTlsConfiguration()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return withConfiguredCa(tls);
}

} // namespace kelvara::net
