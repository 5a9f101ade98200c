#include "protocol/grpc/session_metadata.h"

#include "protocol/http/session_headers.h"

namespace kelvara::protocol {

void GrpcAuthInterceptor::setAuthHeaders(const QString &accessToken, const QString &validationKey)
{
    m_metadata = marketplaceSessionHeaders(accessToken, validationKey);
}

void GrpcAuthInterceptor::setBearerHeader(const QString &accessToken)
{
    m_metadata = guestSessionHeaders(accessToken);
}

void GrpcAuthInterceptor::clearSession()
{
    m_metadata.reset();
}

} // namespace kelvara::protocol
