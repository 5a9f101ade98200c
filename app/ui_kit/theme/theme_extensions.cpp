#include "ui_kit/theme/theme_extensions.h"

#include "ui_kit/theme/kit_fonts.h"

#include <QApplication>
#include <QHash>
#include <QVariantAnimation>
#include <QWidget>

namespace kelvara::ui {

namespace {
// The widgets that have a scope of their own. Looked up for every colour a widget paints
// with, so a pointer lookup per ancestor, and none at all while no widget has one.
QHash<const QWidget *, ThemeScope *> &installedScopes()
{
    static QHash<const QWidget *, ThemeScope *> scopes;
    return scopes;
}
} // namespace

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
    , m_owner(window)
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

ThemeScope::~ThemeScope()
{
    // The owning window is going: its children no longer find this scope.
    if (m_owner)
        installedScopes().remove(m_owner);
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
    ThemeScope *&scope = installedScopes()[window];
    if (scope) {
        scope->setTheme(theme, false);
        return *scope;
    }
    scope = new ThemeScope(window, window, theme);
    return *scope;
}

ThemeScope &ThemeScope::of(const QWidget *widget)
{
    const auto &scopes = installedScopes();
    if (scopes.isEmpty())
        return application();
    for (auto *w = widget; w; w = w->parentWidget()) {
        if (ThemeScope *scope = scopes.value(w))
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
