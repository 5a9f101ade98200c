#include "ui_kit/theme/theme_extensions.h"

#include "ui_kit/theme/kit_fonts.h"

#include <QApplication>
#include <QVariantAnimation>
#include <QWidget>

namespace kelvara::ui {

namespace {
constexpr auto kScopeProperty = "kelvaraThemeScope";
}

ThemeExtensions ThemeExtensions::light()
{
    return {AppColors::light(),        AppUiColors::light(),  BrandTextStyles::standard(),
            AppTextStyles::standard(), TextTheme::standard(), false};
}

ThemeExtensions ThemeExtensions::dark()
{
    return {AppColors::dark(),         AppUiColors::dark(),   BrandTextStyles::standard(),
            AppTextStyles::standard(), TextTheme::standard(), true};
}

ThemeExtensions lerpTheme(const ThemeExtensions &from, const ThemeExtensions &to, qreal t)
{
    ThemeExtensions out = t < 0.5 ? from : to;
    out.appColors = lerpAppColors(from.appColors, &to.appColors, t);
    out.appUiColors = lerpAppUiColors(from.appUiColors, &to.appUiColors, t);
    out.brandTextStyles = lerpBrandTextStyles(from.brandTextStyles, &to.brandTextStyles, t);
    out.appTextStyles = lerpAppTextStyles(from.appTextStyles, &to.appTextStyles, t);
    out.isDark = to.isDark;
    return out;
}

ThemeScope::ThemeScope(QObject *parent, QWidget *window, const ThemeExtensions &theme)
    : QObject(parent)
    , m_window(window)
    , m_from(theme)
    , m_current(theme)
    , m_target(theme)
    , m_blend(new QVariantAnimation(this))
{
    m_blend->setDuration(kBlendMs);
    m_blend->setStartValue(0.0);
    m_blend->setEndValue(1.0);
    connect(m_blend, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_current = lerpTheme(m_from, m_target, v.toReal());
        repaint();
    });
}

ThemeScope &ThemeScope::application()
{
    registerKitFonts();
    // Kelvara's desktop theme is the dark one.
    static auto *scope = new ThemeScope(qApp, nullptr, ThemeExtensions::dark());
    return *scope;
}

ThemeScope &ThemeScope::install(QWidget *window, const ThemeExtensions &theme)
{
    registerKitFonts();
    if (auto *existing = window->property(kScopeProperty).value<ThemeScope *>()) {
        existing->setTheme(theme, false);
        return *existing;
    }
    auto *scope = new ThemeScope(window, window, theme);
    window->setProperty(kScopeProperty, QVariant::fromValue(scope));
    return *scope;
}

ThemeScope &ThemeScope::of(const QWidget *widget)
{
    for (auto *w = widget; w; w = w->parentWidget()) {
        if (auto *scope = w->property(kScopeProperty).value<ThemeScope *>())
            return *scope;
    }
    return application();
}

void ThemeScope::setTheme(const ThemeExtensions &theme, bool animate)
{
    m_blend->stop();
    m_from = m_current;
    m_target = theme;
    if (!animate) {
        m_current = theme;
        repaint();
        return;
    }
    m_blend->start();
}

void ThemeScope::repaint()
{
    const auto tops = m_window ? QWidgetList{m_window.data()} : QApplication::topLevelWidgets();
    for (auto *top : tops) {
        top->update();
        for (auto *child : top->findChildren<QWidget *>())
            child->update();
    }
    Q_EMIT changed();
}

const AppColors &appColorsOf(const QWidget *w)
{
    return ThemeScope::of(w).current().appColors;
}
const AppUiColors &appUiColorsOf(const QWidget *w)
{
    return ThemeScope::of(w).current().appUiColors;
}
const AppTextStyles &appTextStylesOf(const QWidget *w)
{
    return ThemeScope::of(w).current().appTextStyles;
}
const BrandTextStyles &brandTextStylesOf(const QWidget *w)
{
    return ThemeScope::of(w).current().brandTextStyles;
}
const TextTheme &textThemeOf(const QWidget *w)
{
    return ThemeScope::of(w).current().textTheme;
}
bool isDarkTheme(const QWidget *w)
{
    return ThemeScope::of(w).current().isDark;
}

} // namespace kelvara::ui
