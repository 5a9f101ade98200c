/*
 * Drives the signed-in home through its branches, a document, the support popup and the feedback
 * page, then checks how the support connection follows the session. The first test captures the
 * shell and one meetings control at the start and compares later lookups with them, which shows
 * that navigation returns to the same widgets and does not build new ones. Its steps depend on
 * each other, since each one starts from the home that the previous one came back to. The second
 * test adds a support server to the backend and reads its counters before and after the sign-out.
 */
#include "composed_app_fixture.h"

#include "features/home/ui/home_branch_stack.h"
#include "features/home/ui/home_shell.h"
#include "features/home/ui/support_popup.h"
#include "features/support/ui/support_chat_screen.h"
#include "models/documents/document_page_args.h"
#include "models/feedback/feedback_page_args.h"
#include "support/png_grab.h"
#include "support/support_chat_server.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

// The signed-in home as the router shows it: one shell across its branches, its documents and
// the support chat over it.
TEST_F(ComposedApp, TheHomeShellKeepsItsBranchesOpensTheDocumentsAndTheSupportChat)
{
    ASSERT_NO_FATAL_FAILURE(startSignedInAsAnna());
    // QPointer turns null when its widget is deleted. A shell rebuilt during navigation therefore
    // fails the later comparisons, and no freed pointer is read.
    QPointer<home::HomeShell> shell = find<home::HomeShell>("homeShell");
    ASSERT_NE(shell, nullptr);
    QPointer<QWidget> entry = find("createMeetingEntry");
    ASSERT_NE(entry, nullptr);

    ASSERT_NO_FATAL_FAILURE(click("calendarTab"));
    ASSERT_TRUE(waitForRoute("calendarRouteName"));
    ASSERT_EQ(find<home::HomeShell>("homeShell"), shell.data()) << "the shell stays";
    // The stack is indexed by the numeric value of HomeTab, so the enum's order and the order of
    // the pages have to match.
    EXPECT_EQ(shell->branches()->currentIndex(), int(core::HomeTab::calendar));
    EXPECT_NE(shell->branches()->page(int(core::HomeTab::calendar)), nullptr);
    ASSERT_NE(entry, nullptr) << "the meetings page stays built";
    EXPECT_FALSE(entry->isVisible());
    ASSERT_NO_FATAL_FAILURE(click("meetingsTab"));
    ASSERT_TRUE(waitForRoute("meeting"));
    EXPECT_EQ(find("createMeetingEntry"), entry.data());
    // The route can change before the page is shown again, so visibility is waited for and not
    // checked once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry->isVisible(); }, kStateWaitMs));

    ASSERT_NO_FATAL_FAILURE(click("termsOfUse"));
    ASSERT_TRUE(waitForRoute("pdfPage"));
    // The pointer form of any_cast gives null for another argument type instead of throwing. The
    // result points into the router's current entry, so it is read before pop() removes that
    // entry.
    const auto *document = std::any_cast<models::DocumentPageArgs>(&router().current().arguments);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->asset, u"assets/docs/terms_of_use.pdf"_s);
    router().pop();
    ASSERT_TRUE(waitForRoute("meeting"));
    ASSERT_EQ(find<home::HomeShell>("homeShell"), shell.data());

    ASSERT_NO_FATAL_FAILURE(click("supportButton"));
    auto *popup = window().findChild<home::SupportPopup *>();
    ASSERT_NE(popup, nullptr);
    // Jumps to the end of the opening animation, so the following steps don't depend on its
    // timing.
    popup->finishAnimations();
    EXPECT_NE(qobject_cast<support::SupportChatScreen *>(popup->screen()), nullptr)
        << "the popup holds the support chat of the session";
    QTest::qWait(50); // for the picture only: the chat has drawn
    grabToPng(window(), u"app_home_support"_s);
    ASSERT_NO_FATAL_FAILURE(click("closeSupport"));
    // Waits until the popup has left the window's children; a popup that was only hidden would
    // still be found.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window().findChild<home::SupportPopup *>() == nullptr; }, kStateWaitMs));

    // Feedback from the side menu: no meeting, and back to the home.
    ASSERT_NO_FATAL_FAILURE(click("leaveFeedback"));
    ASSERT_TRUE(waitForRoute("feedbackPageName"));
    const auto *feedback = std::any_cast<models::FeedbackPageArgs>(&router().current().arguments);
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->context, models::FeedbackContext::menu);
    ASSERT_NE(find("feedbackPage"), nullptr);
    QTest::qWait(50); // for the picture only: the page has drawn
    grabToPng(window(), u"app_feedback"_s);
    ASSERT_NO_FATAL_FAILURE(click("goHome"));
    ASSERT_TRUE(waitForRoute("meeting"));
    EXPECT_EQ(find<home::HomeShell>("homeShell"), shell.data());
}

// The home's support chat over the backend's support socket: open while signed in, closed by
// the sign-out.
class HomeSupportSocket : public ComposedApp {
protected:
    void configure(backend::LocalBackend &backend) override
    {
        // Keeps the base setup and adds the support server to it.
        ComposedApp::configure(backend);
        server = new backend::SupportChatServer(backend.supportChat());
    }
    QString supportChatUrl() const override { return addresses().supportChatUrl().toString(); }

    backend::SupportChatServer *server = nullptr; // the backend's, gone with it
};

TEST_F(HomeSupportSocket, SigningOutClosesTheSupportConnectionAndLeavesForTheNameEntry)
{
    ASSERT_NO_FATAL_FAILURE(startSignedInAsAnna());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->connections() == 1; }, kStateWaitMs))
        << "the home opens the support chat";
    // front() relies on the wait above: one open connection means at least one recorded upgrade.
    // Only the presence of an authorization value is checked, not its content.
    EXPECT_FALSE(server->upgrades().front().authorization.isEmpty());

    ASSERT_NO_FATAL_FAILURE(signOutFromTheAccountPopup());
    ASSERT_TRUE(waitForRoute("authEnterName"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return server->connections() == 0; }, kStateWaitMs))
        << "the sign-out closes it";
    QTest::qWait(1500); // a retry would come within this
    EXPECT_EQ(server->connections(), 0);
    // connections() tells what is open now, while upgrades() keeps what was ever opened. A
    // reconnect that opened and closed during the pause would leave 0 connections but 2 upgrades,
    // so both are checked.
    EXPECT_EQ(server->upgrades().size(), 1) << "and none is opened again";
}

} // namespace
} // namespace kelvara::testing
