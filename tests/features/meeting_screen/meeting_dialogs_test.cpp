// The meeting's own dialogs: the guests' removal asked over the page and leaving the waiting
// room.
#include "features/meeting_screen/room_screen_fixture.h"
#include "features/meeting_screen/ui/confirm_remove_guests_dialog.h"
#include "features/meeting_session/ui/prejoin/leave_waiting_room_dialog.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/dialogs/exit_question.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using models::ParticipantPermissions;
using models::RoomNewState;

// Without the second argument the guest has no permissions. The tests use that difference to get
// different role texts.
models::ParticipantWithMeta guest(const QString &name, models::PermissionList permissions = {})
{
    models::ParticipantWithMeta entry;
    entry.participantMeta.displayName = name;
    entry.participantMeta.guest = true;
    entry.participantMeta.permissions = std::move(permissions);
    return entry;
}

// The dialog is opened over a real page and reads a scripted meeting, whose state the tests change
// and whose sent list shows what the dialog asked for.
class ConfirmRemoveGuestsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.resize(1280, 800);
        page.show();
        // A webinar with one guest who may not share video and one who may, so that the list has
        // two roles to tell apart.
        meeting.change([](RoomNewState &s) {
            s.rooms.roomMeta.roomType = models::RoomType::webinar;
            s.lists.guestParticipantsList = {guest(u"Greta"_s),
                                             guest(u"Sam"_s, {ParticipantPermissions::shareVideo})};
        });
    }
    // confirmRemovingGuests returns a function, and calling that with the wanted privacy opens the
    // dialog. The cast gives null if no modal window is active or if it is another kind, so
    // callers check the result first.
    room::ConfirmRemoveGuestsDialog *open()
    {
        room::confirmRemovingGuests(&page, meeting)(models::RoomPrivacy::zqAuth);
        QApplication::processEvents();
        return qobject_cast<room::ConfirmRemoveGuestsDialog *>(QApplication::activeModalWidget());
    }
    // "name: role" for each guest card, in order.
    static QStringList listed(const room::ConfirmRemoveGuestsDialog &dialog)
    {
        QStringList rows;
        for (QWidget *card : dialog.findChildren<QWidget *>(u"guestCard"_s))
            rows << card->findChild<ui::KitLabel *>(u"guestName"_s)->text() + u": "_s +
                        card->findChild<ui::KitLabel *>(u"guestRole"_s)->text();
        return rows;
    }

    // Declared before the page so that it outlives it: the page is destroyed first and takes along
    // any dialog still open on this meeting.
    ScriptedMeeting meeting;
    QWidget page;
};

TEST_F(ConfirmRemoveGuestsDialogTest, ListsTheGuestsWithTheirRolesAndFollowsTheList)
{
    room::ConfirmRemoveGuestsDialog *dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), u"confirmRemoveGuestsDialog"_s);
    EXPECT_EQ(dialog->parentWidget(), &page);
    EXPECT_EQ(listed(*dialog), (QStringList{u"Greta: Listener"_s, u"Sam: Speaker"_s}));
    EXPECT_EQ(dialog->findChild<ui::KitLabel *>(u"confirmRemoveGuestsText"_s)->text(),
              u"When changing the meeting type to \"Authorized Users Only\" unauthorized "
              u"participants will be removed from the call. \u2028Do you want to continue? Please "
              u"ask participants to log in to return to the meeting"_s);
    grabToPng(*dialog, u"confirm-remove-guests"_s);

    // The dialog stays open through this change. Sam keeps the same permission, but his role text
    // goes from Speaker to Participant with the meeting type. Hidden children are found too, so
    // Greta's card must be gone from the dialog and not merely invisible.
    meeting.change([](RoomNewState &s) {
        s.rooms.roomMeta.roomType = models::RoomType::allOnScreen;
        s.lists.guestParticipantsList = {guest(u"Sam"_s, {ParticipantPermissions::shareVideo})};
    });
    EXPECT_EQ(listed(*dialog), (QStringList{u"Sam: Participant"_s}));
    EXPECT_TRUE(meeting.sent.isEmpty()) << "nothing is sent before the answer";
}

TEST_F(ConfirmRemoveGuestsDialogTest, OnlyContinueLimitsTheMeetingWithoutAskingAgain)
{
    // Each control is looked up by a function because the dialog does not exist until its case
    // runs. Only Continue expects an event; Cancel and the cross expect an empty list.
    const struct {
        const char *answer;
        std::function<QWidget *(room::ConfirmRemoveGuestsDialog &)> control;
        QStringList sent;
    } cases[] = {
        {"continue",
         [](auto &d) { return childNamed<ui::PriorityButton>(&d, u"continue"_s); },
         {toText(models::RoomPrivacyChangeEvent{true, models::RoomPrivacy::zqAuth, false})}},
        {"cancel", [](auto &d) { return childNamed<ui::PriorityButton>(&d, u"cancel"_s); }, {}},
        {"cross", [](auto &d) { return d.template findChild<QWidget *>(u"close"_s); }, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        // The cases share one meeting, so the event sent by Continue would otherwise show up in
        // the next case.
        meeting.sent.clear();
        room::ConfirmRemoveGuestsDialog *dialog = open();
        ASSERT_NE(dialog, nullptr);
        // Becomes null by itself when the dialog is destroyed, so the end of the dialog can be
        // checked without touching a dead pointer.
        QPointer<QWidget> alive(dialog);
        QTest::mouseClick(c.control(*dialog), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(meeting.sent, c.sent);
        // processEvents can leave a deleteLater pending when no event loop is running, so the
        // deferred deletes are delivered explicitly before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull()) << "the dialog goes once answered";
    }
}

TEST(LeaveWaitingRoomDialog, TextsKeepTheirNonBreakingSpacesAndOnlyLeaveAnswersTrue)
{
    QWidget window;
    window.resize(1280, 800);
    window.show();
    // Empty until the callback runs. An empty optional does not equal false, so the check after
    // "stay" also fails if no answer came.
    std::optional<bool> answer;
    ui::ExitQuestion *dialog =
        room::openLeaveWaitingRoomDialog(&window, [&](bool leave) { answer = leave; });
    EXPECT_EQ(dialog->objectName(), u"leaveWaitingRoomDialog"_s);
    // A non-breaking space and a plain one look alike but compare unequal, so a text that lost its
    // U+00A0 fails here and in the subtitle.
    EXPECT_EQ(dialog->title(), u"Do you want to leave\u00A0the waiting room?"_s);
    EXPECT_EQ(dialog->subtitle(), u"Your request will disappear from the host's list — "
                                  u"if\u00A0you decide to return, you will need to reconnect "
                                  u"to the meeting"_s);
    EXPECT_EQ(childNamed<ui::PriorityButton>(dialog, u"quit"_s)->label(), u"Leave"_s);
    EXPECT_EQ(childNamed<ui::PriorityButton>(dialog, u"stay"_s)->label(),
              u"No, I changed my mind"_s);
    grabToPng(window, u"leave-waiting-room-dialog"_s);
    QTest::mouseClick(childNamed<ui::PriorityButton>(dialog, u"stay"_s), Qt::LeftButton);
    EXPECT_EQ(answer, false);

    // The first dialog has been answered, so a new one is opened. The answer still holds false
    // from it, so true can only come from this one.
    dialog = room::openLeaveWaitingRoomDialog(&window, [&](bool leave) { answer = leave; });
    QTest::mouseClick(childNamed<ui::PriorityButton>(dialog, u"quit"_s), Qt::LeftButton);
    EXPECT_EQ(answer, true);
}

} // namespace
} // namespace kelvara::testing
