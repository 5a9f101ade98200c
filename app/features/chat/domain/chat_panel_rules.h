#pragma once

#include "models/chat/chat_bloc_new.h"

#include <QList>
#include <QSet>
#include <QString>

namespace kelvara::chat {

inline constexpr int kMessageMaxLength = 2048;
inline constexpr double kReadMarkVisibleFraction = 0.1;

// What the local participant is in the meeting, as the meeting's state tells it.
struct ChatRights {
    bool isRoomOwner = false;
    bool isModerator = false; // both modifyPermissions and moderateRoom
    QString roomOwnerId;
};

// A message is the user's own only when both ids are set and equal: an author without an id
// is nobody's, and a user whose id is not known yet owns nothing.
[[nodiscard]] bool isOwnMessage(const models::MessageEntity &message, const QString &localUserId);

// Owner on any message; moderator on any but the owner's; anyone on their own.
[[nodiscard]] bool canManageMessage(const ChatRights &rights, const models::MessageEntity &message,
                                    const QString &localUserId);

enum class MessageMenuAction { reply, edit, copy, select, remove, mute, unMute };

// The actions menu of a message, in its order. Muting a broadcast viewer is offered to the
// room's owner and moderators only, never for the user's own message.
[[nodiscard]] QList<MessageMenuAction> messageMenuActions(const models::MessageEntity &message,
                                                          const QString &localUserId,
                                                          const ChatRights &rights,
                                                          const QSet<QString> &mutedUserIds);

// Messages of others not yet seen (search results never count).
[[nodiscard]] int unreadMessageCount(const models::RoomChatState &state);
// "" for none, the number up to 99, then "99+".
[[nodiscard]] QString unreadBadgeText(int count);

// "HH:mm" of createdAt in local time; "" when it is absent or unreadable.
[[nodiscard]] QString messageTimeText(const models::MessageEntity &message);
[[nodiscard]] bool isMessageEdited(const models::MessageEntity &message);
// "PDF · 2.5 MB".
[[nodiscard]] QString attachmentSizeText(const models::MessageAttachmentEntity &attachment);

// The read-mark filter of a message that came into view by `visibleFraction`.
[[nodiscard]] bool wantsReadMark(const models::MessageEntity &message, const QString &localUserId,
                                 double visibleFraction, bool listScrollsItself);

// The image messages of the chat in list order, for the viewer.
[[nodiscard]] QList<models::MessageEntity> imageMessagesOf(const models::MessageList &messages);

// Pictures are fetched only from http and https addresses: a file or UNC address would make
// the system open a share and hand it the user's credentials.
[[nodiscard]] bool isFetchablePictureAddress(const QString &address);

// A message text as it is drawn: bidirectional embeddings, overrides and isolates are
// dropped, so a text can't reorder what it shows; everything else stays as plain characters.
[[nodiscard]] QString shownMessageText(const QString &text);

} // namespace kelvara::chat
