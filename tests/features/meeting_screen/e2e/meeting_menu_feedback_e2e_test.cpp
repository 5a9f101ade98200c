// "Leave feedback" in the meeting's menu opens the form over the meeting, which goes on below it.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "features/meeting_screen/ui/bars/room_bottom_controls_desktop_widget.h"
#include "models/feedback/feedback_page_args.h"

#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using MeetingMenuFeedbackE2e = MeetingPageE2eFixture;

// The menu itself stays closed: its action is sent straight to the bar. The form is not built
// either, since the fixture's router puts a plain named widget on this route, so the checks cover
// the route, its arguments and the way back.
TEST_F(MeetingMenuFeedbackE2e, TheFormOpensOverTheMeetingWithItsRoomAndLeadsBackToIt)
{
    ASSERT_NO_FATAL_FAILURE(join());
    // A QPointer clears itself when the widget is deleted, so a page built again at the same
    // address cannot pass for this one.
    QPointer<QWidget> meetingPage = page();
    ASSERT_NE(meetingPage, nullptr);
    auto *bar = find<room::RoomBottomControlsDesktopWidget>(QString());
    ASSERT_NE(bar, nullptr);
    bar->dispatchMeetingMenuAction(room::MeetingMenuAction::leaveFeedback);
    ASSERT_EQ(router().current().match.route->name, u"feedbackPageName"_s);
    // Cast through a pointer, arguments of another type give null and fail the next check instead
    // of throwing.
    const auto *args = std::any_cast<models::FeedbackPageArgs>(&router().current().arguments);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->context, models::FeedbackContext::duringMeeting);
    EXPECT_EQ(args->roomId, QString::fromLatin1(kRoom));

    ASSERT_TRUE(router().pop());
    EXPECT_EQ(router().current().match.route->name, u"roomPage"_s);
    EXPECT_EQ(page(), meetingPage.data()) << "the meeting went on under the form";
    EXPECT_FALSE(meetingGone());
}

} // namespace
} // namespace kelvara::testing
