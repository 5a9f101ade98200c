#include "ui_kit/theme/app_ui_colors.h"

#include "ui_kit/theme/app_colors.h"

#include <array>

namespace kelvara::ui {

namespace {
using ColourMember = QColor AppUiColors::*;
constexpr std::array<ColourMember, AppUiColors::colourCount> kMembers{
#define KELVARA_MEMBER(name, light, dark) &AppUiColors::name,
    KELVARA_APP_UI_COLORS(KELVARA_MEMBER)
#undef KELVARA_MEMBER
};
} // namespace

AppUiColors AppUiColors::light()
{
    AppUiColors c;
#define KELVARA_LIGHT(name, light, dark) c.name = QColor::fromRgba(light);
    KELVARA_APP_UI_COLORS(KELVARA_LIGHT)
#undef KELVARA_LIGHT
    return c;
}

AppUiColors AppUiColors::dark()
{
    AppUiColors c;
#define KELVARA_DARK(name, light, dark) c.name = QColor::fromRgba(dark);
    KELVARA_APP_UI_COLORS(KELVARA_DARK)
#undef KELVARA_DARK
    return c;
}

QColor AppUiColors::role(int index) const
{
    Q_ASSERT(index >= 0 && index < colourCount);
    return this->*kMembers.at(std::size_t(index));
}

AppUiColors lerpAppUiColors(const AppUiColors &from, const AppUiColors *other, qreal t)
{
    if (!other)
        return from;
    AppUiColors out;
    for (auto member : kMembers)
        out.*member = lerpColor(from.*member, other->*member, t);
    return out;
}

} // namespace kelvara::ui
