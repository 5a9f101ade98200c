#pragma once

#include "platform/secure_store/secure_store.h"

#include <QHash>

namespace kelvara::platform {

// Secrets held for this run only: unit tests, and the fallback without a keychain.
class MemorySecureStore final : public SecureStore {
public:
    QCoro::Task<SecureResult<std::optional<QString>>> read(QString key) override;
    QCoro::Task<SecureResult<void>> write(QString key, QString value) override;
    QCoro::Task<SecureResult<void>> remove(QString key) override;

private:
    QHash<QString, QString> m_values;
};

} // namespace kelvara::platform
