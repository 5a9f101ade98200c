#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace grpc {
class ClientContext;
}

namespace kelvara::protocol {

using CallMetadata = QMap<QString, QString>;

// The session's authorization metadata, added to every call (GrpcAuthInterceptor).
// Set at sign-in and after a refresh, cleared at sign-out; each setting replaces
// the whole map, and a call keeps what it was given.
class GrpcAuthInterceptor final {
public:
    void setAuthHeaders(const QString &accessToken, const QString &validationKey);
    void setBearerHeader(const QString &accessToken);
    void clearSession();

    [[nodiscard]] const std::optional<CallMetadata> &metadata() const { return m_metadata; }

    // mergeSessionMetadata: the call's own metadata with the session's on top;
    // writes the result into the context and returns it for the call log.
    CallMetadata mergeSessionMetadata(const CallMetadata &callMetadata,
                                      grpc::ClientContext &context) const;

private:
    std::optional<CallMetadata> m_metadata;
};

} // namespace kelvara::protocol
