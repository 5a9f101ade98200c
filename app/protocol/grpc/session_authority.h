#pragma once

#include <qcoro/qcorotask.h>

#include <QString>

namespace kelvara::protocol {

// The sign-in side the call wrapper leans on: the current session's kind, the
// token refresh (which also renews the call metadata) and the sign-out.
class SessionAuthority {
public:
    enum class SessionKind { Marketplace, Guest, SignedOut };

    struct RefreshOutcome {
        bool refreshed = false;
        QString error; // why not, when not
    };

    virtual ~SessionAuthority() = default;
    [[nodiscard]] virtual SessionKind sessionKind() const = 0;
    virtual QCoro::Task<RefreshOutcome> refreshTokens() = 0;
    virtual QCoro::Task<> signOut(bool accountDoesNotExist) = 0;
};

} // namespace kelvara::protocol
