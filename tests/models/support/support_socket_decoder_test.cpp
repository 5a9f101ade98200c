#include "base/values/json_form.h"
#include "models/support/support_socket_decoder.h"
#include "models/support/support_socket_mapper.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;
using namespace kelvara::models;

namespace {

// The domain frame as compact JSON (messages in the kit's form), or the failure's message.
QString decodedAndMapped(const char *frame)
{
    const auto read = decodeSupportSocketMessage(QByteArrayView(frame));
    if (!read) {
        const auto *format = read.error().as<JsonFormatFailure>();
        return u"failure: "_s + (format ? format->message : toText(read.error()));
    }
    const SupportSocketMessage event = toSupportSocketEvent(*read);
    EXPECT_EQ(event.kind, read->kind);
    EXPECT_EQ(event.payload, read->payload);
    return QString::fromStdString(toJson(event).dump());
}

struct FrameCase {
    FrameCase(const char *caseName, const char *input, QString output)
        : name(caseName)
        , frame(input)
        , expected(std::move(output))
    {
    }
    FrameCase(const char *caseName, const char *input, const char *output)
        : FrameCase(caseName, input, QString::fromUtf8(output))
    {
    }
    const char *name;
    const char *frame;
    QString expected;
};

class SupportSocketFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(SupportSocketFrame, DecodesByKindAndKeepsItInDomainForm)
{
    EXPECT_EQ(decodedAndMapped(GetParam().frame), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SupportSocketFrame,
    ::testing::Values(
        FrameCase{"ignored_kind_without_payload", R"({"type": "sendLogResponse"})",
                  R"({"kind":"sendLogResponse","payload":{"runtimeType":"none"}})"},
        FrameCase{"ignored_kind_keeps_no_payload",
                  R"({"type": "onMessageUpdatedNotification", "payload": [1, 2]})",
                  R"({"kind":"onMessageUpdatedNotification","payload":{"runtimeType":"none"}})"},
        FrameCase{"list_without_payload", R"({"type": "getMessagesListResponse"})",
                  u"failure: Required keys are missing: total"_s},
        FrameCase{
            "list_newest_first_with_prepared_items",
            R"({"type": "getMessagesListResponse", "payload": {"total": 40.0, "list": [
                      {"author": {"id": "a"}, "remoteId": "r1", "type": "file", "name": "n",
                       "uri": "u", "createdAt": 5},
                      {"author": {"id": "b"}, "id": "c2", "type": "text", "text": "no time"},
                      {"author": {"id": "b"}, "id": "c3", "type": "text", "text": "t",
                       "createdAt": 9, "repliedMessage": {"author": {"id": "a"}, "remoteId": "r1",
                       "type": "file", "name": "n", "uri": "u"}}]}})",
            uR"({"kind":"getMessagesListResponse","payload":{"total":40,"list":[)"
            uR"({"author":{"id":"b"},"createdAt":9,"id":"c3","repliedMessage":{"author":{"id":"a"},"id":"r1","remoteId":"r1","type":"file","name":"n","size":0,"uri":"u"},"type":"text","text":"t"},)"
            uR"({"author":{"id":"a"},"createdAt":5,"id":"r1","remoteId":"r1","type":"file","name":"n","size":0,"uri":"u"},)"
            uR"({"author":{"id":"b"},"id":"c2","type":"text","text":"no time"}],"runtimeType":"messagesList"}})"_s},
        FrameCase{
            "list_item_quoting_a_quote_loses_its_reply",
            R"({"type": "getMessagesListResponse", "payload": {"total": 1, "list": [
                      {"author": {"id": "a"}, "id": "c1", "type": "custom", "repliedMessage":
                       {"author": {"id": "b"}, "id": "c0", "type": "custom", "repliedMessage": null}}]}})",
            R"({"kind":"getMessagesListResponse","payload":{"total":1,"list":[{"author":{"id":"a"},"id":"c1","type":"custom"}],"runtimeType":"messagesList"}})"},
        FrameCase{"list_of_a_text",
                  R"({"type": "getMessagesListResponse", "payload": {"total": 1, "list": "x"}})",
                  u"failure: Expected a list, got string"_s},
        FrameCase{"list_item_of_unknown_kind",
                  R"({"type": "getMessagesListResponse", "payload": {"total": 1, "list": [
                      {"author": {"id": "a"}, "id": "c1", "type": "sticker"}]}})",
                  u"failure: `sticker` is not one of the supported values: audio, custom, file, "
                  u"image, system, text, unsupported, video"_s},
        FrameCase{
            "new_message_takes_its_remote_id",
            R"({"type": "onNewMessageNotification", "payload": {"ticketId": "t1",
                      "author": {"id": "s"}, "remoteId": "r9", "type": "text", "text": "hello",
                      "repliedMessage": {"id": "c1", "type": "text", "text": "q"}}})",
            R"({"kind":"onNewMessageNotification","payload":{"message":{"author":{"id":"s"},"id":"r9","remoteId":"r9","repliedMessage":{"author":{"id":""},"id":"c1","type":"text","text":"q"},"type":"text","text":"hello"},"runtimeType":"message"}})"},
        FrameCase{"new_message_without_ticket",
                  R"({"type": "onNewMessageNotification", "payload": {"author": {"id": "s"},
                      "id": "c1", "type": "custom"}})",
                  u"failure: Required keys are missing: ticketId"_s},
        FrameCase{
            "sent_message_keeps_a_quote_of_a_quote",
            R"({"type": "sendMessageResponse", "payload": {"author": {"id": "u"}, "id": "c2",
                      "type": "custom", "repliedMessage": {"remoteId": "r1", "type": "custom",
                      "repliedMessage": {"author": {"id": "u"}, "id": "c0", "type": "custom"}}}})",
            R"({"kind":"sendMessageResponse","payload":{"message":{"author":{"id":"u"},"id":"c2","repliedMessage":{"author":{"id":""},"id":"r1","remoteId":"r1","repliedMessage":{"author":{"id":"u"},"id":"c0","type":"custom"},"type":"custom"},"type":"custom"},"runtimeType":"message"}})"},
        FrameCase{"sent_message_without_id_is_refused",
                  R"({"type": "sendMessageResponse", "payload": {"author": {"id": "u"},
                      "remoteId": "r1", "type": "custom"}})",
                  u"failure: Required keys are missing: id"_s},
        FrameCase{
            "ticket_status",
            R"({"type": "changeTicketStatusResponse", "payload": {"status": "pending-closed"}})",
            R"({"kind":"changeTicketStatusResponse","payload":{"status":"pending-closed","runtimeType":"ticketStatusChanged"}})"},
        FrameCase{
            "ticket_status_by_value_name",
            R"({"type": "changeTicketStatusResponse", "payload": {"status": "pendingClosed"}})",
            u"failure: \"pendingClosed\" is not a value of TicketStatus"_s},
        FrameCase{
            "ticket_notification",
            R"({"type": "onTicketStatusChangedNotification", "payload": {"ticketId": "t1", "status": "closed"}})",
            R"({"kind":"onTicketStatusChangedNotification","payload":{"ticketId":"t1","status":"closed","runtimeType":"ticketStatusNotification"}})"},
        FrameCase{
            "feature_flags",
            R"({"type": "onFeatureFlagsChangedNotification", "payload": {"features": [
                      {"name": "webinar", "meaning": false}, {"name": "broadcast", "meaning": true}]}})",
            R"({"kind":"onFeatureFlagsChangedNotification","payload":{"features":[{"name":"webinar","meaning":false},{"name":"broadcast","meaning":true}],"runtimeType":"featureFlags"}})"},
        FrameCase{
            "feature_flag_of_a_text",
            R"({"type": "getFeatureFlagsResponse", "payload": {"features": [{"name": "webinar", "meaning": "no"}]}})",
            u"failure: Expected a truth value, got string"_s},
        FrameCase{
            "message_status",
            R"({"type": "onMessageStatusChangedNotification", "payload": {"messageId": "r1", "status": "seen"}})",
            R"({"kind":"onMessageStatusChangedNotification","payload":{"messageId":"r1","status":"seen","runtimeType":"messageStatusChanged"}})"},
        FrameCase{
            "message_status_unknown",
            R"({"type": "onMessageStatusChangedNotification", "payload": {"messageId": "r1", "status": "read"}})",
            u"failure: `read` is not one of the supported values: delivered, error, seen, sending, sent"_s},
        FrameCase{
            "messages_deleted",
            R"({"type": "onMessagesDeletedNotification", "payload": {"messagesIds": ["r1", "r2"]}})",
            R"({"kind":"onMessagesDeletedNotification","payload":{"messagesIds":["r1","r2"],"runtimeType":"messagesDeleted"}})"},
        FrameCase{"messages_deleted_as_numbers",
                  R"({"type": "onMessagesDeletedNotification", "payload": {"messagesIds": [1]}})",
                  u"failure: Expected a text, got number"_s},
        FrameCase{
            "error_response",
            R"({"type": "errorMessageResponse", "payload": {"code": 403.7, "reason": "denied"}})",
            R"({"kind":"errorMessageResponse","payload":{"code":403,"reason":"denied","runtimeType":"errorMessage"}})"},
        FrameCase{"error_response_without_reason",
                  R"({"type": "errorMessageResponse", "payload": {"code": 403}})",
                  u"failure: Required keys are missing: reason"_s},
        FrameCase{"unknown_type", R"({"type": "typing", "payload": {}})",
                  u"failure: \"typing\" is not a value of EventResponseTypeEnum"_s},
        FrameCase{"no_type", R"({"payload": {}})", u"failure: Required keys are missing: type"_s},
        FrameCase{"numeric_type", R"({"type": 7})", u"failure: Expected a text, got number"_s},
        FrameCase{"not_an_object", R"(["sendLogResponse"])",
                  u"failure: Expected an object, got array"_s},
        FrameCase{"not_json", R"({"type": )", u"failure: Invalid JSON text"_s}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SupportSocketFrame, ErrorResponseLogLine)
{
    EXPECT_EQ(errorResponseLogText({403, u"Forbidden"_s}),
              u"Error response from websocket code: 403, reason: Forbidden"_s);
}

TEST(SupportSocketFrame, PrintedForms)
{
    EXPECT_EQ(toText(SupportSocketMessageKind::onLogSendNotification),
              u"EventResponseTypeEnum.onLogSendNotification"_s);
    EXPECT_EQ(toText(TicketStatus::pendingClosed), u"TicketStatus.pendingClosed"_s);
    EXPECT_EQ(toText(ChatMessageType::text), u"MessageType.text"_s);
    EXPECT_EQ(toText(ChatMessageStatus::seen), u"Status.seen"_s);
}

} // namespace
