/*
 * Pure operations on the chat's message list: each takes the held list and returns a new one,
 * leaving the caller's untouched. The list runs from newest to oldest, which the merge, the
 * prepend and the seen marking all rely on. Messages are matched by the remote id when the server
 * names them, and by the local id otherwise.
 */
#include "features/support/state/support_message_list.h"

#include "base/time/wall_clock.h"
#include "models/records/uuid.h"

#include <QSet>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::support {
namespace {

using models::ChatMessage;

bool hasRemoteId(const ChatMessage &message, const QString &remoteId)
{
    return message.remoteId && *message.remoteId == remoteId;
}

// Only the messages `matches` picks are copied and changed; the others stay shared.
template <class Matches, class Change>
MessageList changed(MessageList list, Matches matches, Change change)
{
    // A change that leaves a message equal to the old one is dropped, so its entry is not replaced
    // for nothing.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!matches(std::as_const(list)[i]))
            continue;
        ChatMessage message = std::as_const(list)[i];
        change(message);
        if (!(message == std::as_const(list)[i]))
            list.replace(i, std::move(message));
    }
    return list;
}

} // namespace

int serverMessageCount(const MessageList &messages)
{
    return int(std::ranges::count_if(messages,
                                     [](const ChatMessage &m) { return m.remoteId.has_value(); }));
}

MessageList mergedPage(const MessageList &held, const MessageList &page)
{
    // Held messages go in first, so on a shared remote id the held copy wins over the page's. With
    // b and a held, a page of a and z adds z alone. Messages without a remote id are not checked
    // for duplicates.
    QSet<QString> known;
    for (const ChatMessage &message : held)
        if (message.remoteId)
            known.insert(*message.remoteId);
    QList<ChatMessage> merged = held.toList();
    for (const ChatMessage &message : page) {
        if (message.remoteId && known.contains(*message.remoteId))
            continue;
        if (message.remoteId)
            known.insert(*message.remoteId);
        merged.append(message);
    }
    // Newest first. Messages without a time count as 0 and sink to the end; the stable sort keeps
    // equal times in their order, held before page.
    std::ranges::stable_sort(merged, std::greater{},
                             [](const ChatMessage &m) { return m.createdAt.value_or(0); });
    return MessageList(merged);
}

MessageList withNewMessage(const MessageList &held, const ChatMessage &message)
{
    const auto sameRemote = [&](const ChatMessage &m) { return hasRemoteId(m, *message.remoteId); };
    // The remote id is checked first because sameRemote dereferences it. A no from mayHoldKey
    // skips the search, while a yes is still confirmed. A known message is replaced where it
    // stands, not moved to the front.
    if (message.remoteId && held.mayHoldKey(*message.remoteId) &&
        std::ranges::any_of(held, sameRemote))
        return changed(held, sameRemote, [&](ChatMessage &m) { m = message; });
    MessageList next = held;
    next.prepend(message);
    return next;
}

MessageList withEcho(const MessageList &held, const ChatMessage &message)
{
    return changed(
        held, [&](const ChatMessage &m) { return m.id == message.id; },
        [&](ChatMessage &m) { m = message; });
}

MessageList seenFrom(const MessageList &held, const QString &remoteId)
{
    const auto first =
        std::ranges::find_if(held, [&](const ChatMessage &m) { return hasRemoteId(m, remoteId); });
    // Marks the named message and everything older: in c, b, a with b named, b and a become seen.
    // An id that is not found starts at 0 and marks the whole list.
    const qsizetype from = first == held.end() ? 0 : qsizetype(first - held.begin());
    MessageList next = held;
    for (qsizetype i = from; i < next.size(); ++i)
        if (std::as_const(next)[i].status != models::ChatMessageStatus::seen)
            next.update(i, [](ChatMessage &m) { m.status = models::ChatMessageStatus::seen; });
    return next;
}

MessageList withStatusOfRemote(const MessageList &held, const QString &remoteId,
                               models::ChatMessageStatus status)
{
    if (!held.mayHoldKey(remoteId))
        return held;
    return changed(
        held, [&](const ChatMessage &m) { return hasRemoteId(m, remoteId); },
        [&](ChatMessage &m) { m.status = status; });
}

MessageList withStatusOf(const MessageList &held, const QString &id,
                         models::ChatMessageStatus status)
{
    return changed(
        held, [&](const ChatMessage &m) { return m.id == id; },
        [&](ChatMessage &m) { m.status = status; });
}

MessageList withoutRemoteIds(const MessageList &held, const QStringList &remoteIds)
{
    // Messages that have no remote id yet are kept whatever the ids say.
    MessageList next = held;
    next.removeIf(
        [&](const ChatMessage &m) { return m.remoteId && remoteIds.contains(*m.remoteId); });
    return next;
}

ChatMessage confirmHelpQuestion()
{
    // Made locally without a remote id, so serverMessageCount() leaves it out. The metadata type
    // is what isConfirmHelpQuestion() recognises it by.
    ChatMessage question;
    question.author.id = u"system"_s;
    question.id = models::newUuidV4();
    question.createdAt = wallClockMsSinceEpoch();
    question.metadata = models::JsonObjectValue(Json{{"type", "confirmHelp"}});
    question.content = models::ChatSystemMessage{};
    return question;
}

bool isConfirmHelpQuestion(const ChatMessage &message)
{
    if (!message.metadata)
        return false;
    const Json &json = message.metadata->json();
    const auto type = json.find("type");
    // The string check comes before get, which throws on a value of another type.
    return type != json.end() && type->is_string() && type->get<std::string>() == "confirmHelp";
}

} // namespace kelvara::support
