/*
 * Keeps the messages, read marks and muted users of each chat in memory and applies the requests
 * that members publish. handle checks a request's shape, picks the chat and passes it to the
 * handler for its type, which changes the chat and broadcasts the result, or answers the asker
 * alone. Display names, viewers and moderator rights come from the shared BackendState under its
 * mutex; the chats themselves are not guarded by that mutex. One message counter serves all chats,
 * which keeps each chat's list ascending by id.
 */
#include "chat_channels.h"

#include "grpc/room_rules.h"
#include "realtime_server.h"

#include <QDateTime>

#include <algorithm>

namespace kelvara::backend {

using Json = ChatChannels::Json;

namespace {

constexpr int kPermissionDenied = 103;
constexpr int kBadRequest = 107;

std::string nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

std::string channelOf(int chatId)
{
    return "chat:" + std::to_string(chatId);
}

// The replied message as the server shows it inside another: without its own reply.
Json shallow(const Json &message)
{
    // A copy, so later edits or the deletion of the quoted message do not change the reply.
    // Dropping the inner reply keeps quotes one level deep however long a chain of replies grows.
    Json copy = message;
    copy["repliedMessage"] = nullptr;
    return copy;
}

} // namespace

ChatChannels::ChatChannels(RealtimeServer &server, std::shared_ptr<BackendState> state)
    : m_server(server)
    , m_state(std::move(state))
{
}

// Looks up the name in the chat's own table first and falls back to the user's record; a user in
// neither gets an empty name. It takes the state mutex itself.
Json ChatChannels::authorOf(int chatId, const std::string &user) const
{
    std::scoped_lock lock(m_state->mutex);
    std::string name;
    bool viewer = false;
    if (BackendChat *chat = m_state->chat(chatId)) {
        if (const auto found = chat->displayNames.find(user); found != chat->displayNames.end())
            name = found->second;
        viewer = chat->viewers.contains(user);
    }
    if (name.empty())
        if (const auto found = m_state->users.find(user); found != m_state->users.end())
            name = found->second.displayName;
    return {{"id", user}, {"displayName", name}, {"avatarUrl", ""}, {"isViewer", viewer}};
}

// A chat that is unknown or has no room has no moderators.
bool ChatChannels::isModerator(int chatId, const std::string &user) const
{
    std::scoped_lock lock(m_state->mutex);
    BackendChat *chat = m_state->chat(chatId);
    BackendRoom *room = chat ? m_state->room(chat->roomId) : nullptr;
    if (!room)
        return false;
    // The room rule takes a BackendUser, so one is made with just the id filled in.
    BackendUser asked;
    asked.id = user;
    return backend::isModerator(*room, asked);
}

// The pointer goes into chat.messages and is valid until that vector next grows or shrinks.
Json *ChatChannels::find(Chat &chat, int messageId)
{
    for (Json &message : chat.messages)
        if (message["id"] == messageId)
            return &message;
    return nullptr;
}

void ChatChannels::announce(int chatId, const std::string &type, const Json &payload)
{
    m_server.broadcast(channelOf(chatId), Json{{"type", type}, {"payload", payload}});
}

int ChatChannels::handle(int chatId, const std::string &user, const Json &request,
                         const ToAsker &toAsker)
{
    // The keys are checked before they are read, since operator[] on a const JSON object is
    // undefined for a missing key.
    if (!request.is_object() || !request.contains("type") || !request["type"].is_string() ||
        !request.contains("payload") || !request["payload"].is_object())
        return kBadRequest;
    // The first well-formed request creates the chat, even one of an unknown type. The const
    // queries further down use find and create nothing. References into the map stay valid when
    // other chats are added.
    Chat &chat = m_chats[chatId];
    const std::string type = request["type"].get<std::string>();
    const Json &payload = request["payload"];
    try {
        if (type == "sendMessageRequest")
            return onSend(chatId, chat, user, payload);
        if (type == "updateMessageRequest")
            return onUpdate(chatId, chat, user, payload);
        if (type == "deleteMessagesRequest")
            return onDelete(chatId, chat, user, payload);
        if (type == "muteChatUserRequest")
            return onMute(chatId, chat, user, payload);
        if (type == "markMessagesAsReadRequest") {
            int &mark = chat.lastRead[user];
            // The mark never moves back: with 8 stored, a late request for 5 leaves 8. The id is
            // not looked up in the chat.
            mark = std::max(mark, payload.at("messageId").get<int>());
            return 0;
        }
        if (type == "getMessagesListRequest") {
            toAsker({{"type", "getMessagesListResponse"},
                     {"payload", historyOf(chatId, chat, user, payload)}});
            return 0;
        }
        if (type == "getMutedChatUsersRequest") {
            Json users = Json::array();
            for (const auto &muted : chat.muted)
                users.push_back(authorOf(chatId, muted));
            toAsker({{"type", "getMutedChatUsersResponse"},
                     {"payload", {{"users", users}, {"chatId", chatId}}}});
            return 0;
        }
    } catch (const Json::exception &) {
        return kBadRequest; // a payload without the keys its type needs
    }
    return kBadRequest;
}

int ChatChannels::onSend(int chatId, Chat &chat, const std::string &user, const Json &payload)
{
    // Muting is checked before the payload is read, so a muted user gets the permission code even
    // for a malformed message.
    if (chat.muted.contains(user))
        return kPermissionDenied;
    Json replied = nullptr;
    // A missing or null repliedMessageId means an ordinary message; an id not found in this chat
    // refuses the whole request.
    if (const auto repliedId = payload.find("repliedMessageId");
        repliedId != payload.end() && !repliedId->is_null()) {
        Json *found = find(chat, repliedId->get<int>());
        if (!found)
            return kBadRequest;
        replied = shallow(*found);
    }
    // The text comes first in the list, so a payload without it throws before a message id is used
    // up.
    const Json message = {{"text", payload.at("textPayload").at("text").get<std::string>()},
                          {"id", m_nextMessage++},
                          {"author", authorOf(chatId, user)},
                          {"createdAt", nowText()},
                          {"updatedAt", nullptr},
                          {"repliedMessage", replied},
                          {"attachments", payload.value("attachments", Json::array())},
                          {"isSystemMessage", false},
                          {"systemMessagePayload", nullptr}};
    chat.messages.push_back(message);
    announce(chatId, "messageCreated", message);
    return 0;
}

int ChatChannels::onUpdate(int chatId, Chat &chat, const std::string &user, const Json &payload)
{
    Json *message = find(chat, payload.at("messageId").get<int>());
    if (!message)
        return kBadRequest;
    // Editing is for the author alone; moderators get no exception here, unlike in onDelete.
    if ((*message)["author"]["id"] != user)
        return kPermissionDenied;
    (*message)["text"] = payload.at("text").get<std::string>();
    (*message)["attachments"] = payload.value("attachments", Json::array());
    (*message)["updatedAt"] = nowText();
    announce(chatId, "messageUpdated", *message);
    return 0;
}

int ChatChannels::onDelete(int chatId, Chat &chat, const std::string &user, const Json &payload)
{
    const auto ids = payload.at("messageIds").get<std::vector<int>>();
    // Asked once before the loop, since the answer holds for the whole request.
    const bool moderator = isModerator(chatId, user);
    // The first pass only checks, so one unknown or foreign id refuses the request before the list
    // changes.
    for (const int id : ids) {
        const Json *message = find(chat, id);
        if (!message)
            return kBadRequest;
        if (!moderator && (*message)["author"]["id"] != user)
            return kPermissionDenied; // nothing is deleted
    }
    Json deleted = Json::array();
    // The second pass walks the messages, not the ids: deletions are reported in chat order, and
    // an id listed twice is reported once. For ids [7, 3, 7] the report is 3, then 7.
    std::erase_if(chat.messages, [&](const Json &message) {
        if (std::find(ids.begin(), ids.end(), message["id"].get<int>()) == ids.end())
            return false;
        deleted.push_back({{"id", message["id"]}, {"createdAt", message["createdAt"]}});
        return true;
    });
    announce(chatId, "messagesDeleted", {{"messages", deleted}});
    return 0;
}

int ChatChannels::onMute(int chatId, Chat &chat, const std::string &user, const Json &payload)
{
    if (!isModerator(chatId, user))
        return kPermissionDenied;
    // Both values are read before the set changes, so a malformed payload leaves it as it was.
    const std::string target = payload.at("userId").get<std::string>();
    const bool mute = payload.at("mute").get<bool>();
    if (mute)
        chat.muted.insert(target);
    else
        chat.muted.erase(target);
    announce(chatId, "chatMemberMuted", {{"userId", target}, {"mute", mute}});
    // The change also becomes a system message in the history, with the muted user as its author
    // and not the moderator. It takes an id from the same counter as ordinary messages.
    const Json row = {{"text", ""},
                      {"id", m_nextMessage++},
                      {"author", authorOf(chatId, target)},
                      {"createdAt", nowText()},
                      {"updatedAt", nullptr},
                      {"repliedMessage", nullptr},
                      {"attachments", Json::array()},
                      {"isSystemMessage", true},
                      {"systemMessagePayload", {{"type", mute ? "mute" : "unmute"}}}};
    chat.messages.push_back(row);
    announce(chatId, "messageCreated", row);
    return 0;
}

Json ChatChannels::historyOf(int chatId, Chat &chat, const std::string &user,
                             const Json &payload) const
{
    // A limit of 0 becomes 1 and 500 becomes 100; a limit that is not a number throws, and handle
    // turns that into a bad request.
    const int limit = std::clamp(payload.value("limit", kPageSize), 1, kPageSize);
    // The newest page, oldest first; a cursor (a message id) pages further back.
    auto end = chat.messages.end();
    // The cursor itself is excluded. With ids 1 to 250 and a limit of 100, the first page is 151
    // to 250 and cursor 151 gives 51 to 150. Comparing with >= finds the place even if the cursor
    // message was deleted, and relies on ascending ids.
    if (const auto cursor = payload.find("cursor"); cursor != payload.end() && cursor->is_number())
        end = std::find_if(chat.messages.begin(), chat.messages.end(),
                           [&](const Json &message) { return message["id"] >= *cursor; });
    const auto begin = end - std::min<std::ptrdiff_t>(limit, end - chat.messages.begin());
    Json messages(std::vector<Json>(begin, end));
    const auto mark = chat.lastRead.find(user);
    const int lastRead = mark == chat.lastRead.end() ? 0 : mark->second;
    int unread = 0;
    std::string lastReadAt;
    // Unread messages are counted over the whole chat, not the page, and leave out the user's own.
    // With mark 3 and messages 1 to 6, of which the user wrote 5, the count is 2. lastReadAt stays
    // empty if no message has the marked id.
    for (const Json &message : chat.messages) {
        if (message["id"].get<int>() > lastRead && message["author"]["id"] != user)
            ++unread;
        if (message["id"] == lastRead)
            lastReadAt = message["createdAt"].get<std::string>();
    }
    return {{"messages", messages},
            {"chatId", chatId},
            {"lastReadMessageID", lastRead},
            {"lastReadMessageAt", lastReadAt},
            {"unreadMessageCount", unread}};
}

void ChatChannels::seedMessages(int chatId, int count, const std::string &author)
{
    // Seeded messages go straight into the list without a broadcast, so clients meet them through
    // the history. Their ids come from the shared counter and need not start at 1.
    Chat &chat = m_chats[chatId];
    for (int i = 1; i <= count; ++i)
        chat.messages.push_back({{"text", "Seeded message " + std::to_string(i)},
                                 {"id", m_nextMessage++},
                                 {"author", authorOf(chatId, author)},
                                 {"createdAt", nowText()},
                                 {"updatedAt", nullptr},
                                 {"repliedMessage", nullptr},
                                 {"attachments", Json::array()},
                                 {"isSystemMessage", false},
                                 {"systemMessagePayload", nullptr}});
}

std::vector<Json> ChatChannels::messages(int chatId) const
{
    const auto found = m_chats.find(chatId);
    return found == m_chats.end() ? std::vector<Json>{} : found->second.messages;
}

int ChatChannels::lastReadOf(int chatId, const std::string &user) const
{
    const auto found = m_chats.find(chatId);
    if (found == m_chats.end())
        return 0;
    const auto mark = found->second.lastRead.find(user);
    return mark == found->second.lastRead.end() ? 0 : mark->second;
}

bool ChatChannels::isMuted(int chatId, const std::string &user) const
{
    const auto found = m_chats.find(chatId);
    return found != m_chats.end() && found->second.muted.contains(user);
}

} // namespace kelvara::backend
