#pragma once

#include "base/values/fields.h"
#include "models/common/optional_box.h"

#include <QList>
#include <QString>

#include <optional>

// Records of the in-meeting chat's real-time frames; JSON keys equal the field names.
namespace kelvara::models {

enum class MessageAttachmentType { image, video, audio, file };
KELVARA_ENUM(MessageAttachmentType, image, video, audio, file);

enum class SystemMessageType { unknown, unmute, mute };
KELVARA_ENUM(SystemMessageType, unknown, unmute, mute);

struct Author {
    std::optional<QString> id;
    std::optional<QString> displayName;
    std::optional<QString> avatarUrl;
    std::optional<bool> isViewer;
};
KELVARA_FIELDS(Author, id, displayName, avatarUrl, isViewer);

struct MessageAttachment {
    int id = 0;
    MessageAttachmentType type = MessageAttachmentType::file;
    QString uri;
    std::optional<int> height;
    std::optional<QString> name;
    std::optional<int> size;
    std::optional<int> width;
    std::optional<QString> extension;
};
KELVARA_FIELDS(MessageAttachment, id, type, uri, height, name, size, width, extension);

struct SystemMessagePayload {
    std::optional<SystemMessageType> type;
};
KELVARA_FIELDS(SystemMessagePayload, type);

struct Message {
    std::optional<QString> text;
    std::optional<int> id;
    std::optional<Author> author;
    std::optional<QString> createdAt; // as the server sends it
    std::optional<QString> updatedAt;
    OptionalBox<Message> repliedMessage;
    std::optional<QList<MessageAttachment>> attachments;
    std::optional<bool> isSystemMessage;
    std::optional<SystemMessagePayload> systemMessagePayload;
};
KELVARA_FIELDS(Message, text, id, author, createdAt, updatedAt, repliedMessage, attachments,
               isSystemMessage, systemMessagePayload);
KELVARA_JSON_DEFAULTS(Message, repliedMessage);

struct DeletedMessage {
    int id = 0;
    QString createdAt;
};
KELVARA_FIELDS(DeletedMessage, id, createdAt);

struct ChatMemberMutedPayload {
    QString userId;
    bool mute = false;
};
KELVARA_FIELDS(ChatMemberMutedPayload, userId, mute);

} // namespace kelvara::models
