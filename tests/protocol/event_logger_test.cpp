// The event logger over the logs table and the backend: what is stored, what is sent and
// who is named in it.
#include "protocol_fixture.h"

#include "core/database/local_database.h"
#include "core/database/logs_table_access.h"
#include "core/storage/json_box.h"
#include "core/storage/key_value_cache.h"
#include "core/storage/serial_worker.h"
#include "models/profile/user_info_model.h"
#include "protocol/backend/event_log/send_log_event.h"
#include "protocol/event_log/event_logger.h"
#include "support/manual_clock.h"

#include <QDir>
#include <QFile>

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using protocol::LogEventType;
using protocol::LogModel;
using protocol::LogType;

// The key under which the fault table is asked about log sends: how many arrived, what the last
// one held, and which fault to answer with.
const std::string kLogEventPath = protocol::rpc::RoomManagerService::LogEvent::path;

// Builds a real logger over a database file in a temporary folder, a profile cache and the
// fixture's backend calls. Tests steer it through m_signedIn and the stored profile, then compare
// the rows in the table with the calls the backend saw.
class EventLoggerTest : public ProtocolFixture {
protected:
    void SetUp() override
    {
        ProtocolFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_database = std::make_shared<core::LocalDatabase>(
            m_folder.filePath(QString::fromLatin1(core::LocalDatabase::kFileName)));
        m_table = std::make_shared<core::LogsTableAccess>(m_database);
        auto box = run(core::JsonBox::open(m_worker, m_folder.path(), u"preferences"_s));
        ASSERT_TRUE(box.has_value());
        m_cache = std::make_shared<core::KeyValueCache>(*box);
        // Stored before any record is logged, so that records are named after user-alice unless a
        // test changes the profile.
        ASSERT_TRUE(run(storeProfileOf(u"user-alice"_s)));
        // The sign-in state is passed as a function over the member, so a test can flip m_signedIn
        // without building a new logger.
        m_logger = std::make_unique<protocol::EventLogger>(
            m_table, std::make_shared<protocol::SendLogEventUseCase>(calls()), m_cache,
            [this] { return m_signedIn; });
    }
    void TearDown() override
    {
        // The calls are closed first, then the logger goes, and only then is the database it
        // writes to closed. The pointer is checked because SetUp() may have stopped before the
        // database was made, and TearDown() still runs then.
        closeCalls();
        m_logger.reset();
        if (m_database)
            m_database->close();
        ProtocolFixture::TearDown();
    }
    // What the sign-in stores under "user_key".
    QCoro::Task<FailureOr<Unit>> storeProfileOf(const QString &userId)
    {
        models::UserInfoModel user;
        user.userId = userId;
        return m_cache->writeString(u"user_key"_s, QString::fromUtf8(models::storedUserText(user)));
    }
    QList<core::LogSqlModel> rows()
    {
        // A failed read is reported here and becomes an empty list, so the caller's size check
        // fails instead of a missing value being read.
        auto all = run(m_table->all());
        EXPECT_TRUE(all.has_value());
        return all.value_or(QList<core::LogSqlModel>{});
    }
    static LogModel record(LogEventType type, std::optional<QString> description)
    {
        // The user id and the time are left unset; the tests find both filled in on the stored
        // row.
        LogModel model;
        model.eventType = type;
        model.type = LogType::info;
        model.description = std::move(description);
        model.userAgent = u"linux"_s; // replaced by the platform's
        return model;
    }
    // Gives the authorization header of the latest log send, or an empty string if there was no
    // send or no header, so a comparison fails plainly instead of dereferencing nothing.
    std::string sentAuthorization()
    {
        const auto call = faults().last(kLogEventPath);
        if (!call)
            return {};
        const auto header = call->metadata.find("authorization");
        return header == call->metadata.end() ? std::string() : header->second;
    }

    bool m_signedIn = false;
    // Declared before the database, so the folder is removed only after the database object is
    // gone.
    QTemporaryDir m_folder;
    std::shared_ptr<core::SerialWorker> m_worker =
        std::make_shared<core::SerialWorker>(u"preferences"_s);
    std::shared_ptr<core::LocalDatabase> m_database;
    std::shared_ptr<core::LogsTableAccess> m_table;
    std::shared_ptr<core::KeyValueCache> m_cache;
    // Declared last and therefore destroyed first, while the flag its function reads and the
    // objects it was built from still exist.
    std::unique_ptr<protocol::EventLogger> m_logger;
};

TEST_F(EventLoggerTest, SignedOutTheRecordIsOnlyStored)
{
    // One second of slack lets a stored time that is cut to whole seconds pass: 12:00:00 for an
    // event at 12:00:00.700 is still later than 11:59:59.700.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const auto first = run(m_logger->log(record(LogEventType::logsDownload, std::nullopt)));
    ASSERT_TRUE(first.has_value()) << toText(first.error()).toStdString();
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].userId, u"user-alice"_s); // the stored profile's, signed in or not
    EXPECT_EQ(stored[0].eventType, u"logsDownload"_s);
    EXPECT_EQ(stored[0].type, u"info"_s);
    EXPECT_FALSE(stored[0].description.has_value());
    EXPECT_GE(stored[0].timestamp, before);
    // The row was stored but no call reached the backend, since m_signedIn is still false.
    EXPECT_EQ(faults().count(kLogEventPath), 0);

    // The profile is followed as it changes; an unreadable one names nobody.
    ASSERT_TRUE(run(m_cache->writeString(u"user_key"_s, u"not a profile"_s)));
    ASSERT_TRUE(run(m_logger->log(record(LogEventType::themeMode, u"Theme changed to dark"_s))));
    EXPECT_EQ(rows().last().userId, u""_s);
    ASSERT_TRUE(run(storeProfileOf(u"user-bob"_s)));
    m_logger->logEvent(LogEventType::themeMode, LogType::info, u"Theme changed to light"_s);
    // logEvent() gives no task to wait for, so the test keeps the event loop running until the
    // third row appears, for at most five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows().size() == 3; }, 5000));
    EXPECT_EQ(rows().last().userId, u"user-bob"_s);
}

TEST_F(EventLoggerTest, SignedInEveryRecordIsSentWithItsSession)
{
    m_signedIn = true;
    // A QCoro task starts running when it is called, up to its first suspension, so log() has read
    // the flag before the next line clears it.
    auto logging = m_logger->log(record(LogEventType::joinRoom, u"Joined room-free"_s));
    m_signedIn = false; // taken at the start: the record still goes
    ASSERT_TRUE(run(std::move(logging)));
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(sentAuthorization(), std::string("Bearer ") + backend::seed::aliceToken);
    {
        std::lock_guard lock(state().mutex);
        ASSERT_EQ(state().logEvents.size(), 1u);
        EXPECT_EQ(state().logEvents[0].eventtype(), "joinRoom");
        EXPECT_EQ(state().logEvents[0].description(), "Joined room-free");
        EXPECT_EQ(state().logEvents[0].useragent(), "WINDOWS");
        // The row and the request must carry the same moment, not two readings of the clock. They
        // are compared in whole seconds.
        EXPECT_EQ(state().logEvents[0].timestamp().seconds(),
                  stored[0].timestamp.toSecsSinceEpoch());
    }

    // A guest's records go the same way, under the guest's token; no description, no field 2.
    signInAsGuest();
    // The flag was cleared above, so it has to be set again for the guest's record to be sent.
    m_signedIn = true;
    ASSERT_TRUE(run(m_logger->log(record(LogEventType::logsDownload, std::nullopt))));
    EXPECT_EQ(sentAuthorization(), std::string("Bearer ") + backend::seed::guestToken);
    // The message is decoded from the raw request bytes, which also allow the check below that the
    // description field is absent and not just empty.
    protocol::wire::LogRequest sent;
    sent.ParseFromString(faults().last(kLogEventPath)->requestBytes);
    EXPECT_EQ(sent.eventtype(), "logsDownload");
    EXPECT_EQ(faults().last(kLogEventPath)->requestBytes.find('\x12'), std::string::npos);
}

// The program's composition goes with its logger, the sender's calls with it: a row still being
// stored then must not reach for them (a second run in one process crashed there).
TEST_F(EventLoggerTest, ARowStoredAfterTheLoggerWentIsNotSent)
{
    // Stands for the composition's sender: it counts what would reach for its calls.
    struct CountingSender final : protocol::LogEventSender {
        // Counts in memory and makes no call, so the test can see an attempt to send even after
        // the logger is gone.
        int calls = 0;
        QCoro::Task<FailureOr<Unit>> call(protocol::LogModel) override
        {
            ++calls;
            co_return FailureOr<Unit>(Unit{});
        }
    };
    auto sender = std::make_shared<CountingSender>();
    m_signedIn = true;
    // Replaces the logger from SetUp() with one that uses the counting sender but the same table
    // and cache.
    m_logger = std::make_unique<protocol::EventLogger>(m_table, sender, m_cache,
                                                       [this] { return m_signedIn; });
    // Shows first that this logger does reach the sender when signed in; without that, an
    // unchanged count at the end would prove nothing.
    ASSERT_TRUE(run(m_logger->log(record(LogEventType::joinRoom, u"Joined room-free"_s))));
    ASSERT_EQ(sender->calls, 1);

    m_logger->logEvent(LogEventType::joinRoom, LogType::info, u"Joined room-free again"_s);
    // The record was not waited for, so the logger goes while its row may still be on its way to
    // the table. The row must arrive, but the sender must not be called for it.
    m_logger.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows().size() == 2; }, 5000)) << "the row is kept";
    // The rows are written in order: the table's next answer comes after the stored row's.
    ASSERT_TRUE(run(m_table->all()).has_value());
    EXPECT_EQ(sender->calls, 1);
}

TEST_F(EventLoggerTest, AFailingSendStoresTheRowAndWritesOneDebugLine)
{
    // Static because a Qt message handler is a plain function pointer, so the lambda cannot
    // capture a local list. It is cleared because a static keeps its lines if the test is repeated
    // in one process.
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            // The failed send is reported as a critical message; other levels are left out so that
            // unrelated output does not change the count.
            if (type == QtCriticalMsg)
                lines.append(text);
        });
    faults().set(kLogEventPath, backend::Fault::unavailable());
    m_signedIn = true;
    // The log call still succeeds although its send fails: the stored row decides the answer.
    ASSERT_TRUE(run(m_logger->log(record(LogEventType::closeRoom, u"Failed to close room"_s))));
    ASSERT_TRUE(run(m_logger->log(record(LogEventType::closeRoom, u"Failed again"_s))));
    qInstallMessageHandler(previous);
    EXPECT_EQ(rows().size(), 2); // one row per call, none about the failed sends
    EXPECT_EQ(faults().count(kLogEventPath), 2);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(u"Failed to send logs to server. Error:"_s))
        << lines[0].toStdString();
}

TEST_F(EventLoggerTest, AFailedInsertIsTheAnswerAndNothingIsSent)
{
    // Signed in on purpose, so the absence of a send can only come from the failed insert.
    m_signedIn = true;
    // TearDown() closes the database again, so close() has to stand a second call.
    m_database->close();
    const auto logged = run(m_logger->log(record(LogEventType::joinRoom, u"x"_s)));
    EXPECT_FALSE(logged.has_value());
    EXPECT_EQ(faults().count(kLogEventPath), 0);
}

TEST_F(EventLoggerTest, TheExportDropsOldRowsAndNeverOverwritesAnEarlierFile)
{
    ManualClock clock;
    // Fixes the time that the age limit and the file name are worked out from: 14:05:09 on 7 March
    // becomes "2025-03-07_at_14-05-09".
    const QDateTime now = QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9));
    clock.setWallTime(now);
    // Inserts straight into the table, because a row written by the logger could not be given a
    // time in the past.
    const auto stored = [&](qint64 secondsAgo, const QString &description) {
        core::LogSqlModel row;
        row.userId = u"user-alice"_s;
        row.timestamp = now.addSecs(-secondsAgo);
        row.description = description;
        row.eventType = u"joinRoom"_s;
        row.type = u"info"_s;
        return run(m_table->insert(row)).has_value();
    };
    // Three days are 259200 seconds. A row of exactly that age is kept, and one a single second
    // older is dropped, so the limit itself still counts as recent.
    const qint64 threeDays = qint64{3} * 24 * 3600;
    ASSERT_TRUE(stored(threeDays + 1, u"too old"_s));
    ASSERT_TRUE(stored(threeDays, u"just kept"_s));
    QTemporaryDir downloads;
    // The folder is given as a function that refers to the local downloads folder, which must
    // therefore outlive the exports below.
    m_logger->setExportFolder([&] { return downloads.path(); });

    const auto first = run(m_logger->exportLogsFromButton());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(QFileInfo(*first).fileName(), u"app_logs_created_on_2025-03-07_at_14-05-09.txt"_s);
    QFile file(*first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each record takes one line, with an empty line between records and no line break at the end:
    // two records split into three parts.
    const QList<QByteArray> blocks = file.readAll().split('\n');
    ASSERT_EQ(blocks.size(), 3); // two blocks and the empty line between them
    EXPECT_TRUE(blocks[0].contains("\"just kept\""));
    EXPECT_TRUE(blocks[1].isEmpty());
    // The export from the button logs itself first, so its own record is the last one in the file.
    EXPECT_TRUE(blocks[2].contains("\"logsDownload\""));
    // The table has no user agent column, so exported records show null even though sent ones name
    // the platform.
    EXPECT_TRUE(blocks[2].contains("\"userAgent\":null"));
    EXPECT_TRUE(blocks[2].contains("\"description\":null"));
    // The rows left are "just kept" and the record of the export. The old row is gone from the
    // table as well, not merely left out of the file.
    EXPECT_EQ(rows().size(), 2);

    // A second export in the same second gets a name of its own.
    const auto second = run(m_logger->exportLogsToFile());
    ASSERT_TRUE(second.has_value());
    // The clock has not moved, so the plain name is taken and the new file gets "_2" added.
    EXPECT_EQ(QFileInfo(*second).fileName(), u"app_logs_created_on_2025-03-07_at_14-05-09_2.txt"_s);
    EXPECT_EQ(QDir(downloads.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(EventLoggerTest, AnExportWithNowhereToWriteFails)
{
    QTemporaryDir folder;
    // The path names an existing plain file, so nothing can be created beneath it. The loop also
    // tries an empty path, for when there is no folder at all.
    const QString notAFolder = folder.filePath(u"file"_s);
    QFile blocker(notAFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const QString &target : {QString(), notAFolder}) {
        m_logger->setExportFolder([target] { return target; });
        EXPECT_FALSE(run(m_logger->exportLogsFromButton()).has_value()) << target.toStdString();
    }
    // The record of the attempt is kept all the same.
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(rows().first().eventType, u"logsDownload"_s);
}

} // namespace
} // namespace kelvara::testing
