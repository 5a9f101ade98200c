// The meetings branch's schedule and join entries in the composed program, against the local
// backend: what a person reaches from the home screen and what the backend is asked.
#include "composed_app_fixture.h"

#include "grpc/default_grpc_services.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "signed_in_identities.h"
#include "support/png_grab.h"
#include "support/support_chat_server.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/text_fields.h"

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

// Unlike the base fixture's own setup, this one never calls ComposedApp::configure: it builds the
// sign-in services, the gRPC services and the support chat server itself, and keeps handles to the
// last two so the tests can see what the backend was asked.
class HomeMeetingEntries : public ComposedApp {
protected:
    void configure(backend::LocalBackend &backend) override
    {
        useSignInServices(backend::addSignInServices(backend, useTls(), false));
        // The sign-in services have to be in place first, because their accounts and signed-in
        // identities are handed to the gRPC services here. Both sides then agree on who the guest
        // is.
        m_grpc = backend::addDefaultGrpcServices(
            backend, {.accounts = services().accounts,
                      .outsideIdentities = backend::signedInIdentities(services())});
        supportServer = new backend::SupportChatServer(backend.supportChat());
    }
    QString supportChatUrl() const override { return addresses().supportChatUrl().toString(); }
    backend::FaultBoard &faults() { return *m_grpc.faults; }

    // A failed ASSERT returns from this function only, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void signInAsGuest()
    {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_TRUE(waitForRoute("authEnterName"));
        ASSERT_NO_FATAL_FAILURE(click("guest"));
        ASSERT_TRUE(waitForRoute("authGuest"));
        ASSERT_NO_FATAL_FAILURE(type("name", u"Ina"_s));
        ASSERT_NO_FATAL_FAILURE(click("consent"));
        ASSERT_NO_FATAL_FAILURE(click("submit"));
        ASSERT_TRUE(waitForRoute("meeting"));
        ASSERT_TRUE(homeShellShown());
    }
    // Waits for a control to be shown and taps it.
    void tapWhenShown(const char *name)
    {
        // The lookup is repeated on each poll because the control may not exist yet when the wait
        // begins, hence the null check before isVisible().
        ASSERT_TRUE(QTest::qWaitFor([&] {
            auto *w = find(name);
            return w && w->isVisible();
        }));
        ASSERT_NO_FATAL_FAILURE(click(name));
    }

    backend::SupportChatServer *supportServer = nullptr; // the backend's, gone with it

private:
    backend::GrpcBackendHandles m_grpc;
};

// The guest is known only after the home is up: the home's support chat opens then.
TEST_F(HomeMeetingEntries, TheSupportChatOpensForAGuestWhoJustSignedIn)
{
    ASSERT_NO_FATAL_FAILURE(signInAsGuest());
    ASSERT_TRUE(QTest::qWaitFor([&] { return supportServer->connections() == 1; }, kStateWaitMs));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !supportServer->framesOf("getMessagesListRequest").empty(); }, kStateWaitMs));
}

TEST_F(HomeMeetingEntries, AGuestAskedToSignInForAMeetingKeepsItForAfterTheSignIn)
{
    ASSERT_NO_FATAL_FAILURE(signInAsGuest());
    ASSERT_NO_FATAL_FAILURE(click("joinByLink"));
    auto *field = find<ui::AppTextField>("roomLinkField");
    ASSERT_NE(field, nullptr);
    field->setText(u"room-auth"_s);
    ASSERT_NO_FATAL_FAILURE(click("roomLinkConnect"));
    ASSERT_NO_FATAL_FAILURE(tapWhenShown("signInQuestionLogIn"));
    ASSERT_TRUE(waitForRoute("authEnterName"));
    const auto &pending = locator().locate<core::PendingNavigationHolder>()->state();
    // Has to be fatal: the next line dereferences the optional.
    ASSERT_TRUE(pending.pendingRoomLink.has_value());
    EXPECT_EQ(pending.pendingRoomLink->roomId, u"room-auth"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return find("joinByLinkModal") == nullptr; }));
}

TEST_F(HomeMeetingEntries, TheHomeSchedulesAMeetingThroughTheBackend)
{
    ASSERT_NO_FATAL_FAILURE(signInAsGuest());
    ASSERT_NO_FATAL_FAILURE(click("scheduleMeetingEntry"));
    ASSERT_NE(find("ScheduleMeetingDialog"), nullptr);
    // The pictures are named by width, home_schedule_meeting_1920 and home_schedule_meeting_800.
    // The window stays at 800x600 afterwards, so the rest of the test uses the dialog at the small
    // size.
    for (const QSize size : {QSize(1920, 1080), QSize(800, 600)}) {
        window().resize(size);
        // Lets pending resize and layout events run before the picture is taken.
        QCoreApplication::processEvents();
        grabToPng(window(), u"home_schedule_meeting_%1"_s.arg(size.width()));
    }
    auto *name = find<ui::AppTextField>("scheduleName");
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name->input(), u"Planning"_s);
    // The count is taken before the click and compared with a strict greater-than, so only a call
    // made by this submit passes: with 0 before, the wait ends at 1.
    const int before = faults().count(protocol::rpc::RoomService::CreateRoomV2::path);
    ASSERT_NO_FATAL_FAILURE(click("scheduleSubmit"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return faults().count(protocol::rpc::RoomService::CreateRoomV2::path) > before; }));
    // The modal is expected to be gone from the lookup, not merely hidden, and it may go later
    // than the call is counted, so this is a wait of its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return find("scheduleMeetingModal") == nullptr; }));
}

} // namespace
} // namespace kelvara::testing
