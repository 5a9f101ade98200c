#include "platform/deep_links/deep_link_inbox.h"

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

} // namespace kelvara::platform
