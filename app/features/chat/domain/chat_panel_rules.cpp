#include "features/chat/domain/chat_panel_rules.h"

#include <QDateTime>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::chat {

namespace {

QString authorIdOf(const models::MessageEntity &message)
{
    return message.author ? message.author->id : QString();
}

} // namespace

bool isOwnMessage(const models::MessageEntity &message, const QString &localUserId)
{
    const QString author = authorIdOf(message);
    return !author.isEmpty() && !localUserId.isEmpty() && author == localUserId;
}

bool canManageMessage(const ChatRights &rights, const models::MessageEntity &message,
                      const QString &localUserId)
{
    if (rights.isRoomOwner)
        return true;
    if (rights.isModerator && authorIdOf(message) != rights.roomOwnerId)
        return true;
    return isOwnMessage(message, localUserId);
}

QList<MessageMenuAction> messageMenuActions(const models::MessageEntity &message,
                                            const QString &localUserId, const ChatRights &rights,
                                            const QSet<QString> &mutedUserIds)
{
    const bool own = isOwnMessage(message, localUserId);
    const bool manage = canManageMessage(rights, message, localUserId);
    QList<MessageMenuAction> actions{MessageMenuAction::reply};
    if (own)
        actions << MessageMenuAction::edit;
    actions << MessageMenuAction::copy;
    if (manage)
        actions << MessageMenuAction::select << MessageMenuAction::remove;
    const bool moderates = rights.isRoomOwner || rights.isModerator;
    if (message.author && message.author->isViewer && !message.author->id.isEmpty() && manage &&
        moderates && !own)
        actions << (mutedUserIds.contains(message.author->id) ? MessageMenuAction::unMute
                                                              : MessageMenuAction::mute);
    return actions;
}

int unreadMessageCount(const models::RoomChatState &state)
{
    return int(std::ranges::count_if(state.messages, [&](const models::MessageEntity &m) {
        return m.status != models::MessageReadStatus::seen && !isOwnMessage(m, state.localUser.id);
    }));
}

QString unreadBadgeText(int count)
{
    if (count <= 0)
        return {};
    return count >= 100 ? u"99+"_s : QString::number(count);
}

QString messageTimeText(const models::MessageEntity &message)
{
    if (message.createdAt.isEmpty())
        return {};
    const QDateTime at = QDateTime::fromString(message.createdAt, Qt::ISODateWithMs);
    if (!at.isValid())
        return {};
    return at.toLocalTime().toString(u"HH:mm"_s);
}

bool isMessageEdited(const models::MessageEntity &message)
{
    return !message.createdAt.isEmpty() && message.updatedAt && !message.updatedAt->isEmpty() &&
           *message.updatedAt != message.createdAt;
}

QString attachmentSizeText(const models::MessageAttachmentEntity &attachment)
{
    const QString prefix = attachment.extension ? attachment.extension->toUpper() : QString();
    if (!attachment.size || *attachment.size < 1)
        return prefix + u" · 0 B"_s;
    static const QStringList units{u"B"_s, u"KB"_s, u"MB"_s, u"GB"_s, u"TB"_s};
    double value = *attachment.size;
    int unit = 0;
    while (value >= 1024 && unit < 4) {
        value /= 1024;
        ++unit;
    }
    QString number = QString::number(value, 'f', 1);
    if (number.endsWith(u".0"_s))
        number.chop(2);
    return prefix + u" · "_s + number + u' ' + units[unit];
}

bool wantsReadMark(const models::MessageEntity &message, const QString &localUserId,
                   double visibleFraction, bool listScrollsItself)
{
    return !listScrollsItself && visibleFraction > kReadMarkVisibleFraction &&
           message.status != models::MessageReadStatus::seen && !isOwnMessage(message, localUserId);
}

QList<models::MessageEntity> imageMessagesOf(const models::MessageList &messages)
{
    QList<models::MessageEntity> images;
    for (const auto &m : messages)
        if (m.attachment && m.attachment->type == models::MessageAttachmentType::image)
            images << m;
    return images;
}

bool isFetchablePictureAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http"_s || scheme == u"https"_s) && !url.host().isEmpty();
}

QString shownMessageText(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool bidiControl = (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
        if (!bidiControl)
            shown += c;
    }
    return shown;
}

} // namespace kelvara::chat
