#include "chat_kit/email_matcher.h"

#include <QDesktopServices>

using namespace Qt::StringLiterals;

namespace kelvara::chat_kit {

UrlLauncher systemUrlLauncher()
{
    return {[](const QUrl &url) {
                const QString scheme = url.scheme().toLower();
                return scheme == u"mailto"_s || scheme == u"http"_s || scheme == u"https"_s;
            },
            [](const QUrl &url) { return QDesktopServices::openUrl(url); }};
}

std::optional<QUrl> mailtoUrl(const QString &address)
{
    // Anchored so that a tapped text carrying more than one address (or a query) opens nothing.
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(kEmailPattern));
    if (!whole.match(address).hasMatch())
        return std::nullopt;
    QUrl url;
    url.setScheme(u"mailto"_s);
    url.setPath(address);
    return url;
}

TextMatcher emailMatcher(ui::TextStyle style, UrlLauncher launcher)
{
    return {QRegularExpression(kEmailPattern), std::move(style),
            [launcher = std::move(launcher)](const QString &address) {
                const auto url = mailtoUrl(address);
                if (url && launcher.canOpen && launcher.canOpen(*url) && launcher.open)
                    launcher.open(*url);
            }};
}

} // namespace kelvara::chat_kit
