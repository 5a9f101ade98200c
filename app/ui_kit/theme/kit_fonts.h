#pragma once

#include <QString>

namespace kelvara::ui {

// The theme's default family and the brand family, served by our bundled OFL fonts.
inline const QString kDefaultFontFamily = QStringLiteral("ALSHaussVF");

// Loads the embedded fonts and maps the theme's family names onto them. Idempotent.
void registerKitFonts();

} // namespace kelvara::ui
