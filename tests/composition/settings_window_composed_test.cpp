// The settings window in the composed program: from the home's gear, its log export and its
// documents.
#include "composed_app_fixture.h"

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

class ComposedSettings : public ComposedApp {
protected:
    // A guest on the home with the settings window open on it.
    void openSettingsFromHome()
    {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_TRUE(waitForRoute("authEnterName"));
        ASSERT_NO_FATAL_FAILURE(click("guest"));
        ASSERT_TRUE(waitForRoute("authGuest"));
        ASSERT_NO_FATAL_FAILURE(type("name", u"Ina"_s));
        ASSERT_NO_FATAL_FAILURE(click("consent"));
        QTest::keyClick(find<QLineEdit>("name"), Qt::Key_Return);
        ASSERT_TRUE(waitForRoute("meeting"));
        ASSERT_TRUE(homeShellShown());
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
        return QTest::qWaitFor(
            [&] {
                for (const auto &notice : ui::shownInAppNotifications(&window()))
                    if (notice.title == title)
                        return true;
                return false;
            },
            kStateWaitMs);
    }
    const settings::SettingsTexts &texts() { return textsOf<settings::SettingsTexts>(&window()); }
};

TEST_F(ComposedSettings, GetWritesTheLogFileIntoDownloadsAndAFolderThatCannotBeMadeIsTold)
{
    ASSERT_NO_FATAL_FAILURE(openSettingsFromHome());
    const QString downloads = locator().locate<platform::FileDownloads>()->folder();
    ASSERT_NO_FATAL_FAILURE(click("exportLogs"));
    EXPECT_TRUE(noticeShown(texts().logsDownloaded));
    EXPECT_FALSE(QDir(downloads).entryList(QDir::Files).isEmpty());

    // A file where the folder should be: nothing can be written there.
    ASSERT_TRUE(QDir(downloads).removeRecursively());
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
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(click("document:terms"));
    ASSERT_TRUE(waitForRoute("pdfPage"));
    EXPECT_NE(find<meetings::DocumentViewerPage>("documentViewerPage"), nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return find<settings::SettingsWindow>("appSettingsWindow") == nullptr; },
        kStateWaitMs))
        << "the window goes, so the page is not under it";
}

} // namespace
} // namespace kelvara::testing
