#pragma once

#include <QMap>
#include <QString>

#include <optional>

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

private:
    std::optional<CallMetadata> m_metadata;
};

} // namespace kelvara::protocol
