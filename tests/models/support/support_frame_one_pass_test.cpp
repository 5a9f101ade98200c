#include "base/values/json_form.h"
#include "models/support/support_frame_one_pass.h"
#include "models/support/support_socket_decoder.h"

#include <gtest/gtest.h>

#include <string>

using namespace kelvara;
using namespace kelvara::models;

namespace {

// The same frame with its "type" written twice: the one pass leaves a repeated key to the
// full decoder, which keeps the last, so this is the full decoder's reading of `frame`.
std::string withRepeatedType(const std::string &frame, const std::string &type)
{
    return R"({"type": ")" + type + R"(", )" + frame.substr(1);
}

struct ReadCase {
    const char *name;
    const char *type;
    const char *payload;
};

class SupportFrameOnePass : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SupportFrameOnePass, ReadsAsTheFullDecoderDoes)
{
    const std::string frame = std::string(R"({"type": ")") + GetParam().type + R"(", "payload": )" +
                              GetParam().payload + "}";
    const auto fast = readSupportFrameInOnePass(QByteArrayView(frame));
    ASSERT_TRUE(fast.has_value());
    const std::string repeated = withRepeatedType(frame, GetParam().type);
    ASSERT_FALSE(readSupportFrameInOnePass(QByteArrayView(repeated)).has_value());
    const auto full = decodeSupportSocketMessage(QByteArrayView(repeated));
    ASSERT_TRUE(full.has_value()) << toText(full.error()).toStdString();
    EXPECT_EQ(toJson(*fast).dump(), toJson(*full).dump());
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SupportFrameOnePass,
    ::testing::Values(
        ReadCase{"new_message_takes_its_remote_id", "onNewMessageNotification",
                 R"({"author": {"id": "s", "firstName": "Support"}, "remoteId": "r9",
                     "type": "text", "text": "hello", "createdAt": 17, "status": "sent",
                     "ticketId": "t1", "repliedMessage": null, "id": null})"},
        ReadCase{"new_message_with_preview_and_metadata", "onNewMessageNotification",
                 R"({"ticketId": "t1", "id": "c1", "author": {"id": "s", "role": "agent"},
                     "type": "text", "text": "see", "previewData": {"link": "https://a.b"},
                     "metadata": {"type": "confirmHelp"}, "showStatus": true, "roomId": null,
                     "updatedAt": 5, "content": "ignored", "extra": [1, {"x": 2}]})"},
        ReadCase{"message_without_type_is_unsupported", "onNewMessageNotification",
                 R"({"ticketId": "t1", "author": {"id": "s"}, "remoteId": "r1", "text": "t"})"},
        ReadCase{"echo_keeps_its_own_id", "sendMessageResponse",
                 R"({"author": {"id": "u"}, "id": "c2", "remoteId": "r2", "type": "system",
                     "text": "ok", "status": null})"},
        ReadCase{"page_newest_first", "getMessagesListResponse",
                 R"({"total": 3.0, "list": [
                     {"author": {"id": "a"}, "remoteId": "r1", "type": "text", "text": "1",
                      "createdAt": 1},
                     {"author": {"id": "b"}, "id": "c2", "type": "custom"},
                     {"author": {"id": "a"}, "remoteId": "r3", "type": "text", "text": "3",
                      "createdAt": 3}]})"}),
    [](const auto &info) { return std::string(info.param.name); });

// What the pass does not read goes to the full decoder, which also words every failure.
TEST(SupportFrameOnePass, LeavesWhatItDoesNotReadToTheFullDecoder)
{
    for (const char *frame : {
             R"({"type": "sendMessageResponse", "payload": {"author": {"id": "u"},
                 "remoteId": "r1", "type": "text", "text": "x"}})",
             R"({"type": "onNewMessageNotification", "payload": {"ticketId": "t",
                 "author": {"id": "s"}, "id": "c", "type": "text", "text": "x",
                 "repliedMessage": {"id": "c0", "type": "custom"}}})",
             R"({"type": "onNewMessageNotification", "payload": {"ticketId": "t",
                 "author": {"id": "s"}, "id": "c", "type": "file", "name": "n", "uri": "u"}})",
             R"({"type": "onNewMessageNotification", "payload": {"ticketId": null,
                 "author": {"id": "s"}, "id": "c", "type": "custom"}})",
             R"({"type": "onNewMessageNotification", "payload": {"ticketId": "t",
                 "author": {"id": "s"}, "id": "c", "id": "d", "type": "custom"}})",
             R"({"type": "onNewMessageNotification", "payload": {"ticketId": "t",
                 "author": {"id": "s"}, "id": "c", "type": "text"}})",
             R"({"type": "onNewMessageNotification", "payload": {"ticketId": "t",
                 "author": {"id": "s"}, "id": "c", "type": "custom", "status": "read"}})",
             R"({"type": "sendMessageResponse", "payload": {"id": "c", "type": "custom"}})",
             R"({"type": "getMessagesListResponse", "payload": {"total": 1, "list": "x"}})",
             R"({"type": "changeTicketStatusResponse", "payload": {"status": "open"}})",
             R"({"type": "onNewMessageNotification", "payload": )",
         })
        EXPECT_FALSE(readSupportFrameInOnePass(QByteArrayView(frame)).has_value()) << frame;
}

} // namespace
