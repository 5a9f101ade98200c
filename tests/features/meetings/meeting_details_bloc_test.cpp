// The details of a past meeting over the local backend: sessions, the selected session's
// participants and recordings, the search and the order of replies.
#include "protocol_fixture.h"

#include "features/meetings/state/meeting_details_bloc.h"
#include "grpc/backend_state.h"
#include "protocol/backend/meetings/grpc_meeting_repository.h"
#include "records/room_records.h"
#include "support/state_wait.h"

#include <QSslCertificate>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

namespace event = models::meeting_details_event;
using models::MeetingDetailsState;
namespace rpc = protocol::rpc;

// Key for looking up the participant requests that reached the backend.
const std::string kParticipantsPath = rpc::UserRoomHistoryService::GetRoomSessionParticipants::path;
const QString kRoom = QString::fromLatin1(backend::seed::freeRoom);
const QString kSid = QString::fromLatin1(backend::seed::sessionSid);

// Connects the bloc to the local backend on two ways: sessions and participants over gRPC,
// recordings over HTTP. The tests add events, wait on the bloc's state, and then compare it with
// what the backend was asked.
class MeetingDetailsBlocTest : public ProtocolFixture {
protected:
    void configure(backend::LocalBackend &backend) override
    {
        // Adds the recordings replies to the backend's HTTP side, which the base fixture does not
        // do by itself.
        ProtocolFixture::configure(backend);
        m_records.install(backend.http());
    }
    void SetUp() override
    {
        ProtocolFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function. Without this check
        // the lines below would go on with a backend that did not start.
        if (HasFatalFailure())
            return;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Replaces the default list of authorities with the fixture's own, because the local
        // server's certificate is not issued by a public one.
        tls.setCaCertificates(QSslCertificate::fromData(caCertificatePem()));
        m_http = std::make_shared<protocol::AuthorizedHttpClient>(
            tls, [] { return protocol::guestSessionHeaders(u"token"_s); },
            []() -> QCoro::Task<bool> { co_return false; });
        // The base address is fetched through a callback and not stored as a fixed text here.
        m_recordsRepository = std::make_unique<protocol::RoomRecordsRepository>(
            m_http, [this] { return addresses().httpBase(); }, m_log);
        m_repository = std::make_unique<protocol::GrpcMeetingRepository>(calls(), m_log);
        m_bloc = std::make_unique<meetings::MeetingDetailsBloc>(
            *m_repository, protocol::GetRoomSessionParticipantsUseCase(*m_repository),
            *m_recordsRepository);
        m_records.setRecords(backend::seed::freeRoom, backend::seed::sessionSid,
                             {{"Daily", "2026-05-01T10:00:00Z", "2026-05-01T10:30:00Z",
                               "https://records.example/1.mp4"}});
    }
    void TearDown() override
    {
        // Calls are ended first, then the bloc goes before the recordings repository it refers to,
        // and that goes before the shared HTTP client.
        closeCalls();
        m_bloc.reset();
        m_recordsRepository.reset();
        m_http.reset();
        ProtocolFixture::TearDown();
    }
    const MeetingDetailsState &now() const { return m_bloc->state(); }
    // Looks at the state as it is now, so a status left over from an earlier load satisfies it at
    // once. A second load of the same kind needs a condition that the old state cannot meet.
    bool waitFor(const std::function<bool(const MeetingDetailsState &)> &done)
    {
        return QTest::qWaitFor([&] { return done(now()); }, kStateWaitMs);
    }
    // Common start of the tests: afterwards the sessions are loaded and one is selected, which the
    // participant events rely on. Callers wrap it in ASSERT_NO_FATAL_FAILURE, since its own
    // ASSERTs do not stop them.
    void loadSessions()
    {
        m_bloc->add(event::FetchRoomSessions{kRoom, 0, 10, std::nullopt});
        ASSERT_TRUE(waitFor([](const auto &s) { return isSucceeded(s.roomSessionsStatus); }));
        ASSERT_TRUE(now().selectedSession.has_value());
    }
    // Needs at least one participants call to have been made, as the last one is read without a
    // check.
    protocol::wire::GetRoomSessionParticipantsRequest lastParticipantsRequest()
    {
        protocol::wire::GetRoomSessionParticipantsRequest sent;
        sent.ParseFromString(faults().last(kParticipantsPath)->requestBytes);
        return sent;
    }
    int participantCalls() { return int(faults().calls(kParticipantsPath).size()); }

    backend::RoomRecords m_records;
    protocol::InMemoryEventLogSink m_log;
    std::shared_ptr<protocol::AuthorizedHttpClient> m_http;
    std::unique_ptr<protocol::RoomRecordsRepository> m_recordsRepository;
    std::unique_ptr<protocol::GrpcMeetingRepository> m_repository;
    std::unique_ptr<meetings::MeetingDetailsBloc> m_bloc;
};

TEST_F(MeetingDetailsBlocTest, TheFirstSessionIsSelectedWithItsParticipantsAndRecordings)
{
    ASSERT_NO_FATAL_FAILURE(loadSessions());
    EXPECT_EQ(now().selectedSession->roomSid, kSid);
    m_bloc->add(event::FetchRoomSessionParticipants{});
    m_bloc->add(event::FetchRoomRecords{kRoom, kSid});
    ASSERT_TRUE(waitFor([](const auto &s) {
        return isSucceeded(s.participantsStatus) && isSucceeded(s.roomRecordsStatus);
    }));
    EXPECT_EQ(now().roomParticipants.users.size(), 2);
    // The first, folded list asks for no more than six people, even though the room has just two
    // so far.
    EXPECT_EQ(lastParticipantsRequest().limit(), 6);
    ASSERT_EQ(now().roomRecords.records.size(), 1);
    const auto asked = m_records.asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].roomId, backend::seed::freeRoom);
    EXPECT_EQ(asked[0].roomSid, backend::seed::sessionSid);

    // "All": the total as the limit, and the list no longer folded.
    {
        // The backend works on this state too, so it is changed under its mutex. The block ends
        // before the next event, because holding the lock any longer could keep the backend from
        // answering.
        std::lock_guard lock(state().mutex);
        for (int i = 0; i < 5; ++i) {
            auto &more = state().rooms[backend::seed::freeRoom].sessionParticipants;
            more.emplace_back().set_userid("u" + std::to_string(i));
            more.back().set_displayname("Guest " + std::to_string(i));
        }
    }
    m_bloc->add(event::FetchRoomSessionParticipants{});
    // Waits for the new total, 2 seeded and 5 added, because the status may still read succeeded
    // from the fetch before.
    ASSERT_TRUE(waitFor([](const auto &s) { return s.roomParticipants.total == 7; }));
    m_bloc->add(event::FetchRoomSessionAllParticipants{});
    ASSERT_TRUE(waitFor([](const auto &s) { return isSucceeded(s.loadAllParticipantsStatus); }));
    // The total of 7 from the previous reply becomes the limit, so "all" can return the whole list
    // where the limit of 6 would cut off one.
    EXPECT_EQ(lastParticipantsRequest().limit(), 7);
    EXPECT_FALSE(now().hideTotalParticipants);
    EXPECT_EQ(now().roomParticipants.users.size(), 7);
}

TEST_F(MeetingDetailsBlocTest, OneSearchForTheLastTextWithinTheQuietTime)
{
    ASSERT_NO_FATAL_FAILURE(loadSessions());
    const int before = participantCalls();
    // The texts come 100 ms apart, inside the quiet time, so each one puts off the search. Just
    // the last may be sent, which the count of one extra call confirms.
    for (const QString &text : {u"a"_s, u"ab"_s, u"Ali"_s}) {
        m_bloc->add(event::SearchParticipants{text});
        QTest::qWait(100);
    }
    ASSERT_TRUE(waitFor([](const auto &s) { return isSucceeded(s.participantsSearchStatus); }));
    EXPECT_EQ(participantCalls(), before + 1);
    EXPECT_EQ(lastParticipantsRequest().search(), "Ali");
    // A search has its own limit of 10, apart from the 6 of the folded list.
    EXPECT_EQ(lastParticipantsRequest().limit(), 10);
    EXPECT_EQ(now().roomParticipants.users.size(), 1);
}

// A slow recordings reply for a session the user has left behind does not overwrite the newer.
TEST_F(MeetingDetailsBlocTest, ARecordingsReplyForAnEarlierSessionIsDropped)
{
    ASSERT_NO_FATAL_FAILURE(loadSessions());
    models::RoomSessionEntity other = *now().selectedSession;
    other.roomSid = u"sid-other"_s;
    m_records.setRecords(backend::seed::freeRoom, "sid-other", {});
    // Holds back the first session's reply for 600 ms, so that the second session's reply
    // overtakes it.
    m_records.setDelayFor(backend::seed::sessionSid, 600ms);
    m_bloc->add(event::FetchRoomRecords{kRoom, kSid});
    m_bloc->add(event::SelectSession{other});
    m_bloc->add(event::FetchRoomRecords{kRoom, u"sid-other"_s});
    ASSERT_TRUE(waitFor([](const auto &s) { return isSucceeded(s.roomRecordsStatus); }));
    // Makes sure that both requests reached the server. Had the first never been sent, the test
    // would pass without a late reply to drop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_records.asked().size() == 2; }, kStateWaitMs));
    QTest::qWait(800); // the slow reply has come and gone
    // The other session has no recordings and the first has one, so a list that is not empty would
    // mean that the late reply had been taken over.
    EXPECT_TRUE(now().roomRecords.records.isEmpty());
    EXPECT_EQ(now().selectedSession->roomSid, u"sid-other"_s);
}

TEST_F(MeetingDetailsBlocTest, FailuresLandInTheirOwnStatus)
{
    ASSERT_NO_FATAL_FAILURE(loadSessions());
    m_records.setReply(backend::RoomRecords::Reply::NotAnObject);
    m_bloc->add(event::FetchRoomRecords{kRoom, kSid});
    ASSERT_TRUE(waitFor([](const auto &s) { return isFailed(s.roomRecordsStatus); }));
    // The broken recordings reply marks the recordings as failed and leaves the sessions loaded
    // before it alone.
    EXPECT_TRUE(isSucceeded(now().roomSessionsStatus));

    m_bloc->add(event::FetchRoomSessions{u"nowhere"_s, 0, 30, QDateTime::currentDateTime()});
    ASSERT_TRUE(waitFor([](const auto &s) { return isFailed(s.roomSessionsStatus); }));
    // Failing to load the sessions also clears the selection, so nothing of the earlier room
    // remains to be acted on.
    EXPECT_FALSE(now().selectedSession.has_value());
    // No session selected: nothing to ask for.
    const int before = participantCalls();
    m_bloc->add(event::FetchRoomSessionParticipants{});
    m_bloc->add(event::SearchParticipants{u"Ann"_s});
    // Waits past the quiet time, because a search that was merely put off would otherwise not have
    // been sent yet and the count would prove nothing.
    QTest::qWait(int(meetings::MeetingDetailsBloc::searchQuiet.count()) + 100);
    EXPECT_EQ(participantCalls(), before);
    // With no session the search is dropped before it starts, so its status does not hang in
    // loading.
    EXPECT_TRUE(isInitial(now().participantsSearchStatus));
}

} // namespace
} // namespace kelvara::testing
