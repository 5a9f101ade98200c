#include "protocol/grpc/session_metadata.h"

#include "protocol/http/session_headers.h"

#include <grpcpp/client_context.h>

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

CallMetadata GrpcAuthInterceptor::mergeSessionMetadata(const CallMetadata &callMetadata,
                                                       grpc::ClientContext &context) const
{
    CallMetadata merged = callMetadata;
    if (m_metadata)
        merged.insert(*m_metadata);
    for (auto it = merged.cbegin(); it != merged.cend(); ++it)
        context.AddMetadata(it.key().toStdString(), it.value().toStdString());
    return merged;
}

} // namespace kelvara::protocol
