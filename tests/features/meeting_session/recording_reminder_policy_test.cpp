// The recording reminder over a meeting holder: asked when the others' number changes and
// leaves a recording moderator alone, again every 600 s, and withdrawn once it is moot.
#include "features/meeting_session/state/policies/recording_reminder_policy.h"

#include "support/manual_clock.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

using models::ParticipantPermissions;
using models::RoomNewState;

// Drives the reminder policy with a hand-moved clock and a meeting whose state is edited directly,
// with no backend or media server. The fixture's setters publish a changed state through Meeting,
// the policy reacts to it, and its two callbacks count the questions asked and withdrawn. An
// answer that stops the recording comes back to Meeting as a StopRecording event, which is only
// counted: the recording flag stays as the test set it.
class Meeting final : public room::MeetingRoomHolder {
public:
    Meeting()
        : room::MeetingRoomHolder(RoomNewState{})
    {
        on<models::meeting_room_event::StopRecording>(
            [this](const models::meeting_room_event::StopRecording &) { ++stops; });
    }
    template <class F> void change(F edit)
    {
        RoomNewState next = state();
        edit(next);
        publish(std::move(next));
    }
    int stops = 0;
};

class RecordingReminderPolicyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Published before the policy exists, so it starts with a moderator who is alone and not
        // recording.
        setModerator(true);
        policy = std::make_unique<room::RecordingReminderPolicy>(
            meeting, room::RecordingReminderPolicy::Asks{.remind = [this] { ++asked; },
                                                         .withdraw = [this] { ++withdrawn; }});
    }
    void setOthers(int count)
    {
        meeting.change([count](RoomNewState &s) {
            // Only the length matters here: setOthers(2) makes a list of two default participants.
            s.lists.remoteParticipantList = QList<models::ParticipantMeta>(count);
        });
    }
    void setRecording(bool recording)
    {
        meeting.change([recording](RoomNewState &s) { s.rooms.roomMeta.recording = recording; });
    }
    void setModerator(bool moderator)
    {
        meeting.change([moderator](RoomNewState &s) {
            // Starting from a blank participant takes earlier permissions away, so
            // setModerator(false) really ends the rights.
            s.rooms.localParticipantMeta = models::ParticipantMeta{};
            if (moderator)
                s.rooms.localParticipantMeta.permissions = {
                    ParticipantPermissions::modifyPermissions,
                    ParticipantPermissions::moderateRoom};
        });
    }

    ManualClock clock; // before the policy, whose timer it runs
    Meeting meeting;
    std::unique_ptr<room::RecordingReminderPolicy> policy;
    int asked = 0;
    int withdrawn = 0;
};

// Alone from the start, then recording: nothing to ask until the others' number changes.
TEST_F(RecordingReminderPolicyTest, StartingToRecordAloneAsksNothing)
{
    setRecording(true);
    // Two whole periods, so a timer started by mistake would have asked by now.
    clock.advance(1200s);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(policy->isRunning());
}

TEST_F(RecordingReminderPolicyTest, TheOthersLeavingAsksAtOnceAndEveryPeriodUntilSomeoneComes)
{
    setOthers(2);
    setRecording(true);
    EXPECT_EQ(asked, 0) << "not alone";
    // Going from 2 to 1 is a change too, but somebody is still there; only the step to 0 asks.
    setOthers(1);
    EXPECT_EQ(asked, 0);
    setOthers(0);
    EXPECT_EQ(asked, 1) << "at once";
    // One second short of the period; the next advance completes the 600 s.
    clock.advance(599s);
    EXPECT_EQ(asked, 1);
    clock.advance(1s);
    EXPECT_EQ(asked, 2) << "again after 600 s";
    policy->answer(false);
    EXPECT_EQ(meeting.stops, 0) << "continue recording";

    // Earlier steps may have withdrawn already, so the test looks for a rise over this count and
    // not for a fixed number.
    const int withdrawals = withdrawn;
    setOthers(1);
    EXPECT_FALSE(policy->isRunning());
    EXPECT_GT(withdrawn, withdrawals) << "someone came: the question is moot";
    policy->answer(true);
    EXPECT_EQ(meeting.stops, 0) << "a question no longer in force stops nothing";
    clock.advance(1200s);
    EXPECT_EQ(asked, 2);
}

// The reminder also goes when what it asks about does: the recording ends or the rights go.
TEST_F(RecordingReminderPolicyTest, TheRecordingEndingOrTheRightsGoingWithdrawTheQuestion)
{
    const struct {
        const char *what;
        std::function<void()> end;
    } endings[] = {
        {"the recording ends", [this] { setRecording(false); }},
        {"the rights go", [this] { setModerator(false); }},
    };
    // Both endings share one policy and one meeting, so each pass first restores what the previous
    // one took away.
    for (const auto &ending : endings) {
        SCOPED_TRACE(ending.what);
        setModerator(true);
        setRecording(true);
        // The number has to change to raise the question: after the first pass it is already 0,
        // and setting 0 again would be no departure.
        setOthers(1);
        setOthers(0);
        const int asks = asked;
        const int withdrawals = withdrawn;
        ASSERT_TRUE(policy->isRunning());
        ending.end();
        EXPECT_FALSE(policy->isRunning());
        EXPECT_GT(withdrawn, withdrawals);
        clock.advance(1200s);
        EXPECT_EQ(asked, asks);
        // Even a yes must not stop anything now, since the question was withdrawn with its cause.
        policy->answer(true);
        EXPECT_EQ(meeting.stops, 0);
    }
}

} // namespace
} // namespace kelvara::testing
