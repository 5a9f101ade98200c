#pragma once

#include <QColor>

namespace kelvara::ui {

// name, light, dark (0xAARRGGBB); order gives the role numbers.
#define KELVARA_APP_UI_COLORS(X)                                                                   \
    X(fixedDark, 0xFF141414, 0xFF141414)                                                           \
    X(fixedLight, 0xFFFFFFFF, 0xFFFFFFFF)                                                          \
    X(accent, 0xFF8553BE, 0xFF8553BE)                                                              \
    X(textPrimary, 0xFF141414, 0xFFFFFFFF)                                                         \
    X(textSecondary, 0xFF6E7177, 0xFFA0A3A9)                                                       \
    X(textTertiary, 0xFF8B8C8F, 0xFF8B8C8F)                                                        \
    X(textDisabled, 0xFFC0C5CF, 0xFF37383B)                                                        \
    X(textError, 0xFFED4856, 0xFFF47679)                                                           \
    X(textSuccess, 0xFF12A92F, 0xFF5DE668)                                                         \
    X(textWarning, 0xFFE68A1D, 0xFFE68A1D)                                                         \
    X(textLink, 0xFF258AFF, 0xFF258AFF)                                                            \
    X(iconPrimary, 0xFF37383B, 0xFFC0C5CF)                                                         \
    X(iconSecondary, 0xFF8B8C8F, 0xFF8B8C8F)                                                       \
    X(iconDisabled, 0xFFC0C5CF, 0xFF575A60)                                                        \
    X(textInverse, 0xFFFFFFFF, 0xFF141414)                                                         \
    X(iconAccent, 0xFF8553BE, 0xFF8553BE)                                                          \
    X(surface, 0xFFFFFFFF, 0xFF141414)                                                             \
    X(fieldFill, 0xFFF2F4F9, 0xFF252629)                                                           \
    X(fillSecondary, 0xFFE8EDF5, 0xFF37383B)                                                       \
    X(disabledFill, 0xFFF6F7F9, 0xFF202023)                                                        \
    X(fillError, 0xFFED4856, 0xFFF47679)                                                           \
    X(fillStrong, 0xFF37383B, 0xFF6E7177)                                                          \
    X(fillInverse, 0xFF252629, 0xFFF2F4F9)                                                         \
    X(hintBackground, 0xFF141414, 0xFFFFFFFF)                                                      \
    X(backgroundBase, 0xFFF2F4F9, 0xFF000000)                                                      \
    X(backgroundRaised, 0xFFFFFFFF, 0xFF141414)                                                    \
    X(cardBackground, 0xFFFFFFFF, 0xFF1B1B1E)                                                      \
    X(overlay, 0x66141414, 0xCC000000)                                                             \
    X(outlineAccent, 0xFF8553BE, 0xFF8553BE)                                                       \
    X(outlineStrong, 0xFF141414, 0xFFFFFFFF)                                                       \
    X(outlineNeutral, 0xFFC0C5CF, 0xFF575A60)                                                      \
    X(outlineError, 0xFFED4856, 0xFFF47679)                                                        \
    X(veil, 0x8A000000, 0x8A000000)                                                                \
    X(divider, 0x5A808080, 0x5A808080)

// The newer colour set: 34 colours.
struct AppUiColors {
#define KELVARA_FIELD(name, light, dark) QColor name;
    KELVARA_APP_UI_COLORS(KELVARA_FIELD)
#undef KELVARA_FIELD

    static constexpr int colourCount = 34;
    static AppUiColors light();
    static AppUiColors dark();
    QColor role(int index) const;
    friend bool operator==(const AppUiColors &, const AppUiColors &) = default;
};

AppUiColors lerpAppUiColors(const AppUiColors &from, const AppUiColors *other, qreal t);

} // namespace kelvara::ui
