#pragma once

#include "platform/secure_store/memory_secure_store.h"

#include <QObject>

#include <memory>

namespace kelvara::platform {

// The keychain while it can be reached; once it cannot, secrets live in memory for the
// rest of this run (never on disk in clear) and keychainUnreachable() is emitted once,
// so the user can be told.
class FallbackSecureStore final : public QObject, public SecureStore {
    Q_OBJECT
public:
    explicit FallbackSecureStore(std::unique_ptr<SecureStore> keychain, QObject *parent = nullptr);

    QCoro::Task<SecureResult<std::optional<QString>>> read(QString key) override;
    QCoro::Task<SecureResult<void>> write(QString key, QString value) override;
    QCoro::Task<SecureResult<void>> remove(QString key) override;

    [[nodiscard]] bool usesMemory() const { return m_usesMemory; }

Q_SIGNALS:
    void keychainUnreachable(const QString &reason);

private:
    // True when the error means "no keychain": the caller then retries in memory.
    bool fallBackOn(const SecureStoreError &error);

    std::unique_ptr<SecureStore> m_keychain;
    MemorySecureStore m_memory;
    bool m_usesMemory = false;
};

} // namespace kelvara::platform
