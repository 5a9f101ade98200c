#include "models/chat/chat_events.h"
#include "models/chat/chat_responses.h"

#include "models/common/json_keys.h"

using namespace Qt::StringLiterals;

namespace kelvara::models {

namespace {

const std::string kType = "type";
const std::string kPayload = "payload";

std::string typeOf(const Json &frame)
{
    if (!frame.is_object())
        return {};
    const auto found = frame.find(kType);
    return found != frame.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The frame's payload as the case's one payload field; the type text keeps its default.
template <class Case, class Payload, class Union>
FailureOr<Union> payloadCase(const Json &frame, Payload Case::*field, const QString &unionName)
{
    auto payload = readKey<Payload>(frame, kPayload, unionName);
    if (!payload)
        return failureOf(payload.error());
    Case value;
    value.*field = std::move(*payload);
    return Union{std::move(value)};
}

// messagesDeleted carries its list under "messages" inside the payload.
struct DeletedMessagesPayload {
    QList<DeletedMessage> messages;
};
KELVARA_FIELDS(DeletedMessagesPayload, messages);

} // namespace

FailureOr<ChatMessageEvent> decodeChatEvent(const Json &publication)
{
    namespace c = chat_event;
    const QString name = u"ChatMessageEvent"_s;
    const std::string type = typeOf(publication);
    if (type == "messageCreated")
        return payloadCase<c::MessageCreated, Message, ChatMessageEvent>(
            publication, &c::MessageCreated::message, name);
    if (type == "messageUpdated")
        return payloadCase<c::MessageUpdated, Message, ChatMessageEvent>(
            publication, &c::MessageUpdated::message, name);
    if (type == "chatMemberMuted")
        return payloadCase<c::ChatMemberMuted, ChatMemberMutedPayload, ChatMessageEvent>(
            publication, &c::ChatMemberMuted::payload, name);
    if (type == "messagesDeleted") {
        auto payload = readKey<DeletedMessagesPayload>(publication, kPayload, name);
        if (!payload)
            return failureOf(payload.error());
        return ChatMessageEvent{c::MessagesDeleted{std::move(payload->messages)}};
    }
    return ChatMessageEvent{c::UnSupported{}};
}

ChatMessageResponse decodeChatResponse(const Json &reply)
{
    namespace c = chat_response;
    const QString name = u"ChatMessageResponse"_s;
    const std::string type = typeOf(reply);
    FailureOr<ChatMessageResponse> read = ChatMessageResponse{c::UnSupported{}};
    if (type == "getMessagesListResponse")
        read = payloadCase<c::GetMessagesList, GetMessagesListResponsePayload, ChatMessageResponse>(
            reply, &c::GetMessagesList::payload, name);
    else if (type == "getMutedChatUsersResponse")
        read = payloadCase<c::GetMutedChatUsers, GetMutedChatUsersResponsePayload,
                           ChatMessageResponse>(reply, &c::GetMutedChatUsers::payload, name);
    return read.value_or(ChatMessageResponse{c::UnSupported{}});
}

} // namespace kelvara::models
