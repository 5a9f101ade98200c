#include "base/values/json_form.h"
#include "models/chat/chat_kit_message_copy.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;
using namespace kelvara::models;

namespace {

ChatMessage read(const char *json)
{
    auto message = readJson<ChatMessage>(Json::parse(json));
    EXPECT_TRUE(message.has_value()) << json;
    return message.value_or(ChatMessage{});
}

LinkPreview titled(const QString &title)
{
    LinkPreview preview;
    preview.title = title;
    return preview;
}

QString written(const ChatMessage &message)
{
    return QString::fromStdString(toJson(message).dump());
}

TEST(ChatKitMessageCopy, ChangesOnlyTheNamedFieldsAndKeepsTheRoom)
{
    const auto message = read(R"({"author": {"id": "a"}, "createdAt": 5, "id": "m", "remoteId": "r",
                 "roomId": "room", "status": "sending", "type": "text", "text": "hi"})");
    const auto seen = messageCopyWith(message, {.status = ChatMessageStatus::seen});
    EXPECT_EQ(
        written(seen),
        uR"({"author":{"id":"a"},"createdAt":5,"id":"m","remoteId":"r","roomId":"room","status":"seen","type":"text","text":"hi"})"_s);
    const auto cleared =
        messageCopyWith(message, {.createdAt = kClearField, .remoteId = kClearField});
    EXPECT_EQ(
        written(cleared),
        uR"({"author":{"id":"a"},"id":"m","roomId":"room","status":"sending","type":"text","text":"hi"})"_s);
    EXPECT_EQ(messageCopyWith(message, {}), message);
}

// A kind's own fields reach that kind only; a reply is cleared for every kind.
TEST(ChatKitMessageCopy, KindFieldsApplyToTheirKinds)
{
    const ChatMessageChanges changes{.repliedMessage = kClearField,
                                     .mimeType = u"x/y"_s,
                                     .waveForm = QList<double>{0.5},
                                     .isLoading = true,
                                     .height = 10.0,
                                     .width = kClearField,
                                     .previewData = titled(u"T"_s)};
    const char *reply = R"("repliedMessage": {"author": {"id": "b"}, "id": "q", "type": "custom"})";
    struct Case {
        QString kind;
        QString expected;
    };
    const Case cases[] = {
        {u"\"type\": \"audio\", \"duration\": 1, \"name\": \"n\", \"size\": 2, \"uri\": \"u\""_s,
         uR"("type":"audio","duration":1,"mimeType":"x/y","name":"n","size":2,"uri":"u","waveForm":[0.5])"_s},
        {u"\"type\": \"file\", \"name\": \"n\", \"size\": 2, \"uri\": \"u\""_s,
         uR"("type":"file","isLoading":true,"mimeType":"x/y","name":"n","size":2,"uri":"u")"_s},
        {u"\"type\": \"image\", \"name\": \"n\", \"uri\": \"u\", \"width\": 3"_s,
         uR"("type":"image","height":10.0,"name":"n","uri":"u")"_s},
        {u"\"type\": \"video\", \"name\": \"n\", \"size\": 2, \"uri\": \"u\", \"width\": 3"_s,
         uR"("type":"video","height":10.0,"name":"n","size":2,"uri":"u")"_s},
        {u"\"type\": \"text\", \"text\": \"t\""_s,
         uR"("type":"text","previewData":{"title":"T"},"text":"t")"_s},
        {u"\"type\": \"system\", \"text\": \"t\""_s, uR"("type":"system","text":"t")"_s},
        {u"\"type\": \"custom\""_s, uR"("type":"custom")"_s},
    };
    for (const auto &each : cases) {
        const QString json = uR"({"author": {"id": "a"}, "id": "m", )"_s +
                             QString::fromUtf8(reply) + u", "_s + each.kind + u"}"_s;
        const auto copy = messageCopyWith(read(json.toUtf8().constData()), changes);
        EXPECT_EQ(written(copy), uR"({"author":{"id":"a"},"id":"m",)"_s + each.expected + u"}"_s)
            << each.kind.toStdString();
    }
}

} // namespace
