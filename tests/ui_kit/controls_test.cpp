/*
 * Checks the controls of the kit in three ways: by asking for a resolved colour, size or position,
 * by reading painted pixels, and by simulating clicks and recording what the callbacks report.
 * Controls whose colours matter are children of a window with the light theme, and the expected
 * colours are largely read from that same theme. Several controls count as disabled until a
 * callback is set, which is why some tests set an empty one before looking at active colours.
 * Animations are stepped with a ManualClock, jumped to their end with finishAnimations or waited
 * for.
 */
#include "widget_probe.h"

#include "support/manual_clock.h"
#include "ui_kit/controls/buttons/kit_buttons.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/buttons/text_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/controls/selection_controls.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara::ui;
using kelvara::testing::pixelAt;
using namespace Qt::StringLiterals;

namespace {
// A light-themed window for the control under test.
struct LightWindow : QWidget {
    LightWindow()
    {
        // The scope goes onto the window before a control is made in it, so a child can find its
        // colours from its construction on.
        ThemeScope::install(this, ThemeExtensions::light());
        resize(400, 200);
    }
};
// These are filled by position: hovered first, pressed second, disabled fourth. A field added in
// front of them would silently change what the constants mean.
constexpr InteractionStates kIdle{};
constexpr InteractionStates kHovered{true, false, false, false, false};
constexpr InteractionStates kPressed{false, true, false, false, false};
constexpr InteractionStates kDisabled{false, false, false, true, false};
} // namespace

TEST(KitButtons, ColoursPerState)
{
    LightWindow w;
    const auto &c = appColorsOf(&w);
    struct Case {
        KitButtonKind kind;
        InteractionStates states;
        bool selected;
        QColor fill, label;
    } cases[] = {
        {KitButtonKind::accent, kIdle, false, c.accentViolet, c.white},
        {KitButtonKind::accent, kHovered, false, c.brightPurple, c.white},
        {KitButtonKind::accent, kPressed, false, c.brightPurple, c.white},
        {KitButtonKind::accent, kDisabled, false, c.disabledFill, c.textDisabled},
        {KitButtonKind::secondary, kHovered, false, c.neutralButton, c.textPrimary},
        {KitButtonKind::secondary, kIdle, false, c.lavender, c.textPrimary},
        {KitButtonKind::selectableTag, kHovered, true, c.accentViolet, c.textPrimary},
        {KitButtonKind::backHeader, kPressed, false, Qt::transparent, c.accentViolet},
        {KitButtonKind::app, kHovered, false, Qt::transparent, QColor(0x5F, 0xA5, 0xFF)},
        {KitButtonKind::app, kIdle, false, Qt::transparent, appUiColorsOf(&w).textLink},
    };
    // Hover and press give the accent button the same fill, so this table cannot tell them apart;
    // the overlay checks after it do.
    for (const auto &k : cases) {
        const auto colors = resolveKitButtonColors(k.kind, &w, k.states, k.selected);
        EXPECT_EQ(colors.fill, k.fill) << int(k.kind);
        EXPECT_EQ(colors.label, k.label) << int(k.kind);
    }
    // Only the pressed accent button adds the 20 % overlay.
    EXPECT_EQ(resolveKitButtonColors(KitButtonKind::accent, &w, kHovered, false).overlay.alpha(),
              0);
    EXPECT_EQ(resolveKitButtonColors(KitButtonKind::accent, &w, kPressed, false).overlay.alpha(),
              51);
}

TEST(KitButtons, TapsAndDisabledDrawing)
{
    LightWindow w;
    auto *button = new KitButton(KitButtonKind::accent, u"Save"_s, KitButtonScale::large, &w);
    button->resize(button->sizeHint());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // With a height of 52, y = 26 is the middle of the left edge, where x = 4 lies before the
    // label.
    EXPECT_EQ(button->height(), 52);
    // Without a callback: disabled fill, and clicks do nothing.
    EXPECT_EQ(pixelAt(*button, {4, 26}), appColorsOf(&w).disabledFill);
    int taps = 0;
    button->setOnTap([&] { ++taps; });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    // Hovers near the top edge, clear of the label, so the pixel read there is pure fill.
    QTest::mouseMove(button, {button->width() / 2, 5});
    EXPECT_EQ(pixelAt(*button, {button->width() / 2, 5}), appColorsOf(&w).brightPurple);

    // A padding override is used exactly; the box keeps the size's height.
    KitButton padded(KitButtonKind::accent, u"Save"_s, KitButtonScale::middle);
    // The difference of 24 shows a usual side padding of 16: 32 px for both sides become 4 + 4 =
    // 8. The 10 px above and below do not change the height of 44.
    const int plainWidth = padded.sizeHint().width();
    padded.setPaddingOverride(QMargins(4, 10, 4, 10));
    EXPECT_EQ(padded.sizeHint(), QSize(plainWidth - 24, 44));
}

TEST(PriorityButton, ResolversAndBusy)
{
    LightWindow w;
    const auto &c = appUiColorsOf(&w);
    using S = PriorityButtonStyle;
    // The resolvers take style, flags and states as arguments, so these checks need no button and
    // no visible window.
    EXPECT_EQ(resolveButtonBackgroundColor(S::primary, &w, false, false, kIdle), c.hintBackground);
    EXPECT_EQ(resolveButtonBackgroundColor(S::primary, &w, false, false, kPressed), c.fillStrong);
    EXPECT_EQ(resolveButtonBackgroundColor(S::primaryInvert, &w, false, false, kHovered),
              c.fillInverse);
    EXPECT_EQ(resolveButtonBackgroundColor(S::secondary, &w, false, false, kPressed),
              c.disabledFill);
    EXPECT_EQ(resolveButtonBackgroundColor(S::secondary, &w, true, false, kIdle), c.disabledFill);
    EXPECT_EQ(resolveButtonBackgroundColor(S::secondary, &w, true, true, kDisabled), c.iconAccent);
    EXPECT_EQ(resolveButtonContentColor(S::primaryInvert, &w, false, kHovered), c.textInverse);
    EXPECT_EQ(resolveButtonContentColor(S::primary, &w, true, kDisabled), c.fixedLight);
    EXPECT_EQ(
        resolveButtonShape(S::primaryInvert, PriorityButtonSize::small, &w, true, kIdle).border,
        c.outlineNeutral);
    EXPECT_FALSE(
        resolveButtonShape(S::primary, PriorityButtonSize::large, &w, false, kIdle).border);

    auto *button = new PriorityButton(u"Join"_s, PriorityButtonSize::medium, S::primaryInvert, &w);
    int taps = 0;
    button->setOnTap([&] { ++taps; });
    button->resize(button->sizeHint());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Busy swallows the click but keeps the callback: once it is over, the next click counts
    // without another setOnTap.
    button->setBusyState(true);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(button->shape().border, c.outlineNeutral);
    EXPECT_EQ(button->backgroundColor(), c.disabledFill);
    button->setBusyState(false);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    // A caller's corner radii replace the outlined shape.
    button->setCornerRadius(4);
    EXPECT_FALSE(button->shape().border);

    auto *square = PriorityButton::iconOnly(u"assets/new_icons/size24/ic_mic.svg"_s,
                                            PriorityButtonSize::small, S::secondary, &w);
    EXPECT_EQ(square->sizeHint(), QSize(36, 36));
}

// The icon of an inverted button stays in sight on the fill that hover and press bring.
TEST(PriorityButton, AnInvertedButtonsIconFollowsItsFill)
{
    // The window and the button are made afresh for each state, so nothing carries over.
    for (const InteractionStates states : {kIdle, kHovered, kPressed}) {
        SCOPED_TRACE(states.hovered ? "hovered" : states.pressed ? "pressed" : "idle");
        LightWindow w;
        auto *button = PriorityButton::iconOnly(u"assets/new_icons/size20/ic_hand.svg"_s,
                                                PriorityButtonSize::large,
                                                PriorityButtonStyle::primaryInvert, &w);
        button->setOnTap([] {}); // without an action it is disabled
        button->resize(button->sizeHint());
        // Puts the button into the state without a mouse, and grab paints it without showing the
        // window.
        button->setExtraStates(states);
        const QImage shown = button->grab().toImage();
        const QColor fill = button->backgroundColor();
        const QColor ink = button->contentColor();
        // If both colours were equal, the count below would take the whole square for ink.
        ASSERT_NE(fill, ink);
        // The icon's strokes are in the content colour, whatever the fill: near it, edges
        // blended.
        const auto near = [](QColor a, QColor b) {
            // Adds up the channel differences: white against (240, 240, 240) gives 45 and is near,
            // against (230, 230, 230) gives 75 and is not.
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                       std::abs(a.blue() - b.blue()) <
                   60;
        };
        int inked = 0;
        // The 20 px icon sits in the centre, so this square holds it: 400 pixels, of which more
        // than 20 must be ink.
        const QRect icon(button->width() / 2 - 10, button->height() / 2 - 10, 20, 20);
        for (int y = icon.top(); y <= icon.bottom(); ++y)
            for (int x = icon.left(); x <= icon.right(); ++x)
                inked += near(shown.pixelColor(x, y), ink);
        EXPECT_GT(inked, 20);
    }
}

TEST(AppTextButton, TheIconSitsBesideTheLabelAndTheRingReplacesBoth)
{
    LightWindow w;
    const auto &c = appUiColorsOf(&w);
    // The same button without an icon, to measure against: 28 px more are the 20 px icon and 8 px
    // beside it.
    auto *plain = new AppTextButton(u"Get"_s, &w);
    auto *button = new AppTextButton(u"Get"_s, &w);
    button->setIcon(u"assets/new_icons/size20/ic_mic.svg"_s, AppTextButton::IconPosition::after);
    EXPECT_EQ(button->sizeHint().width(), plain->sizeHint().width() + 28);
    EXPECT_EQ(button->labelColor(), c.textDisabled) << "no tap: disabled";
    button->setOnTap([] {});
    EXPECT_EQ(button->labelColor(), c.textSecondary);

    button->resize(button->sizeHint());
    const QImage idle = button->grab().toImage();
    const QColor blank = idle.pixelColor(0, 0);
    bool iconDrawn = false;
    // Walks the middle row over the 20 px where the icon lies, leaving out the last 8 px of
    // padding; one pixel that differs from the corner is enough.
    for (int x = idle.width() - 28; x < idle.width() - 8; ++x)
        iconDrawn |= idle.pixelColor(x, idle.height() / 2) != blank;
    EXPECT_TRUE(iconDrawn) << "the icon comes after the label";

    const QSize labelSize = button->sizeHint();
    button->setBusyState(true);
    EXPECT_EQ(button->sizeHint(), labelSize) << "the size follows over time";
    EXPECT_EQ(button->busyFade(), 0.0);
    // Right after the switch, size and fade still have their old values; this jumps to the final
    // ones instead of waiting.
    button->finishAnimations();
    EXPECT_EQ(button->sizeHint(), QSize(20 + 16, 20 + 8)) << "the ring alone";
    EXPECT_EQ(button->busyFade(), 1.0);
    EXPECT_FALSE(button->tappable());

    button->setBusyState(false);
    button->finishAnimations();
    EXPECT_EQ(button->sizeHint(), labelSize);
    EXPECT_TRUE(button->tappable()) << "the tap handler was kept";
}

TEST(AppSwitch, TrackThumbLockAndTaps)
{
    kelvara::testing::ManualClock clock;
    LightWindow w;
    const auto &c = appUiColorsOf(&w);
    auto *locked = new AppSwitch(true, &w);
    auto *live = new AppSwitch(false, &w);
    live->move(0, 40);
    std::vector<bool> reported;
    live->setOnChanged([&](bool v) { reported.push_back(v); });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(locked->trackColor(), c.textDisabled);
    EXPECT_EQ(locked->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(pixelAt(*locked, {6, 16}), c.textDisabled); // track at the left end
    EXPECT_EQ(pixelAt(*locked, {36, 6}), c.fixedLight);   // thumb at the right
    QTest::mouseClick(locked, Qt::LeftButton);
    EXPECT_EQ(live->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(live, Qt::LeftButton);
    EXPECT_EQ(reported, std::vector<bool>{true});
    EXPECT_FALSE(live->value()); // the caller sets the value
    live->setValue(true);
    EXPECT_DOUBLE_EQ(live->thumbPosition(), 0);
    // Two halves add up to the whole slide only if kSlideMs is even; the check for exactly 1 rests
    // on that.
    const auto half = std::chrono::milliseconds(AppSwitch::kSlideMs / 2);
    clock.advance(half);
    EXPECT_DOUBLE_EQ(live->thumbPosition(), 0.5);
    EXPECT_EQ(live->trackColor(), lerpColor(c.fillSecondary, c.fillStrong, 0.5));
    clock.advance(half);
    EXPECT_DOUBLE_EQ(live->thumbPosition(), 1);
    EXPECT_EQ(live->trackColor(), c.fillStrong);
    live->setLoading(true);
    QTest::mouseClick(live, Qt::LeftButton);
    EXPECT_EQ(reported.size(), 1u);
}

TEST(Radios, SelectionValuesAndDot)
{
    kelvara::testing::ManualClock clock;
    LightWindow w;
    // With two values given, equality alone decides: the false here and the true on the next line
    // are ignored. Without values, as in flag below, the bool decides.
    EXPECT_TRUE(LabeledRadio(u"gallery"_s, u"gallery"_s, false, {}).isSelected());
    EXPECT_FALSE(LabeledRadio(u"speaker"_s, u"gallery"_s, true, {}).isSelected());
    auto *flag = new LabeledRadio({}, {}, true, u"Remember"_s, &w);
    EXPECT_TRUE(flag->isSelected());
    std::vector<std::optional<QString>> reported;
    flag->setOnChanged([&](const std::optional<QString> &v) { reported.push_back(v); });
    flag->resize(flag->sizeHint());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The label of this selected flag reports an empty value, the radio itself the text "true".
    // The clicks go to the right end of the row and to the centre of the 20 px radio.
    QTest::mouseClick(flag, Qt::LeftButton, {}, {flag->width() - 4, 10}); // the label
    QTest::mouseClick(flag, Qt::LeftButton, {}, {10, 10});                // the radio
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_FALSE(reported[0].has_value());
    EXPECT_EQ(reported[1], u"true"_s);
    EXPECT_EQ(LabeledRadio(u"a"_s, {}, false, {}).sizeHint(), QSize(20, 20)); // no gap
    // A hint follows the row after 12 px.
    auto *hinted = new LabeledRadio(u"a"_s, {}, false, {}, &w);
    auto *hint = new QWidget;
    hint->setFixedSize(16, 16);
    hinted->setHint(hint);
    EXPECT_EQ(hinted->sizeHint(), QSize(20 + 12 + 16, 20));
    hinted->resize(hinted->sizeHint());
    hinted->show();
    // x is 20 + 12 = 32, and y centres 16 px in a 20 px row: (20 - 16) / 2 = 2.
    EXPECT_EQ(hint->geometry(), QRect(32, 2, 16, 16));

    auto *dot = new RadioDot(false, &w);
    dot->move(0, 60);
    EXPECT_DOUBLE_EQ(dot->ringWidth(), 1);
    dot->setSelected(true);
    // Half-way between 1 and 6 is 3.5. The second half reaches 6 exactly if kAnimMs is even.
    clock.advance(std::chrono::milliseconds(RadioDot::kAnimMs / 2));
    EXPECT_DOUBLE_EQ(dot->ringWidth(), 3.5);
    clock.advance(std::chrono::milliseconds(RadioDot::kAnimMs / 2));
    EXPECT_DOUBLE_EQ(dot->ringWidth(), 6);
    EXPECT_EQ(dot->fillColor(), appColorsOf(&w).white);
    // 2 px from the left edge at mid-height falls inside the 6 px ring, not in the white centre.
    EXPECT_EQ(pixelAt(*dot, {2, 12}), appColorsOf(&w).accentViolet);

    // The option row: 15 px above and below a 24 px line, any tap on it reports.
    auto *row = new RadioOptionRow(false, u"Dark"_s, &w);
    int taps = 0;
    row->setOnTap([&] { ++taps; });
    row->setGeometry(0, 100, 300, row->heightForWidth(300));
    row->show();
    EXPECT_EQ(row->height(), 54);
    EXPECT_EQ(row->dot()->geometry(), QRect(0, 15, 24, 24));
    QTest::mouseClick(row, Qt::LeftButton, {}, {250, 27});
    // The dot is a widget of its own, lying on the row. A total of 2 shows that a tap on it
    // reaches the row, and once.
    QTest::mouseClick(row, Qt::LeftButton, {}, {12, 27}); // on the dot
    EXPECT_EQ(taps, 2);
    row->setSelected(true);
    row->dot()->finishAnimations();
    EXPECT_DOUBLE_EQ(row->dot()->ringWidth(), 6);
}

TEST(LabeledCheckbox, ClicksAndHoverColours)
{
    LightWindow w;
    const auto &c = appUiColorsOf(&w);
    auto *none = new LabeledCheckbox(std::nullopt, u"All day"_s, &w);
    std::vector<bool> reported;
    none->setOnChanged([&](bool v) { reported.push_back(v); });
    none->resize(none->sizeHint());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(none, Qt::LeftButton, {}, {none->width() - 5, none->height() / 2});
    EXPECT_TRUE(reported.empty()); // no value: the label does nothing
    QTest::mouseClick(none, Qt::LeftButton, {}, none->boxRect().center());
    EXPECT_EQ(reported, std::vector<bool>{true});

    auto *checked = new LabeledCheckbox(true, u"Repeat"_s, &w);
    checked->setOnChanged([&](bool v) { reported.push_back(v); });
    checked->move(0, 50);
    checked->resize(checked->sizeHint());
    checked->show();
    EXPECT_EQ(checked->fillColor(), c.textPrimary);
    QTest::mouseMove(checked, {checked->width() - 5, 5});
    // No ManualClock here: the hover colour changes in real time, so the test polls for it, up to
    // 2 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return checked->fillColor() == c.textSecondary; }, 2000));
    EXPECT_EQ(checked->borderColor(), c.textSecondary);
    // With a value the label works too, and the report is the opposite of true.
    QTest::mouseClick(checked, Qt::LeftButton, {}, {checked->width() - 5, checked->height() / 2});
    EXPECT_EQ(reported.back(), false);
    const auto before = reported.size();
    // The space key works as a click. It is counted against the size before, as both checkboxes
    // report into the same list.
    QTest::keyClick(checked, Qt::Key_Space);
    EXPECT_EQ(reported.size(), before + 1);
}

TEST(IconsAndAvatar, TintsAndStars)
{
    LightWindow w;
    // Red is asked for, but a button without a tap takes the disabled colour instead.
    SvgIconButton noTap(u"assets/new_icons/size24/ic_xmark.svg"_s, 24, QColor(Qt::red), &w);
    EXPECT_EQ(noTap.effectiveTint(), appUiColorsOf(&w).textDisabled);
    // An empty colour means no tint, so the picture keeps its own colours. The tap is set to rule
    // out the disabled tint.
    SvgIconButton ownColours(u"assets/new_icons/size24/ic_xmark.svg"_s, 24, {}, &w);
    ownColours.setOnTap([] {});
    EXPECT_FALSE(ownColours.effectiveTint().has_value());
    EXPECT_EQ(noTap.cursor().shape(), Qt::SizeAllCursor);

    std::vector<int> ratings;
    auto *stars = new RatingStars([&](int r) { ratings.push_back(r); }, std::nullopt, &w);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(stars->starColor(0), appUiColorsOf(&w).textTertiary);
    // The rating is the index plus one, and tapping the same star again reports it again instead
    // of clearing it.
    for (int i : {4, 0, 1, 1})
        QTest::mouseClick(stars, Qt::LeftButton, {}, stars->starRect(i).center());
    EXPECT_EQ(ratings, (std::vector<int>{5, 1, 2, 2}));
    // The last tap gave 2, so stars 0 and 1 are lit and star 2 is not.
    EXPECT_EQ(stars->starColor(1), appUiColorsOf(&w).textWarning);
    EXPECT_EQ(stars->starColor(2), appUiColorsOf(&w).textTertiary);
    // A start level of 9 is out of range and becomes 0, not the highest.
    EXPECT_EQ(RatingStars({}, 9).level(), 0);

    UserAvatar avatar(u"Anna Maria"_s, 20, true, &w);
    EXPECT_EQ(avatar.size(), QSize(42, 42));
    EXPECT_EQ(avatar.initials(), u"AM"_s);
    EXPECT_EQ(avatar.discColor(), appUiColorsOf(&w).fillSecondary);
}

TEST(UserAvatar, InitialsStayReadableAtEverySize)
{
    // Measured at 36 px, which is also where growth stops: the 96 and 200 px discs both expect
    // exactly 36. At another size the width scales, so 14 px gives 46 * 14 / 36, about 17.9, which
    // fits a 24 px disc.
    const QSizeF twoLetters(46, 36); // "AM" at 36 px
    struct Case {
        qreal diameter;
        qreal atLeast;
        qreal atMost;
    };
    // A 24 px disc once drew 1 px initials: the fixed 16 px padding left no room.
    for (const Case &c : {Case{24, 10, 14}, Case{32, 14, 18}, Case{48, 20, 26}, Case{96, 36, 36},
                          Case{200, 36, 36}}) {
        const qreal size = initialsPixelSize(c.diameter, twoLetters);
        EXPECT_GE(size, c.atLeast) << c.diameter;
        EXPECT_LE(size, c.atMost) << c.diameter;
        EXPECT_LE(twoLetters.width() * size / 36, c.diameter) << c.diameter; // inside the disc
    }
}

#include "ui_kit/controls/animation/lottie_view.h"

TEST(LottieView, RendersOurAnimationFrames)
{
    LottieView view(u"assets/lottie/reactions/recording.json"_s, 64);
    ASSERT_TRUE(view.isValid());
    EXPECT_EQ(view.frameCount(), 30);
    view.setFrame(0);
    // (32, 32) is the centre of the 64 px view, and frame 15 of 30 lies half-way.
    const QColor start = view.frameImage().pixelColor(32, 32);
    view.setFrame(15);
    const QColor middle = view.frameImage().pixelColor(32, 32);
    EXPECT_GT(start.alpha(), 200);            // the dot fully shown
    EXPECT_LT(middle.alpha(), start.alpha()); // faded at the middle
    LottieView missing(u"assets/lottie/none.json"_s, 64);
    EXPECT_FALSE(missing.isValid());
}

#include "ui_kit/pages/backgrounds.h"
#include "ui_kit/painting/kit_painting.h"

TEST(Reactions, PicturesAndAnimationsUnderTheirShippedNames)
{
    // The names go into file paths as they stand. One pair differs, LIke and Like, and has to be
    // kept so: a file system that tells case apart would not find the other spelling.
    const std::pair<QString, QString> names[] = {{u"Celebration"_s, u"Celebration"_s},
                                                 {u"Clap"_s, u"Clap"_s},
                                                 {u"Dislike"_s, u"Dislike"_s},
                                                 {u"Fire"_s, u"Fire"_s},
                                                 {u"Heart"_s, u"Heart"_s},
                                                 {u"Laugh"_s, u"Laugh"_s},
                                                 {u"LIke"_s, u"Like"_s},
                                                 {u"Sad"_s, u"Sad"_s},
                                                 {u"Surprised"_s, u"Surprised"_s}};
    for (const auto &[picture, animation] : names) {
        const QImage image =
            readImageLimited(assetPath(u"assets/reactions/"_s + picture + u".png"_s));
        EXPECT_FALSE(image.isNull()) << picture.toStdString();
        LottieView view(u"assets/lottie/reactions/"_s + animation + u".json"_s, 128);
        // An assertion, unlike the check of the picture: without a valid animation there are no
        // frames to read, so the test ends here.
        ASSERT_TRUE(view.isValid()) << animation.toStdString();
        // The picture pops in: nothing at the first frame, the emoji in the middle of the run.
        view.setFrame(0);
        EXPECT_EQ(view.frameImage().pixelColor(64, 64).alpha(), 0) << animation.toStdString();
        view.setFrame(view.frameCount() / 3);
        // Samples a grid with a step of 4: 32 by 32 gives 1024 points, more than 100 of which must
        // be over half opaque.
        int shown = 0;
        for (int y = 0; y < 128; y += 4)
            for (int x = 0; x < 128; x += 4)
                shown += view.frameImage().pixelColor(x, y).alpha() > 128;
        EXPECT_GT(shown, 100) << animation.toStdString();
    }
}

TEST(ConsentCheckboxRow, AnyTapTogglesAndTheLabelWrapsBesideTheBox)
{
    LightWindow w;
    int toggles = 0;
    auto *row = new ConsentCheckboxRow(
        false, u"I agree to the transfer of data to improve the quality of service"_s, &w);
    row->setOnToggle([&] { ++toggles; });
    row->setGeometry(0, 0, 220, row->heightForWidth(220));
    w.show();
    EXPECT_GT(row->height(), 40); // wrapped onto several lines
    EXPECT_EQ(row->labelRect().left(), 44);
    // The first click falls left of the label's edge at 44, on the side of the box, the second on
    // the label near the bottom.
    QTest::mouseClick(row, Qt::LeftButton, {}, {20, 20});
    QTest::mouseClick(row, Qt::LeftButton, {}, {200, row->height() - 10});
    EXPECT_EQ(toggles, 2);
}
