#include "features/auth/data/request_headers_provider.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace kelvara::auth {

RequestHeadersProvider::RequestHeadersProvider(Identity identity,
                                               std::shared_ptr<platform::SecureStore> secrets)
    : m_identity(std::move(identity))
    , m_secrets(std::move(secrets))
{
}

QCoro::Task<QString> RequestHeadersProvider::deviceId()
{
    if (!m_deviceId.isEmpty())
        co_return m_deviceId;
    static const QString key = u"authv3_device_id"_s;
    const auto stored = co_await m_secrets->read(key);
    if (stored && *stored && !(*stored)->isEmpty()) {
        m_deviceId = **stored;
        co_return m_deviceId;
    }
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A store that refuses it gives a new id next run; this run keeps one.
    co_await m_secrets->write(key, made);
    if (m_deviceId.isEmpty())
        m_deviceId = made;
    co_return m_deviceId;
}

QCoro::Task<HeaderList> RequestHeadersProvider::commonHeaders()
{
    const QString device = co_await deviceId();
    co_return HeaderList{
        {"deviceName", m_identity.deviceName.toUtf8()},
        {"X-Real-IP", QByteArray("")}, // not null: a null value drops the header
        {"deviceId", device.toUtf8()},
        {"zq-apptype", "windows"},
        {"X-Request-ID", QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1()},
        {"app-name", m_identity.appName.toUtf8()},
        {"zq-appversion", "v" + m_identity.appVersion.toUtf8()},
        {"app-store", "Kelvara website"},
    };
}

} // namespace kelvara::auth
