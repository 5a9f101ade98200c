#include "platform/deep_links/deep_link_inbox.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kelvara::platform {

DeepLinkInbox &DeepLinkInbox::instance()
{
    static DeepLinkInbox inbox;
    return inbox;
}

void DeepLinkInbox::deliver(const QStringList &commandLine)
{
    m_received.append(commandLine);
    Q_EMIT commandLineReceived(commandLine);
}

QString printableCommandLine(const QStringList &commandLine)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(commandLine)).toJson(QJsonDocument::Compact));
}

} // namespace kelvara::platform
