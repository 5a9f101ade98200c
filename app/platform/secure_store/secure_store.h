#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <expected>
#include <optional>

namespace kelvara::platform {

struct SecureStoreError {
    enum class Kind {
        Unreachable, // no keychain on this system, or it refused us
        Failed,      // the keychain answered with an error for this entry
    };
    Kind kind = Kind::Failed;
    QString text;
};

template <class T> using SecureResult = std::expected<T, SecureStoreError>;

// Secrets (tokens, device keys) by key. Values never leave it in clear.
class SecureStore {
public:
    virtual ~SecureStore() = default;
    // Nothing when the key holds no secret.
    virtual QCoro::Task<SecureResult<std::optional<QString>>> read(QString key) = 0;
    virtual QCoro::Task<SecureResult<void>> write(QString key, QString value) = 0;
    // Removing a key that holds nothing succeeds.
    virtual QCoro::Task<SecureResult<void>> remove(QString key) = 0;
};

} // namespace kelvara::platform
