#pragma once

#include "models/chat/chat_events.h"
#include "models/chat/chat_responses.h"
#include "platform/realtime/event_stream.h"

#include <variant>

namespace kelvara::chat {

// The chat channel came back after a loss: what was said in between is not delivered, so a
// reader re-reads the history.
struct ChatChannelResumed {};

using ChatStreamItem =
    std::variant<models::ChatMessageEvent, models::ChatMessageResponse, ChatChannelResumed>;

// What one chat connection delivers.
using ChatEventStream = realtime::EventStream<ChatStreamItem>;

} // namespace kelvara::chat

extern template class kelvara::realtime::EventStream<kelvara::chat::ChatStreamItem>;
