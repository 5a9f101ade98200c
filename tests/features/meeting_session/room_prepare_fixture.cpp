/*
 * Sets up the surroundings for tests of the pre-join holder: a local backend tied to a test media
 * server, a repository for the holder's calls and a separate moderator stub that acts as Alice.
 * Tests create a holder with makeBloc, lead it through checkRoom and connect, and compare its
 * state with what the engine and the media server report. The remaining helpers wait for
 * asynchronous effects by polling with the event loop running. Holders use the fixture's
 * repository by reference, so they must be gone before TearDown.
 */
#include "features/meeting_session/room_prepare_fixture.h"

#include "protocol/backend/room/grpc_room_repository.h"
#include "protocol/room/room_use_cases.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <grpcpp/grpcpp.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {

namespace seed = backend::seed;

void RoomPrepareFixture::configure(backend::LocalBackend &backend)
{
    // The link below is built from the server's access data, so the server has to be up first.
    ASSERT_TRUE(sfu.isRunning()) << sfu.whyNotRunning().toStdString();
    ProtocolFixture::configure(backend);
    // Shared with the backend, so the tests and the backend drive the media server through the
    // same link.
    link = std::make_shared<backend::MediaServerLink>(sfu.access());
    state().mediaServer = link;
}

void RoomPrepareFixture::SetUp()
{
    ProtocolFixture::SetUp();
    // A fatal failure in the base returns only from the base; going on would use calls and
    // addresses that may not be set up.
    if (HasFatalFailure())
        return;
    m_repository = std::make_unique<protocol::GrpcRoomRepository>(calls(), m_log);
    grpc::SslCredentialsOptions tls;
    tls.pem_root_certs = caCertificatePem().toStdString();
    // A channel of its own, so moderator answers do not depend on the client connection under test
    // or on who is signed in there.
    m_moderator = v1::RoomManagerService::NewStub(
        grpc::CreateChannel(addresses().grpcTarget(), grpc::SslCredentials(tls)));
}

void RoomPrepareFixture::TearDown()
{
    // The calls end before the repository that was built on them, and the base, set up first, is
    // taken down last.
    closeCalls();
    m_repository.reset();
    ProtocolFixture::TearDown();
}

void RoomPrepareFixture::signInAsBob()
{
    clients().authInterceptor().setAuthHeaders(QString::fromLatin1(seed::bobToken),
                                               QString::fromLatin1(seed::bobValidationKey));
}

std::unique_ptr<room::RoomPrepareBloc> RoomPrepareFixture::makeBloc(QString serverUrl)
{
    // No address given means the real test server; a test of a failing connect passes another one.
    if (serverUrl.isEmpty())
        serverUrl = QString::fromStdString(link->signalUrl());
    auto &repository = *m_repository;
    return std::make_unique<room::RoomPrepareBloc>(
        std::make_shared<protocol::JoinRoomUseCase>(repository),
        std::make_shared<protocol::GetRoomTokenUseCase>(repository),
        std::make_shared<protocol::GetRoomUseCase>(repository), engine, permissions,
        [serverUrl] { return serverUrl; });
}

void RoomPrepareFixture::checkRoom(room::RoomPrepareBloc &bloc, const char *roomId)
{
    bloc.add(models::room_prepare_event::CheckRoomExistence{QString::fromLatin1(roomId), {}});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Initial counts as not finished too, so the wait cannot end before the check has
            // begun. It ends on failure as well as success; callers look at the status themselves.
            return !isLoading(bloc.state().joinRoomStatus) &&
                   !isInitial(bloc.state().joinRoomStatus);
        },
        kStateWaitMs));
}

void RoomPrepareFixture::connect(room::RoomPrepareBloc &bloc, const char *roomId,
                                 const QString &name)
{
    auto payload = std::make_shared<models::RoomConnectInfoPayload>();
    payload->roomId = QString::fromLatin1(roomId);
    payload->userName = name;
    bloc.add(models::room_prepare_event::ConnectToRoom{payload, false, false});
    // add must have started the attempt before it returns. That makes the wait below reliable: not
    // loading can then only mean finished, with either outcome.
    ASSERT_TRUE(isLoading(bloc.state().connectRoomStatus));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !isLoading(bloc.state().connectRoomStatus); }, kStateWaitMs));
}

bool RoomPrepareFixture::nothingLeft(int timeoutMs) const
{
    // Polled, because tracks and rooms may finish closing a little after their owner is gone.
    return QTest::qWaitFor([this] { return engine->openTracks() == 0 && engine->liveRooms() == 0; },
                           timeoutMs);
}

QStringList RoomPrepareFixture::mediaParticipants(const char *roomId)
{
    QStringList identities;
    const auto listed =
        sfu.control(u"/rooms/"_s + QString::fromLatin1(roomId) + u"/participants"_s, {}, "GET");
    // A request without an answer gives an empty list, the same as a room with nobody in it.
    if (!listed)
        return identities;
    for (const auto &participant : listed->array())
        identities.append(participant.toObject().value(u"identity"_s).toString());
    return identities;
}

QJsonObject RoomPrepareFixture::mediaEntry(const char *roomId, const char *identity)
{
    const auto listed =
        sfu.control(u"/rooms/"_s + QString::fromLatin1(roomId) + u"/participants"_s, {}, "GET");
    if (listed)
        for (const auto &participant : listed->array())
            if (participant.toObject().value(u"identity"_s).toString() ==
                QString::fromLatin1(identity))
                return participant.toObject();
    // Without a matching entry the object is empty, so its connected value reads as false and its
    // tracks as an empty array.
    return {};
}

bool RoomPrepareFixture::mediaCaughtUp(platform::media::MediaRoom &room, const char *roomId,
                                       const char *identity)
{
    // Grows with each call in the process, so the mark left by call 1 cannot satisfy the wait of
    // call 2.
    static int marks = 0;
    const std::string mark = std::to_string(++marks);
    bool dataCame = false;
    QObject context;
    // Connected before the mark is sent, so that its arrival cannot be missed; the flag stays set
    // once the mark has come.
    QObject::connect(&room, &platform::media::MediaRoom::eventOccurred, &context,
                     [&](const platform::media::RoomEvent &event) {
                         const auto *data = std::get_if<platform::media::DataReceived>(&event);
                         dataCame = dataCame || (data && data->message.topic == u"caughtUp"_s &&
                                                 data->message.payload.toStdString() == mark);
                     });
    // The link makes its calls in order, after those of the steps before.
    link->editParticipantMetadata(roomId, identity, {{"caughtUp", mark}});
    // Sent after the metadata, and both must arrive: when they have, earlier updates made over
    // this link have reached the room as well.
    link->sendServerData(roomId, {identity}, "caughtUp", mark);
    return QTest::qWaitFor(
        [&] {
            // Read anew at each turn, as there may be no local participant yet.
            const auto local = room.localParticipant();
            return dataCame && local &&
                   QJsonDocument::fromJson(local->metadata.toUtf8())
                           .object()
                           .value(u"caughtUp"_s)
                           .toString()
                           .toStdString() == mark;
        },
        kStateWaitMs);
}

// A client context serves a single call and cannot be copied, hence a new one on the heap each
// time. The deadline makes an unanswered call fail after five seconds instead of blocking the
// test.
std::unique_ptr<grpc::ClientContext> RoomPrepareFixture::asAlice()
{
    auto context = std::make_unique<grpc::ClientContext>();
    context->AddMetadata("authorization", std::string("Bearer ") + seed::aliceToken);
    context->AddMetadata("zqx-validation-key", seed::aliceValidationKey);
    context->set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(5));
    return context;
}

grpc::Status RoomPrepareFixture::approve(const char *roomId, const char *participantId)
{
    v1::ApproveRoomJoinRequest request;
    request.set_roomid(roomId);
    request.set_participantid(participantId);
    google::protobuf::Empty empty;
    // The call blocks until the answer, and the temporary context lives to the end of the full
    // expression, so the raw pointer stays valid throughout.
    return m_moderator->ApproveJoinRequest(asAlice().get(), request, &empty);
}

grpc::Status RoomPrepareFixture::reject(const char *roomId, const char *participantId)
{
    v1::RejectRoomJoinRequest request;
    request.set_roomid(roomId);
    request.set_participantid(participantId);
    google::protobuf::Empty empty;
    return m_moderator->RejectJoinRequest(asAlice().get(), request, &empty);
}

} // namespace kelvara::testing
