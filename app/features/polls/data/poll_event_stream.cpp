/*
 * Instantiates the poll event stream's template once, matching the extern declaration in its
 * header.
 */
#include "features/polls/data/poll_event_stream.h"

#include "platform/realtime/event_stream_members.h"

template class kelvara::realtime::EventStream<kelvara::polls::PollStreamItem>;
