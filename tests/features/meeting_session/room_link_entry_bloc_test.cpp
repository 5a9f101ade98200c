// The join-by-link holder against the local backend: what JoinRoom receives, the state and
// the effects of each answer.
#include "protocol_fixture.h"

#include "features/meeting_session/state/prejoin/room_link_entry_bloc.h"
#include "protocol/backend/room/grpc_room_repository.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "protocol/room/room_repository.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace seed = backend::seed;
using models::RoomLinkEntryEffect;
namespace entry_effect = models::room_link_entry_effect;
using JoinRoom = protocol::rpc::RoomService::JoinRoom;

// Each test gets its own bloc over a gRPC repository that talks to the fixture's backend, with a
// listener that appends what the bloc emits to a list. check() adds the event, spins the Qt event
// loop until the status leaves loading, and returns that status. The test then reads effects for
// what the answer emitted and lastJoin() for what went over the wire. Both are wiped when a check
// starts from idle, so they describe the latest check unless one was already running.
class RoomLinkEntryBlocTest : public ProtocolFixture {
protected:
    void SetUp() override
    {
        ProtocolFixture::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function, so without this
        // test the setup would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        m_repository = std::make_unique<protocol::GrpcRoomRepository>(calls(), m_log);
        m_bloc = std::make_unique<room::RoomLinkEntryBloc>(protocol::JoinRoomUseCase(*m_repository),
                                                           protocol::GetRoomUseCase(*m_repository));
        m_bloc->effects(&m_receiver, [this](const RoomLinkEntryEffect &e) { effects << e; });
    }
    void TearDown() override
    {
        // Teardown reverses the setup: calls are closed while the bloc and the repository still
        // exist, and the bloc goes before the repository its use cases were built on.
        closeCalls();
        m_bloc.reset();
        m_repository.reset();
        ProtocolFixture::TearDown();
    }

    // Returns without waiting for the answer. The web address is fixed here, so in these tests a
    // link counts as ours when its host is "web".
    void add(const QString &entered)
    {
        m_bloc->add(models::room_link_entry_event::CheckRoomExisting{u"https://web"_s, entered});
    }

    // Checks the entered text and waits for the answer; a check already running answers.
    RequestStatus check(const QString &entered)
    {
        // With a check under way the lists are kept, so a test that called add() first can count
        // the calls and effects of both requests together.
        if (!isLoading(m_bloc->state().joinRoomStatus)) {
            effects.clear();
            faults().forgetCalls();
        }
        add(entered);
        // On a timeout this records a failure and goes on, so the returned status is then still
        // loading.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !isLoading(m_bloc->state().joinRoomStatus); }, 10'000));
        return m_bloc->state().joinRoomStatus;
    }

    // Parses the bytes the backend recorded, so tests compare what was really serialized. Empty
    // when no JoinRoom call was recorded since the calls were last forgotten.
    std::optional<protocol::wire::JoinRoomRequest> lastJoin()
    {
        const auto call = faults().last(JoinRoom::path);
        if (!call)
            return std::nullopt;
        protocol::wire::JoinRoomRequest request;
        request.ParseFromString(call->requestBytes);
        return request;
    }

    QList<RoomLinkEntryEffect> effects;

private:
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<protocol::RoomRepository> m_repository;
    std::unique_ptr<room::RoomLinkEntryBloc> m_bloc;
    QObject m_receiver;
};

TEST_F(RoomLinkEntryBlocTest, JoinRoomGetsTheIdAndInviteOfTheEnteredText)
{
    struct Row {
        QString entered;
        std::string roomId;
        std::optional<std::string> inviteId;
    };
    const Row rows[] = {
        {u"12345"_s, "12345", std::nullopt},
        {u" https://web/room/abc?invite=x "_s, "abc", "x"},
        {u"https://WEB:443/room/abc"_s, "abc", std::nullopt},
        {u"https://web/room/"_s, "https://web/room/", std::nullopt},
        {u"https://other/room/abc"_s, "https://other/room/abc", std::nullopt},
        {u"https://me@web/room/abc"_s, "https://me@web/room/abc", std::nullopt},
        {u"javascript:alert(1)"_s, "javascript:alert(1)", std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.entered.toStdString());
        // None of these ids names an existing room, so each row ends in the same failure; the
        // request is recorded all the same.
        EXPECT_EQ(check(row.entered), RequestStatus(RequestFailure{RoomNotFoundFailure{}}));
        const auto join = lastJoin();
        ASSERT_TRUE(join.has_value());
        EXPECT_EQ(join->roomid(), row.roomId);
        // An unset protobuf string reads as empty, so a row without an invite is compared with "".
        EXPECT_EQ(join->inviteid(), row.inviteId.value_or(""));
        EXPECT_TRUE(effects.isEmpty());
    }
}

TEST_F(RoomLinkEntryBlocTest, TextsNamingNoRoomAreNotSent)
{
    // The first text is 1,048,576 digits long; the second holds the control character U+0007
    // between 12 and 34. Both fail like an unknown room, but with no call made.
    for (const QString &entered : {QString(1 << 20, u'1'), u"12\u000734"_s}) {
        EXPECT_EQ(check(entered), RequestStatus(RequestFailure{RoomNotFoundFailure{}}));
        EXPECT_FALSE(lastJoin().has_value());
        EXPECT_TRUE(effects.isEmpty());
    }
}

TEST_F(RoomLinkEntryBlocTest, AnExistingRoomGivesWhatThePreJoinScreenNeeds)
{
    EXPECT_EQ(check(u"https://web/room/room-free"_s), RequestStatus(RequestSuccess{}));
    ASSERT_EQ(effects.size(), 1);
    const auto *exists = std::get_if<entry_effect::RoomExist>(&effects.front());
    ASSERT_NE(exists, nullptr);
    EXPECT_EQ(
        *exists->roomConnectInfoPayload,
        (models::RoomConnectInfoPayload{u"room-free"_s, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_TRUE(exists->roomPermissions.contains(models::ParticipantPermissions::moderateRoom));
    EXPECT_EQ(exists->roomType, models::RoomType::allOnScreen);
    ASSERT_NE(exists->roomEntity, nullptr);
    EXPECT_EQ(exists->roomEntity->ownerId, QString::fromLatin1(seed::aliceId));

    // A lookup that fails still lets the user in, without the room's details.
    backend::Fault unavailable;
    unavailable.code = grpc::StatusCode::UNAVAILABLE;
    // Only GetRoom fails; JoinRoom still answers normally, so the status stays a success.
    faults().set(protocol::rpc::RoomService::GetRoom::path, unavailable);
    EXPECT_EQ(check(u"room-free"_s), RequestStatus(RequestSuccess{}));
    ASSERT_EQ(effects.size(), 1);
    // check() cleared the list, so the pointer taken from the first answer is no longer valid and
    // has to be fetched again.
    exists = std::get_if<entry_effect::RoomExist>(&effects.front());
    ASSERT_NE(exists, nullptr);
    EXPECT_EQ(exists->roomEntity, nullptr);
}

TEST_F(RoomLinkEntryBlocTest, ASecondCheckWhileOneRunsJoinsNothingMore)
{
    backend::Fault slow;
    // The delay keeps the first request running until check() looks at the status. Seeing it
    // loading, check() skips its clearing, and the count of 1 covers both events.
    slow.delay = std::chrono::milliseconds(200);
    faults().set(JoinRoom::path, slow);
    add(u"room-free"_s);
    EXPECT_EQ(check(u"room-free"_s), RequestStatus(RequestSuccess{}));
    EXPECT_EQ(faults().count(JoinRoom::path), 1);
    EXPECT_EQ(effects.size(), 1);
}

TEST_F(RoomLinkEntryBlocTest, OnlyASignInRefusalAsksToSignIn)
{
    signInAsGuest();
    EXPECT_EQ(check(u"room-auth"_s), RequestStatus(RequestFailure{AuthorizedUsersOnlyFailure{}}));
    ASSERT_EQ(effects.size(), 1);
    const auto *needs = std::get_if<entry_effect::NeedAuthorize>(&effects.front());
    ASSERT_NE(needs, nullptr);
    EXPECT_EQ(needs->roomConnectInfoPayload->roomId, u"room-auth"_s);

    // The sign-in effect of the previous check was cleared at the start of this one, so an empty
    // list shows that a ban emits nothing.
    EXPECT_EQ(check(u"room-banned"_s), RequestStatus(RequestFailure{UserBannedFailure{}}));
    EXPECT_TRUE(effects.isEmpty());
}

} // namespace
} // namespace kelvara::testing
