/*
 * Offers a meeting link to a messenger by trying two addresses in turn, the program's and then the
 * web page's. addressesOf builds both up front from one percent-encoded copy of the link.
 * shareToMessenger awaits the launcher on the first and turns to the second only when that gives
 * false, so one share does not open both.
 */
#include "features/meetings/domain/messenger_share.h"

#include <QLoggingCategory>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {
Q_LOGGING_CATEGORY(lcShare, "kelvara.share")

struct Addresses {
    QUrl program;
    QUrl web;
    // Points to a string literal, so it needs no owner and stays valid across the awaits.
    const char *failure;
};

Addresses addressesOf(Messenger messenger, const QString &link, const MessengerWebHosts &hosts)
{
    // Turns & into %26 and ? into %3F, so a link with its own query cannot end the text or url
    // parameter early.
    const QByteArray encoded = QUrl::toPercentEncoding(link);
    // From the encoded form: the link's own delimiters stay encoded inside the one value.
    if (messenger == Messenger::whatsApp)
        return {
            QUrl::fromEncoded("whatsapp://send?text=" + encoded, QUrl::StrictMode),
            QUrl::fromEncoded(hosts.whatsApp.toUtf8() + "/send?text=" + encoded, QUrl::StrictMode),
            "Failed to open WhatsApp"};
    return {
        QUrl::fromEncoded("tg://msg_url?url=" + encoded, QUrl::StrictMode),
        QUrl::fromEncoded(hosts.telegram.toUtf8() + "/share/url?url=" + encoded, QUrl::StrictMode),
        "Failed to open Telegram"};
}

} // namespace

// The parameters are taken by value because the coroutine's frame then holds its own copies; a
// reference could dangle once the caller goes on during a co_await.
QCoro::Task<bool> shareToMessenger(std::shared_ptr<platform::UrlLauncher> launcher,
                                   Messenger messenger, QString link, MessengerWebHosts hosts)
{
    const Addresses addresses = addressesOf(messenger, link, hosts);
    auto program = platform::openWhenAble(launcher, addresses.program,
                                          platform::LinkKind::Messenger); // named: g++ 12
    if (co_await std::move(program))
        co_return true;
    auto web = platform::openWhenAble(launcher, addresses.web, platform::LinkKind::Web);
    if (co_await std::move(web))
        co_return true;
    qCCritical(lcShare) << addresses.failure;
    co_return false;
}

} // namespace kelvara::meetings
