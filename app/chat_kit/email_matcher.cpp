#include "chat_kit/email_matcher.h"

using namespace Qt::StringLiterals;

namespace kelvara::chat_kit {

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

TextMatcher emailMatcher(ui::TextStyle style, OpenMailAddress openMail)
{
    return {QRegularExpression(kEmailPattern), std::move(style),
            [openMail = std::move(openMail)](const QString &address) {
                const auto url = mailtoUrl(address);
                if (url && openMail)
                    openMail(*url);
            }};
}

} // namespace kelvara::chat_kit
