#pragma once

#include "base/failures/failure.h"
#include "base/values/json_type.h"
#include "features/support/data/support_frame_stream.h"
#include "models/support/support_socket_message.h"
#include "protocol/http/session_headers.h"

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace kelvara::support {

class SupportChatSocketClient;

// Where the support socket goes and what it presents: the configured address and the
// current session's headers (none when signed out).
struct SupportChatEndpoint {
    std::function<QUrl()> address;
    std::function<std::optional<protocol::SessionHeaders>()> headers;
};

// Knows the support socket's frames: requests go out as {"type", "payload"[, "id"]}, in that
// key order; incoming frames are decoded into the models' frame kinds.
class SupportChatRemoteSource {
public:
    SupportChatRemoteSource(SupportChatSocketClient &socket, SupportChatEndpoint endpoint);

    QCoro::Task<FailureOr<SupportConnection>> connect();
    FailureOr<Unit> sendRequest(const QString &type, Json payload);
    FailureOr<Unit> sendRequestWithId(const QString &type, Json payload, const QString &id);
    FailureOr<Unit> sendRate(int rate);
    QCoro::Task<> disconnect();

    // Writes the raw text and, for an error response, its line to the debug log.
    [[nodiscard]] static FailureOr<models::SupportSocketMessage> decodeFrame(const QString &text);

private:
    FailureOr<Unit> sendEnvelope(const Json &envelope);

    SupportChatSocketClient &m_socket;
    SupportChatEndpoint m_endpoint;
};

} // namespace kelvara::support
