// The release-notes holder's requests as the home follows them.
#include "composition/home_effects.h"
#include "core/holders/pending_navigation_holder.h"
#include "core/release_notes/release_notes_bloc.h"
#include "core/storage/serial_worker.h"
#include "core/texts/localization_scope.h"
#include "features/auth/ui/sign_in_routes.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/modal_frame.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara;
using kelvara::testing::childNamed;
using kelvara::testing::grabToPng;

namespace {

// Notes from a document of the test's own over preferences kept in a folder, as the program
// keeps them: a second holder over the same folder is the next start.
class ReleaseNotesDialog : public ::testing::Test {
protected:
    // Gives each test a folder and a preferences box of its own, so a version seen in one test is
    // not seen in another. The box opens asynchronously, and waitFor blocks until it has.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        auto box = QCoro::waitFor(core::JsonBox::open(m_worker, m_dir.path(), u"preferences"_s));
        ASSERT_TRUE(box.has_value());
        m_preferences = std::make_shared<core::KeyValueCache>(*box);
        window.resize(1000, 700);
    }

    // Writes the document to the one notes file and makes a new holder over it. The preferences
    // are shared by all holders of a test, which is how a second call stands for the next start.
    // The callback taking three strings is given an empty body, so what is reported through it is
    // dropped.
    std::unique_ptr<core::ReleaseNotesBloc> holder(const QByteArray &document)
    {
        const QString path = m_dir.filePath(u"notes.json"_s);
        QFile file(path);
        // Truncate matters when a shorter document follows a longer one: the old tail would
        // otherwise stay and spoil the JSON.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(document);
        file.close();
        return std::make_unique<core::ReleaseNotesBloc>(
            std::make_shared<core::ReleaseNotesRepository>(
                m_preferences, [](const QString &, const QString &, const QString &) {}, path));
    }

    // Loading counts as done when the notes differ from the initial ones. A document with only a
    // version is enough for that, as the third case below relies on.
    static bool loaded(const core::ReleaseNotesBloc &notes)
    {
        return notes.state().releaseNotes != core::initialReleaseNotes();
    }

    // Looks in the fixture's window only; a test that opens a window of its own needs its own
    // lookup.
    ui::DialogVeil *shown() const
    {
        return window.findChild<ui::DialogVeil *>(u"releaseNotesModal"_s);
    }

    // Headings, each followed by its items; a label not wholly shown is marked cut.
    QStringList sections() const
    {
        // Call only while the dialog is there, since shown() is used without a null check.
        QStringList texts;
        for (auto *label : shown()->findChildren<ui::KitLabel *>()) {
            if (!label->objectName().startsWith(u"releaseNotes"_s))
                continue;
            // A label must be at least as high as its text needs at its width: one 20 high that
            // needs 40 is listed with "(cut) " in front and so fails the comparison with the
            // expected texts.
            if (label->isVisible() && label->height() >= label->heightForWidth(label->width()))
                texts.append(label->text());
            else
                texts.append(u"(cut) "_s + label->text());
        }
        return texts;
    }

    QString lastSeen() const
    {
        // With nothing stored this gives "-", which matches no version the tests use.
        return m_preferences->readString(u"last_seen_release_notes_version"_s).value_or(u"-"_s);
    }

    QWidget window;
    std::shared_ptr<core::KeyValueCache> m_preferences;

private:
    QTemporaryDir m_dir;
    std::shared_ptr<core::SerialWorker> m_worker =
        std::make_shared<core::SerialWorker>(u"test-preferences"_s);
};

// Only the lists that have items get a section, in the order new, fixed, improved.
TEST_F(ReleaseNotesDialog, ShowsASectionForEachListWithItems)
{
    struct Case {
        const char *document;
        QStringList shown;
    };
    // The first document gives three headings and four items, seven texts in all. In the second
    // the added item exists only in Russian, so English shows neither it nor a "New features"
    // heading. The third has no items, yet the dialog still comes with its title.
    const Case cases[] = {
        {R"({"appVersion": "1.2.0", "whatsAddedEn": ["Links open here"],
             "whatsFixedEn": ["Settings survive", "Sound returns"],
             "whatsImprovementsEn": ["Faster start"]})",
         {u"New features"_s, u"• Links open here"_s, u"Bug fixes"_s, u"• Settings survive"_s,
          u"• Sound returns"_s, u"General improvements"_s, u"• Faster start"_s}},
        {R"({"appVersion": "1.2.0", "whatsFixedEn": ["Settings survive"],
             "whatsAddedRu": ["Only in Russian"]})",
         {u"Bug fixes"_s, u"• Settings survive"_s}},
        {R"({"appVersion": "1.2.0"})", {}},
    };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const Case &c : cases) {
        const auto notes = holder(c.document);
        notes->add(core::LoadReleaseNotes{u"en"_s});
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(*notes); }, 2000));
        // Called by the test itself and not through followHomeEffects, so each case gets its
        // dialog although all three carry version 1.2.0.
        composition::showReleaseNotes(&window, *notes);
        ASSERT_NE(shown(), nullptr);
        // Lets pending layout work run first, since sections() judges labels by their current
        // height and width.
        QCoreApplication::processEvents();
        EXPECT_EQ(sections(), c.shown) << c.document;
        EXPECT_EQ(shown()->findChild<ui::AppModal *>()->title(), u"Update 1.2.0"_s);
        EXPECT_NE(childNamed<ui::PriorityButton>(shown(), u"releaseNotesToMain"_s), nullptr);
        // Deleted at once, so that shown() in the next case can't find this dialog again.
        delete shown();
    }
}

// A version not seen yet: the notes come over the home in its language, stay through a stray
// click, go with "Go to Main page", and a later start over the same preferences shows none.
TEST_F(ReleaseNotesDialog, ComesOnceOverTheHomeAndGoesWithItsButton)
{
    const QByteArray document = R"({"appVersion": "9.1.0", "whatsAddedEn": ["Links open here"],
        "whatsAddedRu": ["Ссылки открываются здесь"], "whatsFixedEn": ["Settings survive"],
        "whatsFixedRu": ["Настройки сохраняются"]})";
    for (const Language language : {Language::en, Language::ru}) {
        QWidget languageWindow;
        languageWindow.resize(1000, 700);
        // Owned by the window it is parented to, and there before the dialog is made, which takes
        // its title and button text in this language.
        new LocalizationScope(&languageWindow, LocalizedTexts(language));
        core::Router router(std::make_shared<core::PendingNavigationHolder>());
        router.view()->setParent(&languageWindow);
        router.view()->resize(languageWindow.size());
        router.setStartupFinished(true);
        router.start(u"/meeting"_s);
        languageWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&languageWindow));
        const auto notes = holder(document);
        // Connected before the load is asked for, so the holder's request to show the notes finds
        // its follower.
        composition::followHomeEffects(router, *notes);
        notes->add(core::LoadReleaseNotes{language == Language::ru ? u"ru"_s : u"en"_s});
        const auto dialog = [&] {
            return languageWindow.findChild<ui::DialogVeil *>(u"releaseNotesModal"_s);
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() != nullptr; }, 2000));
        const bool ru = language == Language::ru;
        EXPECT_EQ(dialog()->findChild<ui::AppModal *>()->title(),
                  ru ? u"Обновление 9.1.0"_s : u"Update 9.1.0"_s);
        auto *toMain = childNamed<ui::PriorityButton>(dialog(), u"releaseNotesToMain"_s);
        EXPECT_EQ(toMain->label(), ru ? u"Перейти на главную"_s : u"Go to Main page"_s);
        // The point (5, 5) is in the corner of the veil, away from the card in the middle of a
        // window of 1000 by 700.
        QTest::mouseClick(dialog(), Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
        ASSERT_NE(dialog(), nullptr) << "a click beside the card keeps it";
        EXPECT_TRUE(dialog()->findChild<QWidget *>(u"releaseNotesItem"_s)->isVisible());
        grabToPng(languageWindow, ru ? u"release_notes_dialog_ru"_s : u"release_notes_dialog_en"_s);
        // Checked while the dialog is still open, before the button is pressed: showing it is what
        // records the version.
        EXPECT_TRUE(QTest::qWaitFor([&] { return lastSeen() == u"9.1.0"_s; }, 2000))
            << "seen once shown, read or not";

        QTest::mouseClick(toMain, Qt::LeftButton, {}, toMain->rect().center());
        // The first dialog must be gone before the second holder starts, or the check for no
        // dialog below would find the old one.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog() == nullptr; }, 2000));

        // Has the same document and the same preferences, where 9.1.0 now stands as last seen.
        // Waiting until its notes are loaded keeps the check that follows from passing merely
        // because nothing has happened yet.
        const auto nextStart = holder(document);
        composition::followHomeEffects(router, *nextStart);
        nextStart->add(core::LoadReleaseNotes{u"en"_s});
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(*nextStart); }, 2000));
        // The notes and the call to show them come in one step.
        EXPECT_EQ(dialog(), nullptr) << "a version seen comes no more";
        // The next language starts from nothing seen.
        ASSERT_TRUE(QCoro::waitFor(m_preferences->remove(u"last_seen_release_notes_version"_s)));
    }
}

// A guest removed from a meeting for signed-in users: the meeting asks, then goes home, and
// the dialog comes over the home; a stray click keeps it, "Log in" leads to the name entry.
TEST(HomeEffects, ARemovedGuestIsAskedToLogInOverTheHomeAndLeavesForTheNameEntry)
{
    // Starts on the meeting's preparation page and not at home, so that the way back is part of
    // the test.
    core::Router router(std::make_shared<core::PendingNavigationHolder>());
    QWidget window;
    window.resize(1000, 700);
    router.view()->setParent(&window);
    router.view()->resize(window.size());
    router.setStartupFinished(true);
    router.start(u"/meeting/prepareRoomRouteName"_s);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // No load is requested in this test, so the holder is made without a repository.
    core::ReleaseNotesBloc notes(nullptr);
    composition::followHomeEffects(router, notes);

    // The request is made while the preparation page is still current, and the move home follows.
    // The dialog has to outlast that change of route.
    notes.add(core::NotifyAuthorizationRequiredEvent{});
    router.goNamed(u"meeting"_s);
    const auto shown = [&] { return window.findChild<ui::DialogVeil *>(u"signInRequiredModal"_s); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown() != nullptr; }, 2000));
    // The dialog lies over the home as an overlay and is no route of its own, so the current route
    // is still the home's.
    EXPECT_EQ(router.current().match.route->name, u"meeting"_s);
    QTest::mouseClick(shown(), Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    ASSERT_NE(shown(), nullptr) << "a click beside the card keeps it";
    auto *body = shown()->findChild<QWidget *>(u"signInRequired"_s);
    ASSERT_NE(body, nullptr);
    // At the width it was given, the text needs no more height than it has; a smaller height would
    // mean cut lines.
    EXPECT_GE(body->height(), body->heightForWidth(body->width())) << "the whole text is shown";
    kelvara::testing::grabToPng(window, u"sign_in_required_dialog_en"_s);

    auto *logIn =
        kelvara::testing::childNamed<ui::PriorityButton>(shown(), u"signInRequiredLogIn"_s);
    QTest::mouseClick(logIn, Qt::LeftButton, {}, logIn->rect().center());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return router.current().match.route->name == u"authEnterName"_s; }, 2000));
    // Null if the route was opened with arguments of another type, which the assertion reports
    // before they are read.
    const auto *args = std::any_cast<auth::AuthEnterNameArgs>(&router.current().arguments);
    ASSERT_NE(args, nullptr);
    // The name entry is opened in its plain form, not as the answer to an account that was not
    // found.
    EXPECT_FALSE(args->accountNotExist);
    // Leaving for the name entry must also take the dialog away, which may happen after the route
    // has changed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == nullptr; }, 2000));
}

} // namespace
