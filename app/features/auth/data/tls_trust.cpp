#include "features/auth/data/tls_trust.h"

#include <QFile>
#include <QSslCertificate>

namespace kelvara::auth {

QSslConfiguration trustedTlsConfiguration()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString extra = qEnvironmentVariable("KELVARA_CA_FILE");
    if (extra.isEmpty())
        return tls;
    QFile file(extra);
    if (file.open(QIODevice::ReadOnly)) {
        auto roots = tls.caCertificates();
        roots.append(QSslCertificate::fromData(file.readAll(), QSsl::Pem));
        tls.setCaCertificates(roots);
    } else {
        qWarning("[tls] KELVARA_CA_FILE cannot be read; only the system roots are trusted");
    }
    return tls;
}

} // namespace kelvara::auth
