#include "models/chat/chat_request_entity.h"

#include "base/values/json_form.h"

#include <gtest/gtest.h>

namespace kelvara::models {
namespace {

using namespace Qt::StringLiterals;

// A message replying `depth` times over.
Message replyChain(int depth)
{
    Message message;
    message.id = 0;
    for (int level = 1; level <= depth; ++level) {
        Message outer;
        outer.id = level;
        outer.repliedMessage = std::move(message);
        message = std::move(outer);
    }
    return message;
}

TEST(ChatRequestEntity, APlainSendGoesOutWithEveryKey)
{
    const auto json = toJson(encodeChatRequest(chat_request_entity::SendMessage{{}, u"hi"_s, {}}));
    EXPECT_EQ(json.dump(), R"({"payload":{"repliedMessageId":null,"textPayload":{"text":"hi"},)"
                           R"("attachments":[]},"type":"sendMessageRequest",)"
                           R"("runtimeType":"sendMessageRequest"})");
}

TEST(ChatRequestEntity, RepliesNestUpToTheLimitAndNoDeeper)
{
    const auto deepest = messageEntityFromWire(replyChain(kMaxReplyDepth));
    ASSERT_TRUE(deepest.has_value());
    const MessageEntity *at = &*deepest;
    int depth = 0;
    while (at->repliedMessage) {
        at = &*at->repliedMessage;
        ++depth;
    }
    EXPECT_EQ(depth, kMaxReplyDepth);
    EXPECT_EQ(at->id, 0);
    EXPECT_FALSE(messageEntityFromWire(replyChain(kMaxReplyDepth + 1)).has_value());
}

TEST(ChatRequestEntity, AWireMessageKeepsEveryAttachmentWithItsIdForTheEditBack)
{
    Message message;
    message.attachments = QList<MessageAttachment>{
        {1700000000007,
         MessageAttachmentType::image,
         Utf8Text(u"https://x/a.jpeg"_s),
         10,
         {},
         5,
         20,
         {}},
        {8, MessageAttachmentType::file, Utf8Text(u"https://x/b"_s), {}, {}, {}, {}, {}}};
    const auto entity = messageEntityFromWire(message);
    ASSERT_TRUE(entity && entity->attachment);
    EXPECT_EQ(entity->id, -1);
    EXPECT_EQ(entity->attachment->id, 1700000000007);
    EXPECT_EQ(entity->attachment->uri, u"https://x/a.jpeg"_s);
    EXPECT_EQ(entity->attachment->height, 10);
    ASSERT_EQ(entity->laterAttachments.size(), 1);
    EXPECT_EQ(entity->laterAttachments[0].id, 8);
    EXPECT_EQ(entity->laterAttachments[0].uri, u"https://x/b"_s);
}

} // namespace
} // namespace kelvara::models
