#pragma once

#include "base/values/fields.h"
#include "models/chat/chat_wire_records.h"
#include "models/common/optional_box.h"
#include "models/common/picked_file.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The chat records the chat screens hold.
namespace kelvara::models {

// Read mark of a message: seen once it is at or before the last read message.
enum class MessageReadStatus { initial, seen };
KELVARA_ENUM_AS(MessageReadStatus, "MessageStatus", initial, seen);

enum class AttachmentDownloadStatus { initial, loading, success, failure };
KELVARA_ENUM(AttachmentDownloadStatus, initial, loading, success, failure);

struct AuthorEntity {
    QString id;
    QString displayName;
    QString avatarUrl;
    bool isViewer = false;
};
KELVARA_FIELDS(AuthorEntity, id, displayName, avatarUrl, isViewer);

struct MessageAttachmentEntity {
    qint64 id = -1; // the pick's time in milliseconds; the server's id once received
    MessageAttachmentType type = MessageAttachmentType::file;
    QString uri;
    std::optional<int> height;
    std::optional<QString> name;
    std::optional<int> size;
    std::optional<int> width;
    std::optional<QString> extension;
    std::shared_ptr<PickedFile> file; // the local file of an upload or download
    AttachmentDownloadStatus downloadStatus = AttachmentDownloadStatus::initial;
};
KELVARA_FIELDS(MessageAttachmentEntity, id, type, uri, height, name, size, width, extension, file,
               downloadStatus);

struct SystemMessageEntity {
    SystemMessageType type = SystemMessageType::unknown;
};
KELVARA_FIELDS(SystemMessageEntity, type);

struct MessageEntity {
    int id = -1;
    QString text;
    std::optional<AuthorEntity> author;
    QString createdAt;
    std::optional<QString> updatedAt;
    OptionalBox<MessageEntity> repliedMessage;
    std::optional<MessageAttachmentEntity> attachment; // the message's first attachment
    // The attachments after the first, shown nowhere but kept: an edit sends them back.
    QList<MessageAttachmentEntity> laterAttachments;
    MessageReadStatus status = MessageReadStatus::initial;
    bool isLastInGroup = true;
    bool isSystemMessage = false;
    SystemMessageEntity systemMessageEntity;
};
KELVARA_FIELDS(MessageEntity, id, text, author, createdAt, updatedAt, repliedMessage, attachment,
               laterAttachments, status, isLastInGroup, isSystemMessage, systemMessageEntity);

} // namespace kelvara::models
