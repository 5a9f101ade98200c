#pragma once

#include "platform/secure_store/secure_store.h"

namespace kelvara::platform {

// Secrets in the operating system's keychain (Secret Service on Linux), one entry per
// key under the service name.
class KeychainSecureStore final : public SecureStore {
public:
    explicit KeychainSecureStore(QString service);

    QCoro::Task<SecureResult<std::optional<QString>>> read(QString key) override;
    QCoro::Task<SecureResult<void>> write(QString key, QString value) override;
    QCoro::Task<SecureResult<void>> remove(QString key) override;

private:
    QString m_service;
};

} // namespace kelvara::platform
