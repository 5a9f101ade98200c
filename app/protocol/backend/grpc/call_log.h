#pragma once

#include "protocol/grpc/call_log_sink.h"
#include "protocol/grpc/session_metadata.h"

#include <QString>

namespace google::protobuf {
class Message;
}

namespace kelvara::protocol {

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
