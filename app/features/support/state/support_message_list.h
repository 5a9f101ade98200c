#pragma once

#include "models/chat/chat_kit_message.h"
#include "models/support/support_chat_values.h"

#include <QList>
#include <QString>
#include <QStringList>

// Rules over the support chat's message list, newest first.
namespace kelvara::support {

// States share their messages chunk by chunk: a change copies the chunks it touches.
using MessageList = models::SupportMessageList;

// The messages the server knows (they carry a remote id): what a history page skips.
[[nodiscard]] int serverMessageCount(const MessageList &messages);

// A history page merged in: by creation time, newest first, a message the list holds already
// (same remote id) kept once.
[[nodiscard]] MessageList mergedPage(const MessageList &held, const MessageList &page);

// A received message put in front, or in place of the held one with its remote id.
[[nodiscard]] MessageList withNewMessage(const MessageList &held,
                                         const models::ChatMessage &message);

// Every held message with the received message's id replaced by it.
[[nodiscard]] MessageList withEcho(const MessageList &held, const models::ChatMessage &message);

// Every message from the first with this remote id on (all of them when none has it) seen.
[[nodiscard]] MessageList seenFrom(const MessageList &held, const QString &remoteId);

[[nodiscard]] MessageList withStatusOfRemote(const MessageList &held, const QString &remoteId,
                                             models::ChatMessageStatus status);
[[nodiscard]] MessageList withStatusOf(const MessageList &held, const QString &id,
                                       models::ChatMessageStatus status);

[[nodiscard]] MessageList withoutRemoteIds(const MessageList &held, const QStringList &remoteIds);

// The question whether the problem is solved, as the staff's system message.
[[nodiscard]] models::ChatMessage confirmHelpQuestion();
[[nodiscard]] bool isConfirmHelpQuestion(const models::ChatMessage &message);

} // namespace kelvara::support
