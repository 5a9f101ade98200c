#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QApplication;

namespace kelvara::core {

// The desktop theme: one dark theme whatever the theme mode, since both of its slots hold it.
namespace desktop_colors {
inline constexpr QRgb accent = 0xFFA23ADB;
inline constexpr QRgb onDark = 0xFFF1F1F1; // text and icons on dark surfaces
inline constexpr QRgb secondaryText = 0xFF868686;
inline constexpr QRgb darkestSurface = 0xFF18191D;
inline constexpr QRgb buttonSurface = 0xFF24282C;
inline constexpr QRgb surface = 0xFF1E1F24;
inline constexpr QRgb border = 0xFF575A60;
inline constexpr QRgb error = 0xFFFB4141;
inline constexpr QRgb warning = 0xFFF8A151;
inline constexpr QRgb white20 = 0x33FFFFFF;
inline constexpr QRgb disabledToggle = 0xFF3A3E4D;
} // namespace desktop_colors

inline const QString desktopFontFamily = QStringLiteral("ALSHaussVF");
inline const QString brandFontFamily = QStringLiteral("ZQFont");

[[nodiscard]] QPalette desktopPalette();
[[nodiscard]] QFont desktopFont();

// Puts the desktop theme on the whole application.
void applyDesktopTheme(QApplication &application);

} // namespace kelvara::core
