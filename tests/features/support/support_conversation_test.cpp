#include "base/values/json_form.h"
#include "features/support/ui/support_conversation.h"

#include <gtest/gtest.h>

using namespace kelvara;
using namespace kelvara::models;
using namespace kelvara::support;
using namespace Qt::StringLiterals;

namespace {

ChatMessage text(const QString &id, const QString &kind = {})
{
    ChatMessage m;
    m.id = id;
    m.author.id = u"a"_s;
    if (!kind.isEmpty())
        m.metadata = JsonObjectValue(Json{{"type", kind.toStdString()}});
    m.content = ChatTextMessage{.previewData = {}, .text = id};
    return m;
}

// Oldest first, each entry as its id, notices as "<id>: <text>".
std::string reading(const QList<ChatMessage> &newestFirst)
{
    QStringList lines;
    for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it) {
        if (const auto *notice = std::get_if<ChatSystemMessage>(&it->content))
            lines << it->id + u": "_s + notice->text.section(u'\n', 0, 0);
        else
            lines << it->id;
    }
    return lines.join(u" | "_s).toStdString();
}

TEST(SupportConversation, WeavesNoticesAroundEachCase)
{
    const auto &texts = SupportScreenTexts::english;
    EXPECT_EQ(reading(decorateSupportMessages({}, texts)), "0: Hello!");
    EXPECT_EQ(reading(decorateSupportMessages({text(u"m1"_s)}, texts)),
              "greeting -1: Hello! | m1 | operatorWillContactText -1: Thank you for your "
              "request! An operator will contact you shortly.");
    // Newest first: the user's next case after the service's closing message.
    EXPECT_EQ(reading(decorateSupportMessages(
                  {text(u"m3"_s), text(u"bye"_s, u"closeChat"_s), text(u"m1"_s)}, texts)),
              "greeting -1: Hello! | m1 | operatorWillContactText -1: Thank you for your "
              "request! An operator will contact you shortly. | bye | closeChat -1: Your case is "
              "closed | greeting 4: Hello! | m3 | operatorWillContactText 4: Thank you for your "
              "request! An operator will contact you shortly.");
}

TEST(SupportConversation, LastSeenIsTheNewestSeenUnlessItIsTheNewest)
{
    auto seen = [](const QString &id) {
        auto m = text(id);
        m.status = ChatMessageStatus::seen;
        return m;
    };
    EXPECT_EQ(lastSeenSupportMessageId({text(u"3"_s), seen(u"2"_s), seen(u"1"_s)}), u"2"_s);
    EXPECT_EQ(lastSeenSupportMessageId({seen(u"3"_s), seen(u"2"_s)}), std::nullopt);
    EXPECT_EQ(lastSeenSupportMessageId({text(u"3"_s)}), std::nullopt);
}

} // namespace
