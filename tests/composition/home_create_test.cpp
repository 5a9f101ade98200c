// The home's create actions in the composed application over the local backend: signed in,
// a person starts a quick meeting or opens the create popup from the meetings tab.
#include "composed_app_fixture.h"

#include "composition/meeting/home_create_actions.h"
#include "core/config/platform_flags.h"
#include "features/meetings/ui/meeting_list_pane.h"
#include "features/meetings/ui/meetings_page.h"
#include "grpc/default_grpc_services.h"
#include "models/meetings/meetings_list_args.h"
#include "models/room/room_route_args.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "signed_in_identities.h"
#include "support/dropdown_steps.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/notices/root_notice_layers.h"

#include <QClipboard>
#include <QScopeGuard>

namespace kelvara::testing {
namespace {

// The key under which the fault board counts calls that create a room; the tests use it to prove
// how many were sent.
const std::string createPath = protocol::rpc::RoomService::CreateRoomV2::path;

// Adds the gRPC services to the composed application's local backend and keeps their handles, so
// that a test can act on the window and then read what reached the backend.
class ComposedHomeCreate : public ComposedApp {
protected:
    void configure(backend::LocalBackend &backend) override
    {
        // The sign-in services come first because the gRPC services are built from them: they take
        // over their accounts and the identities already signed in, so the person who signs in is
        // one the room calls know.
        useSignInServices(backend::addSignInServices(backend, useTls(), false));
        m_grpc = backend::addDefaultGrpcServices(
            backend, {.accounts = services().accounts,
                      .outsideIdentities = backend::signedInIdentities(services())});
    }

    void signIn()
    {
        // A fatal assertion returns only from the function it stands in, so the inner call is
        // wrapped here and the tests wrap signIn() in the same way; without that a test would go
        // on after a failed sign-in. The wait after it ends when the user holder has its user, not
        // merely when the start returns.
        ASSERT_NO_FATAL_FAILURE(startSignedInAsAnna());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return session().users->state().user.has_value(); }, 5000));
    }
    // The window at that size in that language, as a picture.
    void grabAt(QSize size, Language language, const QString &name)
    {
        // The first call puts a localization scope on the window, later calls find that one and
        // only swap its texts. The new scope starts in English and gets the wanted language just
        // below.
        auto *scope = LocalizationScope::of(&window());
        if (!scope)
            scope = new LocalizationScope(&window(), LocalizedTexts(Language::en));
        scope->setTexts(LocalizedTexts(language));
        window().resize(size);
        router().view()->resize(size);
        QTest::qWait(100); // for the picture only: the shell has laid out and drawn
        // The name is built from language and width, so Russian at 800 by 600 ends in "_ru_800".
        // The height is left out: two sizes of equal width under one name would share a file name.
        grabToPng(window(), name + (language == Language::ru ? u"_ru_"_s : u"_en_"_s) +
                                QString::number(size.width()));
    }

    // The descriptions of the backend's "createRoom" log events, oldest first.
    std::vector<std::string> createRoomLogs()
    {
        // Takes the backend's mutex while it copies the descriptions out, so callers compare their
        // own strings without a lock. Don't call it while holding that mutex.
        std::scoped_lock lock(state().mutex);
        std::vector<std::string> descriptions;
        for (const auto &event : state().logEvents)
            if (event.eventtype() == "createRoom")
                descriptions.push_back(event.description());
        return descriptions;
    }

    // Both accessors dereference handles that configure() fills, so they can be used only after it
    // has run.
    backend::BackendState &state() { return *m_grpc.state; }
    backend::FaultBoard &faults() { return *m_grpc.faults; }

private:
    backend::GrpcBackendHandles m_grpc;
};

TEST_F(ComposedHomeCreate, TheQuickMeetingCardOpensThePreJoinScreenOfANewFreeRoom)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NE(find("quickMeetingEntry"), nullptr);
    for (const Language language : {Language::en, Language::ru})
        for (const QSize size : {QSize(1920, 1080), QSize(800, 600)})
            grabAt(size, language, u"app_home_create_actions"_s);
    // Also leaves the window in English at 1280 by 800 for the clicks that follow.
    grabAt(QSize(1280, 800), Language::en, u"app_home_create_actions"_s);

    ASSERT_NO_FATAL_FAILURE(click("quickMeetingEntry"));
    ASSERT_TRUE(waitForRoute("prepareRoomRouteName"));
    // The pointer form of any_cast gives null for another argument type instead of throwing, so
    // the next line can report it. The result points into the router's current arguments and holds
    // only while they stay in place.
    const auto *args = std::any_cast<models::PrepareRoomArgs>(&router().current().arguments);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->roomLink->roomTitle, u"Kelvara"_s);
    // One click must send exactly one create call; a doubled request would open the same screen
    // and show up only here.
    EXPECT_EQ(faults().count(createPath), 1);
    // The log event is a call of its own and may reach the backend after the route has changed,
    // hence the wait before its text is compared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !createRoomLogs().empty(); }));
    // The creation is in the event log at the backend, with the new room's id.
    EXPECT_EQ(createRoomLogs(),
              std::vector<std::string>{"Room created successfully with response: " +
                                       args->roomLink->roomId.toStdString()});
    // Locked only now, after the last createRoomLogs(), which takes the same mutex. It is held to
    // the end because room points into the backend's shared state.
    std::scoped_lock lock(state().mutex);
    const backend::BackendRoom *room = state().room(args->roomLink->roomId.toStdString());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->settings.title(), "Kelvara");
    EXPECT_FALSE(room->settings.permanent());
    EXPECT_EQ(room->settings.roomtype(), v1::ROOM_TYPE_ALL_ON_SCREEN);
    EXPECT_EQ(room->settings.roomprivacy(), v1::ROOM_PRIVACY_FREE);
    EXPECT_FALSE(room->settings.broadcastenabled());
}

TEST_F(ComposedHomeCreate, ABroadcastIsScheduledOnTheCreatePopupsInnerPageAndBackKeepsTheForm)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(click("createMeetingEntry"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("createMeetingForm") != nullptr; }, 2000));
    ASSERT_NO_FATAL_FAILURE(
        chooseDropdownItem(find<ui::AppDropdown>("createMeetingKind"), u"Broadcast"_s));
    // Waits until the dropdown's list is gone, so that the typing below goes to a form with
    // nothing open over it.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !find<ui::AppDropdown>("createMeetingKind")->list(); }));
    auto *name = find<ui::AppTextField>("createMeetingName");
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name->input(), u"Launch"_s);
    auto *veil = find("createMeetingModal");
    ASSERT_NE(veil, nullptr);
    auto *modal = veil->findChild<ui::AppModal *>();
    ASSERT_NE(modal, nullptr);
    // Looked up anew at each use: once Back has removed the page this gives null, where a stored
    // pointer would dangle.
    const auto schedulePage = [&] {
        return modal->findChild<QWidget *>(u"ScheduleMeetingDialog"_s);
    };

    ASSERT_NO_FATAL_FAILURE(click("createMeetingSchedule"));
    ASSERT_NE(schedulePage(), nullptr);
    EXPECT_TRUE(schedulePage()->isVisible());
    // The form is hidden beneath the schedule page, not destroyed, which is what lets Back bring
    // it back as it was.
    EXPECT_FALSE(find("RoomCreateBodyDialog")->isVisible());
    EXPECT_TRUE(modal->title().isEmpty()) << "the page heads itself";
    // The name typed in the form is carried into the page's own field.
    EXPECT_EQ(find<ui::AppTextField>("scheduleName")->text(), u"Launch"_s);
    grabToPng(window(), u"app_create_popup_schedule_page"_s);
    ASSERT_NO_FATAL_FAILURE(click("scheduleBack"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return schedulePage() == nullptr; }, 2000));
    EXPECT_TRUE(find("RoomCreateBodyDialog")->isVisible());
    EXPECT_EQ(modal->title(), u"Meeting with settings"_s);
    // Reads through the pointer taken before the page was opened, so the form must be the same
    // object and not a rebuilt copy with the name filled in.
    EXPECT_EQ(name->text(), u"Launch"_s);

    ASSERT_NO_FATAL_FAILURE(click("createMeetingSchedule"));
    ASSERT_NE(schedulePage(), nullptr);
    // Opening the page twice and going back may send no create call of its own, so the count is
    // taken right before the submit and must grow by one.
    const int before = faults().count(createPath);
    ASSERT_NO_FATAL_FAILURE(click("scheduleSubmit"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("broadcastCreatedPopup") != nullptr; }));
    EXPECT_EQ(faults().count(createPath), before + 1);
    // The follow-up popup takes the create popup's place; the latter may close a little later, so
    // it gets its own wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return find("createMeetingModal") == nullptr; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return createRoomLogs().size() == 1; }));
}

TEST_F(ComposedHomeCreate, TheCreatePopupMakesAPrivateWebinarAndOpensItsPreJoinScreen)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    // The popup is titled in the language of its opening.
    for (const Language language : {Language::ru, Language::en}) {
        grabAt(QSize(1280, 800), language, u"app_home_before_popup"_s);
        ASSERT_NO_FATAL_FAILURE(click("createMeetingEntry"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return find("createMeetingForm") != nullptr; }, 2000));
        // The last size brings the window back to 1280 by 800, the one the popup was opened at.
        for (const QSize size : {QSize(1920, 1080), QSize(800, 600), QSize(1280, 800)})
            grabAt(size, language, u"app_create_popup"_s);
        // English is the second pass and its popup stays open for the steps below. The Russian one
        // is dismissed with Escape and must be gone before the next pass, or the wait for
        // "createMeetingForm" would be met by the old form.
        if (language == Language::en)
            break;
        QTest::keyClick(find("createMeetingModal"), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return find("createMeetingForm") == nullptr; }, 2000));
    }
    ASSERT_NO_FATAL_FAILURE(click("createMeetingPrivate"));
    auto *name = find<ui::AppTextField>("createMeetingName");
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name->input(), u"Review"_s);
    ASSERT_NO_FATAL_FAILURE(click("createMeetingSubmit"));
    ASSERT_TRUE(waitForRoute("prepareRoomRouteName"));
    EXPECT_EQ(find("createMeetingForm"), nullptr) << "the popup closes once the room is made";
    const auto *args = std::any_cast<models::PrepareRoomArgs>(&router().current().arguments);
    ASSERT_NE(args, nullptr);
    std::scoped_lock lock(state().mutex);
    const backend::BackendRoom *room = state().room(args->roomLink->roomId.toStdString());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->settings.title(), "Review");
    // The private choice shows as this privacy value, where the quick meeting's room is
    // ROOM_PRIVACY_FREE.
    EXPECT_EQ(room->settings.roomprivacy(), v1::ROOM_PRIVACY_ZQ_AUTH_INVITES);
}

TEST_F(ComposedHomeCreate, TheCompactCardRowCreatesAWebinarOnItsOwnPage)
{
    // Overridden before signing in, so that the home is already built for the compact platform.
    // The override belongs to no fixture, so the guard lifts it on every way out, including the
    // early return of a failed ASSERT.
    core::overridePlatformFlags(core::PlatformFlags{.isCompactPlatform = true});
    const auto restore = qScopeGuard([] { core::overridePlatformFlags(std::nullopt); });
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("homeMeetingCards") != nullptr; }, 5000));
    EXPECT_EQ(find("createMeetingEntry"), nullptr) << "the card row in place of the action row";
    ASSERT_NO_FATAL_FAILURE(click("card:webinars"));
    // On the compact platform the form is a routed page, not a popup over the home, so the test
    // waits for a route and then for the page.
    ASSERT_TRUE(waitForRoute("roomCreateName"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("createMeetingPage") != nullptr; }, 2000));
    auto *name = find<ui::AppTextField>("createMeetingName");
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name->input(), u"Lecture"_s);
    ASSERT_NO_FATAL_FAILURE(click("createMeetingSubmit"));
    ASSERT_TRUE(waitForRoute("prepareRoomRouteName"));
    const auto *args = std::any_cast<models::PrepareRoomArgs>(&router().current().arguments);
    ASSERT_NE(args, nullptr);
    std::scoped_lock lock(state().mutex);
    const backend::BackendRoom *room = state().room(args->roomLink->roomId.toStdString());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->settings.title(), "Lecture");
    // No kind is picked in the form: the webinar type comes from the card that was clicked.
    EXPECT_EQ(room->settings.roomtype(), v1::ROOM_TYPE_WEBINAR);
}

// The card the scheduling dialog shows for a planned broadcast, as the composition wires it.
TEST_F(ComposedHomeCreate, ABroadcastFollowUpCopiesItsLinksAndOpensThePlannedMeetings)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    QWidget *alerts = ui::makeAlertColumn(
        *locator().locate<composition::RootHolders>()->notifications, &window());
    // Places the column at the right edge: in a window 1280 wide it starts at 860 and ends at
    // 1260, leaving a margin of 20.
    alerts->setGeometry(window().width() - 420, 20, 400, 400);
    alerts->show();
    // Made by hand, so no create call is needed and the room id is known for the check of the
    // copied link.
    const models::ScheduledMeetingResult planned{
        u"Launch"_s,
        {QDateTime(QDate(2030, 3, 5), QTime(10, 0)), QDateTime(QDate(2030, 3, 5), QTime(11, 0))},
        u"room-42"_s};
    composition::showScheduledMeetingFollowUp(&window(), session(), router(), planned, true);
    ASSERT_NE(find("broadcastCreatedPopup"), nullptr);
    auto *row = find("participantLinkRow");
    ASSERT_NE(row, nullptr);
    ASSERT_NO_FATAL_FAILURE(clickNamed(row->findChild<QWidget *>(u"copyLink"_s), "copyLink"));
    // Only the tail is compared, because what stands before it is not set by this test.
    EXPECT_TRUE(QApplication::clipboard()->text().endsWith(u"/room/room-42"_s))
        << QApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Copying the link must also raise a notice; any child widget in the column counts as
            // one.
            auto *column = find("alertColumn");
            return column && !column->findChildren<QWidget *>().isEmpty();
        },
        2000));
    // The popup was opened after the column was shown, so the column is lifted over it for the
    // picture.
    alerts->raise();
    QTest::qWait(300); // for the picture only: the notice has faded in
    grabToPng(window(), u"app_broadcast_follow_up"_s);
    ASSERT_NO_FATAL_FAILURE(click("showInScheduled"));
    ASSERT_TRUE(waitForRoute("meetingsListName"));
    const auto *args = std::any_cast<models::MeetingsListArgs>(&router().current().arguments);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->initialTab, 0);
    // The branch keeps its pages built: the one shown now is the one made for these arguments.
    meetings::MeetingsPage *page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Hidden pages of the same name may be in the tree too, so visibility decides. page
            // stays null, and the wait goes on, until one of them is shown.
            for (auto *shown : window().findChildren<meetings::MeetingsPage *>(u"meetingsPage"_s))
                if (shown->isVisible())
                    page = shown;
            return page != nullptr;
        },
        kStateWaitMs));
    EXPECT_EQ(page->currentTab(), 0);
}

TEST_F(ComposedHomeCreate, MyMeetingsOpensTheListsOnTheHistory)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(click("myMeetings"));
    ASSERT_TRUE(waitForRoute("meetingsListName"));
    auto *page = find<meetings::MeetingsPage>("meetingsPage");
    ASSERT_NE(page, nullptr);
    // The history is tab 2, while the planned meetings of the broadcast's follow-up are tab 0.
    EXPECT_EQ(page->currentTab(), 2);
    // A new account has been in no meeting yet.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Searched at each poll, since the notice may be made or shown only when the empty
            // history has been answered.
            auto *notice = page->pane(2)->findChild<QWidget *>(u"emptyNotice"_s);
            return notice && notice->isVisible();
        },
        5000));
    grabAt(QSize(1280, 800), Language::ru, u"app_meetings_list"_s);
}

} // namespace
} // namespace kelvara::testing
