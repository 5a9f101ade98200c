#pragma once

#include "ui_kit/theme/app_colors.h"
#include "ui_kit/theme/app_ui_colors.h"
#include "ui_kit/theme/text_style_sets.h"

#include <QObject>
#include <QPointer>

class QVariantAnimation;
class QWidget;

namespace kelvara::ui {

// The four token sets a theme carries, plus the toolkit text theme.
struct ThemeExtensions {
    AppColors appColors;
    AppUiColors appUiColors;
    BrandTextStyles brandTextStyles;
    AppTextStyles appTextStyles;
    TextTheme textTheme;
    bool isDark = true;

    static ThemeExtensions light();
    static ThemeExtensions dark();
};

ThemeExtensions lerpTheme(const ThemeExtensions &from, const ThemeExtensions &to, qreal t);

// The theme in effect for one window, or for the whole application when no window has its
// own. Changing it blends the old and new values and repaints the widgets under it.
class ThemeScope final : public QObject {
    Q_OBJECT
public:
    static constexpr int kBlendMs = 200;

    // The scope of the widget's window, else the application's.
    static ThemeScope &of(const QWidget *widget);
    static ThemeScope &application();
    // Gives a window its own scope (owned by the window).
    static ThemeScope &install(QWidget *window, const ThemeExtensions &theme);
    ~ThemeScope() override;

    const ThemeExtensions &current() const { return m_current; }
    const ThemeExtensions &target() const { return m_target; }
    void setTheme(const ThemeExtensions &theme, bool animate = true);

Q_SIGNALS:
    void changed();

private:
    ThemeScope(QObject *parent, QWidget *window, const ThemeExtensions &theme);
    void repaint();

    QPointer<QWidget> m_window;
    const QWidget *m_owner; // the key it is installed under, kept past the window's QPointer
    ThemeExtensions m_from;
    ThemeExtensions m_current;
    ThemeExtensions m_target;
    QVariantAnimation *m_blend = nullptr;
};

const AppColors &appColorsOf(const QWidget *widget);
const AppUiColors &appUiColorsOf(const QWidget *widget);
const AppTextStyles &appTextStylesOf(const QWidget *widget);
const BrandTextStyles &brandTextStylesOf(const QWidget *widget);
const TextTheme &textThemeOf(const QWidget *widget);
bool isDarkTheme(const QWidget *widget);

} // namespace kelvara::ui
