/*
 * Checks that one settings change relabels a whole window: the sign-in page, the home top bar and
 * an error dialog under a single RootView. SetUp assembles that window in English, followSettings
 * ties it to the settings holder, and speak then changes the holder's locale. The label helpers
 * look their widget up afresh at each call, so the same check works before and after a switch or a
 * page change. Nothing reacts to the settings until followSettings has been called.
 */
#include "home_ports.h"
#include "sign_in_screens_fixture.h"

#include "core/root_view/root_view.h"
#include "features/home/ui/home_top_bar.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/dialogs/error_dialog.h"

#include "support/find_child.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

// One window as the app builds it: the root view over the sign-in pages, with the home top
// bar and a kit dialog in the same window, all following the settings holder.
class WindowLanguageTest : public SignInScreensFixture {
protected:
    void SetUp() override
    {
        SignInScreensFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // lines below would go on to use a cubit or router that may not have been set up.
        if (HasFatalFailure())
            return;
        session = std::make_unique<CubitSession>(*cubit);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        topBar = new home::HomeTopBar(*session, navigation, {});
        column->addWidget(topBar);
        dialog = new ui::ErrorDialog(u"—"_s, {}, [] {}, {});
        column->addWidget(dialog);
        // The stretch of 1 gives the spare height to the routed pages. Adding a widget to this
        // layout also makes it a child of content, so topBar and dialog are plain pointers that
        // must not be deleted separately.
        column->addWidget(router->view(), 1);
        // The window starts in English and takes the settings' language once it follows them.
        root = std::make_unique<core::RootView>(content, Language::en);
        root->resize(1280, 900);
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    }
    // GoogleTest runs this even after a fatal failure in SetUp, when root or session may still be
    // empty; resetting an empty unique_ptr does nothing. The window goes before the session that
    // its top bar was built with.
    void TearDown() override
    {
        closeScreens();
        root.reset();
        session.reset();
        SignInScreensFixture::TearDown();
    }

    // Copies the current state and replaces only the locale, so the other settings keep their
    // values across a switch.
    void speak(const char *languageCode)
    {
        core::AppConfigState next = settings->state();
        next.appLocale = {QString::fromLatin1(languageCode), {}};
        settings->change(next);
    }
    // Gives an empty string when there is no title, so a missing page shows up as a failed
    // comparison instead of a null dereference.
    QString pageTitle() const
    {
        auto *title = find<ui::KitLabel>("title");
        return title ? title->text() : QString();
    }
    // Searches under the top bar alone, so another button named signIn elsewhere in the window
    // cannot be picked up. Unlike pageTitle, it needs the button to exist.
    QString signInLabel() const
    {
        return childNamed<ui::PriorityButton>(topBar, u"signIn"_s)->label();
    }
    QString mobileAppLabel() const
    {
        return childNamed<ui::PriorityButton>(topBar, u"mobileApp"_s)->label();
    }

    std::unique_ptr<CubitSession> session;
    RecordingNavigation navigation;
    home::HomeTopBar *topBar = nullptr;
    ui::ErrorDialog *dialog = nullptr;
    std::unique_ptr<core::RootView> root;
};

TEST_F(WindowLanguageTest, ASettingsSwitchRedrawsEveryScreenOfTheWindowTogether)
{
    // The settings already say Russian at this point, so English labels show that the window still
    // uses the language passed to its constructor.
    EXPECT_EQ(pageTitle(), u"Log in to your profile"_s);
    EXPECT_EQ(mobileAppLabel(), u"Mobile app"_s);

    root->followSettings(*settings); // fresh settings speak Russian
    EXPECT_EQ(pageTitle(), u"Войдите в профиль"_s);
    EXPECT_EQ(mobileAppLabel(), u"Мобильное приложение"_s);
    EXPECT_EQ(signInLabel(), u"Войти"_s);
    EXPECT_EQ(childNamed<ui::KitButton>(dialog, u"errorClose"_s)->label(), u"Закрыть"_s);
    EXPECT_EQ(dialog->title(), u"Ошибка"_s);
    EXPECT_EQ(find<ui::PriorityButton>("signIn")->label(), u"Войти"_s);

    speak("en");
    EXPECT_EQ(pageTitle(), u"Log in to your profile"_s);
    EXPECT_EQ(mobileAppLabel(), u"Mobile app"_s);
    EXPECT_EQ(signInLabel(), u"Sign in"_s);
    EXPECT_EQ(childNamed<ui::KitButton>(dialog, u"errorClose"_s)->label(), u"Close"_s);
    EXPECT_EQ(dialog->findChild<ui::KitButton *>(u"retry"_s)->label(), u"Retry"_s);

    // A page built after the switch, away from the window, speaks the window's language too.
    ASSERT_NO_FATAL_FAILURE(click("signIn"));
    // Until the route has changed, the title lookup could still find the page being left, so the
    // wait has to come before the next check.
    ASSERT_TRUE(waitForRoute("zqAuth"));
    EXPECT_EQ(pageTitle(), u"Enter your phone number"_s);
    // The new page has to follow later switches as well, not only start in the right language.
    speak("ru");
    EXPECT_EQ(pageTitle(), u"Введите номер телефона"_s);
    EXPECT_EQ(find<ui::PriorityButton>("proceed")->label(), u"Продолжить"_s);
}

} // namespace
} // namespace kelvara::testing
