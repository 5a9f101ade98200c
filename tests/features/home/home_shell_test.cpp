#include "../profile/profile_fixture.h"
#include "home_ports.h"

#include "features/auth/domain/display_name_rules.h"
#include "features/home/ui/about_block.h"
#include "features/home/ui/home_branch_stack.h"
#include "features/home/ui/home_shell.h"
#include "features/home/ui/home_shell_layout.h"
#include "features/home/ui/home_top_bar.h"
#include "features/home/ui/mobile_app_card.h"
#include "features/home/ui/support_popup.h"
#include "features/profile/ui/account_button.h"
#include "features/profile/ui/account_panel.h"
#include "features/profile/ui/guest_name_editor.h"
#include "features/profile/ui/log_out_confirmation.h"
#include "features/profile/ui/scale_fade_effect.h"
#include "support/find_child.h"
#include "support/manual_clock.h"
#include "support/png_grab.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/overlay/anchored_popup.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

class HomeShellTest : public ProfileFixture {
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        if (HasFatalFailure())
            return;
        session = std::make_unique<CubitSession>(*cubit);
        window = std::make_unique<QWidget>();
        window->resize(1100, 760);
        account =
            new profile::AccountButton(*users, {auth::displayNameError,
                                                [this](QWidget *, std::optional<QPointF> from) {
                                                    ++profileOpened;
                                                    profileFrom = from;
                                                },
                                                [this] { signOut = cubit->signOut(); }});
        std::vector<QWidget *> branches{new QLabel(u"Meetings"_s), new QLabel(u"Calendar"_s),
                                        new QLabel(u"Settings"_s), new QLabel(u"List"_s)};
        home::HomeShell::Parts parts;
        parts.accountButton = account;
        parts.openSettings = [this](QWidget *, std::function<void()> done) {
            closeSettings = std::move(done);
        };
        parts.onSignedOut = [this] { ++supportChatClosed; };
        parts.openDocument = [this](const QString &asset, const QString &title) {
            openedDocuments.append({asset, title});
        };
        parts.makeSupportScreen = [this]() -> QWidget * {
            return supportRuns ? new QLabel(u"support chat"_s) : nullptr;
        };
        parts.onGuestChanged = [this](bool guest) { account->setGuest(guest); };
        parts.makeMobileAppCard = [] { return new home::MobileAppCard; };
        shell = new home::HomeShell(*session, navigation, branches, parts, window.get());
        shell->setGeometry(window->rect());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        session.reset();
        ProfileFixture::TearDown();
    }

    static void tap(QWidget *control)
    {
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }

    void openAccountPopup()
    {
        tap(account);
        ASSERT_TRUE(account->isPopupShown());
        account->popup()->finishAnimations();
    }

    std::unique_ptr<CubitSession> session;
    std::unique_ptr<QWidget> window;
    RecordingNavigation navigation;
    profile::AccountButton *account = nullptr;
    home::HomeShell *shell = nullptr;
    std::optional<QCoro::Task<>> signOut;
    std::function<void()> closeSettings;
    int profileOpened = 0;
    std::optional<QPointF> profileFrom;
    int supportChatClosed = 0;
    QList<std::pair<QString, QString>> openedDocuments;
    bool supportRuns = true;
};

TEST_F(HomeShellTest, LogsOutFromTheAccountMenuOnlyWhenTheUserLeaves)
{
    EXPECT_FALSE(childNamed<ui::PriorityButton>(shell, u"signIn"_s)->isVisible())
        << "no sign-in button for an account";
    grabToPng(*window, u"home_shell"_s);
    openAccountPopup();
    grabToPng(*window, u"home_account_popup"_s);

    auto *logout = account->popup()->findChild<ui::KitButton *>(u"logout"_s);
    ASSERT_NE(logout, nullptr);
    const QWidget *row = account->popup()->findChild<QWidget *>(u"userRow"_s);
    ASSERT_NE(row, nullptr);
    const QPointF rowCentre =
        row->mapTo(window.get(), QPointF(row->width() / 2.0, row->height() / 2.0));
    tap(logout);
    auto *question = window->findChild<profile::LogOutConfirmation *>();
    ASSERT_NE(question, nullptr);
    auto *anchored = window->findChild<ui::AnchoredPopup *>();
    ASSERT_NE(anchored, nullptr) << "the question grows out of the account row";
    EXPECT_NEAR(anchored->cardRect().center().x(), rowCentre.x(), 1);
    EXPECT_NEAR(anchored->cardRect().center().y(), rowCentre.y(), 1);
    anchored->finishAnimations();
    EXPECT_NEAR(anchored->cardRect().center().x(), window->width() / 2.0, 1);
    grabToPng(*window, u"log_out_confirmation"_s);
    tap(question->findChild<ui::PriorityButton *>(u"stay"_s));
    // The answer is acted on once the question has played out.
    ASSERT_TRUE(waitUntil([this] { return !window->findChild<ui::AnchoredPopup *>(); }));
    EXPECT_TRUE(models::isSignedIn(cubit->state()));
    EXPECT_TRUE(navigation.replaced.isEmpty());

    openAccountPopup();
    tap(account->popup()->findChild<ui::KitButton *>(u"logout"_s));
    question = window->findChild<profile::LogOutConfirmation *>();
    ASSERT_NE(question, nullptr);
    window->findChild<ui::AnchoredPopup *>()->finishAnimations();
    tap(question->findChild<ui::PriorityButton *>(u"leave"_s));
    ASSERT_TRUE(waitUntil([this] { return !navigation.replaced.isEmpty(); }));
    EXPECT_EQ(navigation.replaced, QStringList{u"authEnterName"_s});
    EXPECT_EQ(navigation.accountNotExist, false);
    EXPECT_EQ(supportChatClosed, 1);
    EXPECT_FALSE(models::isSignedIn(cubit->state()));
    EXPECT_TRUE(waitUntil([this] { return marketplace().callsTo("/v2/auth/logoff") == 1; }))
        << "the marketplace session is ended at the server";
}

TEST_F(HomeShellTest, TheAccountPopupGrowsInClosesOnAClickOutsideAndOpensTheProfile)
{
    ManualClock clock;
    tap(account);
    ASSERT_TRUE(account->isPopupShown());
    QPointer<profile::AccountPopup> popup(account->popup());
    EXPECT_NEAR(popup->cardEffect()->scale(), 0.85, 0.01);
    EXPECT_NEAR(popup->cardEffect()->opacity(), 0, 0.01);
    popup->finishAnimations();
    EXPECT_NEAR(popup->cardEffect()->scale(), 1, 0.001);
    EXPECT_NEAR(popup->cardEffect()->opacity(), 1, 0.001);

    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(900, 100));
    EXPECT_FALSE(account->isPopupShown());
    clock.advance(100ms);
    ASSERT_TRUE(popup) << "the card plays out before it goes";
    EXPECT_NEAR(popup->cardEffect()->opacity(), 0.5, 1e-3) << "halfway out";
    clock.advance(99ms);
    EXPECT_TRUE(popup);
    clock.advance(1ms);
    EXPECT_TRUE(popup.isNull());
    openAccountPopup();
    QWidget *row = account->popup()->findChild<QWidget *>(u"userRow"_s);
    ASSERT_NE(row, nullptr);
    const QRect rowRect(row->mapTo(window.get(), QPoint(0, 0)), row->size());
    tap(account->popup()->findChild<ui::SvgIconButton *>(u"editProfile"_s));
    EXPECT_EQ(profileOpened, 1);
    EXPECT_FALSE(account->isPopupShown()) << "the popup closes before the profile opens";
    EXPECT_EQ(profileFrom, std::optional(QRectF(rowRect).center()))
        << "the panel grows from the account row";
}

// The "Mobile app" icon keeps the label's colour on the hover fill instead of vanishing in it.
TEST_F(HomeShellTest, TheMobileAppIconFollowsTheLabelOnHover)
{
    auto *button = shell->findChild<ui::PriorityButton *>(u"mobileApp"_s);
    ASSERT_NE(button, nullptr);
    QTest::mouseMove(button, button->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->states().hovered; }, 1000));
    const QColor label = button->contentColor();
    const QImage picture = button->grab().toImage();
    const int iconLeft = ui::priorityMetrics(ui::PriorityButtonSize::medium).labelPadding.left();
    const QRect icon(iconLeft, button->height() / 2 - 10, 20, 20);
    int inLabelColour = 0;
    for (int y = icon.top(); y <= icon.bottom(); ++y)
        for (int x = icon.left(); x <= icon.right(); ++x) {
            const QColor c = picture.pixelColor(x * picture.width() / button->width(),
                                                y * picture.height() / button->height());
            inLabelColour += std::abs(c.lightness() - label.lightness()) < 40;
        }
    EXPECT_GT(inLabelColour, 20) << "the icon's strokes are drawn in the label's colour";
}

// What a QR decoder reads off the picture; fails the test when none can be run.
QString decodedQr(const QImage &picture)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"code.png"_s);
    if (!picture.save(file)) {
        ADD_FAILURE() << "the picture was not saved";
        return {};
    }
    QProcess decoder;
    decoder.start(QStringLiteral(KELVARA_ZBARIMG), {u"--raw"_s, u"-q"_s, file});
    if (!decoder.waitForFinished(10'000) || decoder.exitCode() != 0) {
        ADD_FAILURE() << "zbarimg (tools/packages.txt) read nothing: "
                      << decoder.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(decoder.readAllStandardOutput()).trimmed();
}

TEST_F(HomeShellTest, MobileAppShowsTheDownloadCodeAndItsCrossClosesIt)
{
    QFile code(u":/"_s + QLatin1StringView(home::MobileAppCard::kCodeAsset));
    ASSERT_TRUE(code.open(QIODevice::ReadOnly)) << "the code is drawn at build time";
    const auto box = QRegularExpression(uR"re(viewBox="0 0 (\d+) (\d+)")re"_s)
                         .match(QString::fromUtf8(code.readAll()));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_EQ(box.captured(1), box.captured(2)) << "a square code";

    tap(childNamed<QWidget>(shell, u"mobileApp"_s));
    auto *popup = window->findChild<ui::AnchoredPopup *>();
    ASSERT_NE(popup, nullptr);
    popup->finishAnimations();
    auto *card = childNamed<home::MobileAppCard>(popup, u"mobileAppCard"_s);
    grabToPng(*window, u"home_mobile_app_code"_s);
    const QImage picture = card->grab().toImage();
    const QRect area = card->codeRect();
    int dark = 0, light = 0;
    for (int y = area.top(); y < area.bottom(); y += 4)
        for (int x = area.left(); x < area.right(); x += 4)
            (picture.pixelColor(x, y).lightness() < 80 ? dark : light) += 1;
    EXPECT_GT(dark, 200) << "the modules are drawn";
    EXPECT_GT(light, 200) << "on white";
    EXPECT_EQ(decodedQr(picture.copy(area)), QStringLiteral(KELVARA_MOBILE_APP_URL))
        << "a phone reads the configured address off the card";

    tap(childNamed<QWidget>(card, u"closeMobileApp"_s));
    EXPECT_TRUE(waitUntil([this] { return !window->findChild<ui::AnchoredPopup *>(); }));
}

TEST_F(HomeShellTest, SideMenuSelectsTheBranchAndTheGearWhileSettingsAreOpen)
{
    auto *meetings =
        childNamed<home::SideMenuTabs>(shell, u"sideMenu"_s)->tab(core::HomeTab::meetings);
    auto *calendar =
        childNamed<home::SideMenuTabs>(shell, u"sideMenu"_s)->tab(core::HomeTab::calendar);
    auto *settings =
        childNamed<home::SideMenuTabs>(shell, u"sideMenu"_s)->tab(core::HomeTab::settings);
    EXPECT_TRUE(meetings->isSelected());
    tap(calendar);
    EXPECT_EQ(navigation.branch, core::HomeTab::calendar);
    EXPECT_TRUE(calendar->isSelected());
    tap(calendar);
    EXPECT_EQ(navigation.resets, 1) << "the shown branch goes back to its first page";
    tap(settings);
    EXPECT_TRUE(settings->isSelected());
    EXPECT_FALSE(calendar->isSelected());
    ASSERT_TRUE(closeSettings);
    closeSettings();
    EXPECT_FALSE(settings->isSelected());
    EXPECT_TRUE(calendar->isSelected());
    navigation.branch = core::HomeTab::meetingsList;
    shell->showBranch(core::HomeTab::meetingsList);
    EXPECT_FALSE(meetings->isSelected() || calendar->isSelected() || settings->isSelected());
}

TEST_F(HomeShellTest, AGoneAccountLeavesForTheNameEntryWithTheFlag)
{
    cubit->clearSession(true);
    ASSERT_EQ(navigation.replaced, QStringList{u"authEnterName"_s});
    EXPECT_EQ(navigation.accountNotExist, true);
}

TEST_F(HomeShellTest, TheContentIsIndentedByWidthAndTabAndMovesThere)
{
    struct Case {
        int width;
        core::HomeTab tab;
        QPoint indent;
    };
    const Case cases[] = {
        {1019, core::HomeTab::meetings, {60, 0}},
        {1020, core::HomeTab::meetings, {0, 0}},
        {1020, core::HomeTab::calendar, {0, 0}},
        {1400, core::HomeTab::meetingsList, {60, 68}},
        {1019, core::HomeTab::meetingsList, {60, 68}},
    };
    for (const Case &c : cases) {
        window->resize(c.width, 760);
        shell->resize(window->size());
        shell->showBranch(c.tab);
        shell->layers()->finishAnimations();
        const QPoint indent = shell->layers()->contentIndent();
        EXPECT_EQ(indent, c.indent) << c.width << " px, tab " << int(c.tab);
        EXPECT_EQ(shell->branches()->geometry().topLeft(), c.indent);
        EXPECT_EQ(shell->branches()->geometry().right(), shell->layers()->width() - 1);
    }
    // From the list (60, 68) to meetings at 1400 px the content moves over 200 ms.
    window->resize(1400, 760);
    shell->resize(window->size());
    ManualClock clock;
    shell->showBranch(core::HomeTab::meetings);
    clock.advance(100ms);
    const QPoint halfway = shell->layers()->contentIndent();
    EXPECT_GT(halfway.x(), 0);
    EXPECT_LT(halfway.x(), 60);
    clock.advance(150ms);
    EXPECT_EQ(shell->layers()->contentIndent(), QPoint(0, 0));
}

TEST_F(HomeShellTest, BesideItsButtonsTheSideMenuLeavesThePointerToTheIndentedContent)
{
    window->resize(1019, 760);
    shell->resize(window->size());
    shell->showBranch(core::HomeTab::meetings);
    shell->layers()->finishAnimations();
    QApplication::processEvents();
    QWidget *menu = childNamed<QWidget>(shell, u"sideMenu"_s);
    ASSERT_EQ(menu->width(), 16 + 48 + 24) << "the buttons with their margins";
    ASSERT_EQ(shell->layers()->contentIndent().x(), 60) << "less than the menu is wide";
    const QWidget *tab = childNamed<QWidget>(shell, u"meetingsTab"_s);
    const QPoint onTab = tab->mapTo(shell, tab->rect().center());
    EXPECT_EQ(shell->childAt(onTab), tab);
    for (const QPoint beside : {QPoint(76, onTab.y()), QPoint(80, 700)}) {
        const QWidget *hit = shell->childAt(beside);
        EXPECT_TRUE(hit && !menu->isAncestorOf(hit) && hit != menu)
            << beside.x() << "," << beside.y() << ": "
            << (hit ? qPrintable(hit->objectName()) : "");
    }
    QWidget *under = shell->childAt(QPoint(76, onTab.y()));
    EXPECT_TRUE(under == shell->branches() || shell->branches()->isAncestorOf(under))
        << "the content under the menu's margin takes the pointer";
}

TEST_F(HomeShellTest, EveryBranchStaysBuiltAndOnlyTheShownOneTakesInput)
{
    home::HomeBranchStack *stack = shell->branches();
    ASSERT_EQ(stack->count(), 4);
    int pressed[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        auto *button = new QPushButton(u"page %1"_s.arg(i));
        QObject::connect(button, &QPushButton::clicked, [&pressed, i] { ++pressed[i]; });
        shell->replaceBranchPage(core::HomeTab(i), button);
    }
    QPointer<QWidget> meetings = stack->page(0);
    ManualClock clock;
    shell->showBranch(core::HomeTab::calendar);
    ASSERT_NE(stack->fadingPicture(), nullptr) << "the page left fades out over the new one";
    EXPECT_TRUE(stack->page(1)->isVisible());
    EXPECT_FALSE(meetings->isVisible());
    const QPoint middle = stack->rect().center();
    QTest::mouseClick(stack->childAt(middle), Qt::LeftButton, {},
                      stack->childAt(middle)->mapFrom(stack, middle));
    EXPECT_EQ(pressed[0], 0) << "the page left takes no input, even while it fades";
    EXPECT_EQ(pressed[1], 1);
    clock.advance(210ms);
    EXPECT_EQ(stack->fadingPicture(), nullptr);

    shell->showBranch(core::HomeTab::meetings);
    stack->finishFade();
    EXPECT_EQ(stack->page(0), meetings.data()) << "a branch shown again is the same page";
    tap(stack->page(0));
    EXPECT_EQ(pressed[0], 1);
    EXPECT_FALSE(stack->page(1)->isVisible());
    EXPECT_FALSE(stack->page(3)->isVisible());
}

TEST_F(HomeShellTest, TheSideMenuShowsOnTheShellsOwnLocationsOnly)
{
    const std::pair<QString, bool> cases[] = {
        {u"/meetingsListRoute"_s, true},
        {u"/meetingsListRoute/details"_s, false},
        {u"/meeting/roomCreateName"_s, false},
        {u"/meeting"_s, true},
    };
    for (const auto &[location, shown] : cases) {
        shell->showLocation(location);
        EXPECT_EQ(childNamed<QWidget>(shell, u"sideMenu"_s)->isVisible(), shown)
            << location.toStdString();
    }
}

TEST_F(HomeShellTest, TheFootShowsTheVersionTheDocumentsAndMyMeetings)
{
    auto *about = childNamed<home::AboutBlock>(shell, u"aboutBlock"_s);
    EXPECT_EQ(about->noticeText().trimmed(), u"© 2024–2027 Kelvara"_s)
        << "no version until the start has read it";
    shell->setVersion(u"3.4.1"_s);
    EXPECT_EQ(about->noticeText(), u"© 2024–2027 Kelvara 3.4.1"_s);
    const QRect aboutBox = about->geometry();
    EXPECT_EQ(shell->layers()->height() - aboutBox.bottom() - 1, 24);
    EXPECT_NEAR(aboutBox.center().x(), shell->layers()->width() / 2.0, 1);

    tap(childNamed<QWidget>(about, u"termsOfUse"_s));
    tap(childNamed<QWidget>(about, u"privacyPolicy"_s));
    const QList<std::pair<QString, QString>> expected{
        {u"assets/docs/terms_of_use.pdf"_s, u"Terms of use"_s},
        {u"assets/docs/confidentiality.pdf"_s, u"Confidentiality"_s}};
    EXPECT_EQ(openedDocuments, expected);

    auto *myMeetings = childNamed<ui::PriorityButton>(shell, u"myMeetings"_s);
    auto *support = childNamed<ui::PriorityButton>(shell, u"supportButton"_s);
    const QRect right = support->geometry().translated(support->parentWidget()->pos());
    EXPECT_EQ(shell->layers()->width() - right.right() - 1, 32);
    EXPECT_EQ(shell->layers()->height() - right.bottom() - 1, 24);
    EXPECT_EQ(support->geometry().left() - myMeetings->geometry().right() - 1, 8);
    tap(myMeetings);
    EXPECT_EQ(navigation.branch, core::HomeTab::meetingsList);
    EXPECT_EQ(navigation.resets, 0);
}

TEST_F(HomeShellTest, TheSupportButtonSlidesInThePopupWithTheSupportScreen)
{
    tap(childNamed<ui::PriorityButton>(shell, u"supportButton"_s));
    auto *popup = window->findChild<home::SupportPopup *>();
    ASSERT_NE(popup, nullptr);
    EXPECT_GE(popup->cardRect().left(), window->width() - 40) << "it starts at the right edge";
    popup->finishAnimations();
    EXPECT_EQ(popup->cardRect(), QRect(window->width() - 32 - 400, 32, 400, window->height() - 64));
    ASSERT_NE(popup->screen(), nullptr);
    EXPECT_EQ(qobject_cast<QLabel *>(popup->screen())->text(), u"support chat"_s);
    EXPECT_EQ(childNamed<ui::KitLabel>(popup, u"supportPopupTitle"_s)->text(), u"Online support"_s);
    grabToPng(*window, u"home_support_popup"_s);
    tap(childNamed<QWidget>(popup, u"closeSupport"_s));
    ASSERT_TRUE(waitUntil([this] { return !window->findChild<home::SupportPopup *>(); }));

    // A tap on the barrier closes it too; without a support chat the card says so.
    supportRuns = false;
    tap(childNamed<ui::PriorityButton>(shell, u"supportButton"_s));
    popup = window->findChild<home::SupportPopup *>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->screen(), nullptr);
    EXPECT_NE(popup->findChild<QWidget *>(u"supportUnavailable"_s), nullptr);
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(waitUntil([this] { return !window->findChild<home::SupportPopup *>(); }));
}

// A guest: the name editor in the account popup and "Sign in" in the top bar.
class GuestHomeTest : public HomeShellTest {
protected:
    void SetUp() override
    {
        HomeShellTest::SetUp();
        if (HasFatalFailure())
            return;
        cubit->completeGuestSignIn(models::GuestCredentials{u"guest-token"_s});
        models::UserEntity guest;
        guest.userId = u"guest-1"_s;
        guest.displayedName = u"Guest Name"_s;
        users->add(models::user_event::UpdateUser{guest});
        ASSERT_TRUE(waitUntil([this] { return users->state().user->userId == u"guest-1"_s; }));
    }

    profile::GuestNameEditor *editor()
    {
        return account->popup()->findChild<profile::GuestNameEditor *>();
    }
    bool confirmEnabled()
    {
        return childNamed<ui::PriorityButton>(editor(), u"confirmName"_s)->tappable();
    }
    void type(const QString &text)
    {
        QLineEdit *input = qobject_cast<QLineEdit *>(editor()->nameField()->input());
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
};

TEST_F(GuestHomeTest, TheGuestRenamesThemselvesUnderTheNameRules)
{
    ManualClock clock;
    EXPECT_TRUE(childNamed<ui::PriorityButton>(shell, u"signIn"_s)->isVisible());
    tap(childNamed<ui::PriorityButton>(shell, u"signIn"_s));
    EXPECT_EQ(navigation.pushed, QStringList{u"authEnterName"_s});

    openAccountPopup();
    ASSERT_NE(editor(), nullptr);
    EXPECT_FALSE(editor()->isEditing());
    grabToPng(*window, u"guest_name_editor"_s);
    tap(childNamed<ui::SvgIconButton>(editor(), u"editName"_s));
    ASSERT_TRUE(editor()->isEditing());
    // The edit row comes down into place over the fading name row, then takes the input.
    auto *editRow = editor()->findChild<QWidget *>(u"guestNameEditRow"_s);
    ASSERT_NE(editRow, nullptr);
    EXPECT_DOUBLE_EQ(editor()->swapProgress(), 0);
    const auto half = std::chrono::milliseconds(profile::GuestNameEditor::kSwapMs / 2);
    clock.advance(half);
    EXPECT_DOUBLE_EQ(editor()->swapProgress(), 0.5);
    EXPECT_FALSE(editRow->isVisible());
    grabToPng(*window, u"guest_name_editor_swapping"_s);
    clock.advance(half);
    EXPECT_TRUE(editRow->isVisible());
    EXPECT_FALSE(editor()->findChild<QWidget *>(u"guestNameRow"_s)->isVisible());
    EXPECT_EQ(window->focusWidget(), editor()->nameField()->input());
    EXPECT_EQ(editor()->nameField()->text(), u"Guest Name"_s);
    EXPECT_EQ(editor()->nameField()->messageText(), u"From 2 to 50 characters"_s)
        << "the helper, no error";
    EXPECT_TRUE(confirmEnabled());

    struct Case {
        QString typed;
        bool accepted;
    };
    const Case cases[] = {
        {QString(51, u'a'), false}, {QString(50, u'a'), true}, {u"Ёжик"_s, false}, {u"A"_s, false},
        {u"  Ян  "_s, true},        {u"Ann_a.b-c"_s, true},
    };
    for (const Case &c : cases) {
        type(c.typed);
        EXPECT_EQ(confirmEnabled(), c.accepted) << c.typed.toStdString();
    }
    grabToPng(*window, u"guest_name_editor_editing"_s);
    type(u"  Maria K  "_s);
    tap(childNamed<ui::PriorityButton>(editor(), u"confirmName"_s));
    EXPECT_FALSE(editor()->isEditing());
    editor()->finishAnimations();
    EXPECT_TRUE(waitUntil([this] {
        return !editor()->findChild<QWidget *>(u"guestNameEditRow"_s);
    })) << "the typed text goes with the edit row";
    ASSERT_TRUE(waitUntil([this] { return users->state().user->displayedName == u"Maria K"_s; }));
    EXPECT_TRUE(waitUntil([this] { return editor()->shownName() == u"Maria K"_s; }));
}

} // namespace
} // namespace kelvara::testing
