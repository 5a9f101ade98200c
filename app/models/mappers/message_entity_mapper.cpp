#include "models/mappers/message_entity_mapper.h"

namespace kelvara::models {

namespace {

MessageAttachmentEntity toAttachmentEntity(const MessageAttachment &attachment)
{
    MessageAttachmentEntity entity;
    entity.type = attachment.type;
    entity.uri = attachment.uri;
    entity.height = attachment.height;
    entity.name = attachment.name;
    entity.size = attachment.size;
    entity.width = attachment.width;
    entity.extension = attachment.extension;
    return entity;
}

} // namespace

AuthorEntity toAuthorEntity(const Author &author)
{
    return AuthorEntity{author.id.value_or(QString()), author.displayName.value_or(QString()),
                        author.avatarUrl.value_or(QString()), author.isViewer.value_or(false)};
}

MessageEntity toMessageEntity(const Message &message, std::optional<int> lastReadMessageId)
{
    MessageEntity entity;
    entity.id = message.id.value_or(-1);
    entity.text = message.text.value_or(QString());
    if (message.author)
        entity.author = toAuthorEntity(*message.author);
    entity.createdAt = message.createdAt.value_or(QString());
    entity.updatedAt = message.updatedAt;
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
