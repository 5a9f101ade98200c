#include "platform/permissions/portal_request.h"

#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QRandomGenerator>

#include <qcoro/qcorosignal.h>

using namespace Qt::StringLiterals;

namespace kelvara::platform {
namespace {

const QString kRequestInterface = u"org.freedesktop.portal.Request"_s;

// Where the portal puts the request object of a token: our unique name without its colon,
// dots as underscores.
QString expectedHandle(const QDBusConnection &bus, const QString &token)
{
    QString sender = bus.baseService();
    sender.remove(0, 1).replace(u'.', u'_');
    return u"/org/freedesktop/portal/desktop/request/"_s + sender + u'/' + token;
}

} // namespace

PortalRequest::PortalRequest(QDBusConnection bus, QString service, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_service(std::move(service))
    , m_token(u"kelvara"_s + QString::number(QRandomGenerator::global()->generate()))
    , m_watcher(new QDBusServiceWatcher(m_service, m_bus,
                                        QDBusServiceWatcher::WatchForUnregistration, this))
{
    QObject::connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
                     [this] { finish(std::nullopt); });
    listenOn(expectedHandle(m_bus, m_token));
}

PortalRequest::~PortalRequest() = default; // QtDBus drops the signal hooks of a destroyed receiver

void PortalRequest::listenOn(const QString &path)
{
    if (m_paths.contains(path))
        return;
    m_paths.append(path);
    // Any sender: naming the portal would make Qt look its owner up with a blocking call.
    // onResponse checks the sender instead.
    m_bus.connect({}, path, kRequestInterface, u"Response"_s, this, SLOT(onResponse(QDBusMessage)));
}

void PortalRequest::accept(const QString &portalConnection, const QString &handle)
{
    m_portalConnection = portalConnection;
    if (!handle.isEmpty())
        listenOn(handle);
    for (const auto &early : std::exchange(m_early, {}))
        take(early);
}

void PortalRequest::onResponse(const QDBusMessage &signal)
{
    const QVariant code = signal.arguments().value(0);
    std::optional<uint> response;
    if (code.typeId() == QMetaType::UInt)
        response = code.toUInt();
    const Answer answer{signal.service(), signal.path(), response};
    if (m_portalConnection.isEmpty())
        m_early.append(answer); // judged once the call's answer names the portal
    else
        take(answer);
}

void PortalRequest::take(const Answer &answer)
{
    if (answer.sender == m_portalConnection && m_paths.contains(answer.path))
        finish(answer.response);
}

void PortalRequest::finish(std::optional<uint> response)
{
    if (m_finished)
        return;
    m_finished = true;
    m_response = response;
    Q_EMIT finished();
}

QCoro::Task<std::optional<uint>> PortalRequest::response()
{
    if (!m_finished)
        co_await qCoro(this, &PortalRequest::finished);
    co_return m_response;
}

} // namespace kelvara::platform
