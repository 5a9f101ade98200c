#include "core/routing/meeting_link.h"

#include "core/routing/route_location.h"

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace kelvara::core {

bool isValidMeetingId(const QString &id)
{
    if (id.isEmpty() || id.size() > 128)
        return false;
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        const bool unreserved = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                                (u >= u'0' && u <= u'9') || u == u'-' || u == u'.' || u == u'_' ||
                                u == u'~';
        if (!unreserved)
            return false;
    }
    return id != u"." && id != u"..";
}

std::optional<MeetingLink> parseMeetingLink(const QString &link)
{
    if (link.isEmpty() || link.size() > maxLocationLength)
        return std::nullopt;
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme();
    if (scheme != u"kelvara" && scheme != u"https" && scheme != u"http")
        return std::nullopt;
    return meetingOfUrl(url);
}

std::optional<MeetingLink> meetingOfUrl(const QUrl &url)
{
    const QStringList segments = url.path(QUrl::FullyDecoded).split(u'/');
    // "/room/<id>" splits into "", "room", "<id>".
    if (segments.size() != 3 || !segments[0].isEmpty() || segments[1] != u"room" ||
        !isValidMeetingId(segments[2]))
        return std::nullopt;
    MeetingLink meeting{segments[2], std::nullopt};
    const QUrlQuery query(url);
    if (query.hasQueryItem(u"invite"_s)) {
        const QStringList invites = query.allQueryItemValues(u"invite"_s, QUrl::FullyDecoded);
        if (invites.size() != 1 || !isValidMeetingId(invites.front()))
            return std::nullopt;
        meeting.inviteId = invites.front();
    }
    return meeting;
}

std::optional<MeetingLink> meetingLinkOfCommandLine(const QStringList &arguments)
{
    if (arguments.size() != 1)
        return std::nullopt;
    return parseMeetingLink(arguments.front());
}

QString meetingLinkLocation(const MeetingLink &link)
{
    QString location =
        u"/meeting/room/"_s + QString::fromLatin1(QUrl::toPercentEncoding(link.roomId));
    if (link.inviteId)
        location += u"?invite="_s + QString::fromLatin1(QUrl::toPercentEncoding(*link.inviteId));
    return location;
}

} // namespace kelvara::core
