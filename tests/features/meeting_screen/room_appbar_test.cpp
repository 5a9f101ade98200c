// The meeting page's top bar over a scripted meeting holder: the title and count rules, the
// clocks, the recording label, the layout menu; and the one-minute countdown.
#include "features/meeting_screen/room_screen_fixture.h"

#include "core/texts/localization_scope.h"
#include "core/texts/localized_texts.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "features/meeting_screen/ui/bars/elapsed_time_text.h"
#include "features/meeting_screen/ui/bars/layout_menu.h"
#include "features/meeting_screen/ui/bars/meeting_elapsed_text.h"
#include "features/meeting_screen/ui/bars/minute_countdown_text.h"
#include "features/meeting_screen/ui/bars/recording_indicator.h"
#include "features/meeting_screen/ui/bars/room_appbar_desktop.h"
#include "features/meeting_session/domain/room_title.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/overlay/popup_surface.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

using models::ParticipantMeta;
using models::ParticipantWithMeta;
using models::RoomNewState;
using models::SessionRoomEntity;
using P = models::ParticipantPermissions;

// Only the display name and the waiting flag are set here. The waiting flag matters to the count
// rules, which leave waiting people out.
ParticipantMeta named(const QString &name, bool waiting = false)
{
    ParticipantMeta meta;
    meta.displayName = name;
    meta.waiting = waiting;
    return meta;
}

// The participants are default-constructed: the count rules look at how many there are, so a room
// of five needs no five names.
SessionRoomEntity sessionRoom(const QString &id, qsizetype people)
{
    SessionRoomEntity entity;
    entity.id = id;
    entity.participants = QList<ParticipantWithMeta>(people);
    return entity;
}

// The wall clock of the fixture's clock, set in SetUp.
constexpr qint64 kNow = 1'800'000'000;
qint64 nowSeconds()
{
    return kNow;
}

// The rows cover the title's order of choice: a session room's own title, else its number, and for
// the main room its title, else its id. A main title set in the state does not leak into an
// untitled session room.
TEST(RoomTitleRules, TheTitleOfTheRoomTheUserIsIn)
{
    InProcessMeeting media;
    // The handles come from real joins of an in-process media room, so they carry the room names
    // the rules read: "main-id" is the last resort for the main title, and "sub-2" is looked up
    // among the session rooms.
    const auto main = models::MeetingRoomHandle(media.join(u"main-id"_s, u"ann"_s));
    const auto breakout = models::MeetingRoomHandle(media.join(u"sub-2"_s, u"ann"_s));
    struct Row {
        const char *what;
        bool inSubRoom;
        QString subTitle, mainTitle;
        QString expected;
    };
    const Row rows[] = {
        {"second session room without a title", true, {}, u"Daily"_s, u"Room 2"_s},
        {"session room with a title", true, u"Design"_s, u"Daily"_s, u"Design"_s},
        {"main room with a title", false, {}, u"Daily"_s, u"Daily"_s},
        {"main room without a title", false, {}, {}, u"main-id"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        RoomNewState state;
        state.rooms.room = main;
        state.rooms.roomMeta.title = row.mainTitle;
        // The number in a made-up title is the room's one-based place in this list. "sub-2" stands
        // second, hence "Room 2" in the first row.
        state.lists.sessionRooms = {sessionRoom(u"sub-1"_s, 0), sessionRoom(u"sub-2"_s, 0)};
        if (row.inSubRoom) {
            state.rooms.subRoom = breakout;
            // The session room's metadata may be absent, so it is given a value before its title
            // is written through the arrow.
            state.rooms.subRoomMeta = models::RoomMeta{};
            state.rooms.subRoomMeta->title = row.subTitle;
        }
        EXPECT_EQ(room::roomDisplayTitle(state, Language::en), row.expected);
    }
    // Here the user is in a session room while the list of session rooms is empty. The lookup
    // finds no place for it, and the number shown is 0 rather than a fallback to the main room's
    // title.
    RoomNewState unlisted;
    unlisted.rooms.room = main;
    unlisted.rooms.subRoom = breakout;
    unlisted.rooms.subRoomMeta = models::RoomMeta{};
    EXPECT_EQ(room::roomDisplayTitle(unlisted, Language::ru), u"Комната 0"_s);
    // With no room at all the title is an empty string.
    EXPECT_EQ(room::roomDisplayTitle(RoomNewState{}, Language::en), QString());
}

TEST(RoomTitleRules, TheCountIsOfTheRoomTheUserIsIn)
{
    RoomNewState state;
    // Wes is waiting and is not counted, and the local user is not in the remote list but is: 3 +
    // 1 = 4.
    state.lists.remoteParticipantList = {named(u"A"_s), named(u"B"_s), named(u"C"_s),
                                         named(u"Wes"_s, true)};
    EXPECT_EQ(room::roomParticipantCount(state), 4) << "three remote, the user, not the waiting";

    // Once session rooms have started, the remote list no longer decides the count, though it
    // still holds its four entries. People outside the session rooms are counted instead, two of
    // them here.
    state.rooms.roomMeta.isSubRoomsStarted = true;
    state.lists.participantsWithoutSubRooms = QList<ParticipantWithMeta>(2);
    state.lists.sessionRooms = {sessionRoom(u"s1"_s, 5), sessionRoom(u"s2"_s, 3)};
    EXPECT_EQ(room::roomParticipantCount(state), 2) << "in the main hall";
    state.rooms.localParticipantMeta.subRoomId = u"s2"_s;
    EXPECT_EQ(room::roomParticipantCount(state), 3) << "in a session room";
    // An id that matches no listed room counts as being in the main hall, so the answer is 2 again
    // and not 0.
    state.rooms.localParticipantMeta.subRoomId = u"gone"_s;
    EXPECT_EQ(room::roomParticipantCount(state), 2) << "a room no longer listed";
}

// Puts the bar on the fixture's page and wires its two callbacks to the fixture's settings, so a
// tap in the menu travels through the settings and back to what the bar shows. Tests change the
// meeting's state and read the widgets by object name.
class RoomAppbarTest : public RoomScreenFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the bar is built on the fixture's meeting, settings
        // and page.
        RoomScreenFixture::SetUp();
        clock.setWallTime(QDateTime::fromSecsSinceEpoch(kNow));
        bar = new room::RoomAppbarDesktop(*meeting, *settings,
                                          {.chooseLayout =
                                               [this](core::RoomLayoutType layout) {
                                                   // The second argument is the persist flag. With
                                                   // false the layout holds for this session only,
                                                   // which the layout menu test checks through
                                                   // persists().
                                                   settings->changeRoomLayoutType(layout, false);
                                               },
                                           .toggleSaveTraffic =
                                               [this] {
                                                   // The counter shows that one tap makes one call; the
                                                   // flipped setting is what the switch in the menu
                                                   // then displays.
                                                   ++trafficToggles;
                                                   setSettings([](core::AppConfigState &s) {
                                                       s.isSaveTraffic = !s.isSaveTraffic;
                                                   });
                                               }},
                                          u"Daily"_s, page.get());
        bar->resize(1000, room::RoomAppbarDesktop::kHeight);
        // Children of a hidden window report isVisible() as false, so the page must really be on
        // screen before a test asks about visibility or clicks.
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    // Gives null when no descendant of the page has both the name and the type, and
    // recordingShown() takes that null as its answer.
    template <class W = QWidget> W *find(const QString &name) const
    {
        return page->findChild<W *>(name);
    }
    QString shownClock() const { return find<room::ElapsedTimeText>(u"meetingClock"_s)->text(); }
    QString text(const QString &name) const { return find<ui::KitLabel>(name)->text(); }
    // Presence under this name is the test, not visibility. A label that is fading out no longer
    // answers to the name, although it is still a child of its holder.
    bool recordingShown() const { return find(u"recordingIndicator"_s) != nullptr; }

    room::RoomAppbarDesktop *bar = nullptr;
    int trafficToggles = 0;
};

TEST_F(RoomAppbarTest, TheClockReadsTheStartWhenItComesAndKeepsIt)
{
    EXPECT_EQ(shownClock(), u"00:00"_s) << "no start yet";
    // 3723 seconds are 3600 + 120 + 3, so the clock should read 01:02:03 as soon as the start
    // arrives.
    const qint64 start = nowSeconds() - 3723;
    meeting->change([start](RoomNewState &s) { s.rooms.roomMeta.startTS = start; });
    EXPECT_EQ(shownClock(), u"01:02:03"_s);
    clock.advance(2s);
    EXPECT_EQ(shownClock(), u"01:02:05"_s) << "ticking";
    // Had the clock taken this later start, it would fall back to about twelve seconds: the ten
    // given here and the two already advanced.
    meeting->change([](RoomNewState &s) { s.rooms.roomMeta.startTS = kNow - 10; });
    EXPECT_EQ(shownClock(), u"01:02:05"_s) << "a clock on screen keeps its start";
    grabToPng(*page, u"room-appbar"_s);
}

TEST_F(RoomAppbarTest, OddStartsGiveASensibleClock)
{
    // Zero and negative starts count as no start and keep the short 00:00. A start in the future
    // is a start, so the long form appears, held at zero instead of going negative.
    struct Row {
        const char *what;
        qint64 start;
        QString expected;
    };
    const Row rows[] = {
        {"zero", 0, u"00:00"_s},
        {"negative", -5, u"00:00"_s},
        {"in the future", nowSeconds() + 600, u"00:00:00"_s},
        {"year 9999", 253402300799, u"00:00:00"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets a new clock, so no earlier start can affect the result.
        room::MeetingElapsedText shown(page.get());
        shown.setStart(row.start);
        EXPECT_EQ(shown.text(), row.expected);
    }
}

TEST_F(RoomAppbarTest, TheTitleBlockFollowsTheRoomAndGoesWhileMoving)
{
    // One remote person and the user make two. The metadata has no title yet, so the name given to
    // the bar's constructor is shown.
    meeting->change([](RoomNewState &s) { s.lists.remoteParticipantList = {named(u"A"_s)}; });
    EXPECT_EQ(text(u"roomTitle"_s), u"Daily"_s) << "the invitation's name until the metadata";
    EXPECT_EQ(text(u"participantCount"_s), u"2 participants"_s);
    meeting->change([](RoomNewState &s) {
        s.rooms.roomMeta.title = u"Planning"_s;
        s.lists.remoteParticipantList.clear();
    });
    EXPECT_EQ(text(u"roomTitle"_s), u"Planning"_s);
    EXPECT_EQ(text(u"participantCount"_s), u"1 participant"_s);
    EXPECT_LE(find(u"RoomAppbarTitle"_s)->maximumWidth(), 320);

    // A running move between rooms hides the title block alone; the clock and the layout menu stay
    // usable. Going back to the initial request state brings the block back.
    meeting->change([](RoomNewState &s) { s.requests.moveBetweenRooms = RequestLoading{}; });
    EXPECT_FALSE(find(u"RoomAppbarTitle"_s)->isVisible());
    EXPECT_TRUE(find(u"meetingClock"_s)->isVisible());
    EXPECT_TRUE(find(u"layoutMenu"_s)->isVisible());
    meeting->change([](RoomNewState &s) { s.requests.moveBetweenRooms = RequestInitial{}; });
    EXPECT_TRUE(find(u"RoomAppbarTitle"_s)->isVisible());

    // A pending invitation makes the bar lower.
    EXPECT_EQ(bar->height(), 92);
    meeting->change([](RoomNewState &s) {
        s.rooms.roomMeta.isSubRoomsStarted = true;
        s.rooms.localParticipantMeta.invitedToSubRoom = true;
    });
    EXPECT_EQ(bar->height(), 68);
    // Only the invitation is withdrawn and the session rooms keep running, so the return from 68
    // to 92 shows that the invitation is what lowers the bar.
    meeting->change([](RoomNewState &s) { s.rooms.localParticipantMeta.invitedToSubRoom = false; });
    EXPECT_EQ(bar->height(), 92);
}

// A language chosen while the meeting runs reaches the count and the layout button at once.
TEST_F(RoomAppbarTest, TheCountAndTheLayoutButtonFollowALanguageChange)
{
    auto *scope = new LocalizationScope(page.get(), LocalizedTexts(Language::en));
    meeting->change([](RoomNewState &s) { s.lists.remoteParticipantList = {named(u"A"_s)}; });
    // The label is read afresh at each call, so the same lambda serves before and after the
    // language change.
    const auto layoutButton = [&] {
        return find<ui::PriorityButton>(u"layoutMenuButton"_s)->label();
    };
    ASSERT_EQ(layoutButton(), room::MeetingScreenTexts::english.speakerLayout);
    scope->setTexts(LocalizedTexts(Language::ru));
    EXPECT_EQ(text(u"participantCount"_s), LocalizedTexts(Language::ru).participantsCountText(2));
    // The expected text above comes from the same text class the bar uses, so this check adds that
    // the shown count has really left English.
    EXPECT_NE(text(u"participantCount"_s), u"2 participants"_s);
    EXPECT_EQ(layoutButton(), room::MeetingScreenTexts::russian.speakerLayout);
}

TEST_F(RoomAppbarTest, TheRecordingLabelFollowsTheRoomAndAWebinarsModerators)
{
    const qint64 start = nowSeconds() - 123;
    // The flag alone shows nothing: the label needs the recording's start as well, since it
    // displays the time since then. 123 seconds read 00:02:03.
    meeting->change([](RoomNewState &s) { s.rooms.roomMeta.recording = true; });
    EXPECT_FALSE(recordingShown()) << "recording without a start";
    meeting->change([start](RoomNewState &s) { s.rooms.roomMeta.recordStartTS = start; });
    ASSERT_TRUE(recordingShown());
    EXPECT_EQ(find<room::MeetingTimerText>(u"recordingIndicator"_s)->time(), u"00:02:03"_s);

    // Changing the room type alone takes the label away, because in a webinar it is for
    // moderators. The two permissions set next bring it back.
    meeting->change([](RoomNewState &s) { s.rooms.roomMeta.roomType = models::RoomType::webinar; });
    EXPECT_FALSE(recordingShown()) << "a webinar's listener";
    meeting->change([](RoomNewState &s) {
        s.rooms.localParticipantMeta.permissions = {P::modifyPermissions, P::moderateRoom};
    });
    EXPECT_TRUE(recordingShown()) << "a webinar's moderator";
    clock.advance(250ms);
    // The old label fades out, then goes.
    meeting->change([](RoomNewState &s) { s.rooms.roomMeta.recording = false; });
    EXPECT_FALSE(recordingShown());
    // The holder stays in the bar while the label inside it comes and goes, so the fading label
    // can still be counted here.
    const auto *indicator = find(u"RoomAppbarRecordingIndicator"_s);
    EXPECT_EQ(indicator->findChildren<room::MeetingTimerText *>().size(), 1) << "fading";
    clock.advance(250ms);
    // A widget given to deleteLater() goes only when its DeferredDelete event is handled.
    // Advancing the manual clock ends the fade but does not deliver that event, so it is sent here
    // for all receivers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(indicator->findChildren<room::MeetingTimerText *>().isEmpty());
}

TEST_F(RoomAppbarTest, TheLayoutMenuChoosesForThisSessionAndKeepsOpenForTrafficSaving)
{
    // In Russian, whose entries are the longest.
    new LocalizationScope(page.get(), LocalizedTexts(Language::ru));
    auto *menu = find<room::LayoutMenu>(u"layoutMenu"_s);
    menu->panel()->tapAnchor();
    // The menu opens over time on the manual clock; its panel is checked and grabbed after that
    // time has passed.
    clock.advance(300ms);
    ASSERT_TRUE(menu->panel()->isOpen());
    grabToPng(*page, u"room-appbar-layout-menu-ru"_s);
    // The layout in force is marked, and only it.
    const auto marked = [&](const char *layout) {
        auto *row = find(QString::fromLatin1(layout));
        return row && row->findChild<QWidget *>(u"currentLayout"_s) != nullptr;
    };
    EXPECT_TRUE(marked("layout:speaker"));
    EXPECT_FALSE(marked("layout:gallery"));
    EXPECT_FALSE(marked("layout:galleryExtended"));
    // Every entry shows its whole text: the menu is as wide as its widest entry.
    for (auto *label : menu->panel()->menu()->findChildren<ui::KitLabel *>())
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();

    auto *traffic = find(u"saveTraffic"_s);
    ASSERT_NE(traffic, nullptr);
    QTest::mouseClick(traffic, Qt::LeftButton, {}, QPoint(20, traffic->height() / 2));
    clock.advance(400ms);
    EXPECT_EQ(trafficToggles, 1);
    EXPECT_TRUE(menu->panel()->isOpen()) << "the switch leaves the menu open";
    EXPECT_TRUE(traffic->findChild<ui::AppSwitch *>()->value()) << "the switch shows the setting";

    QTest::mouseClick(find(u"layout:galleryExtended"_s), Qt::LeftButton);
    clock.advance(600ms);
    EXPECT_EQ(settings->state().roomLayoutType, core::RoomLayoutType::galleryExtended);
    EXPECT_FALSE(settings->persists()) << "for this session only";
    EXPECT_FALSE(menu->panel()->isOpen());
    // The menu closed on the choice, so it is opened again to see that the mark has moved from the
    // speaker layout to the extended gallery.
    menu->panel()->tapAnchor();
    clock.advance(300ms);
    EXPECT_TRUE(marked("layout:galleryExtended")) << "the mark follows the choice";
    EXPECT_FALSE(marked("layout:speaker"));
}

TEST(MinuteCountdown, CountsTicksAndEndsOneTickAfterZero)
{
    // The countdown is not handed a clock, yet advancing this one drives it.
    ManualClock clock;
    int ended = 0;
    room::MinuteCountdownText countdown([&ended] { ++ended; });
    EXPECT_EQ(countdown.text(), u"01:00"_s);
    clock.advance(1s);
    EXPECT_EQ(countdown.text(), u"00:59"_s);
    // 1 + 59 seconds bring the text to 00:00, but the end is not reported yet. The 61st tick
    // reports it, so the zero stays readable for a second.
    clock.advance(59s);
    EXPECT_EQ(countdown.text(), u"00:00"_s);
    EXPECT_EQ(ended, 0);
    clock.advance(1s);
    EXPECT_EQ(ended, 1) << "61 ticks after the start";
    // More time after the end must not call the callback again.
    clock.advance(5s);
    EXPECT_EQ(ended, 1);

    int stopped = 0;
    room::MinuteCountdownText closed([&stopped] { ++stopped; });
    // Stopping has to cancel the end as well as the ticking. 120 seconds are well past the 61 that
    // would have ended it.
    closed.stop();
    clock.advance(120s);
    EXPECT_EQ(stopped, 0) << "a closed prompt's minute ends nothing";
}

} // namespace
} // namespace kelvara::testing
