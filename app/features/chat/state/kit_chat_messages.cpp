/*
 * Translates between the server's chat entities and the kit's messages. kitMessageOf builds the
 * kit message field by field, turning the integer id into decimal text, and serverIdOf reads such
 * an id back into a number. Dates arrive as text and go through createdAtOf.
 */
#include "features/chat/state/kit_chat_messages.h"

#include "base/values/json_form.h"

#include <QDateTime>

namespace kelvara::chat {
namespace {

std::optional<qint64> createdAtOf(const QString &text)
{
    // The number is tried first, so "1700000000000" is taken as milliseconds and only text that is
    // not a whole number reaches the ISO parser.
    bool number = false;
    const qint64 milliseconds = text.toLongLong(&number);
    if (number)
        return milliseconds;
    const QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (date.isValid())
        return date.toMSecsSinceEpoch();
    return std::nullopt;
}

} // namespace

std::optional<int> serverIdOf(const QString &id)
{
    // toInt also refuses what does not fit an int, so "3000000000" gives none, while "-5" passes.
    bool number = false;
    const int value = id.toInt(&number);
    // "+5" and " 5" are not the ids the server gave.
    if (!number || id.isEmpty() || !(id[0].isDigit() || id[0] == u'-'))
        return std::nullopt;
    return value;
}

models::ChatMessage kitMessageOf(const models::MessageEntity &entity)
{
    models::ChatMessage message;
    message.id = QString::number(entity.id);
    if (entity.author) {
        message.author.id = entity.author->id;
        message.author.firstName = entity.author->displayName;
        message.author.imageUrl = entity.author->avatarUrl;
    }
    if (entity.status == models::MessageReadStatus::seen)
        message.status = models::ChatMessageStatus::seen;
    // A reply is converted by the same rules, so a chain of replies recurses to its end.
    if (entity.repliedMessage)
        message.repliedMessage = kitMessageOf(*entity.repliedMessage);
    const auto &attachment = entity.attachment;
    if (attachment && attachment->type == models::MessageAttachmentType::image) {
        message.content = models::ChatImageMessage{
            .height = double(attachment->height.value_or(0)),
            .name = attachment->name.value_or(QString()),
            .size = models::JsonNumberValue(Json(attachment->size.value_or(0))),
            .uri = attachment->uri,
            .width = double(attachment->width.value_or(0)),
            .text = entity.text,
        };
        return message;
    }
    message.createdAt = createdAtOf(entity.createdAt);
    message.content = models::ChatTextMessage{.previewData = {}, .text = entity.text};
    return message;
}

} // namespace kelvara::chat
