// From Connect to the first remote frame painted: the pre-join holder's connect, the hand-over
// and the meeting page as the program builds it, against a participant of the media SDK for Node
// (the test peer) that takes a token from the same backend, joins the same room and receives its
// first frame; and, for reference, against a bare media room of our engine painting the first
// remote frame into a video view. The three take turns. All see the same synthetic camera the test
// media server publishes in the room.
#include "features/meeting_session/room_prepare_fixture.h"
#include "meeting_page_services.h"
#include "platform/media/media_room.h"
#include "platform/media/video_view.h"
#include "rtc_node_peer.h"

#include "kelvara/v1/room_manager_service.grpc.pb.h"
#include "support/bench_timing.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

#include <grpcpp/grpcpp.h>

#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using namespace models::room_prepare_event;
namespace seed = backend::seed;
using platform::media::VideoView;

constexpr int kRounds = 15;
constexpr int kTimeoutMs = 20000;

using kelvara::bench::median;

std::string spread(const std::vector<double> &values)
{
    const auto [low, high] = std::ranges::minmax(values);
    return u"%1 ms (min %2, max %3)"_s.arg(median(values), 0, 'f', 1)
        .arg(low, 0, 'f', 1)
        .arg(high, 0, 'f', 1)
        .toStdString();
}

bool anyPainted(const QList<VideoView *> &views)
{
    return std::any_of(views.begin(), views.end(),
                       [](const VideoView *view) { return view->paintedFrames() > 0; });
}

class JoinBench : public RoomPrepareFixture {
protected:
    void SetUp() override
    {
        RoomPrepareFixture::SetUp();
        if (HasFatalFailure())
            return;
        grpc::SslCredentialsOptions tls;
        tls.pem_root_certs = caCertificatePem().toStdString();
        m_rooms = v1::RoomManagerService::NewStub(
            grpc::CreateChannel(addresses().grpcTarget(), grpc::SslCredentials(tls)));
        // The meeting's first token writes its metadata: the rounds then all join a running one.
        m_host = engine->createRoom({});
        ASSERT_TRUE(QCoro::waitFor(
            m_host->connect(QUrl(QString::fromStdString(link->signalUrl())),
                            tokenFor(seed::bobToken, seed::bobValidationKey, "Host"))));
        sfu.control(u"/rooms/%1/synthetic"_s.arg(QString::fromLatin1(seed::freeRoom)),
                    {{u"identity"_s, u"camera"_s}, {u"count"_s, 1}});
    }
    void TearDown() override
    {
        if (m_host)
            QCoro::waitFor(m_host->disconnect());
        m_host.reset();
        RoomPrepareFixture::TearDown();
    }

    QString tokenFor(const char *bearer, const char *validationKey, const char *name)
    {
        grpc::ClientContext context;
        context.AddMetadata("authorization", std::string("Bearer ") + bearer);
        context.AddMetadata("zqx-validation-key", validationKey);
        context.set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(5));
        v1::GetRoomTokenRequest request;
        request.set_roomid(seed::freeRoom);
        request.set_devicetype(v1::PARTICIPANT_DEVICE_TYPE_DESKTOP);
        request.set_displayname(name);
        v1::GetRoomTokenResponse reply;
        const auto status = m_rooms->GetRoomToken(&context, request, &reply);
        EXPECT_TRUE(status.ok()) << status.error_message();
        return QString::fromStdString(reply.roomtoken());
    }

    // Connect on the pre-join holder, the hand-over on entry, the room page shown.
    double kelvaraRound()
    {
        // What the program has when it starts, before Connect.
        bench::MeetingPageServices services({}, engine);
        auto bloc = makeBloc();
        checkRoom(*bloc, seed::freeRoom);
        auto payload = std::make_shared<models::RoomConnectInfoPayload>();
        payload->roomId = QString::fromLatin1(seed::freeRoom);
        payload->userName = u"Alice"_s;
        QElapsedTimer clock;
        clock.start();
        bloc->add(ConnectToRoom{payload, false, false});
        std::unique_ptr<QWidget> page;
        models::MediaRoomHandle handed;
        const bool painted = QTest::qWaitFor(
            [&] {
                const auto &state = bloc->state();
                if (!page && state.admission == models::RoomAdmission::admitted && state.room) {
                    handed = state.room;
                    bloc->add(PublishTracks{});
                    page.reset(services.pageOf(state.room.shared()));
                    page->resize(1280, 720);
                    page->show();
                }
                return page && anyPainted(page->findChildren<VideoView *>());
            },
            kTimeoutMs);
        const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        EXPECT_TRUE(painted) << "no remote frame painted on the room page";
        if (handed)
            QCoro::waitFor(handed.get()->disconnect());
        page.reset();
        handed = {};
        bloc.reset();
        EXPECT_TRUE(onlyTheHostLeft());
        return elapsed;
    }

    // The test peer, started beforehand as a program is: the same backend's token, Connect, and its
    // first received video frame.
    double peerRound()
    {
        RtcNodePeer peer;
        EXPECT_TRUE(peer.isReady()) << peer.whyNotReady().toStdString();
        if (!peer.isReady())
            return 0;
        QElapsedTimer clock;
        clock.start();
        const QString token = tokenFor(seed::aliceToken, seed::aliceValidationKey, "Alice");
        const auto connected =
            peer.call(u"connect"_s,
                      {{u"url"_s, QString::fromStdString(link->signalUrl())}, {u"token"_s, token}});
        EXPECT_TRUE(connected.has_value()) << peer.lastError().toStdString();
        const bool received =
            peer.waitForEvent(u"firstFrame"_s, {{u"kind"_s, u"video"_s}}, kTimeoutMs);
        const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        EXPECT_TRUE(received) << "the test peer received no video frame";
        return elapsed;
    }

    // The same token from the backend, a room of the engine, a view of the first remote video.
    double bareRound()
    {
        QElapsedTimer clock;
        clock.start();
        const QString token = tokenFor(seed::aliceToken, seed::aliceValidationKey, "Alice");
        auto room = engine->createRoom({});
        const auto connected =
            QCoro::waitFor(room->connect(QUrl(QString::fromStdString(link->signalUrl())), token));
        EXPECT_TRUE(connected.has_value());
        VideoView view;
        view.resize(1280, 640);
        view.show();
        const bool painted = QTest::qWaitFor(
            [&] {
                if (!view.track())
                    for (const auto &participant : room->remoteParticipants())
                        for (const auto &publication : participant->publications)
                            if (publication->track &&
                                publication->kind == platform::media::TrackKind::Video)
                                view.setTrack(publication->track);
                return view.paintedFrames() > 0;
            },
            kTimeoutMs);
        const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        EXPECT_TRUE(painted) << "no remote frame painted on the bare view";
        view.setTrack(nullptr);
        QCoro::waitFor(room->disconnect());
        room.reset();
        EXPECT_TRUE(onlyTheHostLeft());
        return elapsed;
    }

    // Nothing of a round is left over: no device open, no room but the host's.
    bool onlyTheHostLeft() const
    {
        return QTest::qWaitFor(
            [this] { return engine->openTracks() == 0 && engine->liveRooms() == 1; }, 5000);
    }

private:
    std::unique_ptr<v1::RoomManagerService::Stub> m_rooms;
    std::unique_ptr<platform::media::MediaRoom> m_host;
};

TEST_F(JoinBench, ConnectToFirstRemoteFramePainted)
{
    std::vector<double> ours;
    std::vector<double> peer;
    std::vector<double> bare;
    kelvaraRound(); // every path warm: the engine, GStreamer's registry, the channels, Node's
    peerRound();
    bareRound();
    // The camera sends a key frame each second and a round of any side ends on one: each start
    // waits a random part of a second first, so no side keeps meeting the same phase.
    const auto stagger = [] { QTest::qWait(QRandomGenerator::global()->bounded(1000)); };
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        stagger();
        ours.push_back(kelvaraRound());
        stagger();
        peer.push_back(peerRound());
        stagger();
        bare.push_back(bareRound());
    }
    ASSERT_FALSE(HasFailure());
    std::printf("rounds %d\nkelvara %s\ntest_peer %s\nbare_media_room %s\n", kRounds,
                spread(ours).c_str(), spread(peer).c_str(), spread(bare).c_str());
    std::printf("ratio_to_test_peer %.2f\nratio_to_bare_media_room %.2f\n",
                median(ours) / median(peer), median(ours) / median(bare));
}

} // namespace
} // namespace kelvara::testing
