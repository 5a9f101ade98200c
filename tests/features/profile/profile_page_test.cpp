/*
 * Drives the profile page in a shown window with synthetic clicks and key strokes and checks the
 * outcome in three places: the widgets, the local services and the user holder. The fixture builds
 * one window per test with the page as its child, and the page's callbacks lead back into the
 * fixture, which counts cleared sessions and supplies the picked photo. Work started by a tap
 * finishes later, so tests wait on a condition before checking what depends on it. Teardown
 * destroys the window before the services its widgets use.
 */
#include "profile_fixture.h"

#include "features/profile/ui/current_user_avatar.h"
#include "features/profile/ui/delete_profile_confirmation.h"
#include "features/profile/ui/profile_avatar_header.h"
#include "features/profile/ui/profile_form.h"
#include "features/profile/ui/profile_page.h"
#include "support/find_child.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/controls/lists/popup_menu.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/notices/in_app_notices.h"
#include "ui_kit/overlay/anchored_popup.h"
#include "ui_kit/overlay/popup_surface.h"
#include "ui_kit/pages/backgrounds.h"

#include <QImage>
#include <QLineEdit>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {
using Field = profile::ProfileForm::Field;

class ProfilePageTest : public ProfileFixture {
protected:
    void SetUp() override
    {
        // The base has to run first, since the page below is built from its `users`, `cubit` and
        // bloc.
        ProfileFixture::SetUp();
        // A failed ASSERT in the base returns only from the base's SetUp, so it must be asked
        // about here before its objects are used.
        if (HasFatalFailure())
            return;
        // Photos are fetched over TLS that verifies the local backend's throwaway CA.
        QSslConfiguration::setDefaultConfiguration(trustingTls());
        window = std::make_unique<QWidget>();
        window->resize(900, 900);
        // The window is the parent and so deletes the page; `page` is only a way to reach it.
        page = new profile::ProfilePage(
            makeProfileBloc(), users->state().user,
            {[this] { return models::asSignedInWithZq(cubit->state()); },
             [this] {
                 // The count goes up before the session is cleared, so a test can tell that the
                 // page asked for it, and how often.
                 ++signInCleared;
                 cubit->clearSession(false);
             }},
            [this](QWidget *,
                   const std::function<void(std::optional<models::PickedFile>)> &answer) {
                // The answer comes synchronously, without a file dialog. `pickedFile` is read at
                // call time, so a test may set it after SetUp; until then the answer is an empty
                // optional.
                answer(pickedFile);
            },
            window.get());
        // The page covers x from 240 to 680 and y from 40 to 860 of the 900 by 900 window. The
        // strip to its left stays free for the account avatar that the photo test puts at (20,
        // 20).
        page->setGeometry(240, 40, 440, 820);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // Goes first because the page's callbacks and the avatar widget use the fixture's `cubit`
        // and `users`, which must still be there while the widgets are destroyed.
        window.reset();
        // The default configuration belongs to the whole process, so leaving it changed would leak
        // into later tests.
        QSslConfiguration::setDefaultConfiguration(m_systemTls);
        ProfileFixture::TearDown();
    }

    // Replaces the content of a field instead of adding to it. An empty `text` counts as ASCII,
    // types nothing and so leaves the field cleared.
    void typeInto(Field field, const QString &text)
    {
        QLineEdit *input = page->form()->input(field);
        // With everything selected, the single Delete below empties the field through a real key
        // event.
        input->selectAll();
        QTest::keyClick(input, Qt::Key_Delete);
        // QTest types ASCII keys only; other text arrives as a paste.
        const bool ascii =
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
        if (ascii)
            QTest::keyClicks(input, text);
        else
            input->insert(text);
    }

    static void tap(QWidget *control)
    {
        // QTest delivers the click before it returns, so effects the page produces synchronously
        // can be checked on the next line; anything else needs a wait.
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }

    bool saveEnabled() const { return childNamed<ui::PriorityButton>(page, u"save"_s)->tappable(); }

    // Chooses an entry of the photo menu as a person would: open it, click the row.
    void choosePhotoEntry(const QString &label, const QString &pngOfOpenMenu = {})
    {
        auto *menu = page->form()->header()->menu();
        // A menu chosen from earlier may still be closing. Tapping the anchor or reading `menu()`
        // at that point could meet the old popup.
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isOpen() && !menu->menu(); }))
            << "the last menu is gone";
        // The popup is usable only once its animation is over: before that its position and the
        // place of its rows need not be final.
        menu->tapAnchor();
        ASSERT_TRUE(
            QTest::qWaitFor([menu] { return menu->menu() && !menu->menu()->isAnimating(); }));
        if (!pngOfOpenMenu.isEmpty())
            grabToPng(*window, pngOfOpenMenu);
        // Below the photo, 178 px to the right and 10 down, kept inside the window.
        const QWidget *top = menu->window();
        // The position is computed in window coordinates. Only the right edge is limited: in a 900
        // px window a menu 200 px wide can start no further right than x = 700.
        QPoint placed = menu->mapTo(top, QPoint(178, menu->height() + 10));
        placed.setX(std::min(placed.x(), top->width() - menu->menu()->width()));
        EXPECT_EQ(menu->menu()->pos(), placed);
        // The entry is found by its exact visible text, and the first match ends the search. An
        // unknown label falls through to FAIL, which ends this helper but not the calling test.
        for (auto *text : menu->menu()->content()->findChildren<ui::KitLabel *>())
            if (text->text() == label) {
                tap(text);
                return;
            }
        FAIL() << "no menu entry " << label.toStdString();
    }

    // Read when the fixture object is constructed, which is before SetUp installs the test
    // configuration, so it holds the value to restore.
    const QSslConfiguration m_systemTls = QSslConfiguration::defaultConfiguration();
    std::unique_ptr<QWidget> window;
    profile::ProfilePage *page = nullptr;
    std::optional<models::PickedFile> pickedFile;
    int signInCleared = 0;
};

TEST_F(ProfilePageTest, EditsTheProfileAndStoresTheUserTheServerSaved)
{
    // The starting values come from the user the fixture stored, which is also what the form is
    // compared with to enable saving.
    EXPECT_EQ(page->form()->input(Field::lastName)->text(), u"Petrova"_s);
    EXPECT_EQ(page->form()->input(Field::phone)->text(), QString::fromLatin1(kPhone));
    EXPECT_FALSE(saveEnabled()) << "nothing differs from the saved user yet";
    grabToPng(*window, u"profile_page"_s);

    typeInto(Field::lastName, u"Ivanova"_s);
    typeInto(Field::middleName, u"Sergeevna"_s);
    ASSERT_TRUE(saveEnabled());
    tap(childNamed<ui::PriorityButton>(page, u"save"_s));
    // The server is checked first, then the user holder: the holder's new value is the result of
    // the saved edit.
    ASSERT_TRUE(waitUntil([this] { return serverUser().lastname() == "Ivanova"; }));
    EXPECT_EQ(serverUser().patronymic(), "Sergeevna");
    // A field that was not edited must survive the save, so an edit may not blank the first name.
    EXPECT_EQ(serverUser().displayname(), "Anna");
    ASSERT_TRUE(waitUntil([this] { return users->state().user->lastName == u"Ivanova"_s; }))
        << "the saved user reaches the user holder through the stored copy";
    // Once the saved user matches the form there is no difference left, so the button goes back to
    // disabled.
    EXPECT_TRUE(
        waitUntil([this] { return !saveEnabled() && !page->findChild<ui::LoadingOverlay *>(); }));
}

TEST_F(ProfilePageTest, TheClosedPanelTakesItsNoticesAwayAndKeepsToItsLimits)
{
    // A second page, made without a parent and with empty callbacks, because this test is about
    // the popup around it and not about saving.
    auto *panel = new profile::ProfilePage(makeProfileBloc(), users->state().user, {}, {});
    EXPECT_LE(panel->sizeHint().width(), 420);
    EXPECT_LE(panel->sizeHint().height(), 664);
    profile::showProfilePanel(window.get(), std::nullopt, panel);
    ASSERT_NE(window->findChild<ui::AnchoredPopup *>(), nullptr);
    // The notice is shown on the window, not on the panel, so it would outlive the panel if
    // closing did not clear it.
    ui::showInAppNotification(window.get(), u"Saved"_s, core::NotificationKind::success);
    ASSERT_EQ(ui::shownInAppNotifications(window.get()).size(), 1);
    // The signal is emitted directly in place of a tap on a close control. The next line does not
    // wait, so the notices have to go during the emit.
    Q_EMIT panel->closeRequested();
    EXPECT_TRUE(ui::shownInAppNotifications(window.get()).isEmpty());
}

TEST_F(ProfilePageTest, FieldFailuresShowUnderTheirFieldsAndSendNothing)
{
    // One letter differs from the saved name, so the button is enabled and the length failure
    // appears only after the tap.
    typeInto(Field::lastName, u"I"_s);
    tap(childNamed<ui::PriorityButton>(page, u"save"_s));
    EXPECT_TRUE(waitUntil([this] {
        return page->form()->field(Field::lastName)->messageText() ==
               u"The last name must be at least two characters long"_s;
    }));
    // An empty first name behaves differently from a short one: the message and the disabled
    // button come while typing, without a tap on save.
    typeInto(Field::firstName, QString());
    EXPECT_EQ(page->form()->field(Field::firstName)->messageText(), u"Must be filled"_s);
    EXPECT_FALSE(saveEnabled());
    EXPECT_EQ(serverUser().lastname(), "Petrova");

    // Characters outside the allowed set never reach a name field; the e-mail takes any.
    typeInto(Field::firstName, u"Ёлка!@Ann_a"_s);
    // The text holds non-ASCII letters, so it arrives as a paste. Ё, the exclamation mark and the
    // at sign are dropped, while the other letters and the underscore stay in order.
    EXPECT_EQ(page->form()->input(Field::firstName)->text(), u"лкаAnn_a"_s);
    typeInto(Field::email, u"a+b@x.io"_s);
    EXPECT_EQ(page->form()->input(Field::email)->text(), u"a+b@x.io"_s);
    grabToPng(*window, u"profile_page_failures"_s);
}

TEST_F(ProfilePageTest, ChangesThenRemovesThePhoto)
{
    QTemporaryDir folder;
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(QColor(0x33, 0x88, 0xCC));
    // Only the part after the last backslash, me.png, is used, so the picture lands directly in
    // the temporary folder.
    const QString path = folder.filePath(u"C:\\photos\\me.png"_s.section(u'\\', -1));
    ASSERT_TRUE(picture.save(path));
    pickedFile = models::PickedFile{path, QFileInfo(path).size()};

    choosePhotoEntry(u"Update Photo"_s, u"profile_photo_menu"_s);
    ASSERT_TRUE(waitUntil([this] { return page->bloc().state().selectedUserImage != nullptr; }));
    EXPECT_TRUE(page->form()->header()->showsPickedImage());
    ASSERT_TRUE(saveEnabled()) << "a new photo counts as a change";
    tap(childNamed<ui::PriorityButton>(page, u"save"_s));
    ASSERT_TRUE(waitUntil([this] { return services().avatars->uploads().size() == 1; }));
    const auto upload = services().avatars->uploads().front();
    // The picked file is a PNG, so the name and content type show that the picture is converted
    // before it is sent.
    EXPECT_TRUE(upload.fileName.ends_with(".jpeg"));
    EXPECT_EQ(upload.contentType, "image/jpeg");
    ASSERT_TRUE(waitUntil([this] { return !users->state().user->avatarUrl.isEmpty(); }))
        << "the new photo address comes with the user the edit saved";
    // The uploaded photo comes back from the backend's address.
    auto *accountAvatar = new profile::CurrentUserAvatar(*users, 48, {}, window.get());
    accountAvatar->move(20, 20);
    accountAvatar->show();
    EXPECT_TRUE(waitUntil([&] { return !accountAvatar->avatar()->shownImage().isNull(); }));
    // The picture has one flat colour, so a single pixel can stand for it. JPEG is lossy, hence a
    // tolerance on the summed channel differences: (53, 134, 207) against (51, 136, 204) gives 2 +
    // 2 + 3 = 7 and passes.
    const QColor shown = accountAvatar->avatar()->shownImage().pixelColor(5, 5);
    EXPECT_LT(std::abs(shown.red() - 0x33) + std::abs(shown.green() - 0x88) +
                  std::abs(shown.blue() - 0xCC),
              12)
        << "the picked picture, sent as a JPEG";
    EXPECT_TRUE(waitUntil([this] {
        return !page->form()->header()->photo()->shownImage().isNull();
    })) << "the header shows the stored photo";
    grabToPng(*window, u"profile_page_new_photo"_s);

    choosePhotoEntry(u"Delete"_s);
    // Choosing Delete only marks the photo in the bloc's state; the deletion at the server is
    // awaited after the save below.
    ASSERT_TRUE(waitUntil([this] { return page->bloc().state().isDeleteImage; }));
    EXPECT_FALSE(page->form()->header()->showsPickedImage());
    tap(childNamed<ui::PriorityButton>(page, u"save"_s));
    ASSERT_TRUE(waitUntil([this] { return services().avatars->deletions() == 1; }));
    EXPECT_TRUE(waitUntil([this] { return users->state().user->avatarUrl.isEmpty(); }));
    EXPECT_TRUE(waitUntil([&] { return accountAvatar->avatar()->shownImage().isNull(); }))
        << "back to the initials";
}

TEST_F(ProfilePageTest, AFailedUploadShowsTheErrorAndSendsNoProfileData)
{
    QTemporaryDir folder;
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = folder.filePath(u"p.png"_s);
    ASSERT_TRUE(picture.save(path));
    pickedFile = models::PickedFile{path, QFileInfo(path).size()};
    services().avatars->setFailing(true);
    // The name is changed along with the photo, so there is profile data that would reach the
    // server if the edit went on after the failed upload.
    typeInto(Field::lastName, u"Smirnova"_s);
    choosePhotoEntry(u"Update Photo"_s, u"profile_photo_menu"_s);
    ASSERT_TRUE(waitUntil([this] { return page->bloc().state().selectedUserImage != nullptr; }));
    tap(childNamed<ui::PriorityButton>(page, u"save"_s));
    ASSERT_TRUE(
        waitUntil([this] { return window->findChild<QWidget *>(u"errorDialog"_s) != nullptr; }));
    EXPECT_TRUE(isFailed(page->bloc().state().editProfileStatus));
    EXPECT_EQ(serverUser().lastname(), "Petrova") << "the edit stops before the profile data";
    grabToPng(*window, u"profile_page_upload_failed"_s);
}

TEST_F(ProfilePageTest, DeletesTheProfileOnlyWhenConfirmed)
{
    auto *deleteButton = page->form()->findChild<ui::KitButton *>(u"deleteProfile"_s);
    ASSERT_NE(deleteButton, nullptr);

    tap(deleteButton);
    auto *dialog = window->findChild<profile::DeleteProfileConfirmation *>();
    ASSERT_NE(dialog, nullptr);
    grabToPng(*window, u"delete_profile_confirmation"_s);
    // A confirmed deletion shows as loading at once: keeping starts none.
    const auto asksNoMore = [this] { return window->findChild<ui::DialogVeil *>() == nullptr; };
    tap(dialog->findChild<ui::KitButton *>(u"keepProfile"_s));
    // Checked before waiting, because a deletion started by mistake would show as loading right
    // now and might be over later.
    EXPECT_FALSE(isLoading(page->bloc().state().deleteProfileStatus));
    ASSERT_TRUE(waitUntil(asksNoMore));
    EXPECT_TRUE(services().accounts->accountOfPhone(kPhone).has_value());

    // A tap on the barrier keeps the profile too.
    tap(deleteButton);
    auto *barrier = window->findChild<ui::DialogVeil *>();
    ASSERT_NE(barrier, nullptr);
    // A point near the corner is used because the centre of the veil, where `tap` would click, is
    // where a dialog would be expected.
    QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(isLoading(page->bloc().state().deleteProfileStatus));
    ASSERT_TRUE(waitUntil(asksNoMore));
    EXPECT_TRUE(services().accounts->accountOfPhone(kPhone).has_value());

    tap(deleteButton);
    // Looked up again, since the first question went away with its veil and the old pointer must
    // not be used.
    dialog = window->findChild<profile::DeleteProfileConfirmation *>();
    ASSERT_NE(dialog, nullptr);
    tap(dialog->findChild<ui::KitButton *>(u"confirmDelete"_s));
    // The checks below do not wait. They rely on the account and the stored user being gone by the
    // time the page asks for the session to be cleared.
    ASSERT_TRUE(waitUntil([this] { return signInCleared == 1; }));
    EXPECT_FALSE(services().accounts->accountOfPhone(kPhone).has_value());
    EXPECT_FALSE(users->state().user.has_value()) << "the stored user is removed";
    EXPECT_FALSE(models::isSignedIn(cubit->state()));
}

} // namespace
} // namespace kelvara::testing
