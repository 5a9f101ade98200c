#include "models/mappers/message_entity_mapper.h"

namespace kelvara::models {

namespace {

// The screens hold QStrings: the wire's texts are converted here, where they are shown.
std::optional<QString> shown(const std::optional<Utf8Text> &text)
{
    if (!text)
        return std::nullopt;
    return text->toString();
}

QString shownOrEmpty(const std::optional<Utf8Text> &text)
{
    return text ? text->toString() : QString();
}

MessageAttachmentEntity toAttachmentEntity(const MessageAttachment &attachment)
{
    MessageAttachmentEntity entity;
    entity.type = attachment.type;
    entity.uri = attachment.uri.toString();
    entity.height = attachment.height;
    entity.name = shown(attachment.name);
    entity.size = attachment.size;
    entity.width = attachment.width;
    entity.extension = shown(attachment.extension);
    return entity;
}

} // namespace

AuthorEntity toAuthorEntity(const Author &author)
{
    return AuthorEntity{shownOrEmpty(author.id), shownOrEmpty(author.displayName),
                        shownOrEmpty(author.avatarUrl), author.isViewer.value_or(false)};
}

MessageEntity toMessageEntity(const Message &message, std::optional<int> lastReadMessageId)
{
    MessageEntity entity;
    entity.id = message.id.value_or(-1);
    entity.text = shownOrEmpty(message.text);
    if (message.author)
        entity.author = toAuthorEntity(*message.author);
    entity.createdAt = shownOrEmpty(message.createdAt);
    entity.updatedAt = shown(message.updatedAt);
    if (message.repliedMessage)
        entity.repliedMessage = toMessageEntity(*message.repliedMessage);
    if (message.attachments && !message.attachments->isEmpty())
        entity.attachment = toAttachmentEntity(message.attachments->first());
    if (lastReadMessageId && message.id && *message.id <= *lastReadMessageId)
        entity.status = MessageReadStatus::seen;
    entity.isSystemMessage = message.isSystemMessage.value_or(false);
    if (message.systemMessagePayload && message.systemMessagePayload->type)
        entity.systemMessageEntity.type = *message.systemMessagePayload->type;
    return entity;
}

} // namespace kelvara::models
