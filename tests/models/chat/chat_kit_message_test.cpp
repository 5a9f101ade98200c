#include "base/values/json_form.h"
#include "models/chat/chat_kit_message.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;
using namespace kelvara::models;

namespace {

// The message written back in the kit's form, or "failure: " and the reader's message.
QString readAndWrite(const char *json)
{
    const auto read = readJson<ChatMessage>(Json::parse(json));
    if (!read) {
        const auto *format = read.error().as<JsonFormatFailure>();
        return u"failure: "_s + (format ? format->message : toText(read.error()));
    }
    return QString::fromStdString(toJson(*read).dump());
}

struct KitCase {
    KitCase(const char *caseName, const char *input, QString output)
        : name(caseName)
        , json(input)
        , expected(std::move(output))
    {
    }
    KitCase(const char *caseName, const char *input, const char *output)
        : KitCase(caseName, input, QString::fromUtf8(output))
    {
    }
    const char *name;
    const char *json;
    QString expected;
};

class ChatKitMessageJson : public ::testing::TestWithParam<KitCase> {};

TEST_P(ChatKitMessageJson, ReadsByKindAndWritesOnlySetKeys)
{
    EXPECT_EQ(readAndWrite(GetParam().json), GetParam().expected);
}

const QString kKinds = u"audio, custom, file, image, system, text, unsupported, video"_s;

INSTANTIATE_TEST_SUITE_P(
    Messages, ChatKitMessageJson,
    ::testing::Values(
        KitCase{"minimal_text",
                R"({"text": "hi", "type": "text", "id": "m1", "author": {"id": "a"}})",
                R"({"author":{"id":"a"},"id":"m1","type":"text","text":"hi"})"},
        KitCase{"no_type_is_unsupported", R"({"author": {"id": "a"}, "id": "m1", "text": "hi"})",
                R"({"author":{"id":"a"},"id":"m1","type":"unsupported"})"},
        KitCase{"unknown_type", R"({"author": {"id": "a"}, "id": "m1", "type": "sticker"})",
                u"failure: `sticker` is not one of the supported values: "_s + kKinds},
        KitCase{"text_without_text", R"({"author": {"id": "a"}, "id": "m1", "type": "text"})",
                u"failure: Required keys are missing: text"_s},
        KitCase{"without_author", R"({"id": "m1", "type": "custom"})",
                u"failure: Required keys are missing: author"_s},
        KitCase{"numeric_id", R"({"author": {"id": "a"}, "id": 5, "type": "custom"})",
                u"failure: Expected a text, got number"_s},
        KitCase{"text_created_at", R"({"author": {"id": "a"}, "id": "m1", "type": "custom",
                   "createdAt": "yesterday"})",
                u"failure: Expected a number, got string"_s},
        KitCase{
            "image_without_size",
            R"({"author": {"id": "a"}, "id": "m1", "type": "image", "name": "n", "uri": "u",
                    "width": 100, "createdAt": 12.9})",
            R"({"author":{"id":"a"},"createdAt":12,"id":"m1","type":"image","name":"n","uri":"u","width":100.0})"},
        KitCase{"file_without_size",
                R"({"author": {"id": "a"}, "id": "m1", "type": "file", "name": "n", "uri": "u"})",
                u"failure: Required keys are missing: size"_s},
        KitCase{"file_size_keeps_its_form",
                R"({"author": {"id": "a"}, "id": "m1", "type": "file", "name": "n", "uri": "u",
                    "size": 1.5, "isLoading": null})",
                R"({"author":{"id":"a"},"id":"m1","type":"file","name":"n","size":1.5,"uri":"u"})"},
        KitCase{
            "audio_duration",
            R"({"author": {"id": "a"}, "id": "m1", "type": "audio", "name": "n", "uri": "u",
                    "size": 3, "duration": 2500000, "waveForm": [1, 0.5]})",
            R"({"author":{"id":"a"},"id":"m1","type":"audio","duration":2500000,"name":"n","size":3,"uri":"u","waveForm":[1.0,0.5]})"},
        KitCase{"wave_form_of_texts",
                R"({"author": {"id": "a"}, "id": "m1", "type": "audio", "name": "n", "uri": "u",
                    "size": 3, "duration": 1, "waveForm": ["x"]})",
                u"failure: Expected a number, got string"_s},
        KitCase{
            "null_status",
            R"({"author": {"id": "a"}, "id": "m1", "type": "system", "text": "t", "status": null})",
            R"({"author":{"id":"a"},"id":"m1","type":"system","text":"t"})"},
        KitCase{
            "unknown_status",
            R"({"author": {"id": "a"}, "id": "m1", "type": "system", "text": "t", "status": "lost"})",
            u"failure: `lost` is not one of the supported values: delivered, error, seen, sending, sent"_s},
        KitCase{
            "unknown_role",
            R"({"author": {"id": "a", "role": "owner"}, "id": "m1", "type": "custom"})",
            u"failure: `owner` is not one of the supported values: admin, agent, moderator, user"_s},
        KitCase{
            "author_and_shared_keys_in_order",
            R"({"updatedAt": 9, "type": "custom", "status": "seen", "showStatus": false,
                    "roomId": "r", "remoteId": "77", "metadata": {"type": "greeting"}, "id": "m1",
                    "createdAt": 1, "author": {"role": "agent", "lastName": "L", "id": "a",
                    "firstName": "F"}})",
            R"({"author":{"firstName":"F","id":"a","lastName":"L","role":"agent"},"createdAt":1,"id":"m1","metadata":{"type":"greeting"},"remoteId":"77","roomId":"r","showStatus":false,"status":"seen","type":"custom","updatedAt":9})"},
        KitCase{
            "replies_two_levels_deep",
            R"({"author": {"id": "a"}, "id": "m3", "type": "text", "text": "3",
                    "repliedMessage": {"author": {"id": "b"}, "id": "m2", "type": "text", "text": "2",
                      "repliedMessage": {"author": {"id": "a"}, "id": "m1", "type": "custom"}}})",
            R"({"author":{"id":"a"},"id":"m3","repliedMessage":{"author":{"id":"b"},"id":"m2","repliedMessage":{"author":{"id":"a"},"id":"m1","type":"custom"},"type":"text","text":"2"},"type":"text","text":"3"})"},
        KitCase{"fault_in_a_nested_reply",
                R"({"author": {"id": "a"}, "id": "m2", "type": "custom",
                    "repliedMessage": {"author": {"id": "a"}, "type": "custom"}})",
                u"failure: Required keys are missing: id"_s},
        KitCase{
            "link_preview",
            R"({"author": {"id": "a"}, "id": "m1", "type": "text", "text": "see",
                    "previewData": {"title": "T", "image": {"url": "i", "height": 1, "width": 2}}})",
            R"({"author":{"id":"a"},"id":"m1","type":"text","previewData":{"image":{"height":1.0,"url":"i","width":2.0},"title":"T"},"text":"see"})"}),
    [](const auto &info) { return std::string(info.param.name); });

ChatMessage readMessage(const char *json)
{
    auto read = readJson<ChatMessage>(Json::parse(json));
    EXPECT_TRUE(read.has_value());
    return read.value_or(ChatMessage{});
}

TEST(ChatKitMessage, EqualityTakesTheKindAndNestedValues)
{
    const ChatMessage titled = readMessage(
        R"({"author": {"id": "a"}, "id": "m", "type": "text", "text": "t", "previewData": {"title": "A"}})");
    const ChatMessage retitled = readMessage(
        R"({"author": {"id": "a"}, "id": "m", "type": "text", "text": "t", "previewData": {"title": "B"}})");
    EXPECT_NE(titled, retitled);
    EXPECT_EQ(titled, readMessage(R"({"author": {"id": "a"}, "id": "m", "type": "text", "text": "t",
                                      "previewData": {"title": "A"}})"));

    const ChatMessage custom =
        readMessage(R"({"author": {"id": "a"}, "id": "m", "type": "custom"})");
    const ChatMessage unsupported = readMessage(R"({"author": {"id": "a"}, "id": "m"})");
    EXPECT_EQ(custom.type(), ChatMessageType::custom);
    EXPECT_EQ(unsupported.type(), ChatMessageType::unsupported);
    EXPECT_NE(custom, unsupported);
}

TEST(ChatKitMessage, RefusesAReplyChainDeeperThanSixtyFourLevels)
{
    const auto chain = [](int replies) {
        Json message{{"author", {{"id", "a"}}}, {"id", "m0"}, {"type", "custom"}};
        for (int level = 1; level <= replies; ++level)
            message = Json{{"author", {{"id", "a"}}},
                           {"id", "m" + std::to_string(level)},
                           {"type", "custom"},
                           {"repliedMessage", std::move(message)}};
        return message;
    };
    EXPECT_TRUE(readJson<ChatMessage>(chain(64)).has_value());
    const auto refused = readJson<ChatMessage>(chain(65));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().as<JsonFormatFailure>()->message, u"Replies are nested too deeply"_s);
    EXPECT_FALSE(readJson<ChatMessage>(chain(100000)).has_value());
}

} // namespace
