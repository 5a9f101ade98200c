/*
 * Decides who moderates a chat panel and from which message id a chat is anchored.
 */
#include "features/chat/ui/chat_panel_setup.h"

#include <algorithm>

namespace kelvara::chat {

bool isPanelModerator(const models::PermissionList &permissions)
{
    return models::holdsModifyPermissions(permissions) && models::holdsModerateRoom(permissions);
}

std::optional<QString> supportChatAnchor(const models::MessageList &messages)
{
    const auto seen = std::ranges::find(messages, models::MessageReadStatus::seen,
                                        &models::MessageEntity::status);
    // No anchor when nothing is seen, the list is empty, or its first message is already seen.
    // With ids 9 unseen and 7 seen, the anchor is "7".
    if (seen == messages.begin() || seen == messages.end())
        return std::nullopt;
    return QString::number(seen->id);
}

QString meetingChatAnchor(int messageNumber)
{
    return QString::number(messageNumber);
}

} // namespace kelvara::chat
