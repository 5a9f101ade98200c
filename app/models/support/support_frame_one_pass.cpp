#include "models/support/support_frame_one_pass.h"

#include "base/values/json_form.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace kelvara::models {
namespace {

using values::JsonKind;
using values::JsonTextValue;
using Kind = SupportSocketMessageKind;

// As the full decoder prepares them: the server leaves a new message's or a history item's
// id out beside its remote id; a sent message's echo keeps its own.
enum class As { listItem, newMessage, sentMessage };

bool isNull(const JsonTextValue &value, bool &null)
{
    JsonKind kind{};
    if (!value.kind(kind))
        return false;
    null = kind == JsonKind::null;
    return true;
}

// An enumeration by its listed texts only.
template <class E> bool readKitEnum(const JsonTextValue &value, E &out)
{
    std::string_view text;
    if (!value.text(text))
        return false;
    for (const auto &member : values::enumWireMembers<E>()) {
        if (member.name == text) {
            out = member.value;
            return true;
        }
    }
    return false;
}

// A missing or null type reads as unsupported.
bool readContentType(JsonTextValue &object, ChatMessageType &type)
{
    JsonTextValue found;
    bool present = false;
    bool null = false;
    if (!object.member("type", found, present))
        return false;
    if (!present || (isNull(found, null) && null)) {
        type = ChatMessageType::unsupported;
        return true;
    }
    return readKitEnum(found, type);
}

// The kinds whose content is a text or nothing; the others carry sizes and replies this pass
// leaves to the full decoder.
bool startContent(ChatMessageType type, ChatMessageContent &content)
{
    switch (type) {
    case ChatMessageType::text:
        content.emplace<ChatTextMessage>();
        return true;
    case ChatMessageType::system:
        content.emplace<ChatSystemMessage>();
        return true;
    case ChatMessageType::custom:
        content.emplace<ChatCustomMessage>();
        return true;
    case ChatMessageType::unsupported:
        content.emplace<ChatUnsupportedMessage>();
        return true;
    default:
        return false;
    }
}

enum class Key : std::uint8_t {
    author,
    createdAt,
    id,
    metadata,
    remoteId,
    repliedMessage,
    roomId,
    showStatus,
    status,
    updatedAt,
    type,
    text,
    previewData,
    other,
};

constexpr std::array<std::string_view, std::size_t(Key::other)> kKeys = {
    "author",     "createdAt", "id",        "metadata", "remoteId", "repliedMessage", "roomId",
    "showStatus", "status",    "updatedAt", "type",     "text",     "previewData"};

Key keyOf(std::string_view name)
{
    const auto found = std::ranges::find(kKeys, name);
    return found == kKeys.end() ? Key::other : Key(found - kKeys.begin());
}

QString *contentText(ChatMessageContent &content)
{
    if (auto *text = std::get_if<ChatTextMessage>(&content))
        return &text->text;
    if (auto *system = std::get_if<ChatSystemMessage>(&content))
        return &system->text;
    return nullptr;
}

// The message's shared keys and its kind's keys side by side in one object.
bool readMessage(JsonTextValue &object, As as, ChatMessage &out)
{
    ChatMessageType type{};
    if (!readContentType(object, type) || !startContent(type, out.content))
        return false;
    values::JsonReader reader;
    reader.quiet = true;
    QString *text = contentText(out.content);
    auto *textMessage = std::get_if<ChatTextMessage>(&out.content);
    std::uint32_t seen = 0;
    bool hasId = false;
    const bool read = object.fields([&](const values::JsonKey &member, JsonTextValue &value) {
        std::string_view name;
        if (!member.text(name))
            return false;
        const Key key = keyOf(name);
        if (key == Key::other)
            return JsonTextValue::skip();
        const std::uint32_t bit = std::uint32_t(1) << unsigned(key);
        if ((seen & bit) != 0)
            return false; // the full decoder keeps the last of a repeated key
        seen |= bit;
        bool null = false;
        switch (key) {
        case Key::author:
            return values::readValue(value, out.author, reader);
        case Key::createdAt:
            return values::readValue(value, out.createdAt, reader);
        case Key::id:
            if (!isNull(value, null))
                return false;
            hasId = !null;
            return null || values::readValue(value, out.id, reader);
        case Key::metadata:
            return values::readValue(value, out.metadata, reader);
        case Key::remoteId:
            return values::readValue(value, out.remoteId, reader);
        case Key::repliedMessage:
            return isNull(value, null) && null;
        case Key::roomId:
            return values::readValue(value, out.roomId, reader);
        case Key::showStatus:
            return values::readValue(value, out.showStatus, reader);
        case Key::status:
            if (!isNull(value, null))
                return false;
            return null || readKitEnum(value, out.status.emplace());
        case Key::updatedAt:
            return values::readValue(value, out.updatedAt, reader);
        case Key::type:
            return true; // read first
        case Key::text:
            return !text || values::readValue(value, *text, reader);
        case Key::previewData:
            return !textMessage || values::readValue(value, textMessage->previewData, reader);
        case Key::other:
            break;
        }
        return false;
    });
    if (!read || (seen & (1U << unsigned(Key::author))) == 0)
        return false;
    if (text && (seen & (1U << unsigned(Key::text))) == 0)
        return false;
    if (!hasId) {
        if (as == As::sentMessage || !out.remoteId)
            return false;
        out.id = *out.remoteId;
    }
    return object.finishMembers();
}

// Only the kinds this pass reads.
bool readFrameKind(JsonTextValue &frame, Kind &kind)
{
    JsonTextValue type;
    bool present = false;
    if (!frame.member("type", type, present) || !present || !readKitEnum(type, kind))
        return false;
    return kind == Kind::onNewMessageNotification || kind == Kind::sendMessageResponse ||
           kind == Kind::getMessagesListResponse;
}

bool readPayload(Kind kind, JsonTextValue &payload, SupportSocketPayload &out)
{
    values::JsonReader reader;
    reader.quiet = true;
    JsonTextValue found;
    bool present = false;
    std::string_view ticketId;
    switch (kind) {
    case Kind::onNewMessageNotification:
        if (!payload.member("ticketId", found, present) || !present || !found.text(ticketId))
            return false;
        return readMessage(payload, As::newMessage,
                           out.emplace<support_payload::Message>().message);
    case Kind::sendMessageResponse:
        return readMessage(payload, As::sentMessage,
                           out.emplace<support_payload::Message>().message);
    case Kind::getMessagesListResponse: {
        auto &page = out.emplace<support_payload::MessagesList>();
        if (!payload.member("total", found, present) || !present ||
            !values::readValue(found, page.total, reader))
            return false;
        JsonTextValue items;
        if (!payload.member("list", items, present) || !present)
            return false;
        page.list.reserve(qsizetype(items.elementCount()));
        const bool read = items.elements([&](JsonTextValue &item) {
            return readMessage(item, As::listItem, page.list.emplace_back());
        });
        if (!read || !payload.finishMembers())
            return false;
        std::ranges::stable_sort(page.list, std::greater{},
                                 [](const ChatMessage &m) { return m.createdAt.value_or(0); });
        return true;
    }
    default:
        return false;
    }
}

} // namespace

std::optional<SupportSocketMessageModel> readSupportFrameInOnePass(QByteArrayView frame)
{
    values::JsonTextDocument document(frame);
    JsonTextValue root;
    JsonKind kind{};
    if (!document.root(root) || !root.kind(kind) || kind != JsonKind::object)
        return std::nullopt;
    SupportSocketMessageModel model;
    JsonTextValue payload;
    bool present = false;
    if (!readFrameKind(root, model.kind) || !root.member("payload", payload, present) || !present ||
        !readPayload(model.kind, payload, model.payload) || !root.finishMembers())
        return std::nullopt;
    return model;
}

} // namespace kelvara::models
