#include "ui_kit/theme/kit_fonts.h"
#include "ui_kit/theme/text_style_sets.h"
#include "ui_kit/theme/theme_extensions.h"

#include "support/manual_clock.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kelvara::ui;
using namespace Qt::StringLiterals;

TEST(Theme, BlendingColoursKeepsTargetBackgroundAndFixedAccentGradient)
{
    const auto light = AppColors::light();
    const auto dark = AppColors::dark();
    const VerticalGradient accent{QColor(0xCA, 0x41, 0xE2), QColor(0x8F, 0x36, 0xD8)};
    for (qreal t : {0.0, 0.5, 1.0}) {
        const auto mixed = lerpAppColors(light, &dark, t);
        EXPECT_EQ(mixed.backgroundGradient, dark.backgroundGradient) << t;
        EXPECT_EQ(mixed.accentGradient, accent) << t;
    }
    const auto start = lerpAppColors(light, &dark, 0);
    const auto end = lerpAppColors(light, &dark, 1);
    for (int role = 0; role < AppColors::colourCount; ++role) {
        EXPECT_EQ(start.role(role), light.role(role)) << role;
        EXPECT_EQ(end.role(role), dark.role(role)) << role;
    }
    EXPECT_EQ(lerpAppColors(light, nullptr, 0.7), light);
    EXPECT_EQ(lerpAppUiColors(AppUiColors::dark(), nullptr, 0.3), AppUiColors::dark());
}

TEST(Theme, TranslucentRolesKeepTheirAlpha)
{
    EXPECT_EQ(AppColors::dark().role(3).rgba(), 0x33FFFFFFu);
    EXPECT_EQ(AppColors::dark().role(20).rgba(), 0xF5141516u);
    EXPECT_EQ(AppUiColors::light().role(27).rgba(), 0x66141414u);
    EXPECT_EQ(AppUiColors::dark().role(27).rgba(), 0xCC000000u);
    EXPECT_EQ(AppUiColors::light().role(3), QColor(0x14, 0x14, 0x14));
    EXPECT_EQ(AppColors::light().role(35), QColor(0x0B, 0x02, 0x10));
}

TEST(Theme, TextStylesLayOutOnWholePixelLines)
{
    const auto app = AppTextStyles::standard();
    const auto brand = BrandTextStyles::standard();
    EXPECT_EQ(app.role(0).size, 32);
    EXPECT_EQ(app.role(0).lineHeight, 36);
    EXPECT_DOUBLE_EQ(app.role(0).height(), 36.0 / 32.0);
    EXPECT_EQ(brand.role(4).size, 12);
    EXPECT_EQ(brand.role(4).lineHeight, 24);
    EXPECT_EQ(brand.role(0).family, kBrandFontFamily);
    EXPECT_TRUE(app.role(17).family.isEmpty());
    // Halfway between two sets of equal styles stays exact.
    EXPECT_EQ(lerpAppTextStyles(app, &app, 0.5), app);
}

TEST(Theme, WindowScopeOverridesTheApplicationTheme)
{
    QWidget window;
    QWidget child(&window);
    EXPECT_TRUE(isDarkTheme(&child)); // the desktop theme
    ThemeScope::install(&window, ThemeExtensions::light());
    EXPECT_FALSE(isDarkTheme(&child));
    EXPECT_EQ(appUiColorsOf(&child).textPrimary, QColor(0x14, 0x14, 0x14));
    ThemeScope::of(&child).setTheme(ThemeExtensions::dark(), false);
    EXPECT_EQ(appUiColorsOf(&child).textPrimary, QColor(Qt::white));
}

TEST(Theme, AnimatedChangeBlendsThroughMiddleColours)
{
    kelvara::testing::ManualClock clock;
    QWidget window;
    auto &scope = ThemeScope::install(&window, ThemeExtensions::light());
    scope.setTheme(ThemeExtensions::dark(), true);
    const auto light = AppUiColors::light();
    const auto dark = AppUiColors::dark();
    EXPECT_EQ(appUiColorsOf(&window), light) << "the blend starts from the old colours";
    clock.advance(std::chrono::milliseconds(ThemeScope::kBlendMs / 2));
    EXPECT_EQ(appUiColorsOf(&window), lerpAppUiColors(light, &dark, 0.5));
    clock.advance(std::chrono::milliseconds(ThemeScope::kBlendMs / 2 - 1));
    EXPECT_NE(appUiColorsOf(&window), dark);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(appUiColorsOf(&window), dark);
    EXPECT_TRUE(isDarkTheme(&window));
}

// The shipped fonts stand behind the kit's family names, upright and italic.
TEST(Theme, TheKitFamiliesResolveToTheShippedFonts)
{
    // The machine may have these families installed too: each shipped file must load.
    EXPECT_EQ(registerKitFonts(),
              (QStringList{u"Inter"_s, u"Inter"_s, u"Inter"_s, u"Manrope"_s, u"Manrope"_s}));
    struct Case {
        QString family;
        bool italic;
        QString resolved;
    };
    for (const Case &c : {Case{kDefaultFontFamily, false, QStringLiteral("Inter")},
                          Case{kDefaultFontFamily, true, QStringLiteral("Inter")},
                          Case{kBrandFontFamily, false, QStringLiteral("Manrope")}}) {
        QFont font(c.family, 14);
        font.setItalic(c.italic);
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), c.resolved) << c.family.toStdString();
        EXPECT_EQ(info.italic(), c.italic) << c.family.toStdString();
        EXPECT_GT(QFontMetrics(font).horizontalAdvance(QStringLiteral("Kelvara")), 0);
    }
}
