#pragma once

#include <QString>

#include <functional>
#include <type_traits>

namespace kelvara::protocol {

// Where the call log's entries go: by default the debug level of the category
// "kelvara.grpc", which is off until the logging rules turn it on. Entries are only
// composed while `enabled` says so: masking and dumping messages is most of a
// loopback call's client time.
struct CallLogSink {
    using Write = std::function<void(const QString &entry)>;

    template <class F>
        requires std::is_invocable_v<F, const QString &>
    CallLogSink(
        F write, std::function<bool()> isEnabled = [] { return true; }) // NOLINT
        : write(std::move(write))
        , enabled(std::move(isEnabled))
    {
    }

    Write write;
    std::function<bool()> enabled;
};
[[nodiscard]] CallLogSink debugCallLogSink();

} // namespace kelvara::protocol
