#pragma once

#include "models/auth/auth_cubit_state.h"
#include "platform/secure_store/secure_store.h"

#include <qcoro/qcorotask.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace kelvara::auth {

class SecretsDrained;

// The secrets of the current session (token set or guest token), kept only in
// the OS keychain: "authState" on disk names the kind of session, never its
// tokens. Writes and removals reach the keychain in the order they were asked.
class SessionSecrets {
public:
    explicit SessionSecrets(std::shared_ptr<platform::SecureStore> store);
    ~SessionSecrets();
    SessionSecrets(const SessionSecrets &) = delete;
    SessionSecrets &operator=(const SessionSecrets &) = delete;

    // The secrets for a session of `kind` as stored; nothing when absent, unreadable or
    // of another kind.
    QCoro::Task<std::optional<models::AuthCubitState>> load(models::AuthCubitState kind);

    // Keeps the secrets of a signed-in state, removes them for a signed-out one.
    void store(const models::AuthCubitState &state);

    // Completes when every store asked so far has reached the keychain.
    QCoro::Task<> flushed();

private:
    QCoro::Task<> drain();

    std::shared_ptr<platform::SecureStore> m_store;
    std::deque<std::function<QCoro::Task<>()>> m_pending;
    bool m_draining = false;
    std::shared_ptr<SecretsDrained> m_drained; // told when the queue has run dry
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kelvara::auth
