#include "base/values/json_form.h"
#include "models/chat/chat_entities.h"
#include "models/chat/chat_events.h"
#include "models/chat/chat_requests.h"
#include "models/chat/chat_responses.h"
#include "models/json_test_helpers.h"
#include "models/mappers/message_entity_mapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;
using namespace kelvara;
using namespace kelvara::models;
using kelvara::testing::textOrFailure;

namespace {

struct FrameCase {
    const char *frame;
    QString expected;
};

class ChatPublication : public ::testing::TestWithParam<FrameCase> {};

// Read where the frame is, in a buffer with the parser's room past its end that holds what a
// reused buffer might; the buffer is scribbled over afterwards, as the next frame would.
FailureOr<ChatMessageEvent> decodeInPlace(std::string_view frame)
{
    std::vector<char> buffer(frame.begin(), frame.end());
    for (std::size_t i = 0; i < values::kJsonTextPadding; ++i)
        buffer.push_back("\"]}1,"[i % 5]);
    FailureOr<ChatMessageEvent> read = decodeChatEventText(
        QByteArrayView(buffer.data(), qsizetype(frame.size())), buffer.size() - frame.size());
    std::ranges::fill(buffer, 'X');
    return read;
}

TEST_P(ChatPublication, DecodesByItsType)
{
    const QString read = textOrFailure(decodeChatEvent(Json::parse(GetParam().frame)));
    EXPECT_EQ(read, GetParam().expected) << read.toStdString();
}

TEST_P(ChatPublication, DecodesTheSameFromItsText)
{
    EXPECT_EQ(textOrFailure(decodeChatEventText(GetParam().frame)), GetParam().expected);
    EXPECT_EQ(textOrFailure(decodeInPlace(GetParam().frame)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ChatPublication,
    ::testing::Values(
        FrameCase{R"({"type": "messageCreated", "payload": {}})",
                  u"ChatMessageEvent.messageCreated(message: Message(text: null, id: null, "
                  u"author: null, createdAt: null, updatedAt: null, repliedMessage: null, "
                  u"attachments: null, isSystemMessage: null, systemMessagePayload: null), "
                  u"type: messageCreated)"_s},
        FrameCase{
            R"({"type": "messageUpdated", "payload": {"id": 7.9, "text": "hi",
                    "attachments": [{"id": 1, "type": "image", "uri": "u"}]}})",
            u"ChatMessageEvent.messageUpdated(message: Message(text: hi, id: 7, author: null, "
            u"createdAt: null, updatedAt: null, repliedMessage: null, attachments: "
            u"[MessageAttachment(id: 1, type: MessageAttachmentType.image, uri: u, height: null, "
            u"name: null, size: null, width: null, extension: null)], isSystemMessage: null, "
            u"systemMessagePayload: null), type: messageUpdated)"_s},
        FrameCase{
            R"({"type": "messagesDeleted", "payload": {"messages": [{"id": 3, "createdAt": "t"}]}})",
            u"ChatMessageEvent.messagesDeleted(deletedMessages: [DeletedMessage(id: 3, "
            u"createdAt: t)], type: messagesDeleted)"_s},
        FrameCase{R"({"type": "chatMemberMuted", "payload": {"userId": "u1", "mute": true}})",
                  u"ChatMessageEvent.chatMemberMuted(payload: ChatMemberMutedPayload(userId: u1, "
                  u"mute: true), type: chatMemberMuted)"_s},
        FrameCase{R"({"type": "typing", "payload": 5})", u"ChatMessageEvent.unSupportedEvent()"_s},
        FrameCase{R"({"payload": {}})", u"ChatMessageEvent.unSupportedEvent()"_s},
        FrameCase{R"({"type": "messageCreated", "payload": {"attachments": [{"id": 1,
                    "type": "sticker", "uri": "u"}]}})",
                  u"failure: \"sticker\" is not a value of MessageAttachmentType"_s},
        FrameCase{
            R"({"type": "messageCreated", "payload": {"systemMessagePayload": {"type": "kick"}}})",
            u"failure: \"kick\" is not a value of SystemMessageType"_s},
        FrameCase{R"({"type": "messagesDeleted", "payload": {"deletedMessages": []}})",
                  u"failure: Required keys are missing: messages"_s},
        FrameCase{R"({"type": "chatMemberMuted", "payload": {"userId": "u1"}})",
                  u"failure: Required keys are missing: mute"_s},
        FrameCase{R"({"type": "messageCreated", "payload": []})",
                  u"failure: Expected an object, got array"_s},
        FrameCase{R"({"type": "messageCreated", "payload": "<b>hi</b>"})",
                  u"failure: Expected an object, got string"_s},
        FrameCase{R"({"type": 5, "payload": {}})", u"failure: The frame's type is not a text"_s},
        FrameCase{R"({"type": null, "payload": 5})", u"ChatMessageEvent.unSupportedEvent()"_s},
        FrameCase{R"({"type": "messageCreated", "payload": {"attachments": [{"id": 1,
                    "type": "file"}]}})",
                  u"failure: Required keys are missing: uri"_s},
        FrameCase{R"({"type": "messageCreated", "payload": {"isSystemMessage": true,
                    "systemMessagePayload": {"type": null}}})",
                  u"ChatMessageEvent.messageCreated(message: Message(text: null, id: null, "
                  u"author: null, createdAt: null, updatedAt: null, repliedMessage: null, "
                  u"attachments: null, isSystemMessage: true, systemMessagePayload: "
                  u"SystemMessagePayload(type: null)), type: messageCreated)"_s},
        // Ids beyond int are refused, not wrapped onto another message.
        FrameCase{R"({"type": "messageCreated", "payload": {"id": 2147483648}})",
                  u"failure: Number out of range"_s},
        FrameCase{R"({"type": "messageCreated", "payload": {"id": -2147483649}})",
                  u"failure: Number out of range"_s},
        FrameCase{R"({"type": "messageUpdated", "payload": {"id": 1e300}})",
                  u"failure: Number out of range"_s},
        FrameCase{R"({"type": "messagesDeleted", "payload": {"messages": [{"id": 4294967297,
                    "createdAt": "t"}]}})",
                  u"failure: Number out of range"_s},
        FrameCase{
            R"({"type": "messageCreated", "payload": {"author": {"id": 18446744073709551616}}})",
            u"failure: Expected a text, got number"_s},
        // A user id is a text however long its digits run.
        FrameCase{R"({"type": "chatMemberMuted", "payload": {"userId": "18446744073709551616",
                    "mute": false}})",
                  u"ChatMessageEvent.chatMemberMuted(payload: ChatMemberMutedPayload(userId: "
                  u"18446744073709551616, mute: false), type: chatMemberMuted)"_s}));

// A message quoting a chain of `depth` replies, the innermost first written.
std::string repliesNested(int depth)
{
    std::string frame = R"({"type": "messageCreated", "payload": )";
    for (int i = 0; i < depth; ++i)
        frame += R"({"id": 1, "repliedMessage": )";
    frame += R"({"id": 0, "text": "root"})";
    frame.append(std::size_t(depth), '}');
    return frame + "}";
}

TEST(ChatPublicationText, RepliesNestedBeyondTheLimitAreRefusedWithoutRecursingOn)
{
    const std::pair<int, bool> cases[] = {{64, true}, {65, false}, {300, false}, {10'000, false}};
    for (const auto &[depth, read] : cases) {
        SCOPED_TRACE(depth);
        const std::string frame = repliesNested(depth);
        const FailureOr<ChatMessageEvent> text = decodeChatEventText(frame);
        const FailureOr<ChatMessageEvent> dom = decodeChatEvent(Json::parse(frame));
        EXPECT_EQ(text.has_value(), read);
        EXPECT_EQ(dom.has_value(), read);
        if (!read) {
            EXPECT_EQ(textOrFailure(text), textOrFailure(dom));
            EXPECT_TRUE(textOrFailure(text).contains(u"deeper than 64"_s))
                << textOrFailure(text).toStdString();
        }
    }
    // What was read keeps every level.
    const auto deepest = decodeChatEventText(repliesNested(64));
    ASSERT_TRUE(deepest);
    MessageEntity entity = toMessageEntity(std::get<chat_event::MessageCreated>(*deepest).message);
    int levels = 0;
    for (const MessageEntity *m = &entity; m->repliedMessage; m = &*m->repliedMessage)
        ++levels;
    EXPECT_EQ(levels, 64);
}

TEST(ChatPublicationText, ReadsQuotedRepliesAndRefusesBrokenFrames)
{
    const char *quoting = R"({"payload": {"id": 2, "repliedMessage": {"id": 1, "text": "first",
        "repliedMessage": null}, "author": {"id": "a", "isViewer": true}}, "type": "messageCreated"})";
    EXPECT_EQ(textOrFailure(decodeChatEventText(quoting)),
              textOrFailure(decodeChatEvent(Json::parse(quoting))));
    EXPECT_TRUE(
        toText(*decodeChatEventText(quoting)).contains(u"repliedMessage: Message(text: first"));
    for (const char *broken :
         {"{not json", R"({"type": "messageCreated", "payload": {}, "more": [1,,]})",
          R"({"type": "typing"} {})"}) {
        EXPECT_EQ(textOrFailure(decodeChatEventText(broken)), u"failure: Invalid JSON text"_s)
            << broken;
        EXPECT_EQ(textOrFailure(decodeInPlace(broken)), u"failure: Invalid JSON text"_s) << broken;
    }
    // A byte order mark is skipped in place too.
    EXPECT_EQ(textOrFailure(decodeInPlace("\xEF\xBB\xBF"
                                          R"({"payload": {}})")),
              u"ChatMessageEvent.unSupportedEvent()"_s);
}

TEST(ChatPublicationText, TextsOutliveTheirFrameAndTheNextOne)
{
    const auto decodeFrom = [](const QByteArray &frame) { return decodeChatEventText(frame); };
    const FailureOr<ChatMessageEvent> first =
        decodeFrom(QByteArray(R"({"type":"messageCreated","payload":{"text":"caf\u00e9 \"q\" )"
                              "\xF0\x9F\x98\x80"
                              R"(",)"
                              R"("author":{"id":"a1","displayName":"Ann"},"createdAt":"t1"}})"));
    // The next frame is read by the same parser, over the buffers the first one was read in.
    const FailureOr<ChatMessageEvent> second = decodeFrom(QByteArray(
        R"({"type":"messageCreated","payload":{"text":"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",)"
        R"("author":{"id":"zz","displayName":"Zed"},"createdAt":"t2"}})"));
    // Read where it was, in a buffer scribbled over since.
    const FailureOr<ChatMessageEvent> inPlace = decodeInPlace(R"({"type":"messageCreated",)"
                                                              R"("payload":{"text":"kept"}})");
    ASSERT_TRUE(first && second && inPlace);
    EXPECT_EQ(std::get<chat_event::MessageCreated>(*inPlace).message.text->toString(), u"kept"_s);
    const Message message = std::get<chat_event::MessageCreated>(*first).message;
    EXPECT_EQ(message.text->toString(), u"caf\u00e9 \"q\" \U0001F600"_s);
    EXPECT_EQ(message.author->displayName->toString(), u"Ann"_s);
    EXPECT_EQ(message.createdAt->toString(), u"t1"_s);
    const MessageEntity entity = toMessageEntity(message);
    EXPECT_EQ(entity.author->id, u"a1"_s);
    EXPECT_EQ(entity.text, message.text->toString());
}

TEST(ChatPublicationText, AnEmptyTextIsShownEmptyNotNullByBothReaders)
{
    const char *frame = R"({"type":"messageCreated","payload":{"text":"","createdAt":""}})";
    for (const FailureOr<ChatMessageEvent> &read :
         {decodeChatEventText(frame), decodeChatEvent(Json::parse(frame))}) {
        ASSERT_TRUE(read);
        const MessageEntity entity =
            toMessageEntity(std::get<chat_event::MessageCreated>(*read).message);
        EXPECT_FALSE(entity.text.isNull());
        EXPECT_TRUE(entity.text.isEmpty());
        EXPECT_FALSE(entity.createdAt.isNull());
    }
    EXPECT_TRUE(toMessageEntity(Message{}).text.isNull());
}

TEST(ChatReply, UnreadableRepliesAreUnsupported)
{
    const auto decode = [](const char *text) {
        return toText(decodeChatResponse(Json::parse(text)));
    };
    EXPECT_EQ(decode(R"({"type": "getMutedChatUsersResponse", "payload": {}})"),
              u"ChatMessageResponse.getMutedChatUsersResponse(payload: "
              u"GetMutedChatUsersResponsePayload(users: [], chatId: null))"_s);
    EXPECT_EQ(
        decode(R"({"type": "getMessagesListResponse", "payload": {"messages": [], "chatId": 4,
                 "lastReadMessageID": 2, "lastReadMessageAt": "t", "unreadMessageCount": 1.5}})"),
        u"ChatMessageResponse.getMessagesListResponse(payload: GetMessagesListResponsePayload("
        u"messages: [], chatId: 4, lastReadMessageID: 2, lastReadMessageAt: t, "
        u"unreadMessageCount: 1))"_s);
    EXPECT_EQ(decode(R"({"type": "getMessagesListResponse", "payload": {"messages": []}})"),
              u"ChatMessageResponse.unSupportedResponse()"_s);
    EXPECT_EQ(decode(R"({"type": "ping"})"), u"ChatMessageResponse.unSupportedResponse()"_s);
    EXPECT_EQ(decode(R"([1, 2])"), u"ChatMessageResponse.unSupportedResponse()"_s);
}

TEST(ChatRequests, WriteEveryKeyWithTypeAndTag)
{
    const ChatMessageRequest history = chat_request::GetMessagesList{};
    EXPECT_EQ(
        toJson(history).dump(),
        R"({"payload":{"orderDirection":1,"cursorDirection":1,"query":null,"cursor":null,)"
        R"("limit":100},"type":"getMessagesListRequest","runtimeType":"getMessagesListRequest"})");
    const ChatMessageRequest muted = chat_request::GetMutedUsers{};
    EXPECT_EQ(toJson(muted).dump(),
              R"({"payload":{"payload":{}},"type":"getMutedChatUsersRequest",)"
              R"("runtimeType":"getMutedUsersRequest"})");
    const ChatMessageRequest send = chat_request::SendMessage{{std::nullopt, {u"hi"_s}, {}}};
    EXPECT_EQ(toJson(send).dump(),
              R"({"payload":{"repliedMessageId":null,"textPayload":{"text":"hi"},)"
              R"("attachments":[]},"type":"sendMessageRequest",)"
              R"("runtimeType":"sendMessageRequest"})");
    EXPECT_EQ(toText(ChatMessageRequest{chat_request::UnSupported{}}),
              u"ChatMessageRequest.unSupportedRequest()"_s);
    EXPECT_EQ(toText(ChatMessageRequest{chat_request::MarkMessagesAsRead{{5}}}),
              u"ChatMessageRequest.markMessagesAsReadRequest(payload: MarkMessagesAsReadRequest("
              u"messageId: 5), type: markMessagesAsReadRequest)"_s);
}

TEST(ChatMessage, RoundTripsWithItsRepliedMessageAndNulls)
{
    const char *text =
        R"({"text":"re","id":2,"author":{"id":"a","displayName":"Ann","avatarUrl":null,"isViewer":false},)"
        R"("createdAt":"t2","updatedAt":null,"repliedMessage":{"text":"orig","id":1,"author":null,)"
        R"("createdAt":"t1","updatedAt":null,"repliedMessage":null,"attachments":null,)"
        R"("isSystemMessage":null,"systemMessagePayload":null},"attachments":[{"id":9,"type":"file",)"
        R"("uri":"u","height":null,"name":"a.pdf","size":10,"width":null,"extension":"pdf"}],)"
        R"("isSystemMessage":true,"systemMessagePayload":{"type":"mute"}})";
    const auto read = readJson<Message>(Json::parse(text));
    ASSERT_TRUE(read) << textOrFailure(read).toStdString();
    EXPECT_EQ(toJson(*read).dump(), text);
    EXPECT_EQ(readJson<Message>(toJson(*read)), read);
}

TEST(ChatEntity, BuiltFromAnEmptyMessage)
{
    const MessageEntity entity = toMessageEntity(Message{});
    EXPECT_EQ(entity.id, -1);
    EXPECT_EQ(entity.text, QString());
    EXPECT_EQ(entity.status, MessageReadStatus::initial);
    EXPECT_EQ(entity.systemMessageEntity.type, SystemMessageType::unknown);
}

TEST(ChatEntity, TakesFirstAttachmentRepliedMessageAndReadMark)
{
    Message replied;
    replied.id = 1;
    Message message;
    message.id = 4;
    message.author = Author{u"a"_s, std::nullopt, std::nullopt, std::nullopt};
    message.repliedMessage = replied;
    const auto attachment = [](int id, const QString &uri) {
        MessageAttachment made;
        made.id = id;
        made.uri = uri;
        return made;
    };
    message.attachments = QList<MessageAttachment>{attachment(7, u"u1"_s), attachment(8, u"u2"_s)};
    const MessageEntity entity = toMessageEntity(message, 4);
    EXPECT_EQ(entity.status, MessageReadStatus::seen);
    EXPECT_EQ(toMessageEntity(message, 3).status, MessageReadStatus::initial);
    ASSERT_TRUE(entity.attachment);
    EXPECT_EQ(entity.attachment->id, -1);
    EXPECT_EQ(entity.attachment->uri, u"u1"_s);
    EXPECT_EQ(entity.author, (AuthorEntity{u"a"_s, {}, {}, false}));
    ASSERT_TRUE(entity.repliedMessage);
    EXPECT_EQ(entity.repliedMessage->id, 1);
}

TEST(ChatEntity, EqualityIsDeepAndHashesAgree)
{
    const auto withText = [](QString text) {
        MessageEntity made;
        made.text = std::move(text);
        return made;
    };
    MessageEntity a;
    a.repliedMessage = withText(u"x"_s);
    MessageEntity b = a;
    b.repliedMessage = withText(u"x"_s); // another object, same value
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.repliedMessage = withText(u"y"_s);
    EXPECT_NE(a, b);
    b.repliedMessage = std::nullopt;
    EXPECT_NE(a, b);
    // A picked file is the same only when it is the same pick.
    MessageAttachmentEntity first;
    first.file = std::make_shared<PickedFile>(PickedFile{u"/tmp/a"_s, 1});
    MessageAttachmentEntity second = first;
    EXPECT_EQ(first, second);
    second.file = std::make_shared<PickedFile>(PickedFile{u"/tmp/a"_s, 1});
    EXPECT_NE(first, second);
}

} // namespace
