#pragma once

#include "base/values/fields.h"
#include "models/chat/free_json.h"
#include "models/common/optional_box.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <variant>

// The chat kit's own message model, in the kit's JSON form (the support chat's wire form).
// A message is the fields every kind shares plus its kind's content; the content case is the
// kind, so a message always has the type of its content.
namespace kelvara::models {

enum class ChatMessageType { audio, custom, file, image, system, text, unsupported, video };
KELVARA_ENUM_AS(ChatMessageType, "MessageType", audio, custom, file, image, system, text,
                unsupported, video);

enum class ChatMessageStatus { delivered, error, seen, sending, sent };
KELVARA_ENUM_AS(ChatMessageStatus, "Status", delivered, error, seen, sending, sent);

enum class ChatUserRole { admin, agent, moderator, user };
KELVARA_ENUM_AS(ChatUserRole, "Role", admin, agent, moderator, user);

// The kit's enumerations read only their listed texts, failing with the texts they accept.
FailureOr<ChatMessageType> kelvaraFromJson(values::Tag<ChatMessageType>, const Json &json);
FailureOr<ChatMessageStatus> kelvaraFromJson(values::Tag<ChatMessageStatus>, const Json &json);
FailureOr<ChatUserRole> kelvaraFromJson(values::Tag<ChatUserRole>, const Json &json);

struct ChatUser {
    std::optional<qint64> createdAt;
    std::optional<QString> firstName;
    QString id;
    std::optional<QString> imageUrl;
    std::optional<QString> lastName;
    std::optional<qint64> lastSeen;
    std::optional<JsonObjectValue> metadata;
    std::optional<ChatUserRole> role;
    std::optional<qint64> updatedAt;
};
KELVARA_FIELDS(ChatUser, createdAt, firstName, id, imageUrl, lastName, lastSeen, metadata, role,
               updatedAt);
Json kelvaraToJson(const ChatUser &user);

struct LinkPreviewImage {
    double height = 0;
    QString url;
    double width = 0;
};
KELVARA_FIELDS(LinkPreviewImage, height, url, width);

struct LinkPreview {
    std::optional<QString> description;
    std::optional<LinkPreviewImage> image;
    std::optional<QString> link;
    std::optional<QString> title;
};
KELVARA_FIELDS(LinkPreview, description, image, link, title);
Json kelvaraToJson(const LinkPreview &preview);

struct ChatAudioMessage {
    qint64 duration = 0; // microseconds
    std::optional<QString> mimeType;
    QString name;
    JsonNumberValue size;
    QString uri;
    std::optional<QList<double>> waveForm;
};
KELVARA_CASE(ChatAudioMessage, "ChatMessage", "audio", duration, mimeType, name, size, uri,
             waveForm);

struct ChatCustomMessage {};
KELVARA_CASE(ChatCustomMessage, "ChatMessage", "custom");

struct ChatFileMessage {
    std::optional<bool> isLoading;
    std::optional<QString> mimeType;
    QString name;
    JsonNumberValue size;
    QString uri;
};
KELVARA_CASE(ChatFileMessage, "ChatMessage", "file", isLoading, mimeType, name, size, uri);

struct ChatImageMessage {
    std::optional<double> height;
    QString name;
    std::optional<JsonNumberValue> size;
    QString uri;
    std::optional<double> width;
    std::optional<QString> text; // a caption sent with the image
};
KELVARA_CASE(ChatImageMessage, "ChatMessage", "image", height, name, size, uri, width, text);

struct ChatSystemMessage {
    QString text;
};
KELVARA_CASE(ChatSystemMessage, "ChatMessage", "system", text);

struct ChatTextMessage {
    std::optional<LinkPreview> previewData;
    QString text;
};
KELVARA_CASE(ChatTextMessage, "ChatMessage", "text", previewData, text);

struct ChatUnsupportedMessage {};
KELVARA_CASE(ChatUnsupportedMessage, "ChatMessage", "unsupported");

struct ChatVideoMessage {
    std::optional<double> height;
    QString name;
    JsonNumberValue size;
    QString uri;
    std::optional<double> width;
};
KELVARA_CASE(ChatVideoMessage, "ChatMessage", "video", height, name, size, uri, width);

// In the order of ChatMessageType.
using ChatMessageContent =
    std::variant<ChatAudioMessage, ChatCustomMessage, ChatFileMessage, ChatImageMessage,
                 ChatSystemMessage, ChatTextMessage, ChatUnsupportedMessage, ChatVideoMessage>;
KELVARA_UNION_KEY(ChatMessageContent, "type");

struct ChatMessage {
    ChatUser author;
    std::optional<qint64> createdAt; // milliseconds since the epoch
    QString id;
    std::optional<JsonObjectValue> metadata;
    std::optional<QString> remoteId;
    OptionalBox<ChatMessage> repliedMessage;
    std::optional<QString> roomId;
    std::optional<bool> showStatus;
    std::optional<ChatMessageStatus> status;
    ChatMessageContent content;
    std::optional<qint64> updatedAt;

    [[nodiscard]] ChatMessageType type() const { return ChatMessageType(content.index()); }
};
static_assert(std::variant_size_v<ChatMessageContent> == 8, "one content case per message type");
KELVARA_FIELDS(ChatMessage, author, createdAt, id, metadata, remoteId, repliedMessage, roomId,
               showStatus, status, content, updatedAt);
KELVARA_JSON_DEFAULTS(ChatMessage, repliedMessage);

// The kit's JSON form: the shared keys, "type", then the kind's keys; unset keys are left
// out. Reading picks the kind by "type" (none reads as unsupported) and fails on a missing
// required key, a value of the wrong JSON type or an enumeration text outside its list.
Json kelvaraToJson(const ChatMessage &message);
FailureOr<ChatMessage> kelvaraFromJson(values::Tag<ChatMessage>, const Json &json);

} // namespace kelvara::models
