#pragma once

#include "base/failures/failure.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace kelvara::realtime {

using namespace std::chrono_literals;

// A reply to one command: its body, or the failure it ended in. (JSON's destructor throws only
// when memory runs out.)
struct Reply { // NOLINT(bugprone-exception-escape)
    nlohmann::ordered_json body;
    std::optional<Failure> failure;
    int errorCode = 0; // the server's code when it refused
};

// Asked for a fresh token when the server answers "token expired" (109).
using TokenGetter = std::function<QCoro::Task<FailureOr<QString>>()>;

struct ClientSettings {
    QUrl address; // wss://, or ws:// on a loopback host only
    QString token;
    TokenGetter getToken; // none: an expired token ends the connection
    QList<QPair<QByteArray, QByteArray>> headers;
    std::chrono::milliseconds timeout = 10s; // of one command and of a publish's wait
    std::chrono::milliseconds minReconnectDelay = 500ms;
    std::chrono::milliseconds maxReconnectDelay = 20s;
    // How late past the announced interval the server's ping may be before the connection
    // counts as lost.
    std::chrono::milliseconds maxServerPingDelay = 10s;
    QString name = QStringLiteral("kelvara");
    QString version;
    qint64 maxFrameBytes = qint64{4} * 1024 * 1024;
    std::optional<QSslConfiguration> tls; // none: the system's trust
};

struct SubscriptionSettings {
    QString token;
    TokenGetter getToken;
    std::chrono::milliseconds minResubscribeDelay = 500ms;
    std::chrono::milliseconds maxResubscribeDelay = 20s;
    bool positioned = false;
    bool recoverable = false;
    bool joinLeave = false;
};

// Close codes the server ends a session with for good: no reconnecting after them.
[[nodiscard]] constexpr bool isTerminalCloseCode(int code)
{
    return (code >= 3500 && code < 4000) || code >= 4500;
}

// The protocol's error codes this client acts on.
namespace error_code {
inline constexpr int internal = 100;
inline constexpr int unauthorized = 101;
inline constexpr int unknownChannel = 102;
inline constexpr int permissionDenied = 103;
inline constexpr int alreadySubscribed = 105;
inline constexpr int limitExceeded = 106;
inline constexpr int badRequest = 107;
inline constexpr int notAvailable = 108;
inline constexpr int tokenExpired = 109;
inline constexpr int tooManyRequests = 111;
} // namespace error_code

// The failure a refusal of the server stands for.
[[nodiscard]] Failure failureOfErrorCode(int code);
// Errors after which the same command may succeed later.
[[nodiscard]] constexpr bool isTemporaryErrorCode(int code)
{
    return code == error_code::internal || code == error_code::tooManyRequests ||
           code == error_code::notAvailable;
}

// The delay before attempt `attempt` (0 first): doubling from `min`, capped at `max`, with its
// upper half drawn at random so that many clients do not return at once.
[[nodiscard]] std::chrono::milliseconds backoffDelay(int attempt, std::chrono::milliseconds min,
                                                     std::chrono::milliseconds max);

} // namespace kelvara::realtime
