/*
 * Drives the room records repository over HTTPS against a records endpoint that the fixture
 * installs in a local backend. A test first chooses the shape or delay of the reply, then fetches
 * through the repository, and reads the result together with the event log. The session lambda
 * looks at a flag at request time, so a test can sign out halfway through. The endpoint keeps the
 * requests it received, and their order is what the index checks rely on. The last test takes the
 * client apart while a request is still pending.
 */
#include "records/room_records.h"
#include "support/backend_fixture.h"

#include "protocol/room/room_records_repository.h"

#include <QCoroTask>
#include <QSslCertificate>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using Reply = backend::RoomRecords::Reply;

class RoomRecordsTest : public BackendFixture {
protected:
    void configure(backend::LocalBackend &backend) override { records.install(backend.http()); }
    void SetUp() override
    {
        BackendFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so without this
        // check the code below would go on to use a backend that had not come up.
        if (HasFatalFailure())
            return;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromData(caCertificatePem()));
        http = std::make_shared<protocol::AuthorizedHttpClient>(
            tls,
            [this]() -> std::optional<protocol::SessionHeaders> {
                // Read on each call, not when the client is built, so a test that clears signedIn
                // later affects its next fetch.
                if (!signedIn)
                    return std::nullopt;
                return protocol::guestSessionHeaders(u"token"_s);
            },
            []() -> QCoro::Task<bool> { co_return false; });
        repository = std::make_unique<protocol::RoomRecordsRepository>(
            http, [this] { return addresses().httpBase(); }, log);
        records.setRecords("room-1", "sid-1",
                           {{"Daily", "2026-05-01T10:00:00Z", "2026-05-01T10:30:00Z",
                             "https://records.example/1.mp4"}});
    }
    void TearDown() override
    {
        // The repository was given the shared client, so it goes first; otherwise resetting http
        // here could leave the client alive through the repository.
        repository.reset();
        http.reset(); // its kept-alive connections would hold the server's stop
        BackendFixture::TearDown();
    }
    FailureOr<models::RoomRecordsEntity> fetch(const QString &roomId = u"room-1"_s,
                                               const QString &roomSid = u"sid-1"_s)
    {
        // Runs the event loop until the coroutine ends, which lets the tests read as plain
        // sequential code.
        return QCoro::waitFor(repository->fetchRoomRecords(roomId, roomSid));
    }

    backend::RoomRecords records;
    bool signedIn = true;
    protocol::InMemoryEventLogSink log;
    std::shared_ptr<protocol::AuthorizedHttpClient> http;
    std::unique_ptr<protocol::RoomRecordsRepository> repository;
};

TEST_F(RoomRecordsTest, EachReplyShapeGivesRowsNothingOrAFailure)
{
    struct Case {
        Reply reply;
        int rows; // -1: a failure
    };
    // Absent and Null count as "no records" and succeed with zero rows; a body of the wrong shape
    // or an unreadable start time fails the whole fetch.
    for (const auto &[reply, rows] : std::vector<Case>{{Reply::Records, 1},
                                                       {Reply::Absent, 0},
                                                       {Reply::Null, 0},
                                                       {Reply::Failing, -1},
                                                       {Reply::NotAnObject, -1},
                                                       {Reply::BadStartTs, -1}}) {
        SCOPED_TRACE(int(reply));
        records.setReply(reply);
        const auto fetched = fetch();
        if (rows < 0) {
            ASSERT_FALSE(fetched.has_value());
            EXPECT_TRUE(fetched.error().is<UnexpectedFailure>())
                << failureText(fetched.error()).toStdString();
            // The log is not cleared between rows, so the newest entry is the one to look at.
            EXPECT_EQ(log.entries().last().type, protocol::LogType::error);
            continue;
        }
        ASSERT_TRUE(fetched.has_value()) << failureText(fetched.error()).toStdString();
        ASSERT_EQ(fetched->records.size(), rows);
        EXPECT_EQ(log.entries().last().description,
                  u"Room records retrieved successfully for roomId: room-1, roomSid: sid-1"_s);
    }
    // The loop left the endpoint on BadStartTs, so the good reply has to be chosen again.
    records.setReply(Reply::Records);
    const auto one = fetch();
    ASSERT_TRUE(one.has_value());
    const models::RoomRecordModel &record = one->records.front();
    EXPECT_EQ(record.recordName, u"Daily"_s);
    // The trailing Z of the sent time means UTC, hence the explicit zone: a local 10:00 would
    // match only on a machine running at UTC.
    EXPECT_EQ(record.startTs, QDateTime(QDate(2026, 5, 1), QTime(10, 0), QTimeZone::utc()));
    EXPECT_EQ(record.recordUrl, u"https://records.example/1.mp4"_s);
}

TEST_F(RoomRecordsTest, HostileInputEndsInAClearFailureOrAnEmptyList)
{
    // A body of 10 MB is cut off at the reply limit.
    records.setReply(Reply::Huge);
    const auto huge = fetch();
    ASSERT_FALSE(huge.has_value());
    EXPECT_TRUE(huge.error().is<ResourceExhaustedFailure>())
        << failureText(huge.error()).toStdString();

    // Ids with query delimiters arrive whole; a session without a sid asks with an empty one.
    records.setReply(Reply::Records);
    EXPECT_TRUE(fetch(u"a&b#c"_s, u"x=1"_s).has_value());
    const auto empty = fetch(u"room-1"_s, {});
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->records.isEmpty());
    // The huge fetch was request 0, so the ids with delimiters are at index 1 and the empty sid at
    // index 2.
    const auto asked = records.asked();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[1].roomId, "a&b#c");
    EXPECT_EQ(asked[1].roomSid, "x=1");
    EXPECT_EQ(asked[2].roomSid, "");
    EXPECT_EQ(asked[2].authorization, "Bearer token");

    // Signed out: the endpoint refuses, and that is a failure too.
    signedIn = false;
    EXPECT_FALSE(fetch().has_value());
}

// The client cancels what is in flight as it closes; a repository gone by then is not touched
// (it wrote its log line through freed memory).
TEST_F(RoomRecordsTest, AReplyCancelledAfterTheRepositoryIsGoneTouchesNothing)
{
    records.setDelay(std::chrono::milliseconds(2000));
    auto fetching = repository->fetchRoomRecords(u"room-1"_s, u"sid-1"_s);
    bool ended = false;
    // The task and the flag are parameters, not captures: the lambda object dies at the end of
    // this statement, while parameters live on in the coroutine's frame.
    auto ending = [](QCoro::Task<FailureOr<models::RoomRecordsEntity>> task,
                     bool &done) -> QCoro::Task<> {
        const auto result = co_await std::move(task);
        EXPECT_FALSE(result.has_value());
        done = true;
    }(std::move(fetching), ended);
    QTest::qWait(50); // the request is on its way
    const auto before = log.entries().size();
    // The 2000 ms delay far outlasts the 50 ms wait, so the reply is still pending when both
    // objects go.
    repository.reset();
    http.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    EXPECT_EQ(log.entries().size(), before);
}

} // namespace
} // namespace kelvara::testing
