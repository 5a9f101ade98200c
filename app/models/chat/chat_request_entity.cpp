#include "models/chat/chat_request_entity.h"

#include "base/values/overloaded.h"

using namespace Qt::StringLiterals;

namespace kelvara::models {

namespace {

std::optional<QString> textOf(const std::optional<Utf8Text> &text)
{
    if (!text)
        return std::nullopt;
    return text->toString();
}

QList<MessageAttachment> wireAttachments(const QList<MessageAttachmentEntity> &attachments)
{
    QList<MessageAttachment> wire;
    wire.reserve(attachments.size());
    for (const MessageAttachmentEntity &attachment : attachments)
        wire.append(wireAttachmentFromEntity(attachment));
    return wire;
}

MessageEntity mapMessage(const Message &message, std::optional<MessageEntity> replied)
{
    MessageEntity entity;
    entity.id = message.id.value_or(-1);
    entity.text = textOf(message.text).value_or(QString());
    if (message.author)
        entity.author = authorEntityFromWire(*message.author);
    entity.createdAt = textOf(message.createdAt).value_or(QString());
    entity.updatedAt = textOf(message.updatedAt);
    if (replied)
        entity.repliedMessage = std::move(*replied);
    if (message.attachments && !message.attachments->isEmpty()) {
        entity.attachment = attachmentEntityFromWire(message.attachments->first());
        for (qsizetype i = 1; i < message.attachments->size(); ++i)
            entity.laterAttachments.append(attachmentEntityFromWire(message.attachments->at(i)));
    }
    entity.isSystemMessage = message.isSystemMessage.value_or(false);
    if (message.systemMessagePayload && message.systemMessagePayload->type)
        entity.systemMessageEntity.type = *message.systemMessagePayload->type;
    return entity;
}

} // namespace

ChatMessageRequest encodeChatRequest(const ChatRequestEntity &request)
{
    namespace e = chat_request_entity;
    namespace w = chat_request;
    return std::visit(
        overloaded{
            [](const e::SendMessage &send) -> ChatMessageRequest {
                return w::SendMessage{{send.repliedMessageId, TextPayload{send.text},
                                       wireAttachments(send.attachments)}};
            },
            [](const e::UpdateMessage &update) -> ChatMessageRequest {
                return w::UpdateMessage{{update.messageId, update.repliedMessageId, update.text,
                                         wireAttachments(update.attachments)}};
            },
            [](const e::DeleteMessages &remove) -> ChatMessageRequest {
                return w::DeleteMessages{{remove.messageIds}};
            },
            [](const e::GetMessagesList &list) -> ChatMessageRequest {
                return w::GetMessagesList{{list.orderDirection, list.cursorDirection, list.query,
                                           list.cursor, list.limit}};
            },
            [](const e::MarkMessagesAsRead &mark) -> ChatMessageRequest {
                return w::MarkMessagesAsRead{{mark.messageId}};
            },
            [](const e::MuteChatUser &mute) -> ChatMessageRequest {
                return w::MuteChatUser{{mute.userId, mute.mute}};
            },
            [](const e::GetMutedUsers &) -> ChatMessageRequest { return w::GetMutedUsers{}; },
        },
        request);
}

AuthorEntity authorEntityFromWire(const Author &author)
{
    return AuthorEntity{
        textOf(author.id).value_or(QString()), textOf(author.displayName).value_or(QString()),
        textOf(author.avatarUrl).value_or(QString()), author.isViewer.value_or(false)};
}

MessageAttachmentEntity attachmentEntityFromWire(const MessageAttachment &attachment)
{
    MessageAttachmentEntity entity;
    entity.id = attachment.id; // an edit sends it back as it came
    entity.type = attachment.type;
    entity.uri = attachment.uri.toString();
    entity.height = attachment.height;
    entity.name = textOf(attachment.name);
    entity.size = attachment.size;
    entity.width = attachment.width;
    entity.extension = textOf(attachment.extension);
    return entity;
}

MessageAttachment wireAttachmentFromEntity(const MessageAttachmentEntity &attachment)
{
    auto utf8 = [](const std::optional<QString> &text) -> std::optional<Utf8Text> {
        if (!text)
            return std::nullopt;
        return Utf8Text(*text);
    };
    return MessageAttachment{attachment.id,     attachment.type,           Utf8Text(attachment.uri),
                             attachment.height, utf8(attachment.name),     attachment.size,
                             attachment.width,  utf8(attachment.extension)};
}

FailureOr<MessageEntity> messageEntityFromWire(const Message &message)
{
    // The chain of replies, outermost first; mapped from the innermost out, without recursion.
    std::vector<const Message *> chain{&message};
    while (chain.back()->repliedMessage) {
        if (int(chain.size()) > kMaxReplyDepth)
            return failureOf(
                JsonFormatFailure{u"repliedMessage"_s, u"Replies nest too deep"_s, u"Message"_s});
        chain.push_back(&*chain.back()->repliedMessage);
    }
    std::optional<MessageEntity> replied;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        replied = mapMessage(**it, std::move(replied));
    return std::move(*replied);
}

} // namespace kelvara::models
