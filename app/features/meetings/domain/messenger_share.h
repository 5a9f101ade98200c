#pragma once

#include "platform/url_launcher/url_launcher.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace kelvara::meetings {

enum class Messenger { whatsApp, telegram };

// The web pages a share falls back to when the messenger's program is not installed.
struct MessengerWebHosts {
    QString whatsApp = QStringLiteral("https://api.whatsapp.com");
    QString telegram = QStringLiteral("https://t.me");
};

// Hands a meeting link to a messenger: its program ("whatsapp://send?text=…",
// "tg://msg_url?url=…") when the system can open it, else its web page ("/send?text=…",
// "/share/url?url=…"), the link percent-encoded. When neither opens only the log tells
// ("Failed to open WhatsApp"); false then.
QCoro::Task<bool> shareToMessenger(std::shared_ptr<platform::UrlLauncher> launcher,
                                   Messenger messenger, QString link, MessengerWebHosts hosts = {});

} // namespace kelvara::meetings
