#include "core/storage/key_value_cache.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

class KeyValueCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto box = QCoro::waitFor(JsonBox::open(m_worker, m_dir.path(), u"preferences"_s));
        ASSERT_TRUE(box.has_value());
        m_box = *box;
        m_cache = std::make_unique<KeyValueCache>(m_box);
    }
    // Everything a watcher's listener heard.
    std::shared_ptr<QList<std::optional<QString>>>
    listenTo(const std::shared_ptr<KeyValueWatcher> &w)
    {
        auto heard = std::make_shared<QList<std::optional<QString>>>();
        w->listen(&m_receiver, [heard](const std::optional<QString> &v) { heard->append(v); });
        return heard;
    }

    QTemporaryDir m_dir;
    std::shared_ptr<SerialWorker> m_worker = std::make_shared<SerialWorker>(u"test-storage"_s);
    std::shared_ptr<JsonBox> m_box;
    std::unique_ptr<KeyValueCache> m_cache;
    QObject m_receiver;
};

TEST_F(KeyValueCacheTest, ReadsTextsAndRefusesOtherValues)
{
    QCoro::waitFor(m_cache->writeString(u"last_seen_release_notes_version"_s, u"5.1.0"_s));
    EXPECT_EQ(m_cache->readString(u"last_seen_release_notes_version"_s), u"5.1.0"_s);

    EXPECT_TRUE(m_cache->readString(u"absent"_s).error().is<NotFoundFailure>());
    QCoro::waitFor(m_box->put("number", 5));
    EXPECT_TRUE(m_cache->readString(u"number"_s).error().is<JsonFormatFailure>());
}

TEST_F(KeyValueCacheTest, AWriteNobodyWatchesMakesNoWatcher)
{
    QCoro::waitFor(m_cache->writeString(u"k"_s, u"v"_s));
    EXPECT_EQ(m_cache->watcherCount(), 0);
    EXPECT_FALSE(m_cache->hasOpenWatcher(u"k"_s));
}

TEST_F(KeyValueCacheTest, WatchersHearWritesAndRemovals)
{
    QCoro::waitFor(m_cache->writeString(u"k"_s, u"first"_s));
    auto watcher = m_cache->watch(u"k"_s);
    EXPECT_EQ(m_cache->watch(u"k"_s), watcher); // one watcher per key
    auto heard = listenTo(watcher);

    QCoro::waitFor(m_cache->writeString(u"k"_s, u"second"_s));
    QCoro::waitFor(m_cache->remove(u"k"_s));
    const QList<std::optional<QString>> expected{u"first"_s, u"second"_s, std::nullopt};
    EXPECT_EQ(*heard, expected);
}

TEST_F(KeyValueCacheTest, AClosedWatcherIsDroppedAndTheNextWatchStartsAfresh)
{
    auto old = m_cache->watch(u"k"_s);
    auto oldHeard = listenTo(old);
    old->close();
    QCoro::waitFor(m_cache->writeString(u"k"_s, u"stored"_s));
    EXPECT_EQ(m_cache->watcherCount(), 0);
    EXPECT_EQ(oldHeard->size(), 1); // only the seed it was given

    auto fresh = m_cache->watch(u"k"_s);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(*listenTo(fresh), QList<std::optional<QString>>{u"stored"_s});
}

TEST_F(KeyValueCacheTest, AWriteFinishingAfterTheCacheIsGoneTellsNobody)
{
    auto heard = listenTo(m_cache->watch(u"k"_s));
    auto writing = m_cache->writeString(u"k"_s, u"late"_s);
    m_cache.reset();
    EXPECT_TRUE(QCoro::waitFor(std::move(writing)).has_value());
    const QList<std::optional<QString>> seeded{std::nullopt};
    EXPECT_EQ(*heard, seeded);
}

TEST_F(KeyValueCacheTest, ARefusedWriteNotifiesNobody)
{
    auto heard = listenTo(m_cache->watch(u"k"_s));
    // A file where the store's folder was: it can no longer write, whoever runs the test.
    QDir(m_dir.path()).removeRecursively();
    QFile blocker(m_dir.path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(QCoro::waitFor(m_cache->writeString(u"k"_s, u"v"_s)).has_value());
    EXPECT_EQ(heard->size(), 1);
    QFile::remove(m_dir.path());
}

} // namespace
} // namespace kelvara::core
