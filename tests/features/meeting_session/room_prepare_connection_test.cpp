// The pre-join holder's media connection: the token request, the room on the test media server,
// the tracks published on entry, the leaving, and every way the connect can go wrong.
#include "features/meeting_session/room_prepare_fixture.h"
#include "rtc_node_peer.h"
#include "support/backend_calls.h"

#include "kelvara/v1/room_manager_service.pb.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTcpServer>
#include <QTest>

#include <iostream>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using namespace models::room_prepare_event;
using models::RoomAdmission;
namespace seed = backend::seed;

// The full gRPC method path, under which the fault table counts calls and takes faults; it has to
// match package, service and method to the letter.
constexpr const char *kGetRoomToken = "/kelvara.v1.RoomManagerService/GetRoomToken";
const QString kAlice = QString::fromLatin1(backend::seed::aliceId);

// Adds to the fixture a holder with a running preview, a look at the last token request and a wait
// for the media server to forget a user. The tests then drive the holder by events and read the
// outcome from its state, from the engine's counters and from the media server itself.
class RoomPrepareConnectionTest : public RoomPrepareFixture {
protected:
    // A holder that passed the join check of the room, with camera and microphone on; null when
    // it does not get there.
    [[nodiscard]] std::unique_ptr<room::RoomPrepareBloc> previewing(const char *roomId)
    {
        // checkRoom returns void and its assertions leave only checkRoom, so the failure has to be
        // asked for here to stop this helper too.
        auto bloc = makeBloc();
        checkRoom(*bloc, roomId);
        if (HasFatalFailure())
            return nullptr;
        bloc->add(Initialize{true, true});
        // The tracks appear in the state some time after the event, so both are waited for;
        // connecting sooner would test a holder without a preview.
        if (!QTest::qWaitFor([&] { return bloc->state().videoTrack && bloc->state().audioTrack; },
                             kStateWaitMs)) {
            ADD_FAILURE() << "the preview has no camera and microphone";
            return nullptr;
        }
        return bloc;
    }

    // Reads back what the backend really received. As the function returns a value it cannot use
    // ASSERT, so without a recorded call it reports a failure and returns an empty request.
    v1::GetRoomTokenRequest lastTokenRequest()
    {
        v1::GetRoomTokenRequest request;
        const auto call = faults().last(kGetRoomToken);
        EXPECT_TRUE(call.has_value());
        if (call)
            request.ParseFromString(call->requestBytes);
        return request;
    }

    // Waits until the media server no longer lists the identity in the room. Well within the
    // server's ping timeout (15 s): a room that left is gone by then, one merely dropped is not.
    [[nodiscard]] bool mediaServerLost(const char *roomId, const char *identity,
                                       int timeoutMs = 10000)
    {
        // Asks the server again at each turn of the wait, while the event loop keeps running so
        // that the client can finish its leave.
        return QTest::qWaitFor(
            [&] { return !mediaParticipants(roomId).contains(QString::fromLatin1(identity)); },
            timeoutMs);
    }
};

TEST_F(RoomPrepareConnectionTest,
       TheTokenRequestCarriesTheDesktopTheTrimmedNameAndConsentOnlyIfAsked)
{
    struct Row {
        const char *room;
        bool uncheckConsent;
        bool consentSent;
    };
    // The consent is sent only where the room asks for it. The checkbox starts switched on, so one
    // toggle gives false in the second row; the third row expects false because nothing is sent
    // and the field keeps its default.
    const Row rows[] = {
        {seed::freeRoom, false, true},       // the room asks: the checkbox's value, on
        {seed::freeRoom, true, false},       // the room asks: the checkbox's value, off
        {seed::temporaryRoom, false, false}, // the room does not ask: nothing
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.room) + (row.uncheckConsent ? " unchecked" : ""));
        auto bloc = makeBloc();
        ASSERT_NO_FATAL_FAILURE(checkRoom(*bloc, row.room));
        if (row.uncheckConsent)
            bloc->add(ToggleAgreementAnalyticsSending{});
        auto payload = std::make_shared<models::RoomConnectInfoPayload>();
        payload->roomId = QString::fromLatin1(row.room);
        // The invite in the payload must not end up in the token request: the check below expects
        // that field to be empty. The blanks around the name on the next line must be gone both in
        // the request and in the room.
        payload->inviteId = u"invite-x"_s;
        payload->userName = u"  Alice A.  "_s;
        bloc->add(ConnectToRoom{payload, false, false});
        // The holder turns to loading before add returns (the fixture's connect asserts this), so
        // no longer loading means that this attempt has ended, not that it has yet to begin.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !isLoading(bloc->state().connectRoomStatus); },
                                    kStateWaitMs));

        const auto request = lastTokenRequest();
        EXPECT_EQ(request.roomid(), row.room);
        EXPECT_EQ(request.devicetype(), v1::PARTICIPANT_DEVICE_TYPE_DESKTOP);
        EXPECT_EQ(request.displayname(), "Alice A.");
        EXPECT_TRUE(request.inviteid().empty());
        EXPECT_EQ(request.givenanalyticsagreement(), row.consentSent);

        // A reference into the holder, good only until the state changes or the holder goes; it is
        // not used after the Disconnect below.
        const auto &connected = bloc->state();
        ASSERT_EQ(connected.connectRoomStatus, RequestStatus{RequestSuccess{}});
        ASSERT_TRUE(connected.room);
        EXPECT_EQ(connected.room.get()->name(), QString::fromLatin1(row.room));
        EXPECT_EQ(connected.room.get()->localParticipant()->name, u"Alice A."_s);
        EXPECT_EQ(connected.admission, RoomAdmission::admitted); // the owner does not wait
        EXPECT_TRUE(connected.room.get()->localParticipant()->publications.isEmpty());

        bloc->add(Disconnect{});
        ASSERT_TRUE(QTest::qWaitFor([&] { return isInitial(bloc->state().connectRoomStatus); }));
        EXPECT_FALSE(bloc->state().room);
        // The holder goes first, so that nothing it still owns counts in the check that follows.
        bloc.reset();
        EXPECT_TRUE(nothingLeft());
    }
}

TEST_F(RoomPrepareConnectionTest, OnEntryThePeerGetsExactlyTheTracksSwitchedOnAndLosesThemOnLeave)
{
    // An independent client in the same room, so that the tracks are judged by what arrives at
    // another participant and not by what the sender believes. It joins first and therefore sees
    // Alice come in.
    RtcNodePeer node;
    ASSERT_TRUE(node.isReady()) << node.whyNotReady().toStdString();
    // The room is spelled out here and has to be the one behind seed::freeRoom, or the peer would
    // never meet Alice.
    ASSERT_TRUE(node.call(u"connect"_s, {{u"url"_s, QString::fromStdString(link->signalUrl())},
                                         {u"token"_s, sfu.token(u"room-free"_s, u"node"_s)}}))
        << node.lastError().toStdString();

    auto bloc = previewing(seed::freeRoom);
    ASSERT_TRUE(bloc);
    ASSERT_NO_FATAL_FAILURE(connect(*bloc, seed::freeRoom));
    ASSERT_EQ(bloc->state().connectRoomStatus, RequestStatus{RequestSuccess{}});
    ASSERT_TRUE(node.waitForEvent(u"participantConnected"_s, {{u"identity"_s, kAlice}}));
    // The entry is over at the server, and it holds no track of Alice's.
    const QJsonObject entered = mediaEntry(seed::freeRoom, seed::aliceId);
    ASSERT_TRUE(entered.value(u"connected"_s).toBool());
    EXPECT_TRUE(entered.value(u"tracks"_s).toArray().isEmpty());
    EXPECT_TRUE(bloc->state().room.get()->localParticipant()->publications.isEmpty());
    // Looked up only after the peer has seen Alice enter: the preview is running at this point,
    // yet its tracks must not go out before PublishTracks.
    EXPECT_FALSE(node.hasEvent(u"trackSubscribed"_s, {{u"identity"_s, kAlice}}));

    // Kept from before the publishing, to show later that the very tracks of the preview were
    // published and not newly opened ones.
    const auto camera = bloc->state().videoTrack;
    const auto microphone = bloc->state().audioTrack;
    bloc->add(PublishTracks{});
    ASSERT_TRUE(node.waitForEvent(u"trackSubscribed"_s,
                                  {{u"identity"_s, kAlice}, {u"kind"_s, u"video"_s}}));
    ASSERT_TRUE(node.waitForEvent(u"trackSubscribed"_s,
                                  {{u"identity"_s, kAlice}, {u"kind"_s, u"audio"_s}}));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return node.framesOf(kAlice, u"video"_s) > 0; }, kStateWaitMs));
    QTest::qWait(1000); // past the encoder's start-up, which sends its first frames slower
    const int framesBefore = node.framesOf(kAlice, u"video"_s);
    QTest::qWait(3000); // the measured span
    // Frames gained over the three seconds: 78 more give 26 fps and pass, 74 give about 24.7 and
    // fail. Dividing by 3.0 keeps the fraction.
    const double fps = (node.framesOf(kAlice, u"video"_s) - framesBefore) / 3.0;
    std::cout << "preview camera at the peer: " << fps << " fps" << std::endl;
    EXPECT_GE(fps, 25.0);
    QList<std::shared_ptr<platform::media::MediaTrack>> published;
    for (const auto &publication : bloc->state().room.get()->localParticipant()->publications)
        published.append(publication->track);
    // Two entries that include both preview tracks leave no space for a duplicate or a third one,
    // whatever their order.
    EXPECT_EQ(published.size(), 2);
    EXPECT_TRUE(published.contains(camera.shared()) && published.contains(microphone.shared()));

    // Started before the Disconnect, because the two waits below have limits of their own that add
    // up to more than ten seconds; only the total shows that the leave was prompt.
    QElapsedTimer leaving;
    leaving.start();
    bloc->add(Disconnect{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return isInitial(bloc->state().connectRoomStatus); }));
    // The copies above keep the tracks alive, so this shows that the Disconnect stopped them
    // rather than that they were destroyed.
    EXPECT_TRUE(camera.get()->isStopped() && microphone.get()->isStopped());
    // The leave is told: the peer hears of it well before the server's ping timeout (15 s).
    ASSERT_TRUE(node.waitForEvent(u"participantDisconnected"_s, {{u"identity"_s, kAlice}}, 10000));
    EXPECT_LT(leaving.elapsed(), 10000);
    bloc.reset();
    EXPECT_TRUE(nothingLeft());
}

TEST_F(RoomPrepareConnectionTest, AHandedOverRoomOutlivesTheHolderAndOneThatWasNotIsLeft)
{
    auto handed = previewing(seed::freeRoom);
    ASSERT_TRUE(handed);
    ASSERT_NO_FATAL_FAILURE(connect(*handed, seed::freeRoom));
    ASSERT_EQ(handed->state().connectRoomStatus, RequestStatus{RequestSuccess{}});
    // A second owner of the room, as the screen that takes it over would be; without it the room
    // could not outlive the holder.
    auto room = handed->state().room.shared();
    // PublishTracks is what separates the two halves of this test: after it, destroying the holder
    // leaves the room alone, and without it the holder takes the room down with itself.
    handed->add(PublishTracks{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return room->localParticipant()->publications.size() == 2; },
                                kStateWaitMs));
    handed.reset();
    // The room still talks to the server after the holder: a leave sent on its way out would
    // have ended that first.
    ASSERT_TRUE(mediaCaughtUp(*room, seed::freeRoom, seed::aliceId));
    EXPECT_EQ(room->connectionState(), platform::media::ConnectionState::Connected);
    EXPECT_EQ(engine->openTracks(), 2);
    // Nobody else leaves the room now, so the test does, and waits for the end of the leave before
    // it gives up the last reference of its own.
    QCoro::waitFor(room->disconnect());
    room.reset();
    EXPECT_TRUE(nothingLeft());

    auto kept = previewing(seed::freeRoom);
    ASSERT_TRUE(kept);
    ASSERT_NO_FATAL_FAILURE(connect(*kept, seed::freeRoom));
    ASSERT_EQ(kept->state().connectRoomStatus, RequestStatus{RequestSuccess{}});
    // Connected but never handed over: the holder's end must close devices and room, and also tell
    // the server, which is why the list of participants is checked as well.
    kept.reset();
    EXPECT_TRUE(mediaServerLost(seed::freeRoom, seed::aliceId));
    EXPECT_TRUE(nothingLeft());
}

// Puts Bob in a room where a moderator has to let him in. The answers come through the fixture's
// approve and reject, sent as Alice, and reach Bob's holder by way of the media server.
class WaitingRoomTest : public RoomPrepareConnectionTest {
protected:
    // Bob, whose join request the waiting room holds, connected and waiting; `admissions`
    // counts each change of his admission. Null when he does not get there.
    [[nodiscard]] std::unique_ptr<room::RoomPrepareBloc> waitingBob()
    {
        // Comes before the first call of the holder, the join check inside previewing, so that the
        // requests from there on carry Bob's credentials.
        signInAsBob();
        auto bloc = previewing(seed::waitingRoom);
        if (!bloc)
            return nullptr;
        // Watching begins before the connect, so that the admission none is on record before
        // waiting. States that repeat the last admission are skipped: none, none, waiting, waiting
        // gives just none, waiting.
        bloc->watch(&m_context, [this](const models::RoomPrepareState &s) {
            if (admissions.isEmpty() || admissions.last() != s.admission)
                admissions.append(s.admission);
        });
        connect(*bloc, seed::waitingRoom, u"Bob"_s);
        if (HasFatalFailure() || !bloc->state().room ||
            bloc->state().connectRoomStatus != RequestStatus{RequestSuccess{}}) {
            ADD_FAILURE() << "Bob is not in the waiting room";
            return nullptr;
        }
        return bloc;
    }
    // The admission comes to be, and stays once all the media server sent Bob has reached him.
    [[nodiscard]] bool settlesOn(const room::RoomPrepareBloc &bloc, RoomAdmission admission)
    {
        // Reaching the value is not enough, as a later message might still change it. After the
        // wait a mark is sent through the media server, and once it has arrived the admission is
        // compared again.
        const bool reached =
            QTest::qWaitFor([&] { return bloc.state().admission == admission; }, kStateWaitMs);
        return reached && bloc.state().room &&
               mediaCaughtUp(*bloc.state().room.get(), seed::waitingRoom, seed::bobId) &&
               bloc.state().admission == admission;
    }

    // Successive admissions without repeats, so a change away and back would show as extra
    // entries.
    QList<RoomAdmission> admissions;

private:
    // Context of the watch; a member, because the watch has to last beyond the call that sets it
    // up.
    QObject m_context;
};

TEST_F(WaitingRoomTest, AnApprovalLetsTheUserInOnce)
{
    auto bloc = waitingBob();
    ASSERT_TRUE(bloc);
    EXPECT_EQ(bloc->state().admission, RoomAdmission::waiting);
    EXPECT_TRUE(bloc->state().room.get()->localParticipant()->publications.isEmpty());
    ASSERT_TRUE(approve(seed::waitingRoom, seed::bobId).ok());
    ASSERT_TRUE(settlesOn(*bloc, RoomAdmission::admitted));
    // The status is ignored on purpose: the backend may accept or refuse the repeat, but the
    // user's admission must not move.
    approve(seed::waitingRoom, seed::bobId); // a second answer, whatever the server says
    EXPECT_TRUE(settlesOn(*bloc, RoomAdmission::admitted));
    // The whole history is compared, so a second admission or a step back to waiting would show.
    // The outer parentheses keep the commas of the list from splitting the macro's arguments.
    EXPECT_TRUE(admissions ==
                (QList{RoomAdmission::none, RoomAdmission::waiting, RoomAdmission::admitted}))
        << toText(admissions).toStdString();

    bloc->add(PublishTracks{});
    const auto room = bloc->state().room.shared();
    EXPECT_TRUE(QTest::qWaitFor([&] { return room->localParticipant()->publications.size() == 2; },
                                kStateWaitMs));
}

// Goes without waitingBob, which returns only after the connect has ended; here the approval has
// to arrive while the connect may still be running.
TEST_F(WaitingRoomTest, AnApprovalRightAfterTheConnectIsNotLost)
{
    signInAsBob();
    auto bloc = previewing(seed::waitingRoom);
    ASSERT_TRUE(bloc);
    auto payload = std::make_shared<models::RoomConnectInfoPayload>();
    payload->roomId = QString::fromLatin1(seed::waitingRoom);
    payload->userName = u"Bob"_s;
    bloc->add(ConnectToRoom{payload, false, false});
    // The moderator answers as soon as the media server knows the user.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return mediaParticipants(seed::waitingRoom).contains(QString::fromLatin1(seed::bobId));
        },
        kStateWaitMs));
    ASSERT_TRUE(approve(seed::waitingRoom, seed::bobId).ok());
    // Either order is fine for the outcome: the approval may come before or after the connect
    // succeeds, and in both cases the user must end up admitted.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !isLoading(bloc->state().connectRoomStatus); }, kStateWaitMs));
    EXPECT_EQ(bloc->state().connectRoomStatus, RequestStatus{RequestSuccess{}});
    EXPECT_TRUE(settlesOn(*bloc, RoomAdmission::admitted));
}

TEST_F(WaitingRoomTest, AnApprovalSentByAParticipantKeepsTheUserWaiting)
{
    auto bloc = waitingBob();
    ASSERT_TRUE(bloc);
    int approvals = 0;
    // Declared after the counter and so destroyed before it, which ends the connection before the
    // lambda's reference becomes invalid.
    QObject context;
    // Qt calls slots in the order in which they were connected. The holder connected first, so
    // once this counter is at one the holder has dealt with the message too.
    QObject::connect(bloc->state().room.get(), &platform::media::MediaRoom::eventOccurred, &context,
                     [&](const platform::media::RoomEvent &event) {
                         const auto *data = std::get_if<platform::media::DataReceived>(&event);
                         approvals += data && data->message.topic == u"joinRequestApproved"_s;
                     });
    ASSERT_TRUE(sfu.control(u"/rooms/room-waiting/synthetic"_s, {{u"identity"_s, u"mallory"_s}}));
    // Same topic as a real approval, but sent by another participant. The topic alone must not
    // admit anyone.
    ASSERT_TRUE(sfu.control(u"/rooms/room-waiting/participants/mallory/data"_s,
                            {{u"payload"_s, u"{}"_s}, {u"topic"_s, u"joinRequestApproved"_s}}));
    // Bob's room has had the message, and the holder its turn at it (it listens first).
    ASSERT_TRUE(QTest::qWaitFor([&] { return approvals == 1; }, kStateWaitMs));
    EXPECT_EQ(bloc->state().admission, RoomAdmission::waiting);

    // A real answer still gets through, so the holder has ignored the one message and not stopped
    // listening.
    ASSERT_TRUE(reject(seed::waitingRoom, seed::bobId).ok());
    EXPECT_TRUE(settlesOn(*bloc, RoomAdmission::rejected));
    bloc->add(Disconnect{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return isInitial(bloc->state().connectRoomStatus); }));
    // A leave wipes the verdict, so a rejection does not carry over to the next attempt.
    EXPECT_EQ(bloc->state().admission, RoomAdmission::none);
    bloc.reset();
    EXPECT_TRUE(nothingLeft());
}

TEST_F(RoomPrepareConnectionTest, AConnectThatGoesWrongEndsInAFailureWithNothingLeft)
{
    // Listening for a moment yields a port that was free; after the close nobody answers there, so
    // the connection is refused quickly.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString unreachable = u"ws://127.0.0.1:%1"_s.arg(closed.serverPort());
    closed.close();

    struct Row {
        const char *name;
        std::function<void()> arrange;
        QString serverUrl;
        Failure failure;
    };
    // Builds the arrange step for a row. It spoils just the next token, so it has to run anew in
    // the row, and it holds the mutex because the backend reads the same state.
    const auto spoil = [this](backend::SpoiledMediaToken how) {
        return [this, how] {
            std::lock_guard lock(state().mutex);
            state().spoilNextMediaToken = how;
        };
    };
    // A token that is empty counts as a failure of the token step, while one that is present but
    // not accepted counts as a failure to connect. An empty serverUrl makes makeBloc use the real
    // media server.
    const Row rows[] = {
        {"empty token", spoil(backend::SpoiledMediaToken::Empty), {}, RoomTokenFailure{}},
        {"expired token", spoil(backend::SpoiledMediaToken::Expired), {}, RoomConnectFailure{}},
        {"token of another room",
         spoil(backend::SpoiledMediaToken::OtherRoom),
         {},
         RoomConnectFailure{}},
        {"nobody listens", [] {}, unreachable, RoomConnectFailure{}},
        {"the media server never answers",
         [this] {
             ASSERT_TRUE(sfu.control(u"/faults"_s, {{u"silentJoin"_s, true}}));
         },
         {},
         RoomConnectFailure{}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange();
        auto bloc = makeBloc(row.serverUrl);
        ASSERT_NO_FATAL_FAILURE(checkRoom(*bloc, seed::freeRoom));
        // Devices are switched on in the preview and in the connect, so that the failing attempt
        // has open tracks to give back.
        bloc->add(Initialize{true, true});
        auto payload = std::make_shared<models::RoomConnectInfoPayload>();
        payload->roomId = QString::fromLatin1(seed::freeRoom);
        payload->userName = u"Alice"_s;
        bloc->add(ConnectToRoom{payload, true, true});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !isLoading(bloc->state().connectRoomStatus); },
                                    kStateWaitMs));
        EXPECT_EQ(bloc->state().connectRoomStatus, RequestStatus{RequestFailure{row.failure}});
        EXPECT_FALSE(bloc->state().room);
        // Checked while the holder still exists: the failure itself has to drop the room, not the
        // holder's destruction.
        EXPECT_TRUE(QTest::qWaitFor([&] { return engine->liveRooms() == 0; }));
        bloc.reset();
        EXPECT_TRUE(nothingLeft());
        EXPECT_TRUE(mediaServerLost(seed::freeRoom, seed::aliceId));
        // Switched off after the row, so that the server answers joins again; in rows that never
        // set it this changes nothing.
        sfu.control(u"/faults"_s, {{u"silentJoin"_s, false}});
    }
}

TEST_F(RoomPrepareConnectionTest,
       ADeviceTheSettingsTurnOnButTheMachineLacksStaysOffAndTheJoinGoesOn)
{
    using platform::media::TrackSource;
    // Takes out the whole kind, so that there is no second device to fall back on.
    const auto unplugAll = [this](const QString &kind) {
        auto devices = engine->testDevices()->list();
        devices.removeIf([&](const platform::media::MediaDevice &d) { return d.kind == kind; });
        engine->testDevices()->replaceAll(devices);
    };
    const QString noMicrophone = platform::media::kAudioInputKind;
    const QString noCamera = platform::media::kVideoInputKind;
    struct Row {
        const char *name;
        QStringList unplugged;
        // The preview runs with both on before the unplugging; the connect then carries no
        // devices and the preview tracks are handed over, as from the pre-join screen.
        bool preview;
        QList<TrackSource> published;
    };
    const Row rows[] = {
        {"neither camera nor microphone", {noMicrophone, noCamera}, false, {}},
        {"no camera", {noCamera}, false, {TrackSource::Microphone}},
        {"the microphone unplugged during the preview",
         {noMicrophone},
         true,
         {TrackSource::Camera}},
        {"both unplugged during the preview", {noMicrophone, noCamera}, true, {}},
    };
    // Taken before any unplugging and put back at the start of a row, so that the rows do not
    // depend on each other.
    const auto everyDevice = engine->testDevices()->list();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        engine->testDevices()->replaceAll(everyDevice);
        auto bloc = row.preview ? previewing(seed::freeRoom) : makeBloc();
        ASSERT_TRUE(bloc);
        if (!row.preview) {
            ASSERT_NO_FATAL_FAILURE(checkRoom(*bloc, seed::freeRoom));
        }
        for (const QString &kind : row.unplugged)
            unplugAll(kind);
        if (row.preview) {
            // The switch and the track must go together. For the microphone row this waits for the
            // microphone off without a track and the camera still on with one.
            const bool micLeft = !row.unplugged.contains(noMicrophone);
            const bool cameraLeft = !row.unplugged.contains(noCamera);
            ASSERT_TRUE(QTest::qWaitFor([&] {
                const auto &now = bloc->state();
                return now.micEnabled == micLeft && bool(now.audioTrack) == micLeft &&
                       now.cameraEnabled == cameraLeft && bool(now.videoTrack) == cameraLeft;
            }));
        }
        auto payload = std::make_shared<models::RoomConnectInfoPayload>();
        payload->roomId = QString::fromLatin1(seed::freeRoom);
        payload->userName = u"Alice"_s;
        // With a preview the connect opens nothing, and PublishTracks hands over what is left.
        // Without one the connect opens the devices itself.
        bloc->add(ConnectToRoom{payload, !row.preview, !row.preview});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !isLoading(bloc->state().connectRoomStatus); },
                                    kStateWaitMs));
        ASSERT_EQ(bloc->state().connectRoomStatus, RequestStatus{RequestSuccess{}});
        ASSERT_TRUE(bloc->state().room);
        EXPECT_EQ(bloc->state().admission, RoomAdmission::admitted);
        // Reads the participant from the current state at each use instead of keeping a pointer
        // across the waits.
        const auto local = [&] { return bloc->state().room.get()->localParticipant(); };
        if (row.preview)
            bloc->add(PublishTracks{});
        // Where nothing is to be published, this wait and the next can pass at once. The catch-up
        // after them gives a late track time to show before the lists are compared.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return local()->publications.size() == row.published.size(); }, kStateWaitMs));
        // The server holds what the room published, and the room is caught up with it.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return mediaEntry(seed::freeRoom, seed::aliceId)
                           .value(u"tracks"_s)
                           .toArray()
                           .size() == row.published.size();
            },
            kStateWaitMs));
        ASSERT_TRUE(mediaCaughtUp(*bloc->state().room.get(), seed::freeRoom, seed::aliceId));
        QList<TrackSource> published;
        for (const auto &publication : local()->publications)
            published.append(publication->source);
        EXPECT_EQ(published, row.published);

        bloc->add(Disconnect{});
        ASSERT_TRUE(QTest::qWaitFor([&] { return isInitial(bloc->state().connectRoomStatus); }));
        bloc.reset();
        EXPECT_TRUE(nothingLeft());
    }
}

TEST_F(RoomPrepareConnectionTest, ASecondConnectWhileTheFirstRunsIsIgnored)
{
    auto bloc = makeBloc();
    ASSERT_NO_FATAL_FAILURE(checkRoom(*bloc, seed::freeRoom));
    auto payload = std::make_shared<models::RoomConnectInfoPayload>();
    payload->roomId = QString::fromLatin1(seed::freeRoom);
    payload->userName = u"Alice"_s;
    bloc->add(ConnectToRoom{payload, false, false});
    // Sent with no event loop in between, so the first attempt is certainly still loading.
    bloc->add(ConnectToRoom{payload, false, false});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !isLoading(bloc->state().connectRoomStatus); }, kStateWaitMs));
    // A further attempt, now after the first has ended, must not ask for a token either.
    bloc->add(ConnectToRoom{payload, false, false});
    // A request wrongly sent would take time to reach the backend, so the count is read only after
    // the backend has caught up.
    ASSERT_TRUE(backendCaughtUp(clients()));
    EXPECT_EQ(faults().count(kGetRoomToken), 1);
    EXPECT_EQ(engine->liveRooms(), 1);
}

TEST_F(RoomPrepareConnectionTest, AHolderClosedMidConnectLeavesNothing)
{
    // Keeps the token request unanswered in the first arrangement; the second one clears it and
    // stops the connect one step later, at the media server.
    backend::Fault hanging;
    hanging.hang = true;
    faults().set(kGetRoomToken, hanging);
    struct Arrangement {
        const char *name;
        std::function<void()> arrange;
        std::function<bool()> reached; // the connect has got that far
    };
    const Arrangement arrangements[] = {
        {"closed while the token is on its way", [] {},
         [this] { return faults().count(kGetRoomToken) == 1; }},
        {"closed while the media server is asked",
         [this] {
             faults().clear();
             ASSERT_TRUE(sfu.control(u"/faults"_s, {{u"silentJoin"_s, true}}));
         },
         [this] { return answeredIn(callLog(), kGetRoomToken) && engine->liveRooms() == 1; }},
    };
    for (const auto &[name, arrange, reached] : arrangements) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(arrange());
        auto bloc = makeBloc();
        ASSERT_NO_FATAL_FAILURE(checkRoom(*bloc, seed::freeRoom));
        bloc->add(Initialize{true, true});
        auto payload = std::make_shared<models::RoomConnectInfoPayload>();
        payload->roomId = QString::fromLatin1(seed::freeRoom);
        payload->userName = u"Alice"_s;
        bloc->add(ConnectToRoom{payload, true, true});
        // Closing sooner would only test a connect that had not yet begun its step; the status
        // check that follows confirms that it has not ended either.
        ASSERT_TRUE(QTest::qWaitFor(reached, kStateWaitMs));
        ASSERT_TRUE(isLoading(bloc->state().connectRoomStatus));
        bloc.reset();
        EXPECT_TRUE(nothingLeft());
        EXPECT_TRUE(mediaParticipants(seed::freeRoom).isEmpty());
    }
}

TEST_F(RoomPrepareConnectionTest, TwentyConnectsAndLeavesLeaveNoDeviceOpenAndNoRoomAlive)
{
    for (int cycle = 0; cycle < 20; ++cycle) {
        SCOPED_TRACE(cycle);
        auto bloc = previewing(seed::freeRoom);
        ASSERT_TRUE(bloc);
        ASSERT_NO_FATAL_FAILURE(connect(*bloc, seed::freeRoom));
        ASSERT_EQ(bloc->state().connectRoomStatus, RequestStatus{RequestSuccess{}});
        bloc->add(PublishTracks{});
        // Follows the publishing without a wait, so the leave has to cope with tracks that may
        // still be on their way out.
        bloc->add(Disconnect{});
        ASSERT_TRUE(QTest::qWaitFor([&] { return isInitial(bloc->state().connectRoomStatus); }));
        bloc.reset();
        // Fatal, so that the first cycle with a leftover stops the test and its number appears in
        // the trace.
        ASSERT_TRUE(nothingLeft())
            << engine->openTracks() << " tracks open, " << engine->liveRooms() << " rooms alive";
    }
    EXPECT_TRUE(mediaServerLost(seed::freeRoom, seed::aliceId));
    // Twenty previews with a camera and a microphone make 40 tracks. A higher number would mean
    // that connecting or publishing opened devices again.
    EXPECT_EQ(engine->tracksMade(), 40);
}

} // namespace
} // namespace kelvara::testing
