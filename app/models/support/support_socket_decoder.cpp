#include "models/support/support_socket_decoder.h"

#include "models/common/json_keys.h"
#include "models/support/support_frame_one_pass.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::models {
namespace {

using Kind = SupportSocketMessageKind;
namespace p = support_payload;

const QString kTypeName = u"SupportSocketMessageModel"_s;

std::unexpected<Failure> formatFailure(const QString &key, const QString &message)
{
    return failureOf(JsonFormatFailure{key, message, kTypeName});
}

void takeIdFromRemoteId(Json &message)
{
    if (!hasValue(message, "id") && hasValue(message, "remoteId"))
        message["id"] = message["remoteId"];
}

void giveSizeWhenMissing(Json &message)
{
    if (!message.contains("size"))
        message["size"] = 0;
}

void giveAuthorWhenMissing(Json &message)
{
    if (!hasValue(message, "author"))
        message["author"] = Json{{"id", ""}};
}

enum class Prepared { listItem, newMessage, sentMessage };

// The server's message JSON made readable by the kit; only one level of quotation is kept
// for history items and new messages.
Json prepareMessage(Json message, Prepared as)
{
    if (!message.is_object())
        return message;
    if (as == Prepared::listItem)
        giveSizeWhenMissing(message);
    if (as != Prepared::sentMessage)
        takeIdFromRemoteId(message);
    if (!hasValue(message, "repliedMessage") || !message["repliedMessage"].is_object())
        return message;
    Json &replied = message["repliedMessage"];
    if (as != Prepared::listItem)
        giveAuthorWhenMissing(replied);
    if (as != Prepared::sentMessage)
        giveSizeWhenMissing(replied);
    takeIdFromRemoteId(replied);
    if (as != Prepared::sentMessage && replied.contains("repliedMessage"))
        message["repliedMessage"] = nullptr;
    return message;
}

FailureOr<ChatMessage> readMessage(const Json &message, Prepared as)
{
    return readJson<ChatMessage>(prepareMessage(message, as));
}

template <class T> FailureOr<T> readPayloadKey(const Json &payload, const std::string &key)
{
    return readKey<T>(payload, key, kTypeName);
}

// Reads the kind's payload; each reader fails as the shared JSON readers do.
FailureOr<SupportSocketPayload> readPayload(Kind kind, const Json &payload)
{
    const auto wrap = [](auto read) -> FailureOr<SupportSocketPayload> {
        if (!read)
            return failureOf(read.error());
        return SupportSocketPayload{std::move(*read)};
    };
    switch (kind) {
    case Kind::sendMessageResponse:
    case Kind::onNewMessageNotification: {
        const bool sent = kind == Kind::sendMessageResponse;
        if (!sent) {
            if (auto ticketId = readPayloadKey<QString>(payload, "ticketId"); !ticketId)
                return failureOf(ticketId.error());
        }
        auto message = readMessage(payload, sent ? Prepared::sentMessage : Prepared::newMessage);
        if (!message)
            return failureOf(message.error());
        return SupportSocketPayload{p::Message{std::move(*message)}};
    }
    case Kind::getMessagesListResponse: {
        auto total = readPayloadKey<int>(payload, "total");
        if (!total)
            return failureOf(total.error());
        const auto items = payload.find("list");
        if (items == payload.end())
            return formatFailure(u"list"_s, u"Required keys are missing: list"_s);
        if (!items->is_array())
            return formatFailure(u"list"_s,
                                 u"Expected a list, got "_s + values::jsonKindOf(*items));
        p::MessagesList page{*total, {}};
        for (const Json &item : *items) {
            auto message = readMessage(item, Prepared::listItem);
            if (!message)
                return failureOf(message.error());
            page.list.append(std::move(*message));
        }
        std::ranges::stable_sort(page.list, std::greater{},
                                 [](const ChatMessage &m) { return m.createdAt.value_or(0); });
        return SupportSocketPayload{std::move(page)};
    }
    case Kind::changeTicketStatusResponse:
        return wrap(readFields<p::TicketStatusChanged>(payload));
    case Kind::getFeatureFlagsResponse:
    case Kind::onFeatureFlagsChangedNotification:
        return wrap(readFields<p::FeatureFlags>(payload));
    case Kind::onMessageStatusChangedNotification:
        return wrap(readFields<p::MessageStatusChanged>(payload));
    case Kind::onMessagesDeletedNotification:
        return wrap(readFields<p::MessagesDeleted>(payload));
    case Kind::onTicketStatusChangedNotification:
        return wrap(readFields<p::TicketStatusNotification>(payload));
    case Kind::errorMessageResponse:
        return wrap(readFields<p::ErrorMessage>(payload));
    case Kind::changeMessageStatusResponse:
    case Kind::deleteMessagesResponse:
    case Kind::sendLogResponse:
    case Kind::onMessageUpdatedNotification:
    case Kind::onLogSendNotification:
        break;
    }
    return SupportSocketPayload{p::None{}};
}

} // namespace

FailureOr<SupportSocketMessageModel> decodeSupportSocketMessage(QByteArrayView frame)
{
    if (auto read = readSupportFrameInOnePass(frame))
        return std::move(*read);
    const Json json = Json::parse(frame.begin(), frame.end(), nullptr, false);
    if (json.is_discarded())
        return formatFailure({}, u"Invalid JSON text"_s);
    if (!json.is_object())
        return formatFailure({}, u"Expected an object, got "_s + values::jsonKindOf(json));
    auto kind = readKey<Kind>(json, "type", kTypeName);
    if (!kind)
        return failureOf(kind.error());
    // A frame without a payload carries the object with one empty key.
    const Json payload = hasValue(json, "payload") ? json["payload"] : Json{{"", ""}};
    auto read = readPayload(*kind, payload);
    if (!read)
        return failureOf(read.error());
    return SupportSocketMessageModel{*kind, std::move(*read)};
}

} // namespace kelvara::models
