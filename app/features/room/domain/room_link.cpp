#include "features/room/domain/room_link.h"

#include "core/routing/meeting_link.h"

#include <QUrl>

#include <algorithm>

namespace kelvara::room {

namespace {

bool hasControlCharacters(const QString &text)
{
    return std::ranges::any_of(text, [](QChar c) { return c.category() == QChar::Other_Control; });
}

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

FailureOr<models::RoomConnectInfoPayload> parseRoomLink(const QString &mainUrl,
                                                        const QString &entered)
{
    const QString text = entered.trimmed();
    if (text.size() > kMaxRoomLinkBytes || text.toUtf8().size() > kMaxRoomLinkBytes ||
        hasControlCharacters(text))
        return failureOf(RoomNotFoundFailure{});
    models::RoomConnectInfoPayload link{text, std::nullopt, std::nullopt, std::nullopt};
    if (!isOurLink(QUrl(text, QUrl::StrictMode), QUrl(mainUrl, QUrl::StrictMode)))
        return link;
    if (const auto meeting = core::parseMeetingLink(text)) {
        link.roomId = meeting->roomId;
        link.inviteId = meeting->inviteId;
    }
    return link;
}

QString participantLink(const QString &mainUrl, const QString &roomId)
{
    QString base = mainUrl;
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + u"/room/" + roomId;
}

} // namespace kelvara::room
