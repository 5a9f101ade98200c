/*
 * Keeps secrets in a hash table within the process; no method here suspends or returns an error.
 */
#include "platform/secure_store/memory_secure_store.h"

namespace kelvara::platform {

QCoro::Task<SecureResult<std::optional<QString>>> MemorySecureStore::read(QString key)
{
    // Looking up by iterator keeps a missing key apart from a key whose stored value is empty.
    const auto found = m_values.constFind(key);
    if (found == m_values.cend())
        co_return std::optional<QString>();
    co_return std::optional<QString>(*found);
}

QCoro::Task<SecureResult<void>> MemorySecureStore::write(QString key, QString value)
{
    m_values.insert(key, value);
    co_return SecureResult<void>();
}

QCoro::Task<SecureResult<void>> MemorySecureStore::remove(QString key)
{
    m_values.remove(key);
    co_return SecureResult<void>();
}

} // namespace kelvara::platform
