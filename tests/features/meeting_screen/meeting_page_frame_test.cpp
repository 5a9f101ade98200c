// The meeting page's frame over a scripted meeting holder on a hand-moved clock: the bars'
// slots, the side-panel column, the stage area's layers and the loading view, and the bars'
// auto-hide around the leave question.
#include "core/holders/notification_bloc.h"
#include "features/meeting_screen/room_screen_fixture.h"
#include "features/meeting_screen/ui/bars/bar_slot.h"
#include "features/meeting_screen/ui/meeting_room_page.h"
#include "features/meeting_screen/ui/panels/side_panel_column.h"
#include "features/meeting_screen/ui/stage/meeting_body_switcher.h"
#include "features/meeting_screen/ui/stage/meeting_stage_area.h"
#include "features/meeting_session/prepare_room_screen_fixture.h"
#include "features/meeting_session/ui/in_meeting_notice_stack.h"
#include "support/png_grab.h"
#include "ui_kit/pages/backgrounds.h"

#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

using models::RoomNewState;
using room::SidePanelColumn;

// The tests use it for the bars and the side column alike. Halving works in whole milliseconds, so
// two halves make up the full transition only for an even value: 301 would give 150 twice and stop
// 1 ms short.
constexpr auto kTransition = std::chrono::milliseconds(SidePanelColumn::kTransitionMs);

// The tests change the scripted meeting or click the page, advance the clock by hand and then read
// sizes and visibility from widgets found by object name.
class MeetingPageFrameTest : public RoomScreenFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first. The settings follow before the meeting starts and the page
        // is built, so the page has auto-hide and the leave question on from its first moment.
        RoomScreenFixture::SetUp();
        setSettings([](core::AppConfigState &s) {
            s.autoHideRoomBottomBar = true;
            s.confirmWhenLeavingRoom = true;
        });
        startAs(u"ann"_s, uR"({"displayName": "Ann"})"_s);
        // Leaving goes through the controller, so the tests can follow its effect on the notices
        // and the routes.
        stagePage = showMeetingPage(
            {.meeting = meeting.get(),
             .hardware = &devices,
             .settings = settings.get(),
             .sessions = sessions.get(),
             .leaveMeeting = [this](const QString &roomId) { controller->leaveMeeting(roomId); }});
        settle();
    }

    // False both for a hidden widget and for one that does not exist, so a negative check does not
    // tell these apart.
    bool shown(const QString &name) const
    {
        QWidget *widget = find(name);
        return widget && widget->isVisible();
    }
    // Fails on a missing or hidden control instead of clicking it. Transitions are left to the
    // caller, who advances the clock to the moment it wants to check.
    void click(const QString &name)
    {
        QWidget *control = find(name);
        ASSERT_TRUE(control && control->isVisible()) << name.toStdString();
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        settle();
    }
    // A slot is reached as the parent of its bar. Its height is what the transition changes, so
    // the tests measure the slot and not the bar.
    [[nodiscard]] QWidget *topSlot() const { return find(u"RoomAppbarDesktop"_s)->parentWidget(); }
    [[nodiscard]] QWidget *bottomSlot() const { return find(u"bottomBar"_s)->parentWidget(); }
    [[nodiscard]] QWidget *stage() const { return stagePage->stage(); }
    [[nodiscard]] int sidePanelWidth() const { return find(u"sidePanelColumn"_s)->width(); }
    // Compares the text form of the events, so only requests to show the bars count and requests
    // to hide them do not. It covers everything still in the sent list.
    [[nodiscard]] qsizetype showRequests() const
    {
        return meeting->sent.count(toText(models::meeting_room_event::SetControlsVisible{true}));
    }

    ScriptedHardware devices{models::HardwareBlocState{}};
    room::MeetingRoomPage *stagePage = nullptr;
};

TEST_F(MeetingPageFrameTest, HiddenBarsLeaveASixteenPixelGapAboveAndNothingBelow)
{
    // Taken while the bars are shown, as the reference for the open bottom slot. The check above
    // zero matters because the later comparisons would mean little for a bar without height.
    const int barHeight = find(u"bottomBar"_s)->height();
    ASSERT_GT(barHeight, 0);
    EXPECT_EQ(topSlot()->height(), 92);
    EXPECT_EQ(bottomSlot()->height(), barHeight);
    const int stageArea = find(u"stageArea"_s)->height();

    meeting->change([](RoomNewState &s) { s.view.isControlsVisible = false; });
    // Halfway, only the bounds are checked, so the test does not depend on the curve of the
    // animation.
    clock.advance(kTransition / 2);
    EXPECT_GT(topSlot()->height(), 16);
    EXPECT_LT(topSlot()->height(), 92);
    EXPECT_GT(bottomSlot()->height(), 0);
    clock.advance(kTransition / 2);
    EXPECT_EQ(topSlot()->height(), 16);
    EXPECT_EQ(bottomSlot()->height(), 0);
    EXPECT_FALSE(shown(u"RoomAppbarDesktop"_s));
    EXPECT_FALSE(shown(u"bottomBar"_s));
    // The stage area gains what both slots give up: 92 - 16 = 76 above and the whole bar below.
    EXPECT_EQ(find(u"stageArea"_s)->height(), stageArea + 76 + barHeight) << "the stage grows";
    grabToPng(*page, u"meeting-frame-bars-hidden"_s);

    meeting->change([](RoomNewState &s) { s.view.isControlsVisible = true; });
    clock.advance(kTransition);
    EXPECT_EQ(topSlot()->height(), 92);
    EXPECT_EQ(bottomSlot()->height(), barHeight);
    EXPECT_TRUE(shown(u"bottomBar"_s));
}

TEST_F(MeetingPageFrameTest, TheSidePanelOpensTo428AndTheStageShrinksWithIt)
{
    const int stageWidth = stage()->width();
    EXPECT_EQ(sidePanelWidth(), 0);
    click(u"participantsButton"_s);
    clock.advance(kTransition / 2);
    EXPECT_GT(sidePanelWidth(), 0);
    EXPECT_LT(sidePanelWidth(), SidePanelColumn::kOpenWidth);
    clock.advance(kTransition / 2);
    // The literal also pins the value of kOpenWidth, which the halfway check only uses as a bound.
    EXPECT_EQ(sidePanelWidth(), 428);
    EXPECT_EQ(stage()->width(), stageWidth - 428);
    auto *panel = find(u"participantsPanel"_s);
    ASSERT_TRUE(panel && panel->isVisible());
    auto *column = find(u"sidePanelColumn"_s);
    // Brought into the column's coordinates so that the insets can be read off directly.
    const QRect inColumn(panel->mapTo(column, QPoint(0, 0)), panel->size());
    EXPECT_EQ(inColumn.left(), 0) << "on the column's left edge";
    EXPECT_EQ(panel->width(), 428 - 32) << "32 to its right";
    // QRect::bottom() is inclusive, hence the 1: in a column 600 high, a panel whose last row is
    // 583 leaves 600 - 583 - 1 = 16.
    EXPECT_EQ(column->height() - inColumn.bottom() - 1, 16) << "16 below it";
    grabToPng(*page, u"meeting-frame-participants-open"_s);

    // The same button closes the panel. The panel must stay visible until the column reaches width
    // 0, or an empty column would be seen closing.
    click(u"participantsButton"_s);
    clock.advance(kTransition / 2);
    EXPECT_TRUE(panel->isVisible()) << "shown while the column closes";
    EXPECT_GT(stage()->width(), stageWidth - 428);
    clock.advance(kTransition / 2);
    EXPECT_EQ(sidePanelWidth(), 0);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(stage()->width(), stageWidth);

    // The chat's place opens the column too, before the chat itself comes.
    meeting->change([](RoomNewState &s) { s.view.openDrawer = models::OpenDrawer::roomChat; });
    clock.advance(kTransition);
    EXPECT_EQ(sidePanelWidth(), 428);
}

TEST_F(MeetingPageFrameTest, MovingBetweenRoomsShowsTheLoadingViewAndKeepsTheRest)
{
    // The panel is opened first to show that the loading view replaces the stage alone and leaves
    // the column as it was.
    click(u"participantsButton"_s);
    clock.advance(kTransition);
    meeting->change([](RoomNewState &s) { s.requests.moveBetweenRooms = RequestLoading{}; });
    settle();
    EXPECT_TRUE(shown(u"stageLoading"_s));
    EXPECT_FALSE(stage()->isVisible());
    EXPECT_TRUE(shown(u"RoomAppbarDesktop"_s));
    EXPECT_TRUE(shown(u"bottomBar"_s));
    EXPECT_TRUE(shown(u"participantsPanel"_s));
    EXPECT_EQ(sidePanelWidth(), 428);
    grabToPng(*page, u"meeting-frame-moving"_s);

    // Success in the same request brings the stage back; no other state is touched.
    meeting->change([](RoomNewState &s) { s.requests.moveBetweenRooms = RequestSuccess{}; });
    settle();
    EXPECT_FALSE(shown(u"stageLoading"_s));
    EXPECT_TRUE(stage()->isVisible());
}

TEST_F(MeetingPageFrameTest, TheStageRegionStacksItsLayersAndTheBannerRowWaitsForSessionRooms)
{
    // The invitation alone shows nothing until the session rooms run.
    meeting->change([](RoomNewState &s) { s.rooms.localParticipantMeta.invitedToSubRoom = true; });
    settle();
    EXPECT_FALSE(shown(u"bannerRow"_s));
    meeting->change([](RoomNewState &s) { s.rooms.roomMeta.isSubRoomsStarted = true; });
    settle();
    EXPECT_TRUE(shown(u"bannerRow"_s));
    EXPECT_TRUE(shown(u"subRoomInvite"_s));
    const QWidget *banner = find(u"bannerRow"_s);
    EXPECT_LE(banner->geometry().bottom(), stage()->geometry().top()) << "above the stage";
    // The invitation flag is still set here, so the row must also go when the session rooms stop,
    // not only wait for their start.
    meeting->change([](RoomNewState &s) { s.rooms.roomMeta.isSubRoomsStarted = false; });
    settle();
    EXPECT_FALSE(shown(u"bannerRow"_s));

    // Padded 32 each side and 16 below; the reactions over the whole stage, letting the pointer
    // through; the poll card's slot in its bottom-left corner.
    const QWidget *area = find(u"stageArea"_s);
    const QRect onStage = stage()->geometry();
    EXPECT_EQ(onStage.left(), 32);
    // The column's width is taken off because the stage ends beside it. With the column closed and
    // an area 1280 wide, the stage's last pixel column is 1247: 1280 - 0 - 1247 - 1 = 32.
    EXPECT_EQ(area->width() - sidePanelWidth() - onStage.right() - 1, 32);
    EXPECT_EQ(area->height() - onStage.bottom() - 1, 16);
    auto *reactions = find(u"reactionsLayer"_s);
    ASSERT_NE(reactions, nullptr);
    EXPECT_EQ(reactions->geometry(), onStage);
    EXPECT_TRUE(reactions->testAttribute(Qt::WA_TransparentForMouseEvents));
    auto *poll = find(u"pollCardSlot"_s);
    ASSERT_NE(poll, nullptr);
    EXPECT_EQ(poll->geometry().bottomLeft(), onStage.bottomLeft());
}

// The alert column lies over the window's top-left corner; the invitation keeps clear of it,
// with the bars shown and hidden, and goes back to its inset when the notices have gone.
TEST_F(MeetingPageFrameTest, TheInvitationKeepsClearOfTheNoticesInTheTopLeftCorner)
{
    meeting->change([](RoomNewState &s) {
        s.rooms.localParticipantMeta.invitedToSubRoom = true;
        s.rooms.roomMeta.isSubRoomsStarted = true;
    });
    controller->notices().show(
        *room::permissionChangedNotice(Language::en, {.isGranted = true, .moderator = true}));
    settle();
    QWidget *invite = find(u"subRoomInvite"_s);
    ASSERT_TRUE(invite && invite->isVisible());
    QWidget *column = room::InMeetingNoticeStack::of(page.get()).column();
    ASSERT_TRUE(column && column->isVisible());
    // The two widgets lie in different parents, so their rectangles can be compared only in the
    // window's coordinates.
    const auto inWindow = [this](const QWidget *widget) {
        return QRect(widget->mapTo(page->window(), QPoint()), widget->size());
    };
    EXPECT_EQ(inWindow(column).topLeft(), QPoint(16, 16));
    EXPECT_FALSE(inWindow(column).intersects(inWindow(invite))) << "bars shown";
    grabToPng(*page->window(), u"meeting-invitation-beside-notices"_s);

    // Hiding the bars takes the top slot from 92 to 16 and moves the stage area 76 up, which
    // brings the invitation closer to the notices in the corner.
    meeting->change([](RoomNewState &s) { s.view.isControlsVisible = false; });
    clock.advance(kTransition);
    settle();
    EXPECT_FALSE(inWindow(column).intersects(inWindow(invite))) << "bars hidden";

    controller->notices().dismissAll();
    clock.advance(1s); // the cards fade out first
    settle();
    EXPECT_EQ(inWindow(invite).left(), 32) << "back at the row's inset";
}

TEST_F(MeetingPageFrameTest, TheBarsStayUnderTheLeaveQuestionAndHideFiveSecondsAfterIt)
{
    QTest::mouseMove(page.get(), {300, 300});
    click(u"leave"_s);
    clock.advance(kTransition);
    ASSERT_TRUE(shown(u"leaveConfirmPopup"_s));
    // Six times the delay after which the bars would hide, so it is the open question that keeps
    // them.
    clock.advance(30s);
    EXPECT_TRUE(meeting->state().view.isControlsVisible) << "a question is open";
    // As the user's click does, through the window.
    QWidget *no = find(u"leaveNo"_s);
    QTest::mouseClick(page->windowHandle(), Qt::LeftButton, {},
                      no->mapTo(page.get(), no->rect().center()));
    clock.advance(kTransition);
    EXPECT_FALSE(shown(u"leaveConfirmPopup"_s));
    // The clock has already moved by kTransition since the click, so this brings the total to 4999
    // ms. The next millisecond completes the 5 s, which shows that the count starts at the click
    // and not when the card has closed.
    clock.advance(4999ms - kTransition);
    EXPECT_TRUE(meeting->state().view.isControlsVisible);
    clock.advance(1ms);
    EXPECT_FALSE(meeting->state().view.isControlsVisible) << "5 s after the click";
    EXPECT_TRUE(routes.isEmpty()) << "No only closes the question";

    // Movements over hidden bars ask once to show them, then keep them.
    QWindow *window = page->windowHandle();
    QTest::mouseMove(window, {310, 300});
    QTest::mouseMove(window, {320, 300});
    clock.advance(4s);
    // Starts the five seconds again. The check comes 4 s after this movement but 8 s after the
    // first ones, so without the restart the bars would already be hidden.
    QTest::mouseMove(window, {330, 300});
    clock.advance(1s);
    clock.advance(3s);
    EXPECT_TRUE(meeting->state().view.isControlsVisible);
    // The sent list is not cleared in this test, so this also shows that nothing asked for the
    // bars earlier on.
    EXPECT_EQ(showRequests(), 1);
}

TEST_F(MeetingPageFrameTest, LeavingTakesTheNoticesAwayThenLeadsToTheFeedback)
{
    // This local hides the fixture's shown() for the rest of the test. The notice and the alert
    // below live in two separate stores, and leaving has to empty both.
    room::InMeetingNotice shown;
    shown.title = u"Connection restored!"_s;
    controller->notices().show(shown);
    core::addAlertNotice(*banners, core::NotificationKind::info, u"Someone joined"_s);
    settle();
    click(u"leave"_s);
    // Lets the question finish opening, since click accepts only a visible control.
    clock.advance(kTransition);
    EXPECT_TRUE(routes.isEmpty()) << "asked first";
    click(u"leaveYes"_s);
    // The clock is not advanced after Yes, so the notices, the alerts and the route are checked
    // without waiting for a transition.
    EXPECT_TRUE(controller->notices().shown().isEmpty());
    EXPECT_TRUE(banners->state().alerts.isEmpty());
    EXPECT_EQ(routes, QStringList{u"feedback:daily"_s});
}

} // namespace
} // namespace kelvara::testing
