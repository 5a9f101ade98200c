#pragma once

#include "protocol/grpc/session_metadata.h"

#include <QString>

#include <functional>
#include <type_traits>

namespace google::protobuf {
class Message;
}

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

// The text printed in place of a credential.
inline constexpr char16_t credentialMask[] = u"***";

// GrpcLoggingInterceptor: the request, response and error entries of every call,
// coloured for a terminal, with credentials masked in metadata and messages.
class GrpcLoggingInterceptor final {
public:
    explicit GrpcLoggingInterceptor(CallLogSink sink)
        : m_sink(std::move(sink))
    {
    }

    void logRequest(const CallMetadata &metadata, const char *path,
                    const google::protobuf::Message &request) const;
    void logResponse(const char *path, const google::protobuf::Message &response) const;
    void logError(const QString &error) const;

private:
    CallLogSink m_sink;
};

// The message as readable text, credential fields masked.
[[nodiscard]] QString maskedMessageText(const google::protobuf::Message &message);

} // namespace kelvara::protocol
