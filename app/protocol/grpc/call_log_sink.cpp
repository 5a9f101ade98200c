#include "protocol/grpc/call_log_sink.h"

#include <QLoggingCategory>

namespace kelvara::protocol {
namespace {
// Off unless the logging rules ask for it (QT_LOGGING_RULES="kelvara.grpc.debug=true"): the
// entries are composed only then, and composing them costs a loopback call most of its time.
Q_LOGGING_CATEGORY(kelvaraGrpcLog, "kelvara.grpc", QtInfoMsg)
} // namespace

CallLogSink debugCallLogSink()
{
    return {[](const QString &entry) { qCDebug(kelvaraGrpcLog).noquote() << entry; },
            [] { return kelvaraGrpcLog().isDebugEnabled(); }};
}

} // namespace kelvara::protocol
