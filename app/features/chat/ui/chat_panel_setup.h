#pragma once

#include "models/chat/chat_bloc_new.h"
#include "models/records/permissions.h"

#include <QList>

#include <optional>

namespace kelvara::chat {

// The chat panel treats the local participant as a moderator only with both rights.
bool isPanelModerator(const models::PermissionList &permissions);

// The support chat opens at the first seen message, unless it is the first message or no
// message is seen.
std::optional<QString> supportChatAnchor(const models::MessageList &messages);

// The meeting chat opens at the message number its holder keeps.
QString meetingChatAnchor(int messageNumber);

} // namespace kelvara::chat
