/*
 * Walks through the sign-in screens as a user would and checks routes, texts, focus, pictures and
 * the resulting session. Most tests set the backend's switches or accounts first, then click and
 * type by object name, and wait for a route or a control before they assert. Network replies
 * arrive in real time, while animations and countdowns are moved by a ManualClock where a test
 * needs exact moments. The grab calls save pictures of the screens along the way and decide no
 * result. Two tests replace the fixture's router and flow, because their language or services must
 * be in place before the first page opens.
 */
#include "sign_in_screens_fixture.h"

#include "core/texts/localization_scope.h"
#include "features/auth/ui/account_exists_page.h"
#include "features/auth/ui/captcha_page.h"
#include "features/auth/ui/code_entry_page.h"
#include "features/auth/ui/confirmation_code_field.h"
#include "features/auth/ui/phone_entry_page.h"
#include "support/find_child.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/text_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/dropdowns.h"
#include "ui_kit/controls/lists/list_rows.h"
#include "ui_kit/controls/rich_text.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/dialogs/error_dialog.h"
#include "ui_kit/overlay/popup_surface.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using ms = std::chrono::milliseconds;

namespace kelvara::testing {
namespace {

class SignInScreensTest : public SignInScreensFixture {
protected:
    void grab(const QString &name) { grabToPng(*router->view(), name); }
    QString labelText(const char *name)
    {
        auto *label = find<ui::KitLabel>(name);
        return label ? label->text() : QString();
    }
    // Looks the button up anew on each call, as waits poll it while the page may change. Without a
    // button the text is empty and a comparison fails instead of crashing.
    QString resendLabel()
    {
        return find("resend") ? find("resend")->property("label").toString() : QString();
    }
};

// Whether the area holds a strongly coloured pixel, as every flag in its own colours does
// and a missing picture or a tinted silhouette on the grey theme does not.
bool showsColour(QWidget &widget, const QRect &area)
{
    const QImage image = widget.grab(area).toImage();
    // Uses the image's own size, which on a high-density screen is larger than the area given in
    // widget units.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).hsvSaturation() > 150)
                return true;
    return false;
}

TEST(ConfirmationCodeCells, AChangedCellGrowsIntoPlace)
{
    using Field = auth::ConfirmationCodeField;
    ManualClock clock;
    Field field;
    field.resize(field.sizeHint());
    field.show();
    QTest::keyClicks(field.input(), u"4"_s);
    // No time has passed on the manual clock yet, so the cell must stand exactly at its start
    // size.
    EXPECT_DOUBLE_EQ(field.cellScale(0), Field::kCellStartScale);
    EXPECT_EQ(field.cellScale(1), 1.0) << "only the changed cell moves";
    clock.advance(ms(Field::kCellChangeMs / 2));
    // Progress is the square of the elapsed share: 0.5 * 0.5 = 0.25 of the way. With a start scale
    // of 0.8, for example, that would be 0.8 + 0.2 / 4 = 0.85.
    EXPECT_DOUBLE_EQ(field.cellScale(0), Field::kCellStartScale + (1 - Field::kCellStartScale) / 4)
        << "slow at first: a quarter of the way at half the time";
    // The two halves have to add up to the full duration. With an odd kCellChangeMs the integer
    // division would leave this step one millisecond short of the end.
    clock.advance(ms(Field::kCellChangeMs / 2));
    EXPECT_EQ(field.cellScale(0), 1.0);
    QTest::keyClicks(field.input(), u"2"_s);
    EXPECT_EQ(field.cellScale(0), 1.0);
    EXPECT_LT(field.cellScale(1), 1.0);
    clock.advance(ms(Field::kCellChangeMs));
    EXPECT_EQ(field.cellScale(1), 1.0);
    QTest::keyClick(field.input(), Qt::Key_Backspace);
    EXPECT_LT(field.cellScale(1), 1.0) << "an erased digit's cell changes too";
}

TEST(RetryLater, WaitTexts)
{
    // 75 s is shown as minutes and seconds, 01:15. The hours appear once they are needed, as with
    // 3600 s below.
    EXPECT_EQ(auth::retryLaterText(75, Language::en),
              u"Too many requests, please try again in 01:15"_s);
    EXPECT_EQ(auth::retryLaterText(3600, Language::ru),
              u"Cлишком много запросов, повторите через 01:00:00"_s);
}

TEST_F(SignInScreensTest, SignsInThroughTheCaptchaAndAWrongCode)
{
    // With the account in place, the right code at the end leads to the meeting and not to
    // registration.
    addAccount(kPhone, "Anna");
    auto switches = marketplace().switches();
    switches.captchaRequired = true;
    marketplace().setSwitches(switches);
    grab(u"signin_choice"_s);

    ASSERT_NO_FATAL_FAILURE(click("signIn"));
    ASSERT_TRUE(waitForRoute("zqAuth"));
    EXPECT_EQ(labelText("title"), u"Enter your phone number"_s);
    auto *phone = find<QLineEdit>("phone");
    EXPECT_EQ(phone->placeholderText(), u"(000) 000-00-00"_s);
    ASSERT_NO_FATAL_FAILURE(type("phone", u"900123456"_s));
    // Consent is given while the number is still short, so the number alone is what keeps the
    // button disabled below.
    ASSERT_NO_FATAL_FAILURE(click("consent"));
    EXPECT_FALSE(tappable(find("proceed"))) << "nine digits are not a number yet";
    // The 7 completes the ten digits and the 8 no longer fits.
    ASSERT_NO_FATAL_FAILURE(type("phone", u"78"_s));
    EXPECT_EQ(phone->text(), u"(900) 123-45-67"_s) << "the mask refuses what goes beyond it";
    EXPECT_TRUE(tappable(find("proceed")));
    grab(u"signin_phone_filled"_s);

    ASSERT_NO_FATAL_FAILURE(click("proceed"));
    ASSERT_TRUE(waitForRoute("zqAuthCaptcha"));
    EXPECT_TRUE(settings->state().isAgreeWithNewTermsOfUse)
        << "asking for a code accepts the terms";
    auto *picture = find<auth::CaptchaPicture>("captchaPicture");
    // The rectangle is empty until the picture can be shown, so the size checks below would pass
    // trivially without this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picture->pictureRect().isEmpty(); }, 3000));
    EXPECT_FALSE(tappable(find("confirm"))) << "an empty answer";
    grab(u"signin_captcha"_s);
    const QRect firstPicture = picture->pictureRect();
    EXPECT_LE(firstPicture.width(), 424);
    EXPECT_LE(firstPicture.height(), 123);

    ASSERT_NO_FATAL_FAILURE(type("answer", u"wrong"_s));
    ASSERT_NO_FATAL_FAILURE(click("confirm"));
    EXPECT_TRUE(find<QLineEdit>("answer")->text().isEmpty()) << "a sent answer is cleared";
    EXPECT_FALSE(tappable(find("confirm")));
    // Typed while the answer is checked, the next one can go once the refusal is in.
    ASSERT_NO_FATAL_FAILURE(
        type("answer", QString::fromStdString(backend::MarketplaceAuth::captchaAnswer())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tappable(find("confirm")); }, 3000));
    // One request from the phone step and one with the wrong answer. The right answer is typed by
    // now but not yet sent.
    EXPECT_EQ(marketplace().callsTo("/v2/code/zq-captcha"), 2);
    EXPECT_EQ(routeName(), u"zqAuthCaptcha"_s) << "a wrong answer keeps the step";

    ASSERT_NO_FATAL_FAILURE(click("confirm"));
    ASSERT_TRUE(waitForRoute("confirmation"));
    EXPECT_EQ(resendLabel(), u"Resend after 01:00"_s);
    EXPECT_FALSE(tappable(find("resend")));
    grab(u"signin_code"_s);

    const QString right = issuedCode();
    // Picks a code that differs from the issued one, whichever that is.
    const QString wrong = right == u"111111"_s ? u"222222"_s : u"111111"_s;
    auto *field = find<auth::ConfirmationCodeField>("codeField");
    ManualClock clock; // runs the cells' growth and the refused code's stay
    // No button follows: entering the last digit submits the code by itself.
    ASSERT_NO_FATAL_FAILURE(type("code", wrong));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("failure")->isVisible(); }, 5000));
    EXPECT_TRUE(field->showsErrorCells());
    const ms cellsGrow(auth::ConfirmationCodeField::kCellChangeMs);
    clock.advance(cellsGrow);
    grab(u"signin_code_wrong"_s);
    // The clock has already moved by cellsGrow, so this lands one millisecond before the clearing.
    // With a delay of 1000 and a growth of 100, for example, it would be 100 + 899 = 999. The real
    // time spent waiting for the refusal does not count.
    clock.advance(ms(auth::CodeEntryPage::kClearDelayMs) - cellsGrow - 1ms);
    EXPECT_EQ(field->text(), wrong) << "the refused code stays a moment";
    clock.advance(1ms);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(field->showsErrorCells());
    EXPECT_TRUE(find("failure")->isVisible()) << "the message stays until the next keystroke";

    ASSERT_NO_FATAL_FAILURE(type("code", right));
    ASSERT_TRUE(waitForRoute("meeting"));
    EXPECT_TRUE(models::isSignedInWithZq(cubit->state()));
    // Exactly one entry: the user was neither stored twice nor both stored and loaded.
    ASSERT_EQ(storedUsers.size(), 1u);
    EXPECT_EQ(storedUsers.front().displayedName, u"Anna"_s);
}

TEST_F(SignInScreensTest, TheResendButtonWaitsForItsCountdown)
{
    auto switches = marketplace().switches();
    // This time to live is what the resend countdown starts from, as the label 00:02 below shows.
    switches.codeTtlSeconds = 2;
    // The clock jumps two seconds while hardly any real time passes. With a wait of its own the
    // backend would refuse the second request.
    switches.resendWaitSeconds = 0;
    marketplace().setSwitches(switches);
    // Made before the code step opens, so that the countdown starts on this clock.
    ManualClock clock;
    ASSERT_NO_FATAL_FAILURE(reachCodeStep());
    EXPECT_EQ(resendLabel(), u"Resend after 00:02"_s);
    // The steps of 999 ms and 1 ms show that the label changes on the full second, and that the
    // button is still disabled at 1999 ms and enabled at 2000 ms.
    clock.advance(999ms);
    EXPECT_EQ(resendLabel(), u"Resend after 00:02"_s);
    clock.advance(1ms);
    EXPECT_EQ(resendLabel(), u"Resend after 00:01"_s);
    clock.advance(999ms);
    EXPECT_FALSE(tappable(find("resend")));
    clock.advance(1ms);
    EXPECT_TRUE(tappable(find("resend")));
    EXPECT_EQ(resendLabel(), u"Resend code"_s);
    grab(u"signin_code_resend"_s);
    ASSERT_NO_FATAL_FAILURE(click("resend"));
    // The first code and the resent one make two requests. The countdown then shows its full two
    // seconds, because the clock has not moved since.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return marketplace().callsTo("/v2/code/zq-captcha") == 2; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return resendLabel() == u"Resend after 00:02"_s; }, 3000))
        << "a new code starts its own countdown";
}

TEST_F(SignInScreensTest, ChangingTheCountryClearsTheNumberAndRefusalsShowUnderIt)
{
    ManualClock clock;
    ASSERT_NO_FATAL_FAILURE(click("signIn"));
    ASSERT_TRUE(waitForRoute("zqAuth"));
    // An unfinished number that choosing another country has to clear.
    ASSERT_NO_FATAL_FAILURE(type("phone", u"900"_s));
    auto *country = find<ui::AppDropdown>("country");
    const QRect box = country->boxRect();
    EXPECT_TRUE(showsColour(*country, QRect(box.left() + 16, box.top(), 20, box.height())))
        << "the box shows the chosen country's flag";
    country->toggle();
    QList<ui::KitControl *> options = country->list()->findChildren<ui::KitControl *>(u"option"_s);
    // Fatal, because options[7] is used below. The list offers as many rows as there are phone
    // countries.
    ASSERT_EQ(options.size(), 8);
    // Completes the opening animation, so that the picture and the colour checks see the rows in
    // place.
    clock.advance(ms(ui::AppDropdown::kAnimMs));
    EXPECT_FALSE(country->list()->isAnimating()) << "the list has opened";
    grab(u"signin_phone_countries"_s);
    for (qsizetype row = 0; row < options.size(); ++row)
        EXPECT_TRUE(showsColour(*options[row], QRect(16, 0, 20, options[row]->height()))) << row;
    // The last row. Its placeholder below has nine digits, the mask that the country rules expect
    // for Georgia.
    QTest::mouseClick(options[7], Qt::LeftButton, {}, options[7]->rect().center());
    auto *phone = find<QLineEdit>("phone");
    EXPECT_TRUE(phone->text().isEmpty());
    EXPECT_EQ(phone->placeholderText(), u"(000) 000-000"_s);
    EXPECT_TRUE(phone->hasFocus());
    // list() is null after the closing delay and the animation, so the row pointers in options
    // must not be used from here on.
    clock.advance(ms(ui::AppDropdown::kCloseDelayMs + ui::AppDropdown::kAnimMs));
    EXPECT_EQ(country->list(), nullptr) << "the country list has closed";

    auto switches = marketplace().switches();
    switches.codeRefusal = 9; // no device to send the code to
    marketplace().setSwitches(switches);
    // Eight of the nine digits, so Enter must send nothing. The "6" typed afterwards completes the
    // number and the same key sends it.
    ASSERT_NO_FATAL_FAILURE(type("phone", u"55512345"_s));
    ASSERT_NO_FATAL_FAILURE(click("consent"));
    QTest::keyClick(router->currentPage(), Qt::Key_Return);
    EXPECT_EQ(marketplace().callsTo("/v2/code/zq-captcha"), 0) << "Enter with an incomplete number";
    ASSERT_NO_FATAL_FAILURE(type("phone", u"6"_s));
    QTest::keyClick(router->currentPage(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("sendCodeFailure") != nullptr; }, 5000));
    EXPECT_EQ(labelText("failureTitle"), u"Unable to send the code "_s);
    clock.advance(ms(auth::PhoneEntryPage::kFailureRegionMs));
    // QWIDGETSIZE_MAX is Qt's value for no maximum. The region is held by a height limit while it
    // grows, and the limit must be lifted at the end so the notice is not cut off.
    EXPECT_EQ(find("failureRegion")->maximumHeight(), QWIDGETSIZE_MAX) << "the notice has grown";
    grab(u"signin_phone_no_device"_s);
    QTest::keyClick(phone, Qt::Key_Backspace);
    EXPECT_EQ(find("sendCodeFailure"), nullptr) << "the next keystroke removes the notice";
}

TEST_F(SignInScreensTest, ATwoFactorAccountGetsTheNoticeAndBackReturnsToThePhone)
{
    auto switches = marketplace().switches();
    // Set before the code is requested. Everything up to the typed code runs as for other
    // accounts; the notice comes after the code.
    switches.twoFactorPhones = {kPhone};
    marketplace().setSwitches(switches);
    ASSERT_NO_FATAL_FAILURE(reachCodeStep());
    ASSERT_NO_FATAL_FAILURE(type("code", issuedCode()));
    ASSERT_TRUE(waitForRoute("tfaNeeded"));
    EXPECT_EQ(labelText("title"), u"Unable to sign in to the account"_s);
    auto *picture = find<QLabel>("mistakePicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(135, 135));
    const QImage shown = picture->grab().toImage();
    // The point is taken as a share of the image size, so it hits the same spot of the picture at
    // any pixel density.
    const QColor centre = shown.pixelColor(shown.width() * 3 / 10, shown.height() / 2);
    EXPECT_GT(centre.red(), 200) << "the red disc of the picture is drawn";
    EXPECT_LT(centre.green(), 120);
    grab(u"signin_two_factor"_s);
    ASSERT_NO_FATAL_FAILURE(click("back"));
    // Back skips the code step, whose code has been used, and lands on the phone page.
    ASSERT_TRUE(waitForRoute("zqAuth"));
    EXPECT_EQ(find<QLineEdit>("phone")->text(), u"(900) 123-45-67"_s)
        << "the phone step kept its number";
    EXPECT_FALSE(models::isSignedIn(cubit->state()));
}

TEST_F(SignInScreensTest, ANewUserRegistersAndGoesToTheMeetingThatWaited)
{
    // Left waiting before sign-in starts. Once registration is done the flow must open this room.
    pending->add(core::SetPendingRoomLink{core::MeetingLink{u"room-7"_s, std::nullopt}});
    ASSERT_NO_FATAL_FAILURE(reachCodeStep("createAccount"));
    ASSERT_NO_FATAL_FAILURE(type("code", issuedCode()));
    ASSERT_TRUE(waitForRoute("zqAuthRegistration"));
    EXPECT_FALSE(tappable(find("startWork"))) << "no name yet";
    ASSERT_NO_FATAL_FAILURE(type("email", u"ivan@"_s));
    EXPECT_FALSE(tappable(find("startWork"))) << "an e-mail alone";
    // The @ is dropped while typing, which leaves "Ivn", the name the backend is expected to hold
    // at the end.
    ASSERT_NO_FATAL_FAILURE(type("name", u"Iv@n"_s));
    EXPECT_EQ(find<QLineEdit>("name")->text(), u"Ivn"_s) << "the name rules drop what they refuse";
    QWidget *card = router->currentPage()->findChild<QWidget *>(u"authCard"_s);
    // Taken in window coordinates together with the size, so the comparison below notices both a
    // move and a change of height.
    const QRect cardBefore(card->mapTo(router->view(), QPoint(0, 0)), card->size());
    ASSERT_NO_FATAL_FAILURE(click("startWork"));
    auto *email = find<ui::AppTextField>("emailField");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return email->messageText() == u"Invalid email entered"_s; }, 2000));
    // Every layout waiting to run runs now: one that would move the card has moved it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(QRect(card->mapTo(router->view(), QPoint(0, 0)), card->size()), cardBefore)
        << "the error line under the field does not move the card";
    // The address is checked before anything is sent, so no account may exist yet.
    EXPECT_EQ(services().accounts->accountOfPhone(kPhone), std::nullopt) << "nothing was sent";
    grab(u"signin_registration_invalid_email"_s);

    ASSERT_NO_FATAL_FAILURE(type("email", u"ivan.org"_s));
    EXPECT_TRUE(email->messageText().isEmpty()) << "changing the e-mail clears its failure";
    find<QLineEdit>("email")->setText(u"ivan@example.org"_s);
    ASSERT_NO_FATAL_FAILURE(click("startWork"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !openedRooms.empty(); }, 5000));
    EXPECT_EQ(openedRooms.front().roomId, u"room-7"_s);
    // The link is used up, so the same room does not open again after a later sign-in.
    EXPECT_FALSE(pending->state().pendingRoomLink.has_value());
    EXPECT_TRUE(models::isSignedInWithZq(cubit->state()));
    const auto account = services().accounts->accountOfPhone(kPhone);
    // GTEST_FAIL returns from the test, so account holds a value below.
    if (!account)
        GTEST_FAIL() << "the account was not stored";
    EXPECT_EQ(account->displayname(), "Ivn");
}

TEST_F(SignInScreensTest, LeavingRegistrationTakesTheAcceptedCodesCredentialsAway)
{
    ASSERT_NO_FATAL_FAILURE(reachCodeStep());
    ASSERT_NO_FATAL_FAILURE(type("code", issuedCode()));
    ASSERT_TRUE(waitForRoute("zqAuthRegistration"));
    // The account lookup needs the new tokens before any session is published, so credentials are
    // present here although nobody is signed in.
    ASSERT_TRUE(credentials().metadata().has_value()) << "the lookup called with the new tokens";
    ASSERT_NO_FATAL_FAILURE(click("back"));
    EXPECT_EQ(routeName(), u"zqAuth"_s);
    // Back must take them away again. Left in place, later calls would carry the tokens of a
    // sign-in that was given up.
    EXPECT_FALSE(credentials().metadata().has_value());
    EXPECT_FALSE(models::isSignedIn(cubit->state()));
}

TEST_F(SignInScreensTest, CreatingAnAccountThatExistsSaysSoThenSignsIn)
{
    addAccount(kPhone, "Anna", "anna@example.org");
    ASSERT_NO_FATAL_FAILURE(reachCodeStep("createAccount"));
    ASSERT_NO_FATAL_FAILURE(type("code", issuedCode()));
    // Having chosen to create an account, the user is told that one exists. With "signIn" the same
    // account leads straight to the meeting, as in the captcha test.
    ASSERT_TRUE(waitForRoute("accountAlreadyExists"));
    EXPECT_FALSE(models::isSignedIn(cubit->state()));
    grab(u"signin_account_exists"_s);
    ASSERT_NO_FATAL_FAILURE(click("startWork"));
    // The session is published by this confirmation, not by the accepted code.
    ASSERT_TRUE(waitForRoute("meeting"));
    EXPECT_TRUE(models::isSignedInWithZq(cubit->state()));
}

// Each step opens ready for typing in its first field, and keeps the look of the others: a
// country box as high as the phone field, a full-width confirm button, a text button for guests.
TEST_F(SignInScreensTest, EveryStepOpensWithItsFirstFieldFocusedAndTheCommonLook)
{
    // QApplication::focusWidget() is null while the application has no active window, so the focus
    // checks need the activation first.
    router->view()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(router->view()));
    EXPECT_NE(qobject_cast<ui::AppTextButton *>(find("guest")), nullptr);
    const struct {
        const char *route;
        // Each route gets the argument type it expects. A std::any gives its value back only as
        // the exact type stored, so these must match the route's own type.
        std::any arguments;
        const char *field;
    } steps[] = {
        {"zqAuth", auth::SignInModeArgs{}, "phone"},
        {"zqAuthCaptcha", auth::CaptchaStepArgs{QString(), QString::fromLatin1(kPhone)}, "answer"},
        {"zqAuthRegistration", auth::RegistrationStepArgs{}, "name"},
        {"authGuest", std::any(), "name"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.route);
        // Each step is pushed on top of the one before, so the page has to be fetched again in
        // every round.
        ASSERT_TRUE(router->push(QString::fromLatin1(step.route), step.arguments));
        QWidget *page = router->currentPage();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return page->isAncestorOf(QApplication::focusWidget()); }, 1000));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1StringView(step.field));
        // The card's width less 40 on either side, which is the room a full-width button has.
        const int cardInside = page->findChild<QWidget *>(u"authCard"_s)->width() - 2 * 40;
        // Steps without such a button, or without a country box below, are passed over. These
        // checks do not demand that either exists.
        if (auto *confirm = page->findChild<ui::KitControl *>(u"confirm"_s)) {
            EXPECT_EQ(confirm->width(), cardInside) << "the confirm button is full width";
        }
        if (auto *country = page->findChild<ui::AppDropdown *>(u"country"_s)) {
            EXPECT_EQ(country->boxRect().height(),
                      page->findChild<ui::AppTextField *>(u"phoneField"_s)->boxRect().height());
        }
    }
}

TEST(AccountContactLine, EmailThenPhoneThenNothing)
{
    models::UserInfoModel user;
    EXPECT_EQ(auth::accountContactLine(user), QString());
    user.phoneNumber = u"79001234567"_s;
    // An e-mail that is set but empty counts as none, so the phone is shown.
    user.email = QString();
    EXPECT_EQ(auth::accountContactLine(user), u"79001234567"_s);
    user.email = u"a@b.org"_s;
    EXPECT_EQ(auth::accountContactLine(user), u"a@b.org"_s);
}

TEST_F(SignInScreensTest, AGuestEntersUnderANameAndLaterSeesReturn)
{
    ASSERT_NO_FATAL_FAILURE(click("guest"));
    ASSERT_TRUE(waitForRoute("authGuest"));
    ASSERT_NO_FATAL_FAILURE(type("name", u"G"_s));
    auto *name = find<ui::AppTextField>("nameField");
    EXPECT_EQ(name->messageText(), u"Name cannot be shorter than two characters"_s);
    // With consent given, the one-letter name alone keeps the button disabled.
    ASSERT_NO_FATAL_FAILURE(click("consent"));
    EXPECT_FALSE(tappable(find("submit")));
    // A sent name shows the button busy at once.
    QTest::keyClick(find<QLineEdit>("name"), Qt::Key_Return);
    EXPECT_FALSE(find<ui::PriorityButton>("submit")->busy())
        << "Enter with a one-letter name sends nothing";
    EXPECT_EQ(routeName(), u"authGuest"_s);
    grab(u"signin_guest_short_name"_s);
    // Completes the name to "Gina", so the same key now sends it.
    ASSERT_NO_FATAL_FAILURE(type("name", u"ina"_s));
    EXPECT_TRUE(tappable(find("submit")));
    QTest::keyClick(find<QLineEdit>("name"), Qt::Key_Return);
    EXPECT_TRUE(find<ui::PriorityButton>("submit")->busy());
    ASSERT_TRUE(waitForRoute("meeting"));
    EXPECT_TRUE(models::isGuestSignedIn(cubit->state()));
    EXPECT_TRUE(settings->state().isAgreeWithNewTermsOfUse);
    const auto &metadata = credentials().metadata();
    if (!metadata)
        GTEST_FAIL() << "a guest carries no credentials";
    EXPECT_EQ(metadata->keys(), QStringList{u"authorization"_s})
        << "a guest carries only its bearer token";

    // Opened over the meeting. For a signed-in guest the choice screen offers the way back in
    // place of the guest entry.
    router->push(u"authEnterName"_s, auth::AuthEnterNameArgs{});
    EXPECT_NE(find("return"), nullptr);
    EXPECT_EQ(find("guest"), nullptr);
    ASSERT_NO_FATAL_FAILURE(click("return"));
    EXPECT_EQ(routeName(), u"meeting"_s);
    EXPECT_TRUE(models::isGuestSignedIn(cubit->state())) << "return does not sign out";
}

TEST_F(SignInScreensTest, ARefusedGuestSignInLeavesTheStepReadyAgain)
{
    ASSERT_NO_FATAL_FAILURE(click("guest"));
    ASSERT_TRUE(waitForRoute("authGuest"));
    services().accounts->refuse("GuestRegister", grpc::StatusCode::UNAVAILABLE, "down");
    ASSERT_NO_FATAL_FAILURE(type("name", u"Gina"_s));
    ASSERT_NO_FATAL_FAILURE(click("consent"));
    ASSERT_NO_FATAL_FAILURE(click("submit"));
    // The click makes the button busy while the request runs, so being tappable again means that
    // the refusal has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tappable(find("submit")); }, 5000));
    EXPECT_EQ(routeName(), u"authGuest"_s);
    EXPECT_FALSE(models::isSignedIn(cubit->state()));
    EXPECT_FALSE(credentials().metadata().has_value());
}

TEST_F(SignInScreensTest, TheConsentLinksOpenOnlyTheirDocuments)
{
    ASSERT_NO_FATAL_FAILURE(click("signIn"));
    ASSERT_TRUE(waitForRoute("zqAuth"));
    auto *text = find<ui::RunsText>("policyText");
    ASSERT_NE(text, nullptr);
    QStringList links;
    // Samples every fourth pixel, column by column, and keeps each link once. The expected order
    // therefore follows the leftmost point of each link, with height deciding within a column.
    for (int x = 0; x < text->width(); x += 4)
        for (int y = 0; y < text->height(); y += 4)
            if (const auto link = text->linkAt({x, y}); link && !links.contains(*link))
                links << *link;
    EXPECT_EQ(links, (QStringList{u"privacy"_s, u"terms"_s}));
}

} // namespace
} // namespace kelvara::testing

namespace kelvara::testing {
namespace {

TEST_F(SignInScreensTest, AnotherCodeTooSoonGetsTheRetryLaterNotice)
{
    auto switches = marketplace().switches();
    // Applies to real time, as this test has no manual clock. Going back and asking again takes
    // far less than 75 s.
    switches.resendWaitSeconds = 75;
    marketplace().setSwitches(switches);
    ASSERT_NO_FATAL_FAILURE(reachCodeStep());
    ASSERT_NO_FATAL_FAILURE(click("back"));
    ASSERT_TRUE(waitForRoute("zqAuth"));
    // Nothing is typed again: the phone page has kept its number and the consent, so the button is
    // ready.
    ASSERT_NO_FATAL_FAILURE(click("proceed"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !retryNotices.isEmpty(); }, 5000));
    // The prefix accepts 01:10 to 01:19, so the few seconds that may pass since the first code do
    // not fail the test.
    EXPECT_TRUE(retryNotices.front().startsWith(u"Too many requests, please try again in 01:1"_s))
        << retryNotices.front().toStdString();
    EXPECT_EQ(routeName(), u"zqAuth"_s);
}

TEST_F(SignInScreensTest, TheScreensSpeakRussian)
{
    // SetUp has already opened a page without this language scope, so the screens are closed and
    // built again.
    closeScreens();
    settings = std::make_unique<core::AppConfigCubit>(storage, core::AppConfigState{});
    router = std::make_unique<core::Router>(pending);
    router->setStartupFinished(true);
    // Set before the first navigation, so that the pages are created with the Russian texts.
    new LocalizationScope(router->view(), LocalizedTexts(Language::ru));
    flow = std::make_unique<auth::SignInFlow>(flowServices());
    flow->install();
    router->view()->resize(1280, 800);
    router->view()->show();
    router->goNamed(u"authEnterName"_s, {}, {}, auth::AuthEnterNameArgs{});
    ASSERT_NO_FATAL_FAILURE(click("createAccount"));
    ASSERT_TRUE(waitForRoute("zqAuth"));
    EXPECT_EQ(labelText("title"), u"Создание аккаунта"_s);
    grab(u"signin_phone_russian"_s);
}

} // namespace
} // namespace kelvara::testing

namespace kelvara::testing {
namespace {

TEST_F(SignInScreensTest, AnUnknownRefusalOpensTheErrorDialog)
{
    closeScreens();
    settings = std::make_unique<core::AppConfigCubit>(storage, core::AppConfigState{});
    router = std::make_unique<core::Router>(pending);
    router->setStartupFinished(true);
    // A copy that can be changed before the flow takes it. The local name hides the fixture's
    // services() for the rest of this test.
    auto services = flowServices();
    services.showErrorDialog = nullptr; // the flow's own dialog
    flow = std::make_unique<auth::SignInFlow>(std::move(services));
    flow->install();
    router->view()->resize(1280, 800);
    router->view()->show();
    router->goNamed(u"zqAuth"_s, {}, {}, auth::SignInModeArgs{});
    auto switches = marketplace().switches();
    switches.codeRefusal = 56; // the address is blocked
    marketplace().setSwitches(switches);
    ASSERT_NO_FATAL_FAILURE(type("phone", u"9001234567"_s));
    ASSERT_NO_FATAL_FAILURE(click("consent"));
    ASSERT_NO_FATAL_FAILURE(click("proceed"));
    // Searched from the router's view, because the dialog lies over the window; find() looks just
    // inside the current page.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return router->view()->findChild<QWidget *>(u"errorDialog"_s); }, 5000));
    grab(u"signin_error_dialog"_s);
    auto *close = childNamed<ui::KitButton>(
        childNamed<ui::ErrorDialog>(router->view(), u"errorDialog"_s), u"errorClose"_s);
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    // The veil may take a moment to go after the click, so its removal is waited for and not
    // checked at once.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !router->view()->findChild<QWidget *>(u"errorDialogVeil"_s); }, 2000));
}

} // namespace
} // namespace kelvara::testing
