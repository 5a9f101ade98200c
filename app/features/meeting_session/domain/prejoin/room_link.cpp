#include "features/meeting_session/domain/prejoin/room_link.h"

#include "core/routing/join_text.h"

#include <QUrl>

#include <algorithm>

namespace kelvara::room {

namespace {

bool hasControlCharacters(const QString &text)
{
    return std::ranges::any_of(text, [](QChar c) { return c.category() == QChar::Other_Control; });
}

// One slash between the base and the path however the base ends, and the id as one path
// segment: an id with "/", "?" or "#" in it cannot change where the link leads.
QString meetingPageLink(const QString &mainUrl, QStringView page, const QString &roomId)
{
    QString base = mainUrl;
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + u'/' + page + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(roomId));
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
    if (const auto meeting = core::meetingOfJoinText(mainUrl, text)) {
        link.roomId = meeting->roomId;
        link.inviteId = meeting->inviteId;
    }
    return link;
}

std::optional<models::RoomConnectInfoPayload> roomLinkToOpen(const QString &mainUrl,
                                                             const QString &text)
{
    const QUrl link(text, QUrl::StrictMode);
    // A scheme and a host make a link; a meeting number has neither.
    if (!link.isValid() || link.scheme().isEmpty() || link.host().isEmpty())
        return models::RoomConnectInfoPayload{text, std::nullopt, std::nullopt, std::nullopt};
    if (const auto meeting = core::meetingOfJoinText(mainUrl, text))
        return models::RoomConnectInfoPayload{meeting->roomId, std::nullopt, meeting->inviteId,
                                              std::nullopt};
    return std::nullopt;
}

QString participantLink(const QString &mainUrl, const QString &roomId)
{
    return meetingPageLink(mainUrl, u"room", roomId);
}

QString viewerLink(const QString &mainUrl, const QString &roomId)
{
    return meetingPageLink(mainUrl, u"broadcast", roomId);
}

} // namespace kelvara::room
