/*
 * Runs one QtKeychain job per request and translates its outcome. Each method creates its job,
 * waits for it in run(), then reads the error and any result from it.
 */
#include "platform/secure_store/keychain_secure_store.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

#include <memory>

namespace kelvara::platform {
namespace {

// The kind decides what a caller such as FallbackSecureStore does: Unreachable makes it leave the
// keychain for good, Failed does not. Denied access therefore counts as Unreachable.
SecureStoreError errorOf(const QKeychain::Job &job)
{
    switch (job.error()) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::OtherError: // no session bus, a locked collection
        return {SecureStoreError::Kind::Unreachable, job.errorString()};
    default:
        return {SecureStoreError::Kind::Failed, job.errorString()};
    }
}

// Starts the job and waits for it; the job stays ours so its results can still be read.
template <class Job> QCoro::Task<> run(Job &job)
{
    // The jobs live in the calling coroutine's frame, so the library must not delete them.
    job.setAutoDelete(false);
    // Set up before start(), so that the finished signal cannot be missed.
    auto finished = qCoro(&job, &QKeychain::Job::finished);
    job.start();
    co_await std::move(finished);
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<SecureResult<std::optional<QString>>> KeychainSecureStore::read(QString key)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    co_await run(job);
    // A missing entry is an ordinary answer, an empty optional, and not an error.
    if (job.error() == QKeychain::EntryNotFound)
        co_return std::optional<QString>();
    if (job.error() != QKeychain::NoError)
        co_return std::unexpected(errorOf(job));
    co_return std::optional<QString>(job.textData());
}

QCoro::Task<SecureResult<void>> KeychainSecureStore::write(QString key, QString value)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(value);
    co_await run(job);
    if (job.error() != QKeychain::NoError)
        co_return std::unexpected(errorOf(job));
    co_return SecureResult<void>();
}

QCoro::Task<SecureResult<void>> KeychainSecureStore::remove(QString key)
{
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    co_await run(job);
    // Without the second test, deleting a missing entry would be reported as Failed.
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        co_return std::unexpected(errorOf(job));
    co_return SecureResult<void>();
}

} // namespace kelvara::platform
