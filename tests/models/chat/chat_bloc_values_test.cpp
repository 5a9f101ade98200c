#include "models/chat/chat_bloc_new.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;
using namespace kelvara::models;

namespace {

MessageEntity messageWithId(int id)
{
    MessageEntity message;
    message.id = id;
    return message;
}

TEST(RoomChatState, StartingStatePrintsEmptySetsAsBracesAndListsAsBrackets)
{
    EXPECT_EQ(
        toText(RoomChatState{}),
        u"ChatBlocStateNew(roomId: , connectionStatus: RoomChatConnectionStatusNew.disconnected, "
        u"messages: [], repliedMessage: null, localUser: AuthorEntity(id: , displayName: , "
        u"avatarUrl: , isViewer: false), selectedMessageIds: {}, mutedUsersIds: {}, "
        u"isSearchEnabled: false, isSelectModeEnabled: false, chatType: RoomChatType.roomChat, "
        u"searchResultMessages: [], lastReadMessageId: 0, searchQuery: , attachment: null, "
        u"editingMessage: null, originalEditingMessage: null, uploadAttachmentStatus: "
        u"RequestStatus.initial(), failure: null)"_s);
}

TEST(RoomChatState, ListsCompareInOrderAndSetsByContent)
{
    RoomChatState a;
    a.messages = {messageWithId(1), messageWithId(2)};
    a.selectedMessageIds = {1, 2};
    RoomChatState b;
    b.messages = {messageWithId(1), messageWithId(2)};
    b.selectedMessageIds = {2, 1};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.messages = {messageWithId(2), messageWithId(1)};
    EXPECT_NE(a, b);
}

TEST(RoomChatState, CopiesReplaceExactlyTheFieldsGiven)
{
    RoomChatState state;
    state.repliedMessage = messageWithId(3);
    state.searchQuery = u"q"_s;
    EXPECT_EQ(copyWith(state), state);
    const RoomChatState cleared = copyWith(state, &RoomChatState::repliedMessage, std::nullopt);
    EXPECT_EQ(cleared.repliedMessage, std::nullopt);
    EXPECT_EQ(cleared.searchQuery, u"q"_s);
    EXPECT_EQ(state.repliedMessage, messageWithId(3));
}

TEST(RoomChatEvent, CasesPrintCompareAndDispatchByCase)
{
    const RoomChatEvent toggle = chat_bloc_event::ToggleSearchMode{};
    EXPECT_EQ(toText(toggle), u"ChatBlocEventNew.toggleSearchMode()"_s);
    EXPECT_EQ(toggle, RoomChatEvent{chat_bloc_event::ToggleSearchMode{}});
    EXPECT_NE(toggle, RoomChatEvent{chat_bloc_event::PickAttachment{}});
    EXPECT_NE(RoomChatEvent(chat_bloc_event::DeleteMessages{{1, 2}}),
              RoomChatEvent(chat_bloc_event::DeleteMessages{{2, 1}}));
    EXPECT_EQ(toText(RoomChatEvent{chat_bloc_event::DeleteMessages{{1, 2}}}),
              u"ChatBlocEventNew.deleteMessages(ids: [1, 2])"_s);

    const auto caseName = [](const RoomChatEvent &event) {
        return std::visit(overloaded{[](const chat_bloc_event::SendMessage &e) { return e.text; },
                                     [](const auto &) { return u"other"_s; }},
                          event);
    };
    EXPECT_EQ(caseName(chat_bloc_event::SendMessage{u"hi"_s}), u"hi"_s);
    EXPECT_EQ(caseName(toggle), u"other"_s);
}

TEST(RoomChatEvent, MediaRoomsCompareByIdentity)
{
    const auto room = std::shared_ptr<platform::media::MediaRoom>(
        reinterpret_cast<platform::media::MediaRoom *>(0x10), [](auto *) {});
    const auto other = std::shared_ptr<platform::media::MediaRoom>(
        reinterpret_cast<platform::media::MediaRoom *>(0x20), [](auto *) {});
    const chat_bloc_event::Connect connect{Handle(room), false};
    EXPECT_EQ(connect, (chat_bloc_event::Connect{Handle(room), false}));
    EXPECT_NE(connect, (chat_bloc_event::Connect{Handle(other), false}));
    EXPECT_EQ(toText(connect), u"ChatBlocEventNew.connect(room: Instance of MediaRoom, "
                               u"isBroadcastEnabled: false)"_s);
}

TEST(RoomChatEffect, PrintsItsCases)
{
    EXPECT_EQ(toText(RoomChatEffect{room_chat_effect::SetInputText{u"edit me"_s}}),
              u"RoomChatEffect.setInputText(text: edit me)"_s);
    EXPECT_EQ(toText(RoomChatEffect{room_chat_effect::ResetTextField{}}),
              u"RoomChatEffect.resetTextFieldEffect()"_s);
}

} // namespace
