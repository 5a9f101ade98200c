// The settings window in the composed program: from the home's gear, its log export and its
// documents.
#include "composed_app_fixture.h"

#include "core/config/platform_flags.h"
#include "core/settings/app_config_cubit.h"
#include "core/texts/texts_table.h"
#include "features/meetings/ui/document_viewer_page.h"
#include "features/settings/domain/settings_texts.h"
#include "features/settings/ui/settings_window.h"
#include "platform/files/file_downloads.h"
#include "ui_kit/notices/in_app_notices.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

// Starting as a guest and opening the window are separate helpers, because the compact test has to
// set its platform flags before the start and then reaches the settings as pages, without a
// window.
class ComposedSettings : public ComposedApp {
protected:
    void TearDown() override
    {
        ComposedApp::TearDown();
        // The override outlives the fixture object, so it is dropped here, after the program has
        // been torn down. TearDown also runs when a test stops at a failed ASSERT, so a compact
        // layout can't leak into the next test.
        core::overridePlatformFlags(std::nullopt);
    }
    // A guest on the home.
    void enterAsGuest()
    {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_TRUE(waitForRoute("authEnterName"));
        ASSERT_NO_FATAL_FAILURE(click("guest"));
        ASSERT_TRUE(waitForRoute("authGuest"));
        ASSERT_NO_FATAL_FAILURE(type("name", u"Ina"_s));
        ASSERT_NO_FATAL_FAILURE(click("consent"));
        // Submits with Return in the name field, where a click on the submit button would do the
        // same step.
        QTest::keyClick(find<QLineEdit>("name"), Qt::Key_Return);
        ASSERT_TRUE(waitForRoute("meeting"));
        ASSERT_TRUE(homeShellShown());
    }
    // The same with the settings window open on it.
    void openSettingsFromHome()
    {
        ASSERT_NO_FATAL_FAILURE(enterAsGuest());
        ASSERT_NO_FATAL_FAILURE(click("settingsTab"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                auto *shown = find<settings::SettingsWindow>("appSettingsWindow");
                return shown && shown->isVisible();
            },
            kStateWaitMs));
    }
    bool noticeShown(const QString &title)
    {
        // Polls the notices on the window until one has exactly this title. It returns false once
        // kStateWaitMs has passed, leaving it to the caller to fail the test.
        return QTest::qWaitFor(
            [&] {
                for (const auto &notice : ui::shownInAppNotifications(&window()))
                    if (notice.title == title)
                        return true;
                return false;
            },
            kStateWaitMs);
    }
    // Taken from the window, so the expected titles come from the texts it uses and no language is
    // written into the tests.
    const settings::SettingsTexts &texts() { return textsOf<settings::SettingsTexts>(&window()); }
};

TEST_F(ComposedSettings, GetWritesTheLogFileIntoDownloadsAndAFolderThatCannotBeMadeIsTold)
{
    ASSERT_NO_FATAL_FAILURE(openSettingsFromHome());
    // The folder is asked of the program's own service, so the test looks at the path the program
    // works with.
    const QString downloads = locator().locate<platform::FileDownloads>()->folder();
    ASSERT_NO_FATAL_FAILURE(click("exportLogs"));
    EXPECT_TRUE(noticeShown(texts().logsDownloaded));
    // One check is enough here because the notice of success has already been awaited.
    EXPECT_FALSE(QDir(downloads).entryList(QDir::Files).isEmpty());

    // A file where the folder should be: nothing can be written there.
    ASSERT_TRUE(QDir(downloads).removeRecursively());
    // Opening for writing creates an empty file at the folder's path. The folder must be removed
    // first, since a directory of that name would make open() fail.
    QFile blocker(downloads);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_NO_FATAL_FAILURE(click("exportLogs"));
    EXPECT_TRUE(noticeShown(texts().logsNotExported));
}

TEST_F(ComposedSettings, TheInformationDocumentsOpenInTheViewerInsteadOfTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(openSettingsFromHome());
    ASSERT_NO_FATAL_FAILURE(click("section:info"));
    // Lets the events posted by the section change run before a document in that section is
    // clicked.
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(click("document:terms"));
    ASSERT_TRUE(waitForRoute("pdfPage"));
    EXPECT_NE(find<meetings::DocumentViewerPage>("documentViewerPage"), nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return find<settings::SettingsWindow>("appSettingsWindow") == nullptr; },
        kStateWaitMs))
        << "the window goes, so the page is not under it";
}

TEST_F(ComposedSettings, TheCompactLayoutShowsTheSettingsAsPagesOfTheirBranch)
{
    // Set before enterAsGuest() starts the program, so the whole run, sign-in included, sees the
    // compact platform.
    core::overridePlatformFlags(core::PlatformFlags{.isCompactPlatform = true});
    ASSERT_NO_FATAL_FAILURE(enterAsGuest());
    ASSERT_NO_FATAL_FAILURE(click("settingsTab"));
    ASSERT_TRUE(waitForRoute("appSettingsPageName"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The page's object name is the prefix compactSettings: followed by its route name.
            auto *list = find("compactSettings:appSettingsPageName");
            return list && list->isVisible();
        },
        kStateWaitMs));
    EXPECT_EQ(find("appSettingsWindow"), nullptr) << "no window besides the pages";

    // Nothing is checked right here: the choice is verified after the restart at the end of the
    // test.
    ASSERT_NO_FATAL_FAILURE(click("theme:dark"));
    ASSERT_NO_FATAL_FAILURE(click("topic:generalSettingsPageName"));
    ASSERT_TRUE(waitForRoute("generalSettingsPageName"));
    const QString downloads = locator().locate<platform::FileDownloads>()->folder();
    ASSERT_NO_FATAL_FAILURE(click("exportLogs"));
    // The file itself is awaited, as this test doesn't wait for a notice first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QDir(downloads).entryList(QDir::Files).isEmpty(); },
                                kStateWaitMs));
    ASSERT_NO_FATAL_FAILURE(click("compactSettingsBack"));
    ASSERT_TRUE(waitForRoute("appSettingsPageName"));

    // The next start reads what the pages stored.
    stop();
    ASSERT_NO_FATAL_FAILURE(start());
    // The cubit is located again after the restart, because the one from before stop() belonged to
    // the previous run.
    EXPECT_EQ(locator().locate<core::AppConfigCubit>()->state().themeMode, core::ThemeMode::dark);
}

} // namespace
} // namespace kelvara::testing
