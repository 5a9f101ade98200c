#pragma once

#include "platform/realtime/event_stream.h"

#include <QPointer>
#include <QString>

namespace kelvara::support {

// The text frames of one support-chat connection, in arrival order; it ends when the
// connection does, cleanly or not.
using SupportFrameStream = realtime::EventStream<QString>;

// What an opened connection hands over. A record rather than the bare pointer: g++ 12 cannot
// await a task of an expected pointer.
struct SupportConnection {
    QPointer<SupportFrameStream> frames;
};

} // namespace kelvara::support

extern template class kelvara::realtime::EventStream<QString>;
