#pragma once

#include "models/polls/poll_channel.h"
#include "platform/realtime/event_stream.h"

#include <variant>

namespace kelvara::polls {

// The poll channel came back after a loss: what happened in between is not delivered, so a
// reader reads the running poll again (the server then tells where it stands).
struct PollChannelResumed {};

using PollStreamItem = std::variant<models::PollNotificationModel, PollChannelResumed>;

// What one poll connection delivers.
using PollEventStream = realtime::EventStream<PollStreamItem>;

} // namespace kelvara::polls

extern template class kelvara::realtime::EventStream<kelvara::polls::PollStreamItem>;
