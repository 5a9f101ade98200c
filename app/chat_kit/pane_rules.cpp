#include "chat_kit/pane_rules.h"

#include <QDateTime>

#include <algorithm>

using namespace Qt::StringLiterals;
using kelvara::models::ChatMessage;

namespace kelvara::chat_kit {

std::optional<QString> unreadBadgeText(const QList<ChatMessage> &messages,
                                       const models::ChatUser &user)
{
    const auto unread = std::ranges::count_if(messages, [&](const ChatMessage &m) {
        return m.status != models::ChatMessageStatus::seen && m.author.id != user.id &&
               m.type() != models::ChatMessageType::system;
    });
    if (unread == 0)
        return std::nullopt;
    return unread >= 100 ? u"99+"_s : QString::number(unread);
}

QString messageText(const ChatMessage &message)
{
    if (const auto *text = std::get_if<models::ChatTextMessage>(&message.content))
        return text->text;
    if (const auto *image = std::get_if<models::ChatImageMessage>(&message.content))
        return image->text.value_or(QString());
    return {};
}

QString messagesCopyText(QList<ChatMessage> messages)
{
    if (messages.size() == 1)
        return messageText(messages.first());
    std::ranges::stable_sort(messages, {},
                             [](const ChatMessage &m) { return m.createdAt.value_or(0); });
    QStringList entries;
    for (const auto &message : messages) {
        const QString when = message.createdAt ? QDateTime::fromMSecsSinceEpoch(*message.createdAt)
                                                     .toLocalTime()
                                                     .toString(u"dd.MM.yyyy HH:mm"_s)
                                               : QString();
        entries << message.author.firstName.value_or(QString()) + u", ["_s + when + u"]\n"_s +
                       messageText(message);
    }
    return entries.join(u"\n\n"_s);
}

} // namespace kelvara::chat_kit
