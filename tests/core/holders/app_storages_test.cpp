#include "core/database/logs_table_access.h"
#include "core/holders/app_storages.h"
#include "core/storage/key_value_cache.h"
#include "core/storage/serial_worker.h"

#include <QTemporaryDir>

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

TEST(CloseAppStorages, IsHarmlessWhenNothingIsRegistered)
{
    ServiceLocator locator;
    closeAppStorages(locator);
}

} // namespace
} // namespace kelvara::core
