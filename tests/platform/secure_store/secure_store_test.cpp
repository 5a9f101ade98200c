#include "platform/secure_store/fallback_secure_store.h"
#include "platform/secure_store/keychain_secure_store.h"

#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::platform {
namespace {

// A keychain that answers every call with the same error.
class RefusingStore final : public SecureStore {
public:
    explicit RefusingStore(SecureStoreError::Kind kind)
        : m_kind(kind)
    {
    }
    QCoro::Task<SecureResult<std::optional<QString>>> read(QString) override
    {
        ++calls;
        co_return std::unexpected(SecureStoreError{m_kind, u"no"_s});
    }
    QCoro::Task<SecureResult<void>> write(QString, QString) override
    {
        ++calls;
        co_return std::unexpected(SecureStoreError{m_kind, u"no"_s});
    }
    QCoro::Task<SecureResult<void>> remove(QString) override
    {
        ++calls;
        co_return std::unexpected(SecureStoreError{m_kind, u"no"_s});
    }
    // Counts reads, writes and removals together, and is public so that a test can see how often
    // the wrapped keychain was asked.
    int calls = 0;

private:
    SecureStoreError::Kind m_kind;
};

// The same round trip for every store that should hold secrets.
void expectRoundTrip(SecureStore &store, const QString &key)
{
    // A read has three outcomes: an error, no entry, or a value. The fallback text turns an error
    // into something unequal to nullopt, so a failed read cannot pass for a missing entry.
    EXPECT_EQ(QCoro::waitFor(store.read(key)).value_or(u"error"_s), std::nullopt);
    ASSERT_TRUE(QCoro::waitFor(store.write(key, u"token-1"_s)).has_value());
    // Writing the same key twice checks that the later value replaces the earlier one.
    ASSERT_TRUE(QCoro::waitFor(store.write(key, u"token-2"_s)).has_value());
    EXPECT_EQ(QCoro::waitFor(store.read(key)).value_or(std::nullopt), u"token-2"_s);
    ASSERT_TRUE(QCoro::waitFor(store.remove(key)).has_value());
    ASSERT_TRUE(QCoro::waitFor(store.remove(key)).has_value()); // removing nothing succeeds
    EXPECT_EQ(QCoro::waitFor(store.read(key)).value_or(u"error"_s), std::nullopt);
}

TEST(SecureStore, MemoryStoreRoundTrip)
{
    MemorySecureStore store;
    expectRoundTrip(store, u"user_key"_s);
}

TEST(SecureStore, KeychainRoundTrip)
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "no session bus, so no keychain";
    KeychainSecureStore store(u"Kelvara tests"_s);
    // A random key keeps the test off existing entries and makes the first read find nothing. The
    // sequence ends with a removal, so a passing run leaves no entry behind.
    expectRoundTrip(store, u"test-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces));
}

TEST(SecureStore, AnUnreachableKeychainFallsBackToMemoryAndSaysSoOnce)
{
    auto keychain = std::make_unique<RefusingStore>(SecureStoreError::Kind::Unreachable);
    // The raw pointer is taken before ownership moves into the store, and is used only while the
    // store is alive.
    RefusingStore *refusing = keychain.get();
    FallbackSecureStore store(std::move(keychain));
    QSignalSpy told(&store, &FallbackSecureStore::keychainUnreachable);

    // The sequence makes seven calls. The first read meets the unreachable keychain and is
    // answered from memory, and the other six go to memory directly, which gives one signal and
    // one keychain call.
    expectRoundTrip(store, u"authv3_device_id"_s);
    EXPECT_TRUE(store.usesMemory());
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(refusing->calls, 1); // not asked again this run
}

TEST(SecureStore, AnEntryErrorIsReportedWithoutFallingBack)
{
    // Here the keychain answers but the operation fails. Falling back would hide the error and
    // keep the secret in memory without the caller knowing.
    FallbackSecureStore store(std::make_unique<RefusingStore>(SecureStoreError::Kind::Failed));
    EXPECT_FALSE(QCoro::waitFor(store.write(u"k"_s, u"v"_s)).has_value());
    EXPECT_FALSE(store.usesMemory());
}

} // namespace
} // namespace kelvara::platform
