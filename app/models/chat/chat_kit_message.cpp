#include "models/chat/chat_kit_message.h"

#include "base/values/json_form.h"

#include <QStringList>

namespace kelvara::models {
namespace {

template <class E> FailureOr<E> kitEnumFromJson(const Json &json)
{
    if (!json.is_string())
        return failureOf(
            JsonFormatFailure{{}, u"Expected a text, got " + values::jsonKindOf(json), {}});
    const std::string text = json.get<std::string>();
    QStringList accepted;
    for (const auto &member : values::enumWireMembers<E>()) {
        if (member.name == text)
            return member.value;
        accepted.append(values::qstringOf(member.name));
    }
    return failureOf(JsonFormatFailure{{},
                                       u'`' + QString::fromStdString(text) +
                                           u"` is not one of the supported values: " +
                                           accepted.join(u", "),
                                       {}});
}

Json withoutNulls(const Json &object)
{
    Json kept = Json::object();
    for (const auto &[key, value] : object.items()) {
        if (!value.is_null())
            kept[key] = value;
    }
    return kept;
}

// Replies quoting replies are read recursively; a hostile chain must not exhaust the stack.
constexpr int kMaxReplyDepth = 64;

bool repliesNestTooDeep(const Json &message)
{
    const Json *current = &message;
    for (int depth = 0; depth <= kMaxReplyDepth; ++depth) {
        const auto replied = current->find("repliedMessage");
        if (replied == current->end() || !replied->is_object())
            return false;
        current = &*replied;
    }
    return true;
}

} // namespace

FailureOr<ChatMessageType> kelvaraFromJson(values::Tag<ChatMessageType>, const Json &json)
{
    return kitEnumFromJson<ChatMessageType>(json);
}

FailureOr<ChatMessageStatus> kelvaraFromJson(values::Tag<ChatMessageStatus>, const Json &json)
{
    return kitEnumFromJson<ChatMessageStatus>(json);
}

FailureOr<ChatUserRole> kelvaraFromJson(values::Tag<ChatUserRole>, const Json &json)
{
    return kitEnumFromJson<ChatUserRole>(json);
}

Json kelvaraToJson(const ChatUser &user)
{
    return withoutNulls(values::recordToJson(user, {}));
}

Json kelvaraToJson(const LinkPreview &preview)
{
    return withoutNulls(values::recordToJson(preview, {}));
}

Json kelvaraToJson(const ChatMessage &message)
{
    const Json shared = values::recordToJson(message, {});
    Json written = Json::object();
    for (const auto &[key, value] : shared.items()) {
        if (key == "content")
            continue;
        if (key == "updatedAt")
            written["type"] = toJson(message.type());
        if (!value.is_null())
            written[key] = value;
    }
    for (const auto &[key, value] : shared["content"].items()) {
        if (key != "type" && !value.is_null())
            written[key] = value;
    }
    return written;
}

FailureOr<ChatMessage> kelvaraFromJson(values::Tag<ChatMessage>, const Json &json)
{
    if (!json.is_object())
        return failureOf(JsonFormatFailure{{},
                                           u"Expected an object, got " + values::jsonKindOf(json),
                                           QStringLiteral("ChatMessage")});
    if (repliesNestTooDeep(json))
        return failureOf(JsonFormatFailure{QStringLiteral("repliedMessage"),
                                           QStringLiteral("Replies are nested too deeply"),
                                           QStringLiteral("ChatMessage")});
    // The shared keys and the kind's keys live side by side; the kind reads the same object.
    Json shaped = json;
    if (!json.contains("type") || json["type"].is_null()) {
        shaped["type"] = "unsupported";
    } else if (auto type = readJson<ChatMessageType>(json["type"]); !type) {
        return failureOf(type.error());
    }
    Json content = shaped;
    shaped["content"] = std::move(content);
    return readFields<ChatMessage>(shaped);
}

} // namespace kelvara::models
