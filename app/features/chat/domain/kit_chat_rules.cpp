/*
 * Decides from a KitChatRights snapshot which actions the compact chat offers on a message;
 * nothing here keeps state or sends a request.
 */
#include "features/chat/domain/kit_chat_rules.h"

namespace kelvara::chat {
namespace {

bool isOwn(const KitChatRights &rights, const models::ChatMessage &message)
{
    // Without the empty check a user whose id is not known yet would own the messages that have no
    // author id.
    return !rights.localUserId.isEmpty() && message.author.id == rights.localUserId;
}

} // namespace

bool kitChatCanToggle(const KitChatRights &rights, const models::ChatMessage &message)
{
    // The moderator's part looks at who the local user is now; kitChatCanManage looks at who wrote
    // the message instead.
    return rights.isRoomOwner || isOwn(rights, message) ||
           (rights.isModerator && !rights.ownsRoomNow);
}

bool kitChatCanManage(const KitChatRights &rights, const models::ChatMessage &message)
{
    return rights.isRoomOwner || isOwn(rights, message) ||
           (rights.isModerator && message.author.id != rights.roomOwnerId);
}

QList<KitMessageMenuAction> kitMessageMenu(const KitChatRights &rights,
                                           const models::ChatMessage &message, bool hasText)
{
    QList<KitMessageMenuAction> actions;
    if (hasText)
        actions.append(KitMessageMenuAction::copy);
    if (kitChatCanManage(rights, message)) {
        actions.append(KitMessageMenuAction::remove);
        actions.append(KitMessageMenuAction::select);
    }
    actions.append(KitMessageMenuAction::reply);
    return actions;
}

} // namespace kelvara::chat
