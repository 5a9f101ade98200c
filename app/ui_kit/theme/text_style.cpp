#include "ui_kit/theme/text_style.h"

#include "ui_kit/theme/app_colors.h"

#include <cmath>

namespace kelvara::ui {

TextStyle TextStyle::withSize(qreal px) const
{
    auto s = *this;
    s.lineHeight = int(std::lround(height() * px));
    s.size = px;
    return s;
}
TextStyle TextStyle::withWeight(int w) const
{
    auto s = *this;
    s.weight = w;
    return s;
}
TextStyle TextStyle::withItalic(bool on) const
{
    auto s = *this;
    s.italic = on;
    return s;
}

QFont TextStyle::font(const QFont &base) const
{
    QFont f(base);
    if (!family.isEmpty())
        f.setFamilies({family});
    f.setPixelSize(std::max(1, int(std::lround(size))));
    f.setWeight(QFont::Weight(weight));
    f.setItalic(italic);
    // Never underlined or struck, whatever the base.
    f.setUnderline(false);
    f.setStrikeOut(false);
    f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

TextStyle lerpTextStyle(const TextStyle &a, const TextStyle &b, qreal t)
{
    const auto &near = t < 0.5 ? a : b;
    TextStyle s = near;
    s.size = a.size + (b.size - a.size) * t;
    s.weight = std::clamp(int(std::lround((a.weight + (b.weight - a.weight) * t) / 100.0)) * 100,
                          100, 900);
    s.lineHeight = int(std::lround(a.lineHeight + (b.lineHeight - a.lineHeight) * t));
    s.letterSpacing = a.letterSpacing + (b.letterSpacing - a.letterSpacing) * t;
    if (a.color && b.color)
        s.color = lerpColor(*a.color, *b.color, t);
    return s;
}

} // namespace kelvara::ui
