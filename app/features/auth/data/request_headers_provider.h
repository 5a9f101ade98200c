#pragma once

#include "platform/secure_store/secure_store.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <utility>

namespace kelvara::auth {

using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

// The client identity stamped on every marketplace request.
class RequestHeadersProvider {
public:
    struct Identity {
        QString deviceName;
        QString appName;
        QString appVersion;
    };

    RequestHeadersProvider(Identity identity, std::shared_ptr<platform::SecureStore> secrets);

    // "deviceName", "X-Real-IP", "deviceId", "zq-apptype", "X-Request-ID" (fresh each
    // time), "app-name", "zq-appversion", "app-store".
    QCoro::Task<HeaderList> commonHeaders();

    // The installation's device id: read, or made once and stored under "authv3_device_id".
    QCoro::Task<QString> deviceId();

private:
    Identity m_identity;
    std::shared_ptr<platform::SecureStore> m_secrets;
    QString m_deviceId; // cached once known
};

} // namespace kelvara::auth
