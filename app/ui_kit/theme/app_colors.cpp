#include "ui_kit/theme/app_colors.h"

#include <array>
#include <cmath>

namespace kelvara::ui {

namespace {

const VerticalGradient kAccentGradient{QColor::fromRgba(0xFFCA41E2), QColor::fromRgba(0xFF8F36D8)};

int mix(int a, int b, qreal t)
{
    return std::clamp(int(std::lround(a + (b - a) * t)), 0, 255);
}

using ColourMember = QColor AppColors::*;
constexpr std::array<ColourMember, AppColors::colourCount> kMembers{
#define KELVARA_MEMBER(name, light, dark) &AppColors::name,
    KELVARA_APP_COLORS(KELVARA_MEMBER)
#undef KELVARA_MEMBER
};

} // namespace

QLinearGradient VerticalGradient::toQt(const QRectF &area) const
{
    QLinearGradient g(area.center().x(), area.top(), area.center().x(), area.bottom());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    g.setSpread(QGradient::PadSpread);
    return g;
}

QColor lerpColor(const QColor &a, const QColor &b, qreal t)
{
    return QColor(mix(a.red(), b.red(), t), mix(a.green(), b.green(), t),
                  mix(a.blue(), b.blue(), t), mix(a.alpha(), b.alpha(), t));
}

AppColors AppColors::light()
{
    AppColors c;
#define KELVARA_LIGHT(name, light, dark) c.name = QColor::fromRgba(light);
    KELVARA_APP_COLORS(KELVARA_LIGHT)
#undef KELVARA_LIGHT
    c.backgroundGradient = {QColor::fromRgba(0xFFF3F3F3), QColor::fromRgba(0xFFF1DAFE)};
    c.accentGradient = kAccentGradient;
    return c;
}

AppColors AppColors::dark()
{
    AppColors c;
#define KELVARA_DARK(name, light, dark) c.name = QColor::fromRgba(dark);
    KELVARA_APP_COLORS(KELVARA_DARK)
#undef KELVARA_DARK
    c.backgroundGradient = {QColor::fromRgba(0xFF240D23), QColor::fromRgba(0xFF10162F)};
    c.accentGradient = kAccentGradient;
    return c;
}

QColor AppColors::role(int index) const
{
    Q_ASSERT(index >= 0 && index < colourCount);
    return this->*kMembers.at(std::size_t(index));
}

AppColors lerpAppColors(const AppColors &from, const AppColors *other, qreal t)
{
    if (!other)
        return from;
    AppColors out;
    for (auto member : kMembers)
        out.*member = lerpColor(from.*member, other->*member, t);
    out.backgroundGradient = other->backgroundGradient;
    out.accentGradient = kAccentGradient;
    return out;
}

} // namespace kelvara::ui
