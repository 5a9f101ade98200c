// The home's quick meeting over Kelvara's clients of the local backend and the test media
// server: created, joined straight away under the veil and opened once.
#include "composition/meeting/quick_meeting.h"
#include "features/meeting_session/room_prepare_fixture.h"
#include "features/meetings/state/room_create_bloc.h"
#include "platform/media/media_room.h"
#include "protocol/backend/meetings/grpc_meeting_repository.h"
#include "protocol/meetings/meeting_repository.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace seed = backend::seed;

// Runs a quick meeting from the tap to the opened room, with real requests to the backend and with
// callbacks that only record what they are given. SetUp wires the parts: the room is created
// through the gRPC repository, the prepare bloc comes from the base fixture, and busy changes and
// opened rooms land in veils and opened. The test starts the meeting, waits for opened to fill,
// then checks the recorded veil sequence and the media server's participants.
class QuickMeetingOverBackend : public RoomPrepareFixture {
protected:
    void SetUp() override
    {
        RoomPrepareFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // checked here before calls() is used.
        if (HasFatalFailure())
            return;
        m_meetings = std::make_unique<protocol::GrpcMeetingRepository>(calls(), m_log);
        create =
            std::make_shared<meetings::RoomCreateBloc>(protocol::CreateRoomUseCase(*m_meetings));
        composition::QuickMeeting::Parts parts;
        parts.create = create;
        // The fixture keeps a share in the bloc it hands over, and TearDown gives it up before the
        // base fixture is torn down.
        parts.makePrepare = [this]() -> QCoro::Task<std::shared_ptr<room::RoomPrepareBloc>> {
            prepare = std::shared_ptr<room::RoomPrepareBloc>(makeBloc());
            co_return prepare;
        };
        parts.owner = [] {
            return meetings::MeetingOwner{u"Alice"_s, QString::fromLatin1(seed::aliceId)};
        };
        parts.cameraAndMic = [] { return std::pair{false, true}; };
        // Equal neighbours are folded, so false, false, true is stored as false, true and the test
        // compares changes, not calls.
        parts.setBusy = [this](bool busy) {
            if (veils.isEmpty() || veils.back() != busy)
                veils.append(busy);
        };
        parts.openRoom = [this](models::RoomPageArgs room) { opened.push_back(std::move(room)); };
        quick = new composition::QuickMeeting(&host, std::move(parts));
    }
    // GoogleTest runs this even after a fatal failure in SetUp; quick is then still null, and
    // deleting null does nothing.
    void TearDown() override
    {
        // Set-up is undone backwards: rooms first, then quick with its callbacks into this
        // fixture, the blocs, and the repository under them.
        opened.clear();
        delete quick;
        prepare.reset();
        create.reset();
        m_meetings.reset();
        RoomPrepareFixture::TearDown();
    }

    QWidget host;
    composition::QuickMeeting *quick = nullptr;
    std::shared_ptr<meetings::RoomCreateBloc> create;
    std::shared_ptr<room::RoomPrepareBloc> prepare;
    QList<bool> veils;
    std::vector<models::RoomPageArgs> opened;

private:
    protocol::InMemoryEventLogSink m_log;
    std::unique_ptr<protocol::MeetingRepository> m_meetings;
};

TEST_F(QuickMeetingOverBackend, IsCreatedJoinedAndOpenedUnderOneVeil)
{
    quick->start();
    EXPECT_TRUE(quick->isBusy());
    quick->start(); // a second tap while it is made starts nothing
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.empty(); }, kStateWaitMs));
    EXPECT_EQ(veils, (QList<bool>{false, true, false})) << "one veil, from the tap to the room";
    EXPECT_FALSE(quick->isBusy());
    ASSERT_EQ(opened.size(), 1u);
    // The id the backend gave is also the room's name at the media server, which is asked for its
    // participants below.
    const QString roomId = create->state().roomId;
    ASSERT_FALSE(roomId.isEmpty());
    ASSERT_NE(opened.front().room.get(), nullptr);
    EXPECT_EQ(opened.front().title, opened.front().room.get()->name());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !mediaParticipants(roomId.toLatin1().constData()).isEmpty(); }, kStateWaitMs))
        << "joined at the media server, no pre-join between";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto local = opened.front().room.get()->localParticipant();
            return local && local->publicationBySource(platform::media::TrackSource::Microphone) &&
                   !local->publicationBySource(platform::media::TrackSource::Camera);
        },
        kStateWaitMs))
        << "the settings' microphone is on, its camera off";
}

} // namespace
} // namespace kelvara::testing
