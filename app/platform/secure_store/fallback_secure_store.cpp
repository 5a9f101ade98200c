/*
 * Passes each request to the keychain until one reports it unreachable, then repeats that request
 * in memory and sends later ones straight there. The switch is one-way and nothing is copied
 * across, so reads in memory find only what was written there since.
 */
#include "platform/secure_store/fallback_secure_store.h"

#include <QLoggingCategory>

namespace kelvara::platform {
namespace {
Q_LOGGING_CATEGORY(lcSecureStore, "kelvara.secure_store")
} // namespace

FallbackSecureStore::FallbackSecureStore(std::unique_ptr<SecureStore> keychain, QObject *parent)
    : QObject(parent)
    , m_keychain(std::move(keychain))
{
}

// An error of kind Failed concerns a single entry, so it goes back to the caller and the keychain
// stays in use.
bool FallbackSecureStore::fallBackOn(const SecureStoreError &error)
{
    if (error.kind != SecureStoreError::Kind::Unreachable)
        return false;
    // Requests may overlap while suspended, so several can fail this way; the flag lets only the
    // first one warn and emit.
    if (!m_usesMemory) {
        m_usesMemory = true;
        qCWarning(lcSecureStore).noquote()
            << "[FallbackSecureStore] keychain unreachable, secrets kept for this run only:"
            << error.text;
        Q_EMIT keychainUnreachable(error.text);
    }
    return true;
}

QCoro::Task<SecureResult<std::optional<QString>>> FallbackSecureStore::read(QString key)
{
    if (!m_usesMemory) {
        auto asking = m_keychain->read(key);
        auto result = co_await std::move(asking);
        if (result || !fallBackOn(result.error()))
            co_return result;
    }
    auto keeping = m_memory.read(key);
    co_return co_await std::move(keeping);
}

QCoro::Task<SecureResult<void>> FallbackSecureStore::write(QString key, QString value)
{
    if (!m_usesMemory) {
        // Key and value are not moved, as the memory store below may still need them.
        auto asking = m_keychain->write(key, value);
        auto result = co_await std::move(asking);
        if (result || !fallBackOn(result.error()))
            co_return result;
    }
    auto keeping = m_memory.write(key, value);
    co_return co_await std::move(keeping);
}

QCoro::Task<SecureResult<void>> FallbackSecureStore::remove(QString key)
{
    if (!m_usesMemory) {
        auto asking = m_keychain->remove(key);
        auto result = co_await std::move(asking);
        if (result || !fallBackOn(result.error()))
            co_return result;
    }
    auto keeping = m_memory.remove(key);
    co_return co_await std::move(keeping);
}

} // namespace kelvara::platform
