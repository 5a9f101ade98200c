#include "models/support/support_chat_values.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;
using namespace kelvara::models;

namespace {

TEST(SupportChatState, StartingStatePrintsEmptyMapAsBracesAndEmptyListsAsBrackets)
{
    EXPECT_EQ(toText(SupportChatState{}),
              u"SupportChatState.data(connectionStatus: SupportChatConnectionStatus.disconnected, "
              u"status: TicketStatus.closed, messages: [], totalMessages: null, "
              u"localUser: ChatUser(createdAt: null, firstName: null, id: 0, imageUrl: null, "
              u"lastName: null, lastSeen: null, metadata: null, role: null, updatedAt: null), "
              u"selectedMessageIds: [], rateSupportAgent: false, loadingMoreMessages: false, "
              u"ticketId: null, supportAgent: null, failure: null, featureFlagsMap: {})"_s);
}

TEST(SupportChatState, MapsCompareByContentAndCopiesReplaceTheFieldsGiven)
{
    SupportChatState a;
    a.featureFlagsMap = {{u"logs"_s, true}, {u"rating"_s, false}};
    SupportChatState b;
    b.featureFlagsMap = {{u"rating"_s, false}, {u"logs"_s, true}};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, copyWith(b, &SupportChatState::ticketId, std::optional<TicketId>(u"t-1"_s)));
    const auto cleared = copyWith(copyWith(a, &SupportChatState::totalMessages, 3),
                                  &SupportChatState::totalMessages, std::nullopt);
    EXPECT_EQ(cleared, a);
}

TEST(SupportChatEvent, CasesPrintAndTheConfirmationTextComparesByIdentity)
{
    EXPECT_EQ(toText(SupportChatEvent{support_chat_event::FetchHistory{}}),
              u"SupportChatEvent.fetchHistory()"_s);
    EXPECT_EQ(toText(SupportChatEvent{support_chat_event::CloseChat{.rating = 4}}),
              u"SupportChatEvent.closeChat(rating: 4)"_s);
    EXPECT_NE(SupportChatEvent{support_chat_event::FetchHistory{}},
              SupportChatEvent{support_chat_event::CloseConnection{}});

    const auto answer = std::make_shared<const QString>(u"Yes"_s);
    const support_chat_event::ConfirmHelp confirm{.message = answer, .isSupportHelped = true};
    EXPECT_EQ(toText(confirm),
              u"SupportChatEvent.confirmHelp(message: Yes, isSupportHelped: true)"_s);
    EXPECT_EQ(confirm,
              (support_chat_event::ConfirmHelp{.message = answer, .isSupportHelped = true}));
    EXPECT_NE(confirm,
              (support_chat_event::ConfirmHelp{.message = std::make_shared<const QString>(*answer),
                                               .isSupportHelped = true}));
}

} // namespace
