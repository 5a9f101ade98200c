#pragma once

#include "base/values/fields.h"
#include "base/values/utf8_text.h"
#include "models/common/optional_box.h"

#include <QList>
#include <QString>

#include <optional>

// Records of the in-meeting chat's real-time frames; JSON keys equal the field names. Texts
// stay UTF-8 views into their frame until shown (toString()).
namespace kelvara::models {

using values::Utf8Text;

enum class MessageAttachmentType { image, video, audio, file };
KELVARA_ENUM(MessageAttachmentType, image, video, audio, file);

enum class SystemMessageType { unknown, unmute, mute };
KELVARA_ENUM(SystemMessageType, unknown, unmute, mute);

struct Author {
    std::optional<Utf8Text> id;
    std::optional<Utf8Text> displayName;
    std::optional<Utf8Text> avatarUrl;
    std::optional<bool> isViewer;
};
KELVARA_FIELDS(Author, id, displayName, avatarUrl, isViewer);

struct MessageAttachment {
    qint64 id = 0;
    MessageAttachmentType type = MessageAttachmentType::file;
    Utf8Text uri;
    std::optional<int> height;
    std::optional<Utf8Text> name;
    std::optional<int> size;
    std::optional<int> width;
    std::optional<Utf8Text> extension;
};
KELVARA_FIELDS(MessageAttachment, id, type, uri, height, name, size, width, extension);

struct SystemMessagePayload {
    std::optional<SystemMessageType> type;
};
KELVARA_FIELDS(SystemMessagePayload, type);

struct Message {
    std::optional<Utf8Text> text;
    std::optional<int> id;
    std::optional<Author> author;
    std::optional<Utf8Text> createdAt; // as the server sends it
    std::optional<Utf8Text> updatedAt;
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
    Utf8Text createdAt;
};
KELVARA_FIELDS(DeletedMessage, id, createdAt);

struct ChatMemberMutedPayload {
    Utf8Text userId;
    bool mute = false;
};
KELVARA_FIELDS(ChatMemberMutedPayload, userId, mute);

} // namespace kelvara::models
