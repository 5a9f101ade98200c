// The meeting page's top bar and prompts end to end: joined through the pre-join screen against
// the local backend (Alice moderating over gRPC), the test media server and Node peers.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "features/meeting_screen/ui/bars/elapsed_time_text.h"
#include "features/meeting_screen/ui/bars/recording_indicator.h"
#include "features/meeting_screen/ui/meeting_prompt_dialogs.h"
#include "platform/media/media_room.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"

#include <QJsonDocument>
#include <QTest>

#include <grpcpp/grpcpp.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

namespace event = models::meeting_room_event;
namespace media = platform::media;
using models::RoomNewState;

const QString kRoomName = QString::fromLatin1(backend::seed::freeRoom);
const std::string kStopRecord = "/kelvara.v1.RoomManagerService/StopRecord";
constexpr int kMicrophoneSource = 2; // as the signalling protocol numbers it

class MeetingAppbarE2e : public MeetingPageE2eFixture {
protected:
    bool control(const QString &path, const QJsonObject &body = {})
    {
        return sfu.control(u"/rooms/"_s + kRoomName + path, body).has_value();
    }
    // The room's metadata as the media server sends it to everyone: the free room's settings
    // with these keys.
    bool setRoomMetadata(const QJsonObject &keys)
    {
        QJsonObject metadata{{u"ownerId"_s, u"alice"_s},
                             {u"roomType"_s, u"ROOM_TYPE_ALL_ON_SCREEN"_s},
                             {u"roomPrivacy"_s, u"ROOM_PRIVACY_FREE"_s},
                             {u"permanent"_s, false}};
        for (auto key = keys.begin(); key != keys.end(); ++key)
            metadata.insert(key.key(), key.value());
        return control(u"/metadata"_s,
                       {{u"metadata"_s, QString::fromUtf8(QJsonDocument(metadata).toJson())}});
    }
    bool moderating()
    {
        return QTest::qWaitFor(
            [&] { return isModerator(meeting().state().rooms.localParticipantMeta); },
            kStateWaitMs);
    }
    static bool isModerator(const models::ParticipantMeta &meta)
    {
        return meta.permissions.contains(models::ParticipantPermissions::moderateRoom) &&
               meta.permissions.contains(models::ParticipantPermissions::modifyPermissions);
    }
    QList<room::MeetingPromptDialog *> shown(const char *name) const
    {
        QList<room::MeetingPromptDialog *> open;
        for (auto *prompt : page()->findChildren<room::MeetingPromptDialog *>())
            if (prompt->objectName() == QLatin1String(name) && prompt->isVisible())
                open.append(prompt);
        return open;
    }
    void startRecording()
    {
        v1::StartRecordRequest start;
        start.set_roomid(kRoom);
        google::protobuf::Empty empty;
        ASSERT_TRUE(moderator().StartRecord(asAlice().get(), start, &empty).ok());
        ASSERT_TRUE(QTest::qWaitFor([&] { return meeting().state().rooms.roomMeta.recording; },
                                    kStateWaitMs));
    }
    // A moderator who was left alone in a recorded meeting: the prompt is open.
    void leftAloneWhileRecording(std::unique_ptr<ManualClock> &clock)
    {
        ASSERT_NO_FATAL_FAILURE(join());
        auto &anna = addPeer(u"peer-anna"_s, u"Анна"_s);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(grantModerator(ownIdentity(), true).ok());
        ASSERT_TRUE(moderating());
        ASSERT_NO_FATAL_FAILURE(startRecording());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return meeting().state().lists.remoteParticipantList.size() == 1; },
            kStateWaitMs));
        EXPECT_TRUE(shown("recordingEndsDialog").isEmpty());
        clock = std::make_unique<ManualClock>();
        anna.call(u"quit"_s, {}, 3000);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown("recordingEndsDialog").size() == 1; },
                                    kStateWaitMs));
    }
    // A data message on "requestTurnOnDevice" to us: from the server, or as a peer.
    bool requestTurnOn(const QString &sender, const QByteArray &payload)
    {
        const QJsonObject body{{u"payload"_s, QString::fromUtf8(payload)},
                               {u"topic"_s, u"requestTurnOnDevice"_s},
                               {u"destinations"_s, QJsonArray{ownIdentity()}}};
        return sender.isEmpty() ? control(u"/data"_s, body)
                                : control(u"/participants/"_s + sender + u"/data"_s, body);
    }
    // Our microphone as the room has it.
    bool microphoneOn() const
    {
        const auto room = meeting().state().rooms.room.shared();
        return room && room->localParticipant() &&
               room->localParticipant()->isSourceEnabled(platform::media::TrackSource::Microphone);
    }
    bool microphoneAtServer()
    {
        for (const auto &track : serverParticipant(ownIdentity())[u"tracks"_s].toArray())
            if (track[u"source"_s].toInt() == kMicrophoneSource && !track[u"muted"_s].toBool())
                return true;
        return false;
    }
};

TEST_F(MeetingAppbarE2e, TheBarShowsTheTitleTheCountAndTheRecordingsTime)
{
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_NE(find(u"RoomAppbarDesktop"_s), nullptr);
    for (const auto &[identity, name] : {std::pair{u"peer-anna"_s, u"Анна"_s},
                                         {u"peer-sveta"_s, u"Светлана"_s},
                                         {u"peer-joanna"_s, u"Joanna"_s}})
        ASSERT_NO_FATAL_FAILURE(addPeer(identity, name));
    ASSERT_TRUE(control(u"/synthetic"_s,
                        {{u"identity"_s, u"peer-waiting"_s},
                         {u"metadata"_s, uR"({"displayName": "Wes", "waiting": true})"_s}}));
    const auto count = [&] { return find<ui::KitLabel>(u"participantCount"_s)->text(); };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return meeting().state().lists.waitingParticipantList.size() == 1 &&
                   count() == u"4 participants"_s;
        },
        kStateWaitMs))
        << count().toStdString();

    // The clock runs from the meeting's start; the recording's from its own.
    const auto clock = [&] { return find<room::ElapsedTimeText>(u"meetingClock"_s)->text(); };
    EXPECT_EQ(clock().size(), 8) << clock().toStdString();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    ASSERT_TRUE(setRoomMetadata({{u"startTS"_s, now - 3723},
                                 {u"title"_s, u"Планёрка"_s},
                                 {u"recording"_s, true},
                                 {u"recordStartTS"_s, now - 123}}));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return find(u"recordingIndicator"_s) != nullptr; }, kStateWaitMs));
    const QString recorded = find<room::MeetingTimerText>(u"recordingIndicator"_s)->time();
    EXPECT_TRUE(recorded == u"00:02:03"_s || recorded == u"00:02:04"_s) << recorded.toStdString();
    EXPECT_EQ(find<ui::KitLabel>(u"roomTitle"_s)->text(), u"Планёрка"_s);
    grabToPng(*find(u"RoomAppbarDesktop"_s), u"meeting-appbar-recording"_s);
}

TEST_F(MeetingAppbarE2e, UnansweredTheRecordingStopsAtTheBackendOnce)
{
    std::unique_ptr<ManualClock> clock;
    ASSERT_NO_FATAL_FAILURE(leftAloneWhileRecording(clock));
    const int before = faults().count(kStopRecord);
    clock->advance(60s);
    EXPECT_EQ(faults().count(kStopRecord), before);
    clock->advance(1s);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return faults().count(kStopRecord) == before + 1; }, kStateWaitMs));
    // The stop has ended the recording and everything the server sent since is taken in.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !meeting().state().rooms.roomMeta.recording; }, kStateWaitMs));
    ASSERT_TRUE(caughtUpWithServer());
    EXPECT_EQ(callsSent(kStopRecord), 1);
    EXPECT_EQ(faults().count(kStopRecord), before + 1);
    EXPECT_TRUE(shown("recordingEndsDialog").isEmpty());
}

TEST_F(MeetingAppbarE2e, ContinuingComesBackAPeerClosesItAndFlapsNeverStack)
{
    std::unique_ptr<ManualClock> clock;
    ASSERT_NO_FATAL_FAILURE(leftAloneWhileRecording(clock));
    const int before = faults().count(kStopRecord);
    ASSERT_NO_FATAL_FAILURE(click(shown("recordingEndsDialog").front()->noButton()));
    EXPECT_TRUE(shown("recordingEndsDialog").isEmpty());
    clock->advance(600s);
    EXPECT_EQ(shown("recordingEndsDialog").size(), 1) << "back after ten minutes";

    // Someone joins: the prompt goes unanswered and nothing stops.
    ASSERT_NO_FATAL_FAILURE(addPeer(u"peer-joanna"_s, u"Joanna"_s));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return shown("recordingEndsDialog").isEmpty(); }, kStateWaitMs));
    clock->advance(61s);
    // A stop the prompt's end would send is started as its timer fires.
    EXPECT_EQ(callsSent(kStopRecord), 0);
    EXPECT_EQ(faults().count(kStopRecord), before);
    EXPECT_TRUE(meeting().state().rooms.roomMeta.recording);

    peers.back()->call(u"quit"_s, {}, 3000);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown("recordingEndsDialog").size() == 1; }, kStateWaitMs));
    for (int flap = 0; flap < 5; ++flap) {
        ASSERT_TRUE(setRoomMetadata({{u"recording"_s, false}}));
        ASSERT_TRUE(setRoomMetadata({{u"recording"_s, true}}));
    }
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return meeting().state().rooms.roomMeta.recording; }, kStateWaitMs));
    // Every flap the server sent has been taken in.
    ASSERT_TRUE(caughtUpWithServer());
    // An end withdraws the prompt and a recording again alone asks nothing: never two.
    EXPECT_LE(shown("recordingEndsDialog").size(), 1);
    EXPECT_EQ(callsSent(kStopRecord), 0);
    EXPECT_EQ(faults().count(kStopRecord), before);
}

TEST_F(MeetingAppbarE2e, OnlyAModeratorsRequestNamingUsOpensOneTurnOnDialog)
{
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_NO_FATAL_FAILURE(addPeer(u"peer-mo"_s, u"Мо"_s));
    ASSERT_NO_FATAL_FAILURE(addPeer(u"peer-pat"_s, u"Pat"_s));
    ASSERT_TRUE(grantModerator(u"peer-mo"_s, true).ok());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto &remote = meeting().state().lists.remoteParticipantList;
            return remote.size() == 2 && std::ranges::any_of(remote, isModerator);
        },
        kStateWaitMs));
    meeting().add(event::SelectAudioInput{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !microphoneAtServer(); }, kStateWaitMs));

    const QByteArray toUs = R"({"participantId": ")" + ownIdentity().toUtf8() + R"("})";
    struct Ignored {
        const char *what;
        QString sender;
        QByteArray payload;
    };
    const Ignored ignored[] = {
        {"malformed", {}, "{not json"},
        {"null id", {}, R"({"participantId": null})"},
        {"another's id", u"peer-mo"_s, R"({"participantId": "peer-pat"})"},
        {"not a moderator", u"peer-pat"_s, toUs},
    };
    for (const Ignored &row : ignored) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(requestTurnOn(row.sender, row.payload));
    }
    // An ignored request leaves nothing to see, and a later one of ours would only join its
    // question: this covers their relay over loopback.
    QTest::qWait(1000);
    EXPECT_TRUE(shown("turnOnDeviceDialog").isEmpty());

    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(requestTurnOn(i % 2 ? u"peer-mo"_s : QString(), toUs));
    }
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown("turnOnDeviceDialog").size() == 1; }, kStateWaitMs));
    // The other four requests leave nothing to see but a second question: this covers their
    // relay over loopback.
    QTest::qWait(500);
    auto open = shown("turnOnDeviceDialog");
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open.front()->pos(), page()->window()->mapToGlobal(QPoint(16, 72)));

    ASSERT_NO_FATAL_FAILURE(click(open.front()->noButton()));
    EXPECT_FALSE(microphoneOn()) << "refused";

    ASSERT_TRUE(requestTurnOn({}, toUs));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown("turnOnDeviceDialog").size() == 1; }, kStateWaitMs))
        << page()->findChildren<room::TurnOnDeviceRequestDialog *>().size();
    // The server has had a round trip since the refusal: a microphone it turned on would be there.
    EXPECT_FALSE(microphoneAtServer()) << "refused";
    ASSERT_NO_FATAL_FAILURE(click(shown("turnOnDeviceDialog").front()->yesButton()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return microphoneAtServer(); }, kStateWaitMs));
    // Turned on, never toggled: asked again while on, it stays on.
    ASSERT_TRUE(requestTurnOn({}, toUs));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown("turnOnDeviceDialog").size() == 1; }, kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(click(shown("turnOnDeviceDialog").front()->yesButton()));
    EXPECT_TRUE(microphoneOn());
    // A toggle would have sent the mute by the time our mark comes back from the server.
    ASSERT_TRUE(caughtUpWithServer());
    EXPECT_TRUE(microphoneOn());
    EXPECT_TRUE(microphoneAtServer());
}

} // namespace
} // namespace kelvara::testing
