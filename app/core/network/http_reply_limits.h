#pragma once

#include <QtGlobal>

#include <chrono>

namespace kelvara::net {

// How much of a reply is read and for how long: past maxBytes, after total or after stall
// without a byte moving, the reply is aborted.
struct ReplyLimits {
    qint64 maxBytes = 0;
    std::chrono::milliseconds total{0};
    std::chrono::milliseconds stall{0};
};

using namespace std::chrono_literals;

// A JSON answer of the web services.
inline constexpr ReplyLimits kJsonReplyLimits{qint64{4} * 1024 * 1024, 30s, 15s};
// A picture from the network (avatars).
inline constexpr ReplyLimits kPictureReplyLimits{qint64{10} * 1024 * 1024, 60s, 15s};
// The short answer to an upload; the total leaves time for sending the file itself.
inline constexpr ReplyLimits kUploadAnswerLimits{qint64{64} * 1024, 90s, 20s};

} // namespace kelvara::net
