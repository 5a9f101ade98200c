/*
 * Holds the one instantiation that the header's extern template declaration refers to.
 */
#include "features/support/data/support_frame_stream.h"

#include "platform/realtime/event_stream_members.h"

template class kelvara::realtime::EventStream<QString>;
