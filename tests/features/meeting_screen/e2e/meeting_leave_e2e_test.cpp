// Leaving and ending the meeting end to end: the meeting page as the program composes it, Bob
// joined through the pre-join screen, the local backend (Alice moderating over gRPC), the test
// media server and Node peers.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "core/settings/app_config_cubit.h"
#include "features/meeting_screen/ui/bars/leave_popups.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "platform/media/media_room.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"

#include <QTest>

#include <grpcpp/grpcpp.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace media = platform::media;
namespace seed = backend::seed;

// The same path serves to count calls and to plant the refusal, so it has to match the gRPC
// service and method name exactly.
constexpr auto kCloseRoom = "/kelvara.v1.RoomManagerService/CloseRoom";

class MeetingLeaveE2e : public MeetingPageE2eFixture {
protected:
    void setLeaveSettings(bool confirmOnLeave, bool hideFeedback)
    {
        // Changes a copy of the current settings, so values other than these two stay as the
        // fixture set them.
        core::AppConfigState next = settings->state();
        next.confirmWhenLeavingRoom = confirmOnLeave;
        next.hideFeedbackPage = hideFeedback;
        settings->change(next);
    }
    void becomeModerator()
    {
        // Bob is the user whose page is under test. The grant is answered before the page learns
        // of it, and a click on "leave" too early would take the participant's path, so the page's
        // own state is awaited.
        ASSERT_TRUE(grantModerator(QString::fromLatin1(seed::bobId), true).ok());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return room::isModerator(room::localParticipantMetaOf(meeting().state())); },
            kStateWaitMs));
    }
    // Whether the room may broadcast, which chooses the wording.
    void setBroadcast(bool enabled)
    {
        v1::UpdateActiveRoomRequest request;
        request.set_roomid(kRoom);
        request.set_broadcastenabled(enabled);
        google::protobuf::Empty empty;
        ASSERT_TRUE(moderator().UpdateActiveRoom(asAlice().get(), request, &empty).ok());
        // The page takes its wording from the room metadata it holds, so that is what is awaited.
        // If the room already has the wanted value, the wait ends at once.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return room::currentRoomMeta(meeting().state()).broadcastEnabled == enabled; },
            kStateWaitMs));
    }
    // The label of a button of the open card.
    QString labelOf(const QString &name) const
    {
        // A missing or hidden button gives an empty label, so a comparison with the expected text
        // fails with a readable message instead of a crash.
        auto *button = find<ui::PriorityButton>(name);
        return button && button->isVisible() ? button->label() : QString();
    }
    bool shown(const QString &name) const
    {
        QWidget *widget = find(name);
        return widget && widget->isVisible();
    }
    QString question() const
    {
        // Empty means that no question is open. The tests use this both to wait for the card and
        // to read its text.
        auto *card = find<room::LeaveConfirmPopup>(u"leaveConfirmPopup"_s);
        return card && card->isVisible() ? card->message() : QString();
    }
    // We are gone from the media server within 2 s and no device is captured any more.
    void expectGoneAndCaptureStopped()
    {
        // Three separate traces of a meeting have to vanish: the participant on the server, the
        // capturing tracks and the live room. Each has its own wait, so a failure shows which one
        // stayed.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !mediaParticipants(kRoom).contains(ownIdentity()); }, kStateWaitMs))
            << "the media server still has us";
        EXPECT_TRUE(QTest::qWaitFor([&] { return engine->openTracks() == 0; }, kStateWaitMs))
            << engine->openTracks() << " tracks still capture";
        EXPECT_TRUE(QTest::qWaitFor([&] { return engine->liveRooms() == 0; }, kStateWaitMs));
    }
};

// Each way out by rights and settings: what is asked, in which wording, and where it leads.
struct LeaveRow {
    // Also becomes the test's name once everything but letters and digits is dropped, so two rows
    // must still differ after that.
    const char *what;
    // The rows fill these by position, so reordering them would change the meaning of every row
    // without a compile error.
    bool moderator, confirmOnLeave, broadcast, hideFeedback;
    QString choiceEnd, choiceLeave; // empty: no choice is offered
    QString question;               // empty: nothing is asked
    QString route;
};

// The fixture already derives from the test base class. WithParamInterface adds only the
// parameter, where TestWithParam would bring in that base a second time.
class LeaveByRights : public MeetingLeaveE2e, public ::testing::WithParamInterface<LeaveRow> {};

TEST_P(LeaveByRights, AsksWhatTheRightsAndSettingsSayThenLeads)
{
    const LeaveRow &row = GetParam();
    setLeaveSettings(row.confirmOnLeave, row.hideFeedback);
    ASSERT_NO_FATAL_FAILURE(join());
    if (row.moderator) {
        ASSERT_NO_FATAL_FAILURE(becomeModerator());
    }
    ASSERT_NO_FATAL_FAILURE(setBroadcast(row.broadcast));
    // Makes the later check for zero open tracks meaningful: it could not fail if nothing had been
    // captured to begin with.
    ASSERT_TRUE(engine->openTracks() > 0) << "camera and microphone capture";
    ASSERT_NO_FATAL_FAILURE(click(find(u"leave"_s)));
    // Only a moderator's rows have a choice. Both labels are read, but the test always goes on
    // with "leave"; ending for all has its own test.
    if (!row.choiceEnd.isEmpty()) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown(u"leaveChoicePopup"_s); }, kStateWaitMs));
        EXPECT_EQ(labelOf(u"endForAll"_s).toStdString(), row.choiceEnd.toStdString());
        EXPECT_EQ(labelOf(u"leaveMeeting"_s).toStdString(), row.choiceLeave.toStdString());
        ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"leaveMeeting"_s));
    }
    // The question comes after the choice for a moderator and directly after the click for a
    // participant. Rows without one skip the block, so "participant, at once" goes from the click
    // straight to the route.
    if (!row.question.isEmpty()) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !question().isEmpty(); }, kStateWaitMs));
        EXPECT_FALSE(shown(u"leaveChoicePopup"_s));
        EXPECT_EQ(question().toStdString(), row.question.toStdString());
        EXPECT_TRUE(routesTaken().isEmpty()) << "nothing happens before the answer";
        ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"leaveYes"_s));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !routesTaken().isEmpty(); }, kStateWaitMs));
    // The whole list is compared, so a second navigation fails the test as much as a wrong one.
    EXPECT_EQ(routesTaken(), QStringList{row.route});
    expectGoneAndCaptureStopped();
    EXPECT_EQ(faults().count(kCloseRoom), 0) << "leaving closes nothing";
}

// Between them the rows cover no card, the question alone, the choice alone, and both in turn.
// Hiding the feedback page changes the route from "feedbackPageName" to "meeting".
INSTANTIATE_TEST_SUITE_P(
    Rows, LeaveByRights,
    ::testing::Values(
        LeaveRow{
            "participant, at once", false, false, false, false, {}, {}, {}, u"feedbackPageName"_s},
        LeaveRow{"participant, asked, no feedback",
                 false,
                 true,
                 false,
                 true,
                 {},
                 {},
                 u"Are you sure you want to leave the meeting?"_s,
                 u"meeting"_s},
        LeaveRow{"moderator, not asked",
                 true,
                 false,
                 false,
                 false,
                 u"End the meeting for all"_s,
                 u"Leave the meeting"_s,
                 {},
                 u"feedbackPageName"_s},
        LeaveRow{"moderator, asked, broadcast", true, true, true, false, u"End the broadcast"_s,
                 u"Leave the broadcast"_s, u"Are you sure you want to leave the broadcast?"_s,
                 u"feedbackPageName"_s}),
    [](const ::testing::TestParamInfo<LeaveRow> &info) {
        std::string name = info.param.what;
        // GoogleTest does not accept spaces or commas in a test name, so "participant, at once"
        // becomes "participantatonce". The cast is needed because isalnum is undefined for
        // negative char values.
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

// Ending for all: one CloseRoom, everybody out, and the meeting's end leads the page on.
TEST_F(MeetingLeaveE2e, EndingForAllClosesTheRoomOnceAndTheEndLeadsOn)
{
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_NO_FATAL_FAILURE(addPeer(u"peer-anna"_s, u"Анна"_s));
    ASSERT_NO_FATAL_FAILURE(becomeModerator());
    ASSERT_NO_FATAL_FAILURE(setBroadcast(false));
    // Bob and the peer make two; Alice acts over gRPC only and does not count. Without this wait
    // the room could later look empty because the peer had never arrived.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return mediaParticipants(kRoom).size() == 2; }, kStateWaitMs));
    // Joining and the change of rights may have left calls and notices behind. Both are cleared so
    // that the exact counts and titles below belong to the ending alone.
    faults().forgetCalls();
    clearNotices();
    ASSERT_NO_FATAL_FAILURE(click(find(u"leave"_s)));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"endForAll"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !question().isEmpty(); }, kStateWaitMs));
    EXPECT_EQ(question().toStdString(),
              "Are you sure you want to end the meeting for all participants?");
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"leaveNo"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown(u"leaveConfirmPopup"_s); }, kStateWaitMs));
    EXPECT_FALSE(shown(u"leaveChoicePopup"_s)) << "No does not bring the choice back";
    EXPECT_EQ(faults().count(kCloseRoom), 0);

    // After "No" the whole path is walked again from the bar. The single close counted at the end
    // therefore also shows that the first, declined round sent nothing late.
    ASSERT_NO_FATAL_FAILURE(click(find(u"leave"_s)));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"endForAll"_s));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"leaveYes"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mediaParticipants(kRoom).isEmpty(); }, kStateWaitMs))
        << "the peer is out too";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !routesTaken().isEmpty(); }, kStateWaitMs));
    // The page is gone: nothing is left to send a second close.
    ASSERT_TRUE(QTest::qWaitFor([&] { return meetingGone(); }, kStateWaitMs));
    EXPECT_EQ(callsSent(kCloseRoom), 1);
    EXPECT_EQ(faults().count(kCloseRoom), 1);
    // If no call was recorded, a default one is parsed and the checks below fail, instead of an
    // empty optional being read.
    const auto sent = faults().last(kCloseRoom).value_or(backend::ReceivedCall{});
    v1::CloseRoomRequest request;
    ASSERT_TRUE(request.ParseFromString(sent.requestBytes));
    EXPECT_EQ(request.roomid(), kRoom) << "the main room";
    EXPECT_EQ(noticeTitles(), QStringList{u"Meeting ended"_s});
    EXPECT_EQ(routesTaken(), QStringList{u"feedbackPageName"_s});
    expectGoneAndCaptureStopped();
}

// The backend refuses to end the meeting: its message is shown and the meeting goes on. The
// cards keep inside a small window.
TEST_F(MeetingLeaveE2e, ARefusedEndIsToldAndTheMeetingGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(join());
    ASSERT_NO_FATAL_FAILURE(addPeer(u"peer-anna"_s, u"Анна"_s));
    ASSERT_NO_FATAL_FAILURE(becomeModerator());
    QWidget *window = page()->window();
    window->resize(800, 600);
    router().view()->resize(window->size());
    // The button's width tells that the narrow layout is in place. The cards are opened only after
    // that, so their position is judged in the small window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(u"leave"_s)->width() == 52; }, kStateWaitMs))
        << "the icon-only form";
    // Planted after the setup and before the first click, so the only CloseRoom of this test is
    // the one refused.
    faults().set(kCloseRoom, backend::Fault::refusal(grpc::StatusCode::INTERNAL));
    clearNotices();
    ASSERT_NO_FATAL_FAILURE(click(find(u"leave"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(u"leaveChoicePopup"_s); }, kStateWaitMs));
    // A card's own coordinates start at its parent, so its corner is mapped to the window before
    // the two rectangles are compared.
    const auto inWindow = [window](const QWidget *card) {
        return window->rect().contains(QRect(card->mapTo(window, QPoint()), card->size()));
    };
    EXPECT_TRUE(inWindow(find(u"leaveChoicePopup"_s)));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"endForAll"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !question().isEmpty(); }, kStateWaitMs));
    EXPECT_TRUE(inWindow(find(u"leaveConfirmPopup"_s)));
    grabToPng(*window, u"meeting-leave-end-question-800"_s);
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(u"leaveYes"_s));
    // Other notices (the moderator's rights arriving late) may come first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return noticeTitles().contains(u"Failed to end meeting"_s); },
                                kStateWaitMs));
    // One call even after the refusal: a failed end is not sent again on its own.
    EXPECT_EQ(faults().count(kCloseRoom), 1);
    // The refusal has been handled (its notice shows) and the server has nothing more to tell.
    ASSERT_TRUE(caughtUpWithServer());
    EXPECT_TRUE(routesTaken().isEmpty()) << "the meeting goes on";
    // An empty route list alone would not show that the meeting survived. The connection must
    // still be up and the server must still have both Bob and the peer.
    EXPECT_EQ(meeting().state().rooms.room.get()->connectionState(),
              media::ConnectionState::Connected);
    EXPECT_EQ(mediaParticipants(kRoom).size(), 2);
    grabToPng(*window, u"meeting-leave-end-refused"_s);
}

} // namespace
} // namespace kelvara::testing
