// Kills a process that keeps saving the persisted state, the settings and the window layout
// and inserting log rows, at random moments, and checks that nothing it left is torn.
#include "base/values/json_form.h"
#include "core/database/logs_table_access.h"
#include "core/settings/app_config_cubit.h"
#include "core/window/window_layout_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

constexpr auto kFolderVariable = "KELVARA_KILL_TEST_FOLDER";
constexpr int kKills = 100;

const AppConfigState kInitial = initialAppConfigState(u"en_US"_s);

void announce()
{
    std::fputs("writing\n", stdout);
    std::fflush(stdout);
}

QCoro::Task<> writeForever(QString folder)
{
    auto worker = std::make_shared<SerialWorker>(u"writer-storage"_s);
    auto building = PersistedStateStorage::build(worker, folder);
    auto storage = (co_await std::move(building)).value();
    auto opening = WindowLayoutStore::open(worker, folder);
    auto layouts = (co_await std::move(opening)).value();
    AppConfigCubit settings(storage, kInitial);
    LogsTableAccess logs(std::make_shared<LocalDatabase>(folder + u"/kelvara_db.sqlite"_s));
    bool announced = false;
    for (;;) {
        // The counter lives in the stored settings, so it only grows across kills.
        const int next = int(settings.state().virtualBackgrounds.size()) + 1;
        AppConfigState state = settings.state();
        state.virtualBackgrounds.append(BackgroundEntity{.id = next,
                                                         .previewUrl = std::nullopt,
                                                         .url = std::nullopt,
                                                         .isSystem = false,
                                                         .selected = false,
                                                         .createdAt = std::nullopt});
        settings.change(state);
        // Built outside co_await expressions: g++ 12 miscompiles literals inside them.
        const std::string authKey = "AuthCubit";
        Json auth = Json::object();
        auth["authState"]["round"] = next;
        const WindowGeometry layout{QSizeF(800 + next, 800), QPointF(next, 0), false};
        const LogSqlModel row{.id = std::nullopt,
                              .userId = u"u"_s,
                              .timestamp = QDateTime::currentDateTime(),
                              .description = QString(512, u'x'),
                              .eventType = u"sendLogs"_s,
                              .type = u"info"_s};
        auto storing = storage->persistStateEntry(authKey, std::move(auth));
        co_await std::move(storing);
        auto saving = layouts->save(layout);
        co_await std::move(saving);
        auto inserting = logs.insert(row);
        co_await std::move(inserting);
        if (!announced) {
            announce();
            announced = true;
        }
    }
}

// Runs only inside the child process the test below starts.
TEST(KillWhileWriting, DISABLED_Writer)
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
    ASSERT_FALSE(folder.isEmpty());
    QCoro::waitFor(writeForever(folder));
}

Json readJsonFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Json(); // not written yet
    return Json::parse(file.readAll().toStdString(), nullptr, false);
}

struct Seen {
    std::size_t settingsCount = 0;
    int authRound = 0;
    double layoutWidth = 0;
    qint64 logRows = 0;
};

// Every file whole (old or new), never going back, and the database intact.
void expectIntact(const QString &folder, Seen &seen)
{
    const Json state = readJsonFile(folder + u"/persisted_state.json"_s);
    ASSERT_FALSE(state.is_discarded());
    if (state.is_object()) {
        if (state.contains("AppConfigCubit")) {
            const auto settings =
                readAppConfigState(state["AppConfigCubit"]["app_config_state"], kInitial);
            ASSERT_TRUE(settings && settings->problems.isEmpty());
            const auto count = std::size_t(settings->state.virtualBackgrounds.size());
            EXPECT_GE(count, seen.settingsCount);
            seen.settingsCount = count;
        }
        if (state.contains("AuthCubit")) {
            const int round = state["AuthCubit"]["authState"]["round"].get<int>();
            EXPECT_GE(round, seen.authRound);
            seen.authRound = round;
        }
    }
    const Json box = readJsonFile(folder + u"/windowLayoutBox.json"_s);
    ASSERT_FALSE(box.is_discarded());
    if (box.is_object() && box.contains("windowLayout")) {
        const auto layout =
            windowGeometryFromJson(Json::parse(box["windowLayout"].get<std::string>()));
        ASSERT_TRUE(layout.has_value());
        EXPECT_GE(layout->size.width(), seen.layoutWidth);
        seen.layoutWidth = layout->size.width();
    }
    EXPECT_TRUE(QDir(folder).entryList({u"*.broken*"_s}).isEmpty());

    if (!QFile::exists(folder + u"/kelvara_db.sqlite"_s))
        return;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"check"_s);
        db.setDatabaseName(folder + u"/kelvara_db.sqlite"_s);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(u"PRAGMA integrity_check"_s) && query.next());
        EXPECT_EQ(query.value(0).toString(), u"ok"_s);
        if (query.exec(u"SELECT count(*) FROM logs"_s) && query.next()) {
            EXPECT_GE(query.value(0).toLongLong(), seen.logRows);
            seen.logRows = query.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase(u"check"_s);
}

TEST(KillWhileWriting, EveryFileIsOldOrNewAndTheDatabaseIntact)
{
    QTemporaryDir folder;
    Seen seen;
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kFolderVariable), folder.path());
        writer.setProcessEnvironment(environment);
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(QCoreApplication::applicationFilePath(),
                     {u"--gtest_also_run_disabled_tests"_s,
                      u"--gtest_filter=KillWhileWriting.DISABLED_Writer"_s});
        ASSERT_TRUE(writer.waitForStarted(5000));
        // Kill at a random moment once it writes; now and then while it is still opening.
        if (kill % 10 != 0) {
            while (!writer.readAllStandardOutput().contains("writing"))
                ASSERT_TRUE(writer.waitForReadyRead(10000)) << "the writer never started writing";
        }
        QThread::msleep(QRandomGenerator::global()->bounded(25));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(5000));
        expectIntact(folder.path(), seen);
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_GT(seen.settingsCount, std::size_t(kKills / 2)); // the writer really wrote
}

} // namespace
} // namespace kelvara::core
