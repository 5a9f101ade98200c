// The side panels and "Meeting manage" on the page the program builds, against the local
// backend (its room calls and its support socket's feature flags) and the test media server.
#include "features/meeting_screen/e2e/meeting_page_e2e_fixture.h"

#include "features/meeting_screen/ui/panels/meeting_manage_area.h"
#include "features/meeting_screen/ui/panels/side_panel_host.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/support/state/support_chat_flags.h"
#include "features/support/state/support_chat_stack.h"
#include "protocol/event_log/event_log_sink.h"
#include "support/support_chat_server.h"
#include "ui_kit/controls/selection_controls.h"

#include <QSslCertificate>
#include <QTest>

#include <grpcpp/grpcpp.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

namespace event = models::meeting_room_event;
using models::MeetingRequests;
using models::OpenDrawer;
using models::RoomNewState;

// The set-up's room type change and the panel's switches share this one method, so the tests tell
// the calls apart by the fields in the request bytes, and call counts mean something only after
// forgetCalls().
const std::string kUpdate = "/kelvara.v1.RoomManagerService/UpdateActiveRoom";

class MeetingManagePanelE2e : public MeetingPageE2eFixture {
protected:
    // The base set-up runs first; the support server is then put on the same backend, so that
    // flags can be set before any client connects.
    void configure(backend::LocalBackend &backend) override
    {
        MeetingPageE2eFixture::configure(backend);
        supportServer = new backend::SupportChatServer(backend.supportChat());
    }

    // Our support chat over the backend's support socket, trusting its throwaway CA.
    void readFlagsFromTheSupportSocket()
    {
        // A copy of the default configuration: the throwaway CA is trusted by this chat alone and
        // not by the whole test process.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(QSslCertificate::fromData(caCertificatePem()));
        supportChat = support::makeSupportChatBloc(
            {.tls = tls},
            {[this] { return addresses().supportChatUrl(); },
             [] { return protocol::guestSessionHeaders(u"guest-token"_s); }},
            supportLog, nullptr, {});
        // Fills the flags pointer inherited from the fixture. The test that looks at the page
        // calls this before it joins. Nothing here waits for the socket, so callers poll for the
        // flag or frame they need.
        featureFlags = std::make_shared<support::SupportChatFlags>(supportChat);
        supportChat->add(models::support_chat_event::OpenChat{});
    }

    // Checks the condition again and again while events run, and returns false on a timeout rather
    // than failing, so callers wrap it in an assertion. The condition may run many times and
    // should change nothing.
    bool until(const std::function<bool(const RoomNewState &)> &holds, int timeoutMs = kStateWaitMs)
    {
        return QTest::qWaitFor([&] { return holds(meeting().state()); }, timeoutMs);
    }
    // False for a widget that does not exist as well as for a hidden one. A widget inside a hidden
    // panel counts as hidden too, since Qt's isVisible() takes the ancestors into account.
    bool shown(const QString &name) const
    {
        auto *widget = find(name);
        return widget && widget->isVisible();
    }
    // The object name of the panel on show, or an empty string when the column is closed. It needs
    // the page to be built, because the host is used without a null check.
    [[nodiscard]] QString shownPanel() const
    {
        QWidget *panel = find<room::SidePanelHost>(u"sidePanelHost"_s)->shownPanel();
        return panel && panel->isVisible() ? panel->objectName() : QString();
    }
    [[nodiscard]] int columnWidth() const { return find(u"sidePanelColumn"_s)->width(); }

    // Bob moderates a webinar with "Meeting manage" open.
    void joinWebinarAsModerator()
    {
        ASSERT_NO_FATAL_FAILURE(join());
        ASSERT_TRUE(grantModerator(ownIdentity(), true).ok());
        v1::UpdateActiveRoomRequest webinar;
        webinar.set_roomid(kRoom);
        webinar.set_roomtype(v1::ROOM_TYPE_WEBINAR);
        google::protobuf::Empty empty;
        ASSERT_TRUE(moderator().UpdateActiveRoom(asAlice().get(), webinar, &empty).ok());
        // The moderator role and the room type come from two separate calls, so both must have
        // reached the state before the panel is opened.
        ASSERT_TRUE(until([](const RoomNewState &s) {
            return room::isModerator(room::localParticipantMetaOf(s)) &&
                   s.rooms.roomMeta.roomType == models::RoomType::webinar;
        }));
        // This event closes a drawer that is already open, so it is sent once, from the closed
        // state.
        meeting().add(event::OpenDrawer{OpenDrawer::meetingManage, 0});
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown(u"meetingManagePanel"_s); }, kStateWaitMs));
        // Drops the set-up's own calls, the UpdateActiveRoom above among them, so that the tests
        // count from zero.
        faults().forgetCalls();
    }
    ui::AppSwitch *optionSwitch(const QString &name) const { return find<ui::AppSwitch>(name); }

    backend::SupportChatServer *supportServer = nullptr; // the backend's, gone with it
    protocol::InMemoryEventLogSink supportLog;
    std::shared_ptr<support::SupportChatBloc> supportChat;
};

TEST_F(MeetingManagePanelE2e, TheBarsButtonsOpenSwitchAndCloseThePanels)
{
    ASSERT_NO_FATAL_FAILURE(join());
    // One action and what must follow it. Each step starts from where the previous one ended, so
    // the order matters: the second chat tap closes the panel only because the first opened it. An
    // empty drawer stands for a closed column.
    struct Step {
        const char *name;
        std::function<void()> act;
        std::optional<OpenDrawer> drawer;
        QString panel;
        int tab;
    };
    // The widget is looked up when the step runs, not when the table is built, so a step may name
    // a button that appears only after an earlier step.
    const auto tap = [this](const QString &name) { return [this, name] { click(find(name)); }; };
    const Step steps[] = {
        {"chat", tap(u"chatButton"_s), OpenDrawer::roomChat, u"chatPanel"_s, 0},
        {"chat again closes it", tap(u"chatButton"_s), std::nullopt, QString(), 0},
        {"chat once more", tap(u"chatButton"_s), OpenDrawer::roomChat, u"chatPanel"_s, 0},
        {"participants while the chat is open", tap(u"participantsButton"_s),
         OpenDrawer::participants, u"participantsPanel"_s, 0},
        {"invitations while participants are open",
         [this] {
             // Invitations share the participants panel and differ by tab: the expected panel name
             // stays the same while the tab index goes from 0 to 1.
             meeting().add(event::OpenDrawer{OpenDrawer::uniqueInvites, 1});
         },
         OpenDrawer::uniqueInvites, u"participantsPanel"_s, 1},
        {"support chat",
         [this] {
             meeting().add(event::OpenDrawer{OpenDrawer::supportChat, 0});
         },
         OpenDrawer::supportChat, u"supportChatPanel"_s, 0},
        {"its close button", tap(u"closeSupportChat"_s), std::nullopt, QString(), 0},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        ASSERT_TRUE(until([&](const RoomNewState &s) { return s.view.openDrawer == step.drawer; }));
        EXPECT_EQ(meeting().state().view.participantTabInitialIndex, step.tab);
        const int width = step.drawer ? 428 : 0;
        // The state changes first and the widgets may follow later, so width and panel are waited
        // for together: 428 with the expected panel, or 0 with an empty name.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return columnWidth() == width && shownPanel() == step.panel; }, kStateWaitMs))
            << shownPanel().toStdString() << " in " << columnWidth();
    }
}

TEST_F(MeetingManagePanelE2e, EachSwitchSendsOneUpdateWithOnlyItsFieldAndIgnoresASecondTapWhileBusy)
{
    ASSERT_NO_FATAL_FAILURE(joinWebinarAsModerator());
    struct Row {
        const char *name;
        // Asks whether the field is present, not what it holds: a switch turned off sends false,
        // and that must still count as sent.
        bool (v1::UpdateActiveRoomRequest::*sent)() const;
        RequestStatus MeetingRequests::*status;
        bool withTitle; // the waiting room keeps the meeting's title, also from a sub-room
    };
    const Row rows[] = {
        {"manage:shareAudio", &v1::UpdateActiveRoomRequest::has_userscanshareaudio,
         &MeetingRequests::audioShare, false},
        {"manage:shareVideo", &v1::UpdateActiveRoomRequest::has_userscansharevideo,
         &MeetingRequests::videoShare, false},
        {"manage:shareScreen", &v1::UpdateActiveRoomRequest::has_userscansharescreen,
         &MeetingRequests::screenShare, false},
        {"manage:waitingRoom", &v1::UpdateActiveRoomRequest::has_haswaitingroom,
         &MeetingRequests::waitingRoom, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        faults().forgetCalls();
        ui::AppSwitch *toggle = optionSwitch(QString::fromLatin1(row.name));
        ASSERT_TRUE(toggle && toggle->isVisible());
        // The starting value is read, not assumed, so the row holds whether the tap turns the
        // option on or off.
        const bool before = toggle->value();
        ASSERT_NO_FATAL_FAILURE(click(toggle));
        ASSERT_TRUE(
            until([&](const RoomNewState &s) { return isSucceeded(s.requests.*row.status); }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return toggle->value() != before; }, kStateWaitMs))
            << "the new value comes back with the metadata";
        // Stops the test unless exactly one call was recorded, which also makes it safe to
        // dereference the last call below.
        ASSERT_EQ(faults().count(kUpdate), 1);
        v1::UpdateActiveRoomRequest sent;
        ASSERT_TRUE(sent.ParseFromString(faults().last(kUpdate)->requestBytes));
        EXPECT_EQ(sent.roomid(), kRoom);
        EXPECT_TRUE((sent.*row.sent)());
        int fields = 0;
        // Counts the optional fields present in the request. With the row's own field known to be
        // there, a total of 1 rules out the others. The list includes allowroomtransition, which
        // no row switches, so that sending it by accident fails as well.
        for (auto has : {&v1::UpdateActiveRoomRequest::has_haswaitingroom,
                         &v1::UpdateActiveRoomRequest::has_userscanshareaudio,
                         &v1::UpdateActiveRoomRequest::has_userscansharevideo,
                         &v1::UpdateActiveRoomRequest::has_userscansharescreen,
                         &v1::UpdateActiveRoomRequest::has_allowroomtransition})
            fields += (sent.*has)() ? 1 : 0;
        EXPECT_EQ(fields, 1);
        EXPECT_EQ(sent.title().empty(), !row.withTitle);
        // The unspecified value means the request leaves the room's privacy alone.
        EXPECT_EQ(sent.roomprivacy(), v1::ROOM_PRIVACY_UNSPECIFIED);
    }

    // Under a slow answer the switch is busy and a second tap sends nothing.
    faults().forgetCalls();
    // Half a second without an answer leaves time for the second tap to land while the first call
    // is still out.
    faults().set(kUpdate, backend::Fault::delayed(500ms));
    ui::AppSwitch *microphone = optionSwitch(u"manage:shareAudio"_s);
    ASSERT_NO_FATAL_FAILURE(click(microphone));
    // Read straight after the tap, with no wait. The first row already left audioShare succeeded,
    // so this check is what shows a new request under way before the wait below.
    EXPECT_TRUE(microphone->busy());
    ASSERT_NO_FATAL_FAILURE(click(microphone));
    ASSERT_TRUE(until([](const RoomNewState &s) { return isSucceeded(s.requests.audioShare); }));
    EXPECT_FALSE(microphone->busy());
    EXPECT_EQ(faults().count(kUpdate), 1);
}

TEST_F(MeetingManagePanelE2e, TheSupportSocketsFlagsHideTheirItemsAsTheyChange)
{
    supportServer->setFlags({{u"sharing"_s, false}});
    ASSERT_NO_FATAL_FAILURE(readFlagsFromTheSupportSocket());
    ASSERT_NO_FATAL_FAILURE(joinWebinarAsModerator());
    // Waits for the key, not its value: the map has no such entry until the server's flags arrive,
    // and here the value is false.
    ASSERT_TRUE(QTest::qWaitFor([&] { return featureFlags->state().contains(u"sharing"_s); },
                                kStateWaitMs));
    EXPECT_FALSE(shown(u"manage:shareScreen"_s));
    EXPECT_TRUE(shown(u"sessionRoomsEntry"_s)) << "a flag never sent is on";
    EXPECT_FALSE(shown(u"shareScreen"_s)) << "the bar reads the same flags";

    supportServer->setFlags({{u"sharing"_s, true}, {u"sessionRooms"_s, false}});
    // Waits on sessionRooms because it is new in this update. The sharing key is already in the
    // map, so waiting for that would end at once, before the change arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return featureFlags->state().contains(u"sessionRooms"_s); },
                                kStateWaitMs));
    EXPECT_TRUE(shown(u"manage:shareScreen"_s));
    EXPECT_FALSE(shown(u"sessionRoomsEntry"_s));
    EXPECT_TRUE(shown(u"manage:waitingRoom"_s));
    EXPECT_EQ(supportServer->connections(), 1) << "one socket for the page";
}

// Frames that cannot be read change nothing; the next good one is taken.
TEST_F(MeetingManagePanelE2e, UnreadableFlagFramesAreDropped)
{
    ASSERT_NO_FATAL_FAILURE(readFlagsFromTheSupportSocket());
    // After the answer to the flags request, which carries none.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !supportServer->framesOf("getFeatureFlagsRequest").empty(); }, kStateWaitMs));
    // In turn: text that is not JSON, a response without a payload, a flag whose meaning is a
    // string instead of a boolean, and one well-formed notification.
    for (
        const char *frame :
        {"not json", R"({"type": "getFeatureFlagsResponse"})",
         R"({"type": "getFeatureFlagsResponse", "payload": {"features": [{"name": "sharing", "meaning": "no"}]}})",
         R"({"type": "onFeatureFlagsChangedNotification", "payload": {"features": [{"name": "chat", "meaning": false}]}})"})
        supportServer->sendRaw(QString::fromLatin1(frame));
    // The frames come in order: the last one's flags are what is left once all are read.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The whole map is compared, so a sharing entry left by the third frame would fail the
            // test.
            return featureFlags->state() == models::FeatureFlagMap{{u"chat"_s, false}};
        },
        kStateWaitMs));
    EXPECT_EQ(featureFlags->state(), (models::FeatureFlagMap{{u"chat"_s, false}}));
}

TEST_F(MeetingManagePanelE2e, ClosingFromTheSessionRoomsPageReopensOnIt)
{
    ASSERT_NO_FATAL_FAILURE(joinWebinarAsModerator());
    auto *entry = find(u"sessionRoomsEntry"_s);
    ASSERT_TRUE(entry && entry->isVisible());
    // QTest sends the click to exactly the widget it is given, so the child under the point is
    // found first, as a real mouse press would reach it.
    QWidget *row = entry->childAt(10, 10);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(10, 10));
    // The pointer is used again after the panel is closed and reopened, so the same area object
    // has to survive both.
    auto *area = find<room::MeetingManageArea>(u"meetingManageArea"_s);
    ASSERT_EQ(area->top()->objectName(), u"sessionRoomsPage"_s);

    // The panel is already open, so this first event closes it and the same event below opens it
    // again.
    meeting().add(event::OpenDrawer{OpenDrawer::meetingManage, 0}); // as its bar button does
    ASSERT_TRUE(until([](const RoomNewState &s) { return !s.view.openDrawer; }));
    meeting().add(event::OpenDrawer{OpenDrawer::meetingManage, 0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return columnWidth() == 428; }, kStateWaitMs));
    // The side panel host shows the area as its panel; the manage panel and the session rooms page
    // are pages inside it, and top() tells which one is in front.
    EXPECT_EQ(shownPanel(), u"meetingManageArea"_s);
    EXPECT_EQ(area->top()->objectName(), u"sessionRoomsPage"_s);
    ASSERT_NO_FATAL_FAILURE(click(find(u"sessionRoomsBack"_s)));
    EXPECT_EQ(area->top()->objectName(), u"meetingManagePanel"_s);
}

} // namespace
} // namespace kelvara::testing
