/*
 * Checks the registration table first as plain data, then the registrar that journals what it
 * registers, then the services themselves, registered over a temporary data folder. A registration
 * goes into a service locator and leaves a journal record with its type name, its kind, the
 * lookups its build made and a way to look it up again. The tests compare those records with the
 * table by name. The fixture's tests share one order: the start-up instances go in first, then the
 * services, and the rows made over the configuration answer once the backend module is loaded and
 * the gate opened.
 */
#include "base/state/failure_or_task.h"
#include "composition/composition_root.h"
#include "composition/configuration_gate.h"
#include "composition/configured_registrations.h"
#include "composition/process_backend_module.h"
#include "core/database/local_database.h"
#include "core/database/logs_table_access.h"
#include "core/holders/notification_bloc.h"
#include "core/settings/app_config_cubit.h"
#include "core/startup/splash_gate.h"
#include "core/storage/key_value_cache.h"
#include "core/storage/persisted_state_storage.h"
#include "core/storage/serial_worker.h"
#include "features/auth/state/auth_cubit.h"
#include "features/auth/state/token_refresher.h"
#include "features/meeting_session/state/alerts_bloc.h"
#include "features/profile/state/user_bloc.h"
#include "platform/secure_store/memory_secure_store.h"
#include "protocol/backend/grpc_backend_module.h"

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace kelvara;
using namespace kelvara::composition;
using kelvara::testing::expectedRegistrations;
using kelvara::testing::registeredKindOf;
using kelvara::testing::rowsMadeOnceConfigured;

namespace {

// The length is passed along because a string_view need not end in a null character.
QString nameOf(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

TEST(RegistrationTable, HoldsTheFixedKindsAndBuildsSingletonsFromRowsAbove)
{
    // The four kinds add up to the whole table: 135 + 33 + 28 + 2 = 198. A row added or removed
    // therefore changes the size and one of the counts below.
    const auto &rows = expectedRegistrations();
    ASSERT_EQ(rows.size(), 198u);
    QHash<QString, int> rowOf;
    // Rows are numbered from 1 without gaps, so index 0 holds row 1 and index 197 holds row 198.
    // The names are all gathered before the lookups are checked, since a row may look up one that
    // stands below it.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].row, int(i) + 1);
        rowOf.insert(nameOf(rows[i].typeName), rows[i].row);
    }
    const auto count = [&](RegistrationKind kind) {
        return std::ranges::count_if(rows, [kind](const auto &row) { return row.kind == kind; });
    };
    EXPECT_EQ(count(RegistrationKind::Factory), 135);
    EXPECT_EQ(count(RegistrationKind::LazySingleton), 33);
    EXPECT_EQ(count(RegistrationKind::Singleton), 28);
    EXPECT_EQ(count(RegistrationKind::AwaitedSingleton), 2);
    for (const auto &row : rows) {
        for (std::string_view lookup : row.lookups) {
            ASSERT_TRUE(rowOf.contains(nameOf(lookup))) << lookup;
            // A singleton is built while it is being registered, so what it looks up must already
            // be there: one at row 10 may use row 9 but not row 10 or 11. Lazy singletons and
            // factories are built at a later lookup and may name rows below them.
            if (row.kind == RegistrationKind::Singleton) {
                EXPECT_LT(rowOf.value(nameOf(lookup)), row.row) << row.typeName << " -> " << lookup;
            }
        }
    }
}

struct Clock {};
struct Cache {};
struct Router {
    std::shared_ptr<Clock> clock;
    std::shared_ptr<Cache> cache;
};
struct Preferences {};

TEST(Registrar, JournalsKindsInOrderAndTheLookupsOfEachRowAsItIsMade)
{
    // The registrar is built over the locator, so the locator is declared first and destroyed
    // last.
    core::ServiceLocator locator;
    Registrar registrar(locator);
    const FailureOr<Unit> awaited = QCoro::waitFor(registrar.addAwaitedSingleton<Preferences>(
        []() -> QCoro::Task<FailureOr<std::shared_ptr<Preferences>>> {
            co_return std::make_shared<Preferences>();
        }));
    ASSERT_TRUE(awaited);
    registrar.addFactory<Clock>([] { return std::make_shared<Clock>(); });
    int cacheMade = 0;
    registrar.addLazySingleton<Cache>([&] {
        ++cacheMade;
        // The result is dropped because the test needs just the record of the lookup.
        static_cast<void>(lookUp<Clock>(locator));
        return std::make_shared<Cache>();
    });
    registrar.addSingleton<Router>([&locator] {
        // Braces evaluate their items from left to right, so Clock is looked up before Cache, and
        // the list expected below relies on that order. Looking up Cache builds it in the middle
        // of this build, and that build looks up Clock again. The second Clock goes to the Cache
        // row, so this row gets Clock, Cache and not Clock, Cache, Clock.
        return std::make_shared<Router>(Router{lookUp<Clock>(locator), lookUp<Cache>(locator)});
    });
    // A lookup outside a singleton's build belongs to no row.
    static_cast<void>(lookUp<Clock>(locator));

    const auto &journal = registrar.journal();
    // Four rows were added, and the lookups add no records. The check is fatal because the indexes
    // below need all four.
    ASSERT_EQ(journal.size(), 4);
    EXPECT_EQ(journal[0].typeName, u"Preferences"_s);
    EXPECT_EQ(journal[0].kind, RegistrationKind::AwaitedSingleton);
    EXPECT_EQ(journal[1].kind, RegistrationKind::Factory);
    EXPECT_EQ(journal[2].kind, RegistrationKind::LazySingleton);
    EXPECT_EQ(journal[3].typeName, u"Router"_s);
    EXPECT_EQ(*journal[3].lookups, (QStringList{u"Clock"_s, u"Cache"_s}));
    // Clock's factory has run by now, but it looks nothing up itself.
    EXPECT_TRUE(journal[1].lookups->isEmpty());
    // Made inside the singleton's build, the lazy row keeps its own lookups.
    EXPECT_EQ(*journal[2].lookups, QStringList{u"Clock"_s});
    EXPECT_EQ(cacheMade, 1); // made by the singleton's build, kept for later lookups
    static_cast<void>(locator.locate<Cache>());
    EXPECT_EQ(cacheMade, 1);
}

// A start that fails at an awaited row may try again: the failed row leaves no trace.
TEST(Registrar, AFailedAwaitedRowIsNeitherRegisteredNorJournalled)
{
    core::ServiceLocator locator;
    Registrar registrar(locator);
    const FailureOr<Unit> failed = QCoro::waitFor(registrar.addAwaitedSingleton<Preferences>(
        []() -> QCoro::Task<FailureOr<std::shared_ptr<Preferences>>> {
            // The failure travels as the returned value, so the caller sees a false result and no
            // exception.
            co_return failureOf(UnexpectedFailure{u"no folder"_s});
        }));
    EXPECT_FALSE(failed);
    EXPECT_FALSE(locator.isRegistered<Preferences>());
    EXPECT_TRUE(registrar.journal().isEmpty());
}

// The composition root over a throwaway application-data folder, with the persisted-state
// storage the start-up step registers before the services.
class CompositionRoot : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so the tests can rely on
    // these instances.
    void SetUp() override
    {
        ASSERT_TRUE(dataFolder.isValid());
        auto storage =
            QCoro::waitFor(core::PersistedStateStorage::build(worker, dataFolder.path()));
        ASSERT_TRUE(storage.has_value());
        locator.addInstance(*storage);
        // The explicit type registers the store under its interface, which is the type it is then
        // looked up by.
        locator.addInstance<platform::SecureStore>(std::make_shared<platform::MemorySecureStore>());
        // The backend this program links, in place of the module the program opens.
        locator.addInstance(std::make_shared<ProcessBackendModule>(
            []() -> QCoro::Task<FailureOr<const protocol::BackendModule *>> {
                co_return &protocol::grpcBackendModule();
            }));
    }

    // Blocks until the registration has finished and hands its result back, so that each test can
    // stop on a failure.
    FailureOr<Unit> registerAll() { return QCoro::waitFor(registerServices(registrar, folders)); }

    [[nodiscard]] QString dataFile(const QString &name) const
    {
        return QDir(folders.applicationData()).filePath(name);
    }

    // The order of these members matters. The folders are made from the temporary folder's path
    // and the registrar from the locator, so each must follow what it uses. Destruction runs the
    // other way, and the temporary folder is removed last, after the locator has let go of its
    // services.
    QTemporaryDir dataFolder;
    platform::KnownFolders folders = platform::KnownFolders::under(dataFolder.path());
    std::shared_ptr<core::SerialWorker> worker = std::make_shared<core::SerialWorker>(u"state"_s);
    core::ServiceLocator locator;
    Registrar registrar{locator};
};

TEST_F(CompositionRoot, RegistersItsRowsInTheFixedOrderAndKinds)
{
    ASSERT_TRUE(registerAll());

    const auto &rows = expectedRegistrations();
    QHash<QString, int> journalled;
    // Starts below the first row number, 1. Gaps are allowed, since a row may be left
    // unregistered: 3 then 5 passes, while 5 then 3, or 5 twice, fails.
    int lastRow = 0;
    for (const RegistrationRecord &record : registrar.journal()) {
        const auto row = std::ranges::find_if(rows, [&](const auto &expected) {
            return nameOf(expected.typeName) == record.typeName;
        });
        ASSERT_NE(row, rows.end()) << "not a row of the table: " << record.typeName.toStdString();
        EXPECT_GT(row->row, lastRow) << record.typeName.toStdString() << " is out of order";
        EXPECT_EQ(record.kind, registeredKindOf(*row)) << record.typeName.toStdString();
        // The row's own name is added after this loop, so a row that looked itself up would fail
        // too. A row that has not been built yet has no lookups to check.
        for (const QString &lookup : *record.lookups) {
            EXPECT_TRUE(journalled.contains(lookup))
                << record.typeName.toStdString() << " looks up " << lookup.toStdString()
                << " before it is registered";
        }
        lastRow = row->row;
        journalled.insert(record.typeName, row->row);
    }
    // With an empty journal the loop above would pass without checking anything.
    EXPECT_FALSE(registrar.journal().isEmpty());
}

TEST_F(CompositionRoot, KeepsTheDatabaseAndThePreferencesInTheDataFolder)
{
    // Opening a file for writing does not create its folder, so the folder is made first.
    ASSERT_TRUE(platform::ensureFolder(folders.applicationData()));
    {
        // The block ends the file's life before the services are registered, which writes out its
        // contents and closes it in time to be read.
        QFile file(dataFile(u"preferences.json"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"last_seen_release_notes_version": "5.1.0"})");
    }
    ASSERT_TRUE(registerAll());
    // The preferences were loaded before the cache was made from them.
    EXPECT_EQ(
        locator.locate<core::KeyValueCache>()->readString(u"last_seen_release_notes_version"_s),
        u"5.1.0"_s);

    const auto written = QCoro::waitFor(locator.locate<core::LogsTableAccess>()->insert(
        core::LogSqlModel{std::nullopt, u"u1"_s, QDateTime::currentDateTimeUtc(), u"started"_s,
                          u"appStart"_s, u"info"_s}));
    EXPECT_TRUE(written.has_value());
    EXPECT_TRUE(QFile::exists(dataFile(QString::fromLatin1(core::LocalDatabase::kFileName))));
    // Closed here so that the database file is not still open when the fixture removes its folder.
    locator.locate<core::LocalDatabase>()->close();
}

// The rows over the configuration wait for it: until it is loaded a lookup fails; then every
// registered row can be looked up.
TEST_F(CompositionRoot, EveryRegisteredRowCanBeLookedUpOnceTheConfigurationIsLoaded)
{
    ASSERT_TRUE(registerAll());
    const auto configured = [](const RegistrationRecord &record) {
        return std::ranges::find(rowsMadeOnceConfigured(), record.typeName.toStdString()) !=
               rowsMadeOnceConfigured().end();
    };
    for (const RegistrationRecord &record : registrar.journal())
        if (configured(record)) {
            // The record's own lookup is used, so the loop needs no list of C++ types.
            EXPECT_THROW(static_cast<void>(record.locate()), core::ServiceLocatorError)
                << record.typeName.toStdString();
        }
    EXPECT_FALSE(models::isSignedIn(locator.locate<auth::AuthCubit>()->state()));

    // As the start does: the backend module first, then the configuration.
    ASSERT_TRUE(QCoro::waitFor(locator.locate<ProcessBackendModule>()->load()));
    auto &gate = *locator.locate<ConfigurationGate>();
    // These addresses point at this machine or at the reserved test domain, so no outside server
    // is involved.
    const LoadedAddresses addresses{QUrl(u"https://127.0.0.1:1"_s), QUrl(u"https://site.test"_s),
                                    QUrl(u"https://127.0.0.1:2"_s), u"ws://127.0.0.1:3"_s,
                                    QUrl(u"ws://127.0.0.1:4"_s),    QUrl(u"ws://127.0.0.1:5"_s)};
    ASSERT_TRUE(QCoro::waitFor(gate.open(addresses)));
    ASSERT_TRUE(QCoro::waitFor(gate.open(addresses))) << "a second opening changes nothing";
    for (const RegistrationRecord &record : registrar.journal())
        EXPECT_NE(record.locate(), nullptr) << record.typeName.toStdString();
    EXPECT_EQ(locator.locate<profile::UserBloc>(), locator.locate<profile::UserBloc>());
    EXPECT_EQ(locator.locate<core::NotificationBloc>(), locator.locate<core::NotificationBloc>());
    EXPECT_EQ(locator.locate<core::AppConfigCubit>(), locator.locate<core::AppConfigCubit>());
    // Both pointers live until the end of the comparison, so the second object cannot reuse the
    // address of the first. Different addresses therefore mean two objects, as a factory makes
    // them, while the three pairs above must be the same object.
    EXPECT_NE(locator.locate<room::AlertsBloc>(), locator.locate<room::AlertsBloc>());
    EXPECT_TRUE(locator.isRegistered<core::BackendClientsSetUp>()); // the splash's start step
    locator.locate<core::LocalDatabase>()->close();
}

// A start that ends before the configuration is loaded leaves its waiting rows unmade, and
// they end with the locator.
TEST_F(CompositionRoot, RowsStillWaitingForTheConfigurationEndWithTheLocator)
{
    ASSERT_TRUE(registerAll());
    // The database is closed first because it can no longer be looked up once the locator is
    // cleared.
    locator.locate<core::LocalDatabase>()->close();
    locator.clear();
    EXPECT_FALSE(locator.isRegistered<auth::TokenRefresher>());
}

} // namespace
