#pragma once

#include <QSslConfiguration>

namespace kelvara::auth {

// Verified TLS: the system roots, plus the CA in the file named by
// KELVARA_CA_FILE when it is set (the local backend's throwaway CA).
QSslConfiguration trustedTlsConfiguration();

} // namespace kelvara::auth
