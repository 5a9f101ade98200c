#include "core/theme/desktop_theme.h"

#include <QApplication>

namespace kelvara::core {

QPalette desktopPalette()
{
    using namespace desktop_colors;
    QPalette palette;
    const auto set = [&palette](QPalette::ColorRole role, QRgb colour) {
        palette.setColor(QPalette::All, role, QColor::fromRgba(colour));
    };
    set(QPalette::Window, darkestSurface);
    set(QPalette::Base, darkestSurface);
    set(QPalette::AlternateBase, surface);
    set(QPalette::Button, buttonSurface);
    set(QPalette::WindowText, onDark);
    set(QPalette::Text, onDark);
    set(QPalette::ButtonText, onDark);
    set(QPalette::BrightText, onDark);
    set(QPalette::ToolTipText, onDark);
    set(QPalette::ToolTipBase, surface);
    set(QPalette::PlaceholderText, secondaryText);
    set(QPalette::Highlight, accent);
    set(QPalette::HighlightedText, onDark);
    set(QPalette::Link, accent);
    set(QPalette::Mid, border);
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor::fromRgba(white20));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor::fromRgba(white20));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor::fromRgba(white20));
    return palette;
}

QFont desktopFont()
{
    QFont font(desktopFontFamily);
    font.setPixelSize(14);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return font;
}

void applyDesktopTheme(QApplication &application)
{
    application.setPalette(desktopPalette());
    application.setFont(desktopFont());
}

} // namespace kelvara::core
