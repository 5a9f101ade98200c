#include "models/chat/chat_bloc_values.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;
using namespace kelvara::models;

namespace {

TEST(ChatBlocState, StartingStatePrintsEveryFieldInOrder)
{
    EXPECT_EQ(
        toText(ChatBlocState{}),
        u"ChatBlocState(connectionStatus: RoomChatConnectionStatus.disconnected, messages: [], "
        u"localUser: ChatUser(createdAt: null, firstName: null, id: 0, imageUrl: null, "
        u"lastName: null, lastSeen: null, metadata: null, role: null, updatedAt: null), "
        u"roomId: , selectedMessageIds: [], lastReadMessageId: 0)"_s);
    EXPECT_EQ(ChatBlocState{}, ChatBlocState{});
}

TEST(ChatBlocEvent, ComposedTextsCompareByIdentityOtherFieldsByValue)
{
    const auto typed = std::make_shared<const PartialText>(PartialText{.text = u"hi"_s});
    const ChatBlocEvent sent = chat_event::SendTextMessage{.message = typed};
    EXPECT_EQ(toText(sent),
              u"ChatBlocEvent.sendTextMessage(message: PartialText(previewData: null, "
              u"text: hi), repliedMessage: null)"_s);
    EXPECT_EQ(sent, ChatBlocEvent{chat_event::SendTextMessage{.message = typed}});
    const auto sameText = std::make_shared<const PartialText>(*typed);
    EXPECT_NE(sent, ChatBlocEvent{chat_event::SendTextMessage{.message = sameText}});

    const auto caption = std::make_shared<const QString>(u"look"_s);
    const chat_event::SendImage image{.textMessage = caption, .imagePath = u"/tmp/a.png"_s};
    EXPECT_NE(image,
              (chat_event::SendImage{.textMessage = std::make_shared<const QString>(*caption),
                                     .imagePath = u"/tmp/a.png"_s}));

    const ChatBlocEvent selection = chat_event::SelectMessage{.id = u"7"_s, .unselectAll = true};
    EXPECT_EQ(toText(selection), u"ChatBlocEvent.selectMessage(id: 7, unselectAll: true)"_s);
    EXPECT_EQ(selection,
              (ChatBlocEvent{chat_event::SelectMessage{.id = u"7"_s, .unselectAll = true}}));
    EXPECT_NE(selection, ChatBlocEvent{chat_event::DeleteMessages{.ids = {u"7"_s}}});
}

} // namespace
