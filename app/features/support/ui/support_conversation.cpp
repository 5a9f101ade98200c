#include "features/support/ui/support_conversation.h"

#include "base/values/json_form.h"

using namespace Qt::StringLiterals;
using kelvara::models::ChatMessage;

namespace kelvara::support {
namespace {

const QString kGreeting = u"greeting"_s;
const QString kOperator = u"operatorWillContactText"_s;
const QString kClosed = u"closeChat"_s;

ChatMessage notice(const QString &kind, const QString &text, const QString &id)
{
    ChatMessage made;
    made.author.id = u"system"_s;
    made.id = id;
    made.metadata = models::JsonObjectValue(Json{{"type", kind.toStdString()}});
    made.content = models::ChatSystemMessage{text};
    return made;
}

// "kind N": N the place of the oldest entry of that kind so far, -1 when there is none.
QString noticeId(const QList<ChatMessage> &built, const QString &kind)
{
    for (qsizetype i = built.size() - 1; i >= 0; --i) {
        if (supportMessageKind(built[i]) != kind)
            continue;
        if (kind == kClosed && built[i].type() != models::ChatMessageType::system)
            continue;
        return kind + u' ' + QString::number(i);
    }
    return kind + u" -1"_s;
}

} // namespace

QString supportMessageKind(const ChatMessage &message)
{
    if (!message.metadata)
        return {};
    const Json &json = message.metadata->json();
    const auto found = json.find("type");
    return found != json.end() && found->is_string()
               ? QString::fromStdString(found->get<std::string>())
               : QString();
}

QList<ChatMessage> decorateSupportMessages(const models::SupportMessageList &messages,
                                           const SupportScreenTexts &texts)
{
    if (messages.isEmpty())
        return {notice(kGreeting, texts.greeting, u"0"_s)};
    QList<ChatMessage> built;
    const auto put = [&](const QString &kind, const QString &text) {
        built.prepend(notice(kind, text, noticeId(built, kind)));
    };
    for (qsizetype i = messages.size() - 1; i >= 0; --i) {
        const ChatMessage &message = messages[i];
        const bool oldest = i == messages.size() - 1;
        if (oldest)
            put(kGreeting, texts.greeting);
        built.prepend(message);
        if (oldest || supportMessageKind(messages[i + 1]) == kClosed)
            put(kOperator, texts.operatorWillContact);
        if (supportMessageKind(message) == kClosed &&
            message.type() == models::ChatMessageType::text) {
            put(kClosed, texts.caseClosed);
            put(kGreeting, texts.greeting);
        }
    }
    return built;
}

std::optional<QString> lastSeenSupportMessageId(const models::SupportMessageList &messages)
{
    for (qsizetype i = 0; i < messages.size(); ++i) {
        if (messages[i].status == models::ChatMessageStatus::seen)
            return i == 0 ? std::nullopt : std::optional(messages[i].id);
    }
    return std::nullopt;
}

} // namespace kelvara::support
