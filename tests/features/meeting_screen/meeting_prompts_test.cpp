// The room screen's prompts over an in-process media room: one at a time, closed unanswered
// when what they ask about is over, and answered only as asked.
#include "features/meeting_screen/room_screen_fixture.h"

#include "features/meeting_screen/ui/bars/minute_countdown_text.h"
#include "features/meeting_screen/ui/meeting_prompt_dialogs.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

namespace media = platform::media;
using models::RoomNewState;

// Participant metadata as handed to startAs and media.join. Mo holds both moderation permissions;
// the peer below holds none, and the tests use the pair to show that the prompts depend on them.
const QString kModerator = uR"({"displayName": "Mo", "permissions":
    ["ROOM_PERMISSION_MODIFY_PERMISSIONS", "ROOM_PERMISSION_MODERATE_ROOM"]})"_s;
const QString kPeer = uR"({"displayName": "Pat"})"_s;
// The text the scripted meeting records in its sent list for a stopped recording, compared
// literally below.
const QString kStop = u"MeetingRoomEvent.stopRecording()"_s;

// Each test starts a participant, then drives the prompts from three sides: state changes on the
// scripted meeting, data messages through the media hub, and the fixture's clock. Results are read
// back from the dialogs on the page and from meeting->sent.
class MeetingPromptsTest : public RoomScreenFixture {
protected:
    void setRemoteCount(int count)
    {
        // The entries are default-made participants, since only their number matters here: zero
        // means the local participant is alone.
        meeting->change([count](RoomNewState &s) {
            s.lists.remoteParticipantList = QList<models::ParticipantMeta>(count);
        });
    }
    void setRecording(bool recording)
    {
        meeting->change([recording](RoomNewState &s) { s.rooms.roomMeta.recording = recording; });
    }
    QList<room::MeetingPromptDialog *> shown(const char *name) const
    {
        QList<room::MeetingPromptDialog *> open;
        // Hidden dialogs are left out, so a prompt that has closed but is still a child of the
        // page doesn't count as open.
        for (auto *prompt : page->findChildren<room::MeetingPromptDialog *>())
            if (prompt->objectName() == QLatin1String(name) && prompt->isVisible())
                open.append(prompt);
        return open;
    }
    // A moderator alone in a room that records: asked at once.
    void aloneWhileRecording()
    {
        startAs(u"mo"_s, kModerator);
        page->show();
        // The prompt needs someone to leave while the recording runs, so the count goes to 1 first
        // and back to 0 last. Starting a recording when already alone asks nothing.
        setRemoteCount(1);
        setRecording(true);
        setRemoteCount(0);
        ASSERT_EQ(shown("recordingEndsDialog").size(), 1);
    }
    void request(const char *sender, const QByteArray &payload)
    {
        // An empty sender goes out as server data, any other as a message from that identity. The
        // first character is read directly, so sender must not be null.
        const QString roomName = QString::fromLatin1(kRoom);
        if (*sender)
            media.hub.sendDataAs(roomName, QString::fromLatin1(sender), payload,
                                 u"requestTurnOnDevice"_s);
        else
            media.hub.sendServerData(roomName, payload, u"requestTurnOnDevice"_s);
        settle();
    }
};

TEST_F(MeetingPromptsTest, UnansweredTheRecordingStopsAfterTheMinuteOnce)
{
    aloneWhileRecording();
    auto *prompt = static_cast<room::RecordingEndsDialog *>(shown("recordingEndsDialog").front());
    EXPECT_EQ(prompt->width(), 360);
    EXPECT_EQ(prompt->message(), u"Participants left the meeting Recording will end in:"_s);
    EXPECT_EQ(prompt->countdown()->text(), u"01:00"_s);
    grabToPng(*prompt, u"recording-ends-dialog"_s);
    // After 60 s the text is at 00:00 and nothing has been sent; the stop goes out on the next
    // second, 61 s after the prompt opened.
    clock.advance(60s);
    EXPECT_EQ(prompt->countdown()->text(), u"00:00"_s);
    EXPECT_TRUE(meeting->sent.isEmpty());
    clock.advance(1s);
    EXPECT_EQ(meeting->sent, QStringList{kStop});
    EXPECT_TRUE(shown("recordingEndsDialog").isEmpty());
    clock.advance(5s);
    EXPECT_EQ(meeting->sent, QStringList{kStop});
}

TEST_F(MeetingPromptsTest, AJoinClosesThePromptAndNothingStops)
{
    aloneWhileRecording();
    setRemoteCount(1);
    EXPECT_TRUE(shown("recordingEndsDialog").isEmpty());
    // 700 s outlasts a ten-minute reminder (600 s) and the 61 s its prompt would run, so a timer
    // left behind would show up as a sent stop.
    clock.advance(700s);
    EXPECT_TRUE(shown("recordingEndsDialog").isEmpty()) << "not back once someone joined";
    EXPECT_TRUE(meeting->sent.isEmpty());
    EXPECT_FALSE(controller->isReminderRunning());
}

TEST_F(MeetingPromptsTest, ContinuingAsksAgainAfterTenMinutesAndFlapsNeverStack)
{
    aloneWhileRecording();
    // The "no" button keeps the recording going: it closes the prompt and starts the ten-minute
    // wait, 599 s + 1 s here.
    shown("recordingEndsDialog").front()->noButton()->click();
    EXPECT_TRUE(shown("recordingEndsDialog").isEmpty());
    clock.advance(599s);
    EXPECT_TRUE(shown("recordingEndsDialog").isEmpty());
    clock.advance(1s);
    EXPECT_EQ(shown("recordingEndsDialog").size(), 1) << "back after ten minutes";

    // The first stop closes the open prompt. Later restarts find the others already gone, so no
    // new departure brings it back.
    for (int flap = 0; flap < 5; ++flap) {
        setRecording(false);
        setRecording(true);
        EXPECT_LE(shown("recordingEndsDialog").size(), 1);
    }
    EXPECT_TRUE(shown("recordingEndsDialog").isEmpty()) << "recording again alone asks nothing";
    setRemoteCount(1);
    setRemoteCount(0);
    // An unrelated state change after the prompt has opened must not add a second one.
    meeting->change([](RoomNewState &s) { s.rooms.roomMeta.title = u"x"_s; });
    EXPECT_EQ(shown("recordingEndsDialog").size(), 1) << "the others gone again";
    EXPECT_TRUE(meeting->sent.isEmpty());
}

TEST_F(MeetingPromptsTest, ANonModeratorIsNeverAsked)
{
    startAs(u"pat"_s, kPeer);
    page->show();
    // The same departure during a recording as in aloneWhileRecording, so the missing permissions
    // are what keeps the prompt away.
    setRecording(true);
    setRemoteCount(1);
    setRemoteCount(0);
    EXPECT_TRUE(shown("recordingEndsDialog").isEmpty());
}

TEST_F(MeetingPromptsTest, TheTurnOnRequestIsOneDialogAtTheTopLeftAndRefusingDoesNothing)
{
    startAs(u"ann"_s, kPeer);
    auto mo = media.join(QString::fromLatin1(kRoom), u"mo"_s, kModerator);
    auto pat = media.join(QString::fromLatin1(kRoom), u"pat"_s, kPeer);
    page->show();
    // The dialog's place is compared in screen coordinates below, so the window has to be on
    // screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    settle();

    // One sender is in the room without moderation rights, the other never joined it.
    for (const char *sender : {"pat", "stranger"}) {
        SCOPED_TRACE(sender);
        request(sender, R"({"participantId": "ann"})");
        EXPECT_TRUE(shown("turnOnDeviceDialog").isEmpty()) << "not a moderator";
    }
    // Even turns come from the server (0, 2, 4) and odd ones from Mo (1, 3): both may ask, and
    // five requests still make one dialog.
    for (int i = 0; i < 5; ++i)
        request(i % 2 ? "mo" : "", R"({"participantId": "ann"})");
    const auto open = shown("turnOnDeviceDialog");
    ASSERT_EQ(open.size(), 1);
    // The dialog's position is a global one, so the window's (16, 72) is mapped to the screen
    // before comparing.
    EXPECT_EQ(open.front()->pos(), page->window()->mapToGlobal(QPoint(16, 72)));
    EXPECT_EQ(open.front()->message(), u"The organizer asks you to turn on the microphone"_s);
    grabToPng(*open.front(), u"turn-on-device-dialog"_s);

    open.front()->noButton()->click();
    settle();
    EXPECT_TRUE(shown("turnOnDeviceDialog").isEmpty());
    EXPECT_FALSE(room->localParticipant()->isSourceEnabled(media::TrackSource::Microphone));
    EXPECT_TRUE(meeting->sent.isEmpty());
    // Only an unanswered dialog holds back further requests; once refused, the next one opens a
    // new dialog.
    request("", R"({"participantId": "ann"})");
    EXPECT_EQ(shown("turnOnDeviceDialog").size(), 1) << "asked again once answered";
}

} // namespace
} // namespace kelvara::testing
