#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace kelvara::net {

// The certificates in the file named by KELVARA_CA_FILE (the local backend's throwaway CA);
// none when it is unset or unreadable. Read once per file name.
QList<QSslCertificate> configuredCaCertificates();

// `tls` trusting the configured CA besides what it trusts already (the system roots when it
// names none); unchanged when no CA is configured.
QSslConfiguration withConfiguredCa(QSslConfiguration tls);

// Verified TLS: the system roots, plus the configured CA.
QSslConfiguration trustedTlsConfiguration();

} // namespace kelvara::net
