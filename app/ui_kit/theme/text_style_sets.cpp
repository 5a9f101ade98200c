#include "ui_kit/theme/text_style_sets.h"

namespace kelvara::ui {

namespace {
template <class Set, std::size_t N>
Set lerpSet(const Set &from, const Set *other, qreal t, const std::array<TextStyle Set::*, N> &m)
{
    if (!other)
        return from;
    Set out;
    for (auto member : m)
        out.*member = lerpTextStyle(from.*member, other->*member, t);
    return out;
}

constexpr std::array<TextStyle AppTextStyles::*, AppTextStyles::styleCount> kAppMembers{
#define KELVARA_MEMBER(name, size, weight, line) &AppTextStyles::name,
    KELVARA_APP_TEXT_STYLES(KELVARA_MEMBER)
#undef KELVARA_MEMBER
};
constexpr std::array<TextStyle BrandTextStyles::*, BrandTextStyles::styleCount> kBrandMembers{
#define KELVARA_MEMBER(name, size, weight, line) &BrandTextStyles::name,
    KELVARA_BRAND_TEXT_STYLES(KELVARA_MEMBER)
#undef KELVARA_MEMBER
};
TextStyle makeStyle(qreal size, int weight, int line, const QString &family)
{
    TextStyle s;
    s.size = size;
    s.weight = weight;
    s.lineHeight = line;
    s.family = family;
    return s;
}
} // namespace

AppTextStyles AppTextStyles::standard()
{
    AppTextStyles s;
#define KELVARA_INIT(name, size, weight, line) s.name = makeStyle(size, weight, line, {});
    KELVARA_APP_TEXT_STYLES(KELVARA_INIT)
#undef KELVARA_INIT
    return s;
}

BrandTextStyles BrandTextStyles::standard()
{
    BrandTextStyles s;
#define KELVARA_INIT(name, size, weight, line)                                                     \
    s.name = makeStyle(size, weight, line, kBrandFontFamily);
    KELVARA_BRAND_TEXT_STYLES(KELVARA_INIT)
#undef KELVARA_INIT
    return s;
}

const TextStyle &AppTextStyles::role(int index) const
{
    return this->*kAppMembers.at(std::size_t(index));
}
const TextStyle &BrandTextStyles::role(int index) const
{
    return this->*kBrandMembers.at(std::size_t(index));
}

AppTextStyles lerpAppTextStyles(const AppTextStyles &from, const AppTextStyles *other, qreal t)
{
    return lerpSet(from, other, t, kAppMembers);
}
BrandTextStyles lerpBrandTextStyles(const BrandTextStyles &from, const BrandTextStyles *other,
                                    qreal t)
{
    return lerpSet(from, other, t, kBrandMembers);
}

TextTheme TextTheme::standard()
{
    // Sizes, weights and line heights of the toolkit's 2021 type scale.
    constexpr std::array<std::array<int, 3>, 15> scale{{{57, 400, 64},
                                                        {45, 400, 52},
                                                        {36, 400, 44},
                                                        {32, 400, 40},
                                                        {28, 400, 36},
                                                        {24, 400, 32},
                                                        {22, 400, 28},
                                                        {16, 500, 24},
                                                        {14, 500, 20},
                                                        {16, 400, 24},
                                                        {14, 400, 20},
                                                        {12, 400, 16},
                                                        {14, 500, 20},
                                                        {12, 500, 16},
                                                        {11, 500, 16}}};
    TextTheme theme;
    for (std::size_t i = 0; i < scale.size(); ++i) {
        TextStyle style;
        style.size = scale[i][0];
        style.weight = scale[i][1];
        style.lineHeight = scale[i][2];
        theme.entries[i] = style;
    }
    return theme;
}

const TextStyle &TextTheme::style(int position) const
{
    const auto &slot = entries.at(std::size_t(position - 1));
    if (!slot)
        qFatal("TextTheme::style: slot %d is absent", position);
    return *slot;
}

} // namespace kelvara::ui
