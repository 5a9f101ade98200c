#include "models/chat/chat_events.h"
#include "models/chat/chat_responses.h"

#include "models/common/json_keys.h"

#include <string_view>

using namespace Qt::StringLiterals;

namespace kelvara::models {

namespace {

constexpr std::string_view kType = "type";
constexpr std::string_view kPayload = "payload";

// A frame the one-pass reader could not read: the DOM reader answers instead.
std::unexpected<Failure> refused()
{
    return failureOf(JsonFormatFailure{});
}

// The frame's "type" text, empty when it has none or null; `badType` when it is another kind
// of value. False when the frame cannot be read.
template <class S>
bool readFrameType(S &frame, std::string_view &type, bool &isObject, bool &badType)
{
    values::JsonKind kind{};
    if (!frame.kind(kind))
        return false;
    isObject = kind == values::JsonKind::object;
    if (!isObject)
        return frame.skip();
    S found{};
    bool present = false;
    if (!frame.member(kType, found, present))
        return false;
    if (!present)
        return true;
    if (!found.kind(kind))
        return false;
    badType = kind != values::JsonKind::string && kind != values::JsonKind::null;
    return kind == values::JsonKind::string ? found.text(type) : found.skip();
}

// The frame's payload read into the case's one payload field; the type text keeps its
// default.
template <class Case, class Payload, class Union, class S>
void readPayloadCase(S &frame, Payload Case::*field, const QString &unionName,
                     FailureOr<Union> &out)
{
    Case &value = out->template emplace<Case>();
    if (FailureOr<Unit> read = readKeyInto(frame, kPayload, value.*field, unionName); !read)
        out = failureOf(read.error());
}

// messagesDeleted carries its list under "messages" inside the payload.
struct DeletedMessagesPayload {
    QList<DeletedMessage> messages;
};
KELVARA_FIELDS(DeletedMessagesPayload, messages);

template <class S> FailureOr<ChatMessageEvent> readChatEvent(S &publication)
{
    namespace c = chat_event;
    const QString name = u"ChatMessageEvent"_s;
    FailureOr<ChatMessageEvent> event = ChatMessageEvent{c::UnSupported{}};
    std::string_view type;
    bool isObject = false;
    bool badType = false;
    if (!readFrameType(publication, type, isObject, badType)) {
        event = refused();
    } else if (badType) {
        event = failureOf(JsonFormatFailure{u"type"_s, u"The frame's type is not a text"_s, name});
    } else if (type == "messageCreated") {
        readPayloadCase(publication, &c::MessageCreated::message, name, event);
    } else if (type == "messageUpdated") {
        readPayloadCase(publication, &c::MessageUpdated::message, name, event);
    } else if (type == "chatMemberMuted") {
        readPayloadCase(publication, &c::ChatMemberMuted::payload, name, event);
    } else if (type == "messagesDeleted") {
        DeletedMessagesPayload payload;
        if (FailureOr<Unit> read = readKeyInto(publication, kPayload, payload, name); !read)
            event = failureOf(read.error());
        else
            event = ChatMessageEvent{c::MessagesDeleted{std::move(payload.messages)}};
    }
    if (event && isObject && !publication.finishMembers())
        event = refused();
    return event;
}

template <class S> FailureOr<ChatMessageResponse> readChatResponse(S &reply)
{
    namespace c = chat_response;
    const QString name = u"ChatMessageResponse"_s;
    FailureOr<ChatMessageResponse> read = ChatMessageResponse{c::UnSupported{}};
    std::string_view type;
    bool isObject = false;
    bool badType = false;
    if (!readFrameType(reply, type, isObject, badType))
        read = refused();
    else if (type == "getMessagesListResponse")
        readPayloadCase(reply, &c::GetMessagesList::payload, name, read);
    else if (type == "getMutedChatUsersResponse")
        readPayloadCase(reply, &c::GetMutedChatUsers::payload, name, read);
    return read;
}

} // namespace

FailureOr<ChatMessageEvent> decodeChatEvent(const Json &publication)
{
    values::JsonDomValue source(publication);
    return readChatEvent(source);
}

FailureOr<ChatMessageEvent> decodeChatEventText(QByteArrayView publication,
                                                std::size_t readableAfter)
{
    return decodeJsonText<ChatMessageEvent>(
        publication, [](auto &source) { return readChatEvent(source); },
        [] {
            return failureOf(JsonFormatFailure{{}, u"Invalid JSON text"_s, u"ChatMessageEvent"_s});
        },
        readableAfter);
}

ChatMessageResponse decodeChatResponse(const Json &reply)
{
    values::JsonDomValue source(reply);
    return readChatResponse(source).value_or(ChatMessageResponse{chat_response::UnSupported{}});
}

} // namespace kelvara::models
