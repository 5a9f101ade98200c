#include "widget_probe.h"

#include "core/texts/localization_scope.h"
#include "support/manual_clock.h"
#include "ui_kit/controls/buttons/hover_hint.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/dialogs/dialog_veil.h"
#include "ui_kit/dialogs/error_dialog.h"
#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/pages/backgrounds.h"
#include "ui_kit/pages/splash_page.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara::ui;
using namespace Qt::StringLiterals;

namespace {
struct Window : QWidget {
    Window()
    {
        ThemeScope::install(this, ThemeExtensions::light());
        resize(800, 600);
    }
};
} // namespace

TEST(HintTooltip, ShowsOnHoverUnlessEmptyOrDisabledAndFollowsForcing)
{
    Window w;
    auto *control = new QWidget(&w);
    control->setGeometry(300, 300, 40, 40);
    auto *empty = new QWidget(&w);
    empty->setGeometry(100, 300, 40, 40);
    auto *hint = HintTooltip::attach(control, u"Zoom in"_s);
    auto *silent = HintTooltip::attach(empty, QString(), {.forced = true});
    auto *off = HintTooltip::attach(new QWidget(&w), u"Off"_s, {.enabled = false, .forced = true});
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    kelvara::testing::ManualClock::settle(); // the forced showing is deferred
    EXPECT_FALSE(silent->isShown());
    EXPECT_FALSE(off->isShown());
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(control, &enter);
    ASSERT_TRUE(hint->isShown());
    // The bubble sits above the control, its arrow at the control's middle.
    const auto *shown = w.findChild<HintBubble *>();
    ASSERT_NE(shown, nullptr);
    const QRect bubble = shown->geometry();
    EXPECT_EQ(bubble.bottom() + 1, 300 - 4);
    EXPECT_NEAR(bubble.left() + shown->arrowOffset(), 320, 1);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(control, &leave);
    EXPECT_FALSE(hint->isShown());
    // Forced: stays when the mouse leaves.
    hint->setForced(true);
    kelvara::testing::ManualClock::settle();
    QCoreApplication::sendEvent(control, &leave);
    EXPECT_TRUE(hint->isShown());
    hint->setForced(std::nullopt);
    kelvara::testing::ManualClock::settle();
    EXPECT_FALSE(hint->isShown());
}

// Asked for, the hint follows its flag once the frame is drawn: the last word of a frame counts.
TEST(HintTooltip, AFlagFlippedWithinAFrameEndsAsItWasLastSet)
{
    Window w;
    auto *control = new QWidget(&w);
    control->setGeometry(300, 300, 40, 40);
    auto *hint = HintTooltip::attach(control, u"Turn on"_s, {.forced = true});
    EXPECT_FALSE(hint->isShown()) << "not before the first frame";
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    kelvara::testing::ManualClock::settle();
    ASSERT_TRUE(hint->isShown());
    hint->setForced(false);
    EXPECT_TRUE(hint->isShown()) << "hidden after the frame, not at once";
    hint->setForced(true);
    kelvara::testing::ManualClock::settle();
    EXPECT_TRUE(hint->isShown());
    hint->setForced(false);
    kelvara::testing::ManualClock::settle();
    EXPECT_FALSE(hint->isShown());
}

// Over the page veil the modal takes the whole window, but only its card is its own: a tap
// beside the card reaches the veil and closes.
TEST(AppModal, ClosesOnlyFromOutsideTheCardOrTheCross)
{
    Window w;
    int closes = 0;
    auto *modal = new AppModal({.title = u"Settings"_s, .subtitle = u"General"_s}, nullptr,
                               [&] { ++closes; });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    DialogVeil *veil = modal->showOver(&w);
    ASSERT_EQ(modal->geometry(), w.rect());
    EXPECT_NEAR(modal->sideMargin(), 67.2, 1e-9); // 800 wide window: 0.1 x (800 - 128)
    QTest::mouseClick(modal, Qt::LeftButton, {}, modal->cardRect().center());
    EXPECT_EQ(closes, 0);
    QTest::mouseClick(veil, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(closes, 1);
    QTest::keyClick(modal, Qt::Key_Escape);
    EXPECT_EQ(closes, 2);
    ASSERT_NE(modal->findChild<SvgIconButton *>(u"modalClose"_s), nullptr);
    QTest::mouseClick(modal->findChild<SvgIconButton *>(u"modalClose"_s), Qt::LeftButton);
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(kelvara::testing::pixelAt(*modal, modal->cardRect().center()),
              appUiColorsOf(&w).cardBackground);

    // Without a body the header (84 px close row, 36 px title, 16 px gap, 22 px subtitle) is
    // followed by the 40 px footer gap, the row at the side margin and the 32 px bottom gap.
    auto *yes = new QWidget;
    yes->setFixedSize(120, 52);
    auto *no = new QWidget;
    no->setFixedSize(100, 40);
    modal->setFooter({yes, no});
    const QRect card = modal->cardRect();
    EXPECT_EQ(yes->geometry(), QRect(card.left() + 67, card.top() + 158 + 40, 120, 52));
    EXPECT_EQ(no->geometry(), QRect(card.left() + 67 + 120, card.top() + 198 + 6, 100, 40));
    EXPECT_EQ(card.height(), 158 + 40 + 52 + 32);

    // A footer wider than the content shrinks its children to stay inside the side margin.
    auto *wide = new QPushButton(QString(120, u'x'));
    auto *wider = new QPushButton(QString(160, u'y'));
    modal->setFooter({wide, wider});
    EXPECT_LE(wider->geometry().right(), modal->cardRect().right() - 67 + 1);
    EXPECT_EQ(wider->geometry().left(), wide->geometry().right() + 1);
}

TEST(ErrorDialog, TextsByLanguageAndRetryBeforeClose)
{
    Window w;
    auto *scope =
        new kelvara::LocalizationScope(&w, kelvara::LocalizedTexts(kelvara::Language::en));
    std::vector<QString> calls;
    auto *english = new ErrorDialog(
        u"Failed"_s, {}, {}, [&] { calls.push_back(u"close"_s); }, &w);
    EXPECT_EQ(english->title(), u"Error"_s);
    EXPECT_EQ(english->findChild<KitButton *>(u"retry"_s), nullptr);
    EXPECT_EQ(english->findChild<KitButton *>(u"errorClose"_s)->label(), u"Close"_s);
    scope->setTexts(kelvara::LocalizedTexts(kelvara::Language::ru));
    auto *russian = new ErrorDialog(
        u"Ошибка сети"_s, {}, [&] { calls.push_back(u"retry"_s); },
        [&] { calls.push_back(u"close"_s); }, &w);
    EXPECT_EQ(russian->title(), u"Ошибка"_s);
    ASSERT_NE(russian->findChild<KitButton *>(u"retry"_s), nullptr);
    EXPECT_EQ(russian->findChild<KitButton *>(u"retry"_s)->label(), u"Повторить"_s);
    russian->resize(russian->sizeHint());
    w.show();
    QTest::mouseClick(russian->findChild<KitButton *>(u"retry"_s), Qt::LeftButton);
    EXPECT_EQ(calls, (std::vector<QString>{u"retry"_s, u"close"_s}));
}

TEST(ErrorDialog, FollowsTheLocalizationScopeAndItsSwitches)
{
    Window w;
    auto *scope =
        new kelvara::LocalizationScope(&w, kelvara::LocalizedTexts(kelvara::Language::ru));
    // Built away from the window, as a router builds its pages: it still speaks its language.
    auto *dialog = new ErrorDialog(u"Сбой"_s, {}, [] {}, {});
    EXPECT_EQ(dialog->findChild<KitButton *>(u"errorClose"_s)->label(), u"Закрыть"_s);
    dialog->setParent(&w);
    scope->setTexts(kelvara::LocalizedTexts(kelvara::Language::en));
    EXPECT_EQ(dialog->title(), u"Error"_s);
    EXPECT_EQ(dialog->findChild<KitButton *>(u"errorClose"_s)->label(), u"Close"_s);
    EXPECT_EQ(dialog->findChild<KitButton *>(u"retry"_s)->label(), u"Retry"_s);
}

TEST(SplashPage, VersionLineAndRedirect)
{
    Window w;
    auto *splash = new SplashPage(&w);
    EXPECT_EQ(splash->versionLine(), QString());
    splash->setVersion(u"1.4.0"_s);
    EXPECT_EQ(splash->versionLine(), u"Version 1.4.0"_s);
    new kelvara::LocalizationScope(&w, kelvara::LocalizedTexts(kelvara::Language::ru));
    EXPECT_EQ(splash->versionLine(), u"Версия 1.4.0"_s);
    EXPECT_NE(splash->veil(), nullptr);

    EXPECT_EQ(startRedirectTarget(true), (StartRedirectTarget{u"meeting"_s, false}));
    EXPECT_EQ(startRedirectTarget(false), (StartRedirectTarget{u"authEnterName"_s, false}));
    // The backend clients are set up before the redirect, never after it.
    std::vector<QString> order;
    std::function<void()> finishSetUp;
    runStartListener(
        [&](std::function<void()> done) {
            order.push_back(u"setUp"_s);
            finishSetUp = std::move(done);
        },
        [&] { order.push_back(u"redirect"_s); });
    EXPECT_EQ(order, std::vector<QString>{u"setUp"_s});
    finishSetUp();
    EXPECT_EQ(order, (std::vector<QString>{u"setUp"_s, u"redirect"_s}));
}

TEST(LoadingOverlayStack, VeilOnlyWhileLoading)
{
    Window w;
    auto *content = new QWidget;
    auto *stack = new LoadingOverlayStack(content, &w);
    stack->setGeometry(w.rect());
    w.show();
    EXPECT_EQ(stack->overlay(), nullptr);
    stack->setLoading(true);
    ASSERT_NE(stack->overlay(), nullptr);
    EXPECT_EQ(stack->overlay()->spinner()->width(), 36);
    EXPECT_EQ(stack->overlay()->geometry(), stack->rect());
    // Over white, the veil (backgroundMuted at 0.54) gives its blend with white.
    QImage under(4, 4, QImage::Format_ARGB32_Premultiplied);
    under.fill(Qt::white);
    QPainter painter(&under);
    stack->overlay()->render(&painter, {}, QRegion(0, 0, 4, 4), QWidget::DrawChildren);
    painter.end();
    const QColor veil = appColorsOf(&w).backgroundMuted;
    EXPECT_NEAR(under.pixelColor(1, 1).red(), 255 + (veil.red() - 255) * 0.54, 1.5);
    stack->setLoading(false);
    EXPECT_EQ(stack->overlay(), nullptr);
}

TEST(AppBackground, BuiltInPictureAndImageLimit)
{
    Window w;
    auto *background = new AppBackground(true, &w);
    background->setGeometry(w.rect());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QColor corner = kelvara::testing::pixelAt(*background, {2, 2});
    EXPECT_LT(corner.lightness(), 80); // the dark built-in picture covers the area
    // Idle, only the cover at the widget's size is kept; a later size decodes the picture anew.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !background->holdsDecodedPicture(); },
                                int(AppBackground::kKeepPictureAfterResize.count()) + 3000));
    background->setGeometry(0, 0, w.width() / 2, w.height() / 2);
    EXPECT_LT(kelvara::testing::pixelAt(*background, {w.width() / 2 - 3, 2}).lightness(), 80);
    AppBackground disabled(false, &w);
    EXPECT_FALSE(disabled.isEnabledBackground());
    // A picture that needs more than the allocation limit is refused, not decoded.
    EXPECT_TRUE(readImageLimited(u":/assets/background/desktop/dark/new_bg_1.png"_s, 1).isNull());
    EXPECT_FALSE(readImageLimited(u":/assets/background/desktop/dark/new_bg_1.png"_s).isNull());
}
