#include "core/theme/desktop_theme.h"

#include <gtest/gtest.h>

using namespace kelvara::core;

namespace {

TEST(DesktopTheme, IsDarkWithTheAccentAndTheDisabledWhite)
{
    const QPalette palette = desktopPalette();
    EXPECT_EQ(palette.color(QPalette::Window).rgba(), desktop_colors::darkestSurface);
    EXPECT_EQ(palette.color(QPalette::Text).rgba(), desktop_colors::onDark);
    EXPECT_EQ(palette.color(QPalette::Highlight).rgba(), desktop_colors::accent);
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text).rgba(), desktop_colors::white20);
    EXPECT_LT(palette.color(QPalette::Window).lightness(),
              palette.color(QPalette::Text).lightness());
    EXPECT_EQ(desktopFont().family(), QStringLiteral("ALSHaussVF"));
}

} // namespace
