// Limiting a meeting with a guest in it to signed-in users, as the program builds the page: the
// question lists the guest, and only "Continue" reaches the backend.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "features/meeting_screen/ui/confirm_remove_guests_dialog.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "support/find_child.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using models::RoomNewState;
using models::RoomPrivacy;
using models::RoomPrivacyChangeEvent;

// Asks to limit a room to signed-in users while a guest is in it, then checks what the user is
// shown and what is sent. SetUp joins, gives the local user the moderator's role and connects the
// guest, so both tests start from the same state. Each test adds a privacy event to the meeting
// and follows it three ways: the visible dialog, the number of calls to this path, and the
// resulting state.
const std::string kUpdate = "/kelvara.v1.RoomManagerService/UpdateActiveRoom";

class MeetingRemoveGuestsE2e : public MeetingPageE2eFixture {
protected:
    // Bob moderates; Greta, a guest, is in the meeting.
    void SetUp() override
    {
        MeetingPageE2eFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is checked here
        // before anything uses a half-built page.
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(join());
        ASSERT_TRUE(grantModerator(ownIdentity(), true).ok());
        // The guest flag travels as participant metadata inside the token, and it is what should
        // put Greta on the guest list awaited below.
        const QJsonObject greta{{u"displayName"_s, u"Greta"_s}, {u"guest"_s, true}};
        const auto answer = sfu.control(
            u"/tokens"_s, {{u"room"_s, QString::fromLatin1(kRoom)},
                           {u"identity"_s, u"greta"_s},
                           {u"metadata"_s, QString::fromUtf8(QJsonDocument(greta).toJson())}});
        ASSERT_TRUE(answer);
        ASSERT_NO_FATAL_FAILURE(connectPeer(
            answer.value_or(QJsonDocument()).object().value(u"token"_s).toString(), false, false));
        // The role and the guest reach the meeting's state separately, after the calls above have
        // returned. Waiting for both keeps a test from raising its event as a plain participant or
        // in a room without guests.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const RoomNewState &s = meeting().state();
                return room::isModerator(room::localParticipantMetaOf(s)) &&
                       s.lists.guestParticipantsList.size() == 1;
            },
            kStateWaitMs));
    }
    room::ConfirmRemoveGuestsDialog *dialog() const
    {
        // The search also returns hidden dialogs, so visibility decides: one that is closed but
        // still a child of the page counts as gone. That is what lets the tests read nullptr as
        // "nothing is asked".
        for (auto *shown : page()->findChildren<room::ConfirmRemoveGuestsDialog *>())
            if (shown->isVisible())
                return shown;
        return nullptr;
    }
};

TEST_F(MeetingRemoveGuestsE2e, TheGuestIsListedAndCancelLeavesTheMeetingAsItIs)
{
    meeting().add(RoomPrivacyChangeEvent{true, RoomPrivacy::zqAuth, true});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() != nullptr; }, kStateWaitMs));
    const auto names = dialog()->findChildren<ui::KitLabel *>(u"guestName"_s);
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names[0]->text(), u"Greta"_s);
    const auto *role = dialog()->findChild<ui::KitLabel *>(u"guestRole"_s);
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->text(), u"Participant"_s) << "no moderator in an all-on-screen meeting";

    ASSERT_NO_FATAL_FAILURE(click(childNamed<ui::PriorityButton>(dialog(), u"cancel"_s)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog() == nullptr; }, kStateWaitMs));
    // A change would be sent as the answer is taken.
    EXPECT_EQ(callsSent(kUpdate), 0) << "the meeting is not changed";
    EXPECT_EQ(faults().count(kUpdate), 0) << "the meeting is not changed";
    EXPECT_EQ(meeting().state().lists.guestParticipantsList.size(), 1);
}

TEST_F(MeetingRemoveGuestsE2e, SwitchingOffNeverAsks)
{
    meeting().add(RoomPrivacyChangeEvent{false, RoomPrivacy::zqAuth, true});
    // The request is awaited first, so the dialog's absence is checked at a moment when the change
    // has already gone out without an answer from the user.
    ASSERT_TRUE(QTest::qWaitFor([&] { return faults().count(kUpdate) == 1; }, kStateWaitMs));
    EXPECT_EQ(dialog(), nullptr);
    // A counted call need not have been answered yet; the privacy is read after the request's own
    // state says it succeeded.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return isSucceeded(meeting().state().requests.onlyAuthUsersRoom); }, kStateWaitMs));
    EXPECT_EQ(meeting().state().rooms.roomMeta.roomPrivacy, RoomPrivacy::free);
}

} // namespace
} // namespace kelvara::testing
