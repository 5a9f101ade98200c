// The release-notes holder's requests as the home follows them.
#include "composition/home_effects.h"
#include "core/holders/notification_bloc.h"
#include "core/holders/pending_navigation_holder.h"
#include "core/release_notes/release_notes_bloc.h"
#include "features/auth/ui/sign_in_routes.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/dialogs/dialog_veil.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;

namespace {

// A guest removed from a meeting for signed-in users: the meeting asks, then goes home, and
// the dialog comes over the home; a stray click keeps it, "Log in" leads to the name entry.
TEST(HomeEffects, ARemovedGuestIsAskedToLogInOverTheHomeAndLeavesForTheNameEntry)
{
    core::Router router(std::make_shared<core::PendingNavigationHolder>());
    QWidget window;
    window.resize(1000, 700);
    router.view()->setParent(&window);
    router.view()->resize(window.size());
    router.setStartupFinished(true);
    router.start(u"/meeting/prepareRoomRouteName"_s);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    core::ReleaseNotesBloc notes(nullptr);
    composition::followHomeEffects(router, notes, std::make_shared<core::NotificationBloc>(),
                                   [] { return Language::en; });

    notes.add(core::NotifyAuthorizationRequiredEvent{});
    router.goNamed(u"meeting"_s);
    const auto shown = [&] { return window.findChild<ui::DialogVeil *>(u"signInRequiredModal"_s); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown() != nullptr; }, 2000));
    EXPECT_EQ(router.current().match.route->name, u"meeting"_s);
    QTest::mouseClick(shown(), Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    ASSERT_NE(shown(), nullptr) << "a click beside the card keeps it";
    auto *body = shown()->findChild<QWidget *>(u"signInRequired"_s);
    ASSERT_NE(body, nullptr);
    EXPECT_GE(body->height(), body->heightForWidth(body->width())) << "the whole text is shown";
    kelvara::testing::grabToPng(window, u"sign_in_required_dialog_en"_s);

    auto *logIn =
        kelvara::testing::childNamed<ui::PriorityButton>(shown(), u"signInRequiredLogIn"_s);
    QTest::mouseClick(logIn, Qt::LeftButton, {}, logIn->rect().center());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return router.current().match.route->name == u"authEnterName"_s; }, 2000));
    const auto *args = std::any_cast<auth::AuthEnterNameArgs>(&router.current().arguments);
    ASSERT_NE(args, nullptr);
    EXPECT_FALSE(args->accountNotExist);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == nullptr; }, 2000));
}

} // namespace
