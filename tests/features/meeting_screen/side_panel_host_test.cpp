// The side panels of the meeting page over a scripted meeting holder: which panel each drawer
// shows, what hidden panels keep, the chat button's badge, and the meeting-manage panel's items,
// switches and nested session-rooms page.
#include "features/meeting_screen/room_screen_fixture.h"
#include "features/meeting_session/prepare_room_screen_fixture.h"

#include "features/meeting_screen/ui/meeting_room_page.h"
#include "features/meeting_screen/ui/panels/chat_new_messages_badge.h"
#include "features/meeting_screen/ui/panels/meeting_manage_area.h"
#include "features/meeting_screen/ui/panels/meeting_manage_panel.h"
#include "features/meeting_screen/ui/panels/side_panel_column.h"
#include "features/meeting_screen/ui/panels/side_panel_host.h"
#include "features/participants/ui/breakout/session_rooms_entry.h"
#include "features/participants/ui/panel/participants_tab_body.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "support/settable_holder.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/pages/backgrounds.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace event = models::meeting_room_event;
using models::OpenDrawer;
using models::RoomNewState;

// Moving the clock by this much carries the column's opening or closing to its end.
constexpr auto kTransition = std::chrono::milliseconds(room::SidePanelColumn::kTransitionMs);

// The switches are tapped in this order, and the event list expected in the switch test follows
// it.
const QStringList kSwitches{u"manage:shareAudio"_s, u"manage:shareVideo"_s, u"manage:shareScreen"_s,
                            u"manage:waitingRoom"_s, u"manage:privacy:zqAuth"_s};

void tapCentre(QWidget *widget)
{
    // QTest sends the click straight to the widget it is given, not to whichever child lies under
    // the point. The caller therefore has to name the widget that handles the mouse.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The complete meeting page with its side column, over the scripted holder. Tests choose a drawer
// through the state, let the transition finish on the manual clock, and then look at the widgets.
class SidePanelHostTest : public RoomScreenFixture {
protected:
    void SetUp() override
    {
        RoomScreenFixture::SetUp();
        // The metadata goes to the media room with the join and, parsed, into the state. Ann has
        // both moderating permissions there before the page is built.
        startAs(u"ann"_s, uR"({"displayName": "Ann", "permissions":
            ["ROOM_PERMISSION_MODIFY_PERMISSIONS", "ROOM_PERMISSION_MODERATE_ROOM"]})"_s);
        page->resize(1280, 800);
        showMeetingPage({.meeting = meeting.get(),
                         .hardware = &devices,
                         .settings = settings.get(),
                         .sessions = sessions.get(),
                         .featureFlags = &flags,
                         .marketplaceSignIn = true,
                         .chatUnreadText = &unread});
        // The window is already on show, and Qt shows widgets that are added to a visible window's
        // layout through the event queue. Without this pass a panel could still count as hidden.
        settle();
    }

    void open(std::optional<OpenDrawer> drawer)
    {
        // Writes the drawer directly instead of sending OpenDrawer. The holder's toggling stays
        // out of it, so opening the same drawer twice leaves it open, and nothing is added to the
        // sent list.
        meeting->change([drawer](RoomNewState &s) { s.view.openDrawer = drawer; });
        clock.advance(kTransition);
    }
    [[nodiscard]] QString shownPanel() const
    {
        QWidget *shown = find<room::SidePanelHost>(u"sidePanelHost"_s)->shownPanel();
        // A panel that the host still names but that is not visible counts as none, so a closed
        // column gives an empty string.
        return shown && shown->isVisible() ? shown->objectName() : QString();
    }

    // The page gets plain pointers to these three. TearDown deletes it before the members of the
    // test are destroyed, so they outlast it.
    ScriptedHardware devices{models::HardwareBlocState{}};
    SettableHolder<models::FeatureFlagMap> flags;
    SettableHolder<QString> unread;
};

TEST_F(SidePanelHostTest, EachDrawerShowsItsOwnPanelAndNoneClosesTheColumn)
{
    // Two drawers share the participants panel. The rows run one after another on the same page,
    // so each also covers the change from the panel before it, and the last one closes an open
    // column.
    const std::pair<std::optional<OpenDrawer>, QString> rows[] = {
        {OpenDrawer::participants, u"participantsPanel"_s},
        {OpenDrawer::uniqueInvites, u"participantsPanel"_s},
        {OpenDrawer::roomChat, u"chatPanel"_s},
        {OpenDrawer::supportChat, u"supportChatPanel"_s},
        {OpenDrawer::meetingManage, u"meetingManageArea"_s},
        {OpenDrawer::sessionRooms, u"sessionRoomsPanel"_s},
        {std::nullopt, QString()},
    };
    for (const auto &[drawer, panel] : rows) {
        SCOPED_TRACE(panel.toStdString());
        open(drawer);
        EXPECT_EQ(shownPanel(), panel);
        // The width is exact only because open() has run the transition out: 428 with a panel, 0
        // without one.
        EXPECT_EQ(find(u"sidePanelColumn"_s)->width(), drawer ? 428 : 0);
    }
    open(OpenDrawer::supportChat);
    grabToPng(*page, u"side-panel-support-chat"_s);

    // The host's corners are cut round.
    auto *host = find(u"sidePanelHost"_s);
    EXPECT_FALSE(host->mask().contains(QPoint(0, 0)));
    // The middle is checked too, since an empty mask would pass the corner check just as well.
    EXPECT_TRUE(host->mask().contains(QPoint(host->width() / 2, host->height() / 2)));
}

TEST_F(SidePanelHostTest, HiddenPanelsKeepTheirTextScrollAndPage)
{
    models::ParticipantWithMeta entry;
    QList<models::ParticipantWithMeta> many;
    // Sixty rows are more than the panel can show, which gives the list something to scroll. All
    // the names, Guest 0 to Guest 59, contain the text searched for below, so the search does not
    // shorten the list.
    for (int i = 0; i < 60; ++i) {
        entry.participantMeta.displayName = u"Guest %1"_s.arg(i);
        many.append(entry);
    }
    meeting->change([&](RoomNewState &s) { s.lists.activeParticipantsListTile = many; });
    open(OpenDrawer::participants);
    auto *search = find<QLineEdit>(u"participantSearch"_s);
    auto *body = find<room::ParticipantsTabBody>(u"participantsTabBody"_s);
    ASSERT_TRUE(search && body);
    QScrollArea *list = childNamed<QScrollArea>(body, u"participantsScroll"_s);
    // The text is set before scrolling, so that whatever the list does on a new search is over
    // when the position is taken.
    search->setText(u"gue"_s);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    const int scrolled = list->verticalScrollBar()->value();
    // With a position of 0 the comparison at the end would also hold for a list that had been
    // reset.
    ASSERT_GT(scrolled, 0);

    open(OpenDrawer::meetingManage);
    // The click has to go to the child that lies at this point, as one sent to the entry itself
    // would not be passed down to it.
    tapCentre(find<room::SessionRoomsEntry>(u"sessionRoomsEntry"_s)->childAt(10, 10));
    auto *area = find<room::MeetingManageArea>(u"meetingManageArea"_s);
    EXPECT_EQ(area->top()->objectName(), u"sessionRoomsPage"_s);

    open(OpenDrawer::roomChat);
    open(OpenDrawer::participants);
    // The same pointer shows that the panel was hidden and shown again; a rebuilt one could carry
    // the same text and still be another widget.
    EXPECT_EQ(find<QLineEdit>(u"participantSearch"_s), search) << "the same panel";
    EXPECT_EQ(search->text(), u"gue"_s);
    EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);

    // Closing from the session-rooms page closes the area; it opens again on that page.
    open(OpenDrawer::meetingManage);
    open(std::nullopt);
    EXPECT_EQ(shownPanel(), QString());
    open(OpenDrawer::meetingManage);
    EXPECT_EQ(area->top()->objectName(), u"sessionRoomsPage"_s);
    // Back leads to the manage panel inside the same area, whereas closing the drawer had left the
    // nested page on top.
    tapCentre(find(u"sessionRoomsBack"_s));
    EXPECT_EQ(area->top()->objectName(), u"meetingManagePanel"_s);
}

// The panels' close, back and search glyphs take a theme colour: the assets alone draw black,
// which vanishes on the dark panels.
TEST_F(SidePanelHostTest, ThePanelsIconButtonsFollowTheTheme)
{
    // Collects the names of the visible icon buttons without a tint, so a failure says which ones
    // they are. A button without a name still adds an entry and fails the check.
    const auto untinted = [&] {
        QStringList names;
        for (auto *icon : page->findChildren<ui::SvgIconButton *>())
            if (icon->isVisible() && !icon->effectiveTint())
                names << icon->objectName();
        return names;
    };
    for (const OpenDrawer drawer : {OpenDrawer::participants, OpenDrawer::supportChat,
                                    OpenDrawer::meetingManage, OpenDrawer::sessionRooms}) {
        SCOPED_TRACE(int(drawer));
        open(drawer);
        EXPECT_EQ(untinted(), QStringList());
    }
    open(OpenDrawer::meetingManage);
    tapCentre(find<room::SessionRoomsEntry>(u"sessionRoomsEntry"_s)->childAt(10, 10));
    // Makes sure that the nested page is up; otherwise the check below would look at the manage
    // panel a second time.
    ASSERT_NE(find(u"sessionRoomsBack"_s), nullptr);
    EXPECT_EQ(untinted(), QStringList()) << "the session rooms' page";
}

TEST_F(SidePanelHostTest, TheChatBadgeShowsTheUnreadTextWhileTheChatIsClosed)
{
    auto *badge = find<room::ChatNewMessagesBadge>(u"chatBadge"_s);
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->badgeShown()) << "nothing unread";
    // The badge depends on the unread text and on the open drawer. The steps below change one of
    // them at a time, and the unread text stays "3" while the drawers change.
    unread.set(u"3"_s);
    EXPECT_TRUE(badge->badgeShown());
    EXPECT_EQ(badge->text(), u"3"_s);
    grabToPng(*find(u"bottomBar"_s), u"chat-badge-unread"_s);
    open(OpenDrawer::roomChat);
    EXPECT_FALSE(badge->badgeShown()) << "the chat is open";
    open(OpenDrawer::participants);
    // Only the chat drawer holds the badge back; with another drawer open it returns with the text
    // it had.
    EXPECT_TRUE(badge->badgeShown());
    unread.set(u"99+"_s);
    EXPECT_EQ(badge->text(), u"99+"_s);
    unread.set({});
    EXPECT_FALSE(badge->badgeShown());
}

TEST_F(SidePanelHostTest, TheCloseButtonsAndDisableAllMicrophonesSendTheirEvents)
{
    open(OpenDrawer::meetingManage);
    // Drops whatever the page sent while it was being built and laid out, so that the list holds
    // just the clicks.
    meeting->sent.clear();
    // Muting comes before closing, because the close button hides the panel that both buttons
    // belong to.
    tapCentre(find(u"disableAllMicrophones"_s));
    tapCentre(find(u"closeMeetingManage"_s));
    open(OpenDrawer::supportChat);
    tapCentre(find(u"closeSupportChat"_s));
    // Three entries for three clicks: the drawer opened in between was written to the state and
    // leaves no trace here. A close button asks for nullopt instead of repeating its own drawer.
    EXPECT_EQ(meeting->sent,
              (QStringList{toText(event::MuteAll{}), toText(event::OpenDrawer{std::nullopt, 0}),
                           toText(event::OpenDrawer{std::nullopt, 0})}));
}

// The manage panel alone over the scripted holder.
class MeetingManagePanelTest : public RoomScreenFixture {
protected:
    // Ann joins without any permissions here and no meeting page is made, so the items shown
    // depend on the room type, the sign-in and the flags that each test sets.
    void SetUp() override
    {
        RoomScreenFixture::SetUp();
        startAs(u"ann"_s, uR"({"displayName": "Ann"})"_s);
    }
    room::MeetingManagePanel *makePanel(bool marketplace)
    {
        auto *panel = new room::MeetingManagePanel(
            *meeting, {.featureFlags = &flags, .marketplaceSignIn = marketplace}, page.get());
        // No layout holds the panel, so it needs a size and a show() of its own. The window owns
        // it, though a test may delete it earlier.
        panel->resize(396, 700);
        panel->show();
        settle();
        return panel;
    }
    void setRoom(models::RoomType type)
    {
        meeting->change([type](RoomNewState &s) { s.rooms.roomMeta.roomType = type; });
    }
    [[nodiscard]] static QStringList itemsOf(const QWidget *panel)
    {
        // The names are tried in a fixed order and the result keeps it, so expected lists have to
        // use the same order. It says nothing about where the items stand on the panel.
        QStringList shown;
        for (const QString &name :
             {u"Allow participants"_s, u"manage:shareAudio"_s, u"manage:shareVideo"_s,
              u"manage:shareScreen"_s, u"General"_s, u"sessionRoomsEntry"_s,
              u"manage:waitingRoom"_s, u"manage:privacy:zqAuth"_s, u"pollsSection"_s}) {
            const QWidget *item = panel->findChild<QWidget *>(name);
            // The two headings are found by their text, as no widget has that object name.
            if (!item)
                for (const auto *label : panel->findChildren<ui::KitLabel *>())
                    if (label->text() == name)
                        item = label;
            // Asks for visibility relative to the panel, so the answer does not depend on whether
            // the window itself is on screen.
            if (item && item->isVisibleTo(panel))
                shown << name;
        }
        return shown;
    }
    ui::AppSwitch *switchOf(const QWidget *panel, const QString &name) const
    {
        return panel->findChild<ui::AppSwitch *>(name);
    }

    SettableHolder<models::FeatureFlagMap> flags;
};

TEST_F(MeetingManagePanelTest, TheItemsFollowTheRoomTypeTheSignInAndTheFlags)
{
    using models::RoomType;
    const QStringList webinarAll{u"Allow participants"_s,
                                 u"manage:shareAudio"_s,
                                 u"manage:shareVideo"_s,
                                 u"manage:shareScreen"_s,
                                 u"General"_s,
                                 u"sessionRoomsEntry"_s,
                                 u"manage:waitingRoom"_s,
                                 u"manage:privacy:zqAuth"_s,
                                 u"pollsSection"_s};
    struct Row {
        const char *name;
        RoomType type;
        bool marketplace;
        models::FeatureFlagMap flags;
        QStringList items;
    };
    // A flag that is not set counts as on, which is why the first two rows expect the same nine
    // items. In the third, sharing takes away the screen switch and sessionRooms its entry, and
    // without the marketplace sign-in the privacy switch and the polls go too: nine less four
    // leaves five.
    const Row rows[] = {
        {"webinar, marketplace, no flags", RoomType::webinar, true, {}, webinarAll},
        {"webinar, flags true",
         RoomType::webinar,
         true,
         {{u"sharing"_s, true}, {u"sessionRooms"_s, true}, {u"waitingRoom"_s, true}},
         webinarAll},
        {"webinar, guest, flags false",
         RoomType::webinar,
         false,
         {{u"sharing"_s, false}, {u"sessionRooms"_s, false}},
         {u"Allow participants"_s, u"manage:shareAudio"_s, u"manage:shareVideo"_s, u"General"_s,
          u"manage:waitingRoom"_s}},
        {"all on screen, marketplace",
         RoomType::allOnScreen,
         true,
         {},
         {u"manage:waitingRoom"_s, u"manage:privacy:zqAuth"_s, u"pollsSection"_s}},
        {"all on screen, no waiting room",
         RoomType::allOnScreen,
         true,
         {{u"waitingRoom"_s, false}},
         {u"manage:privacy:zqAuth"_s, u"pollsSection"_s}},
        {"unspecified, guest", RoomType::unspecified, false, {}, {u"manage:waitingRoom"_s}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Flags and room type are set before the panel exists, so the rows check how it is first
        // built. The flag change at the end of the test covers a panel that is already showing.
        flags.set(row.flags);
        setRoom(row.type);
        auto *panel = makePanel(row.marketplace);
        EXPECT_EQ(itemsOf(panel), row.items);
        // Deleted before the next row, so that an old panel neither follows the new flags nor lies
        // over the next one.
        delete panel;
    }
    flags.set({});
    setRoom(RoomType::webinar);
    auto *panel = makePanel(true);
    grabToPng(*panel, u"meeting-manage-webinar"_s);
    // A flag turned off later hides its item at once.
    flags.set({{u"sharing"_s, false}});
    EXPECT_FALSE(itemsOf(panel).contains(u"manage:shareScreen"_s));
}

TEST_F(MeetingManagePanelTest, SwitchesSendTheNewValueAndStopInASubRoomOrDuringAMove)
{
    setRoom(models::RoomType::webinar);
    // Audio starts as allowed and the waiting room as off. Each tap sends the opposite of the
    // current value, hence false for audio and true for the waiting room.
    meeting->change([](RoomNewState &s) {
        s.rooms.roomMeta.usersCanShareAudio = true;
        s.rooms.roomMeta.hasWaitingRoom = false;
    });
    auto *panel = makePanel(true);
    meeting->sent.clear();
    for (const QString &name : kSwitches)
        tapCentre(switchOf(panel, name));
    EXPECT_EQ(
        meeting->sent,
        (QStringList{
            toText(event::SetUsersCanShareAudio{false}), toText(event::SetUsersCanShareVideo{true}),
            toText(event::SetUsersCanShareScreen{true}), toText(event::SetWaitingRoom{true}),
            toText(models::RoomPrivacyChangeEvent{true, models::RoomPrivacy::zqAuth, true})}));
    // The scripted holder only logs the event, so the state still says true and the switch has to
    // stay on despite the tap.
    EXPECT_TRUE(switchOf(panel, u"manage:shareAudio"_s)->value()) << "the state decides the value";

    meeting->change([](RoomNewState &s) { s.requests.audioShare = RequestLoading{}; });
    EXPECT_TRUE(switchOf(panel, u"manage:shareAudio"_s)->busy());
    // A running request marks its own switch as busy and leaves the others alone.
    EXPECT_FALSE(switchOf(panel, u"manage:shareVideo"_s)->busy());
    // Ends the request before the next part, so that a silent audio switch there is due to the
    // sub-room or the move and not to being busy.
    meeting->change([](RoomNewState &s) { s.requests.audioShare = RequestSuccess{}; });

    const std::function<void(RoomNewState &)> stops[] = {
        [this](RoomNewState &s) { s.rooms.subRoom = models::MeetingRoomHandle(room); },
        [](RoomNewState &s) { s.requests.moveBetweenRooms = RequestLoading{}; },
    };
    for (const auto &stop : stops) {
        // Both conditions are cleared before one is set, so the second round runs with the move
        // alone and not with the sub-room left over from the first. A single change publishes the
        // result as one state.
        meeting->change([&](RoomNewState &s) {
            s.rooms.subRoom = {};
            s.requests.moveBetweenRooms = RequestInitial{};
            stop(s);
        });
        meeting->sent.clear();
        for (const QString &name : kSwitches)
            tapCentre(switchOf(panel, name));
        tapCentre(panel->findChild<QWidget *>(u"disableAllMicrophones"_s));
        // Five taps on the switches add nothing to the list, and the one entry comes from the mute
        // button.
        EXPECT_EQ(meeting->sent, QStringList{toText(event::MuteAll{})})
            << "only muting everybody stays";
    }
}

} // namespace
} // namespace kelvara::testing
