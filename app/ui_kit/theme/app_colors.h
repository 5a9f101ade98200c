#pragma once

#include <QColor>
#include <QLinearGradient>

namespace kelvara::ui {

// A two-stop vertical gradient, top centre to bottom centre, clamped outside.
struct VerticalGradient {
    QColor top;
    QColor bottom;
    QLinearGradient toQt(const QRectF &area) const;
    friend bool operator==(const VerticalGradient &, const VerticalGradient &) = default;
};

// name, light, dark (0xAARRGGBB); order gives the role numbers.
#define KELVARA_APP_COLORS(X)                                                                      \
    X(textPrimary, 0xFF010203, 0xFFF1F1F1)                                                         \
    X(textSecondary, 0xFF434343, 0xFFB3B3B3)                                                       \
    X(textTertiary, 0xFF646464, 0xFF868686)                                                        \
    X(textDisabled, 0xFFAAAAAA, 0x33FFFFFF)                                                        \
    X(accentViolet, 0xFFA23ADB, 0xFFA23ADB)                                                        \
    X(blue, 0xFF1488C9, 0xFF1488C9)                                                                \
    X(green, 0xFF3A980E, 0xFF3A980E)                                                               \
    X(orange, 0xFFF8A151, 0xFFF8A151)                                                              \
    X(errorRed, 0xFFFB4141, 0xFFFB4141)                                                            \
    X(brightGreen, 0xFF4DE107, 0xFF4DE107)                                                         \
    X(amber, 0xFFEF8300, 0xFFEF8300)                                                               \
    X(skyBlue, 0xFF5B8DD7, 0xFF5B8DD7)                                                             \
    X(deepPurple, 0xFF630EA7, 0xFF630EA7)                                                          \
    X(magenta, 0xFFCB11AB, 0xFFCB11AB)                                                             \
    X(lilac, 0xFFC8A0D2, 0xFF8973A6)                                                               \
    X(border, 0xFFD5D5D5, 0xFF393044)                                                              \
    X(graphite, 0xFF212226, 0xFF2F2D38)                                                            \
    X(backgroundMuted, 0xFFF3F3F3, 0xFF18191D)                                                     \
    X(slate, 0xFF3A3E4D, 0xFF3A3E4D)                                                               \
    X(disabledFill, 0xFFE2E2E2, 0xFF37383F)                                                        \
    X(inputFill, 0xFFD5D5D5, 0xF5141516)                                                           \
    X(surface, 0xFFFFFFFF, 0xFF1E2327)                                                             \
    X(surfaceRaised, 0xFFFFFFFF, 0xFF24282C)                                                       \
    X(fill, 0xFFEAEAEA, 0xFF1D1E25)                                                                \
    X(fillSoft, 0xFFE4E4E7, 0xFF272430)                                                            \
    X(lavender, 0xFFF1EDF5, 0xFF30333F)                                                            \
    X(borderMuted, 0xFFE0DDE8, 0xFF2F2D38)                                                         \
    X(contrast, 0xFFFFFFFF, 0xFF000000)                                                            \
    X(mist, 0xFFE0E0E6, 0xFF1E1F24)                                                                \
    X(accentSoft, 0xFFE6D9F2, 0x33FFFFFF)                                                          \
    X(white, 0xFFFFFFFF, 0xFFFFFFFF)                                                               \
    X(brightPurple, 0xFFC852FF, 0xFFC852FF)                                                        \
    X(coral, 0xFFFF5E58, 0xFFFF5E58)                                                               \
    X(leafGreen, 0xFF61AD3E, 0xFF61AD3E)                                                           \
    X(neutralButton, 0xFFE0DFE7, 0xFF52586B)                                                       \
    X(nearBlack, 0xFF0B0210, 0xFF0B0210)

// The older colour set: 36 colours then two gradients.
struct AppColors {
#define KELVARA_FIELD(name, light, dark) QColor name;
    KELVARA_APP_COLORS(KELVARA_FIELD)
#undef KELVARA_FIELD
    VerticalGradient backgroundGradient;
    VerticalGradient accentGradient;

    static constexpr int colourCount = 36;
    static AppColors light();
    static AppColors dark();
    // Colour by role number (0..35); the gradients are roles 36 and 37.
    QColor role(int index) const;
    friend bool operator==(const AppColors &, const AppColors &) = default;
};

// Blend towards other; the background gradient is the target's, the accent one fixed.
AppColors lerpAppColors(const AppColors &from, const AppColors *other, qreal t);

// The toolkit's colour interpolation: component-wise linear on alpha, red, green, blue.
QColor lerpColor(const QColor &a, const QColor &b, qreal t);

} // namespace kelvara::ui
