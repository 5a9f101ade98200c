#include "core/routing/join_text.h"

#include "core/routing/route_location.h"

#include <QUrl>

namespace kelvara::core {
namespace {

// -1 for schemes other than http and https.
int effectivePort(const QUrl &url)
{
    if (url.scheme() == u"https")
        return url.port(443);
    if (url.scheme() == u"http")
        return url.port(80);
    return -1;
}

// QUrl keeps hosts case-folded; their ACE form makes Unicode and punycode spellings equal.
bool isOurLink(const QUrl &link, const QUrl &web)
{
    const QString host = link.host(QUrl::EncodeUnicode);
    return link.isValid() && web.isValid() && effectivePort(link) != -1 &&
           effectivePort(link) == effectivePort(web) && link.userInfo().isEmpty() &&
           !host.isEmpty() && host == web.host(QUrl::EncodeUnicode);
}

} // namespace

std::optional<MeetingLink> meetingOfJoinText(const QString &mainUrl, const QString &text)
{
    const QString entered = text.trimmed();
    if (isValidMeetingId(entered))
        return MeetingLink{entered, std::nullopt};
    if (entered.size() > maxLocationLength)
        return std::nullopt;
    QUrl link(entered, QUrl::StrictMode);
    if (!isOurLink(link, QUrl(mainUrl, QUrl::StrictMode)))
        return std::nullopt;
    // Address bars and chat clients often leave one slash at the end of what is copied.
    if (QString path = link.path(QUrl::FullyEncoded); path.endsWith(u'/')) {
        path.chop(1);
        link.setPath(path, QUrl::TolerantMode);
    }
    return meetingOfUrl(link);
}

} // namespace kelvara::core
