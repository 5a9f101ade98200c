#include "core/database/logs_table_access.h"
#include "core/holders/app_storages.h"
#include "core/storage/key_value_cache.h"
#include "core/storage/serial_worker.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

TEST(CloseAppStorages, FinishesQueuedRowsThenRefusesTheDatabaseAndClosesWatchers)
{
    QTemporaryDir dir;
    ServiceLocator locator;
    auto database = std::make_shared<LocalDatabase>(dir.filePath(u"kelvara_db.sqlite"_s));
    locator.addInstance(database);
    auto worker = std::make_shared<SerialWorker>(u"prefs"_s);
    auto box = QCoro::waitFor(JsonBox::open(worker, dir.path(), u"preferences"_s));
    ASSERT_TRUE(box.has_value());
    auto cache = std::make_shared<KeyValueCache>(*box);
    locator.addInstance(cache);
    auto watcher = cache->watch(u"selected_virtual_bg"_s);

    LogsTableAccess logs(database);
    auto inserting = logs.insert(LogSqlModel{.id = std::nullopt,
                                             .userId = u"u1"_s,
                                             .timestamp = QDateTime::currentDateTime(),
                                             .description = std::nullopt,
                                             .eventType = u"logout"_s,
                                             .type = u"info"_s});
    closeAppStorages(locator);
    EXPECT_TRUE(QCoro::waitFor(std::move(inserting)).has_value());
    EXPECT_FALSE(QCoro::waitFor(logs.all()).has_value());
    EXPECT_TRUE(watcher->isClosed());
    EXPECT_EQ(cache->watcherCount(), 0);
}

// The end of a run: a write still queued when the locator lets go reaches the disk, and the
// worker thread is stopped by then, not left to a static destructor.
TEST(CloseAppStorages, ThenClearingTheLocatorWritesWhatIsQueuedAndStopsTheWorker)
{
    QTemporaryDir dir;
    ServiceLocator locator;
    closeAppStorages(locator); // nothing registered yet: nothing to close
    auto worker = std::make_shared<SerialWorker>(u"prefs"_s);
    QPointer<QThread> thread = worker->thread();
    auto box = QCoro::waitFor(JsonBox::open(worker, dir.path(), u"preferences"_s));
    ASSERT_TRUE(box.has_value());
    worker.reset();
    locator.addInstance(std::make_shared<KeyValueCache>(*box));
    box->reset();
    auto writing = locator.locate<KeyValueCache>()->writeString(u"selected_virtual_bg"_s, u"7"_s);

    closeAppStorages(locator);
    locator.clear();
    EXPECT_FALSE(locator.isRegistered<KeyValueCache>());
    EXPECT_TRUE(thread.isNull()); // the worker is gone, so its thread was joined
    QFile file(dir.filePath(u"preferences.json"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("selected_virtual_bg"));
}

} // namespace
} // namespace kelvara::core
