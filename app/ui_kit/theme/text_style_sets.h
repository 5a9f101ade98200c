#pragma once

#include "ui_kit/theme/text_style.h"

#include <array>
#include <optional>

namespace kelvara::ui {

// name, size, weight, line height (px); order gives the role numbers.
#define KELVARA_APP_TEXT_STYLES(X)                                                                 \
    X(medium32, 32, 500, 36)                                                                       \
    X(medium24, 24, 500, 32)                                                                       \
    X(medium20, 20, 500, 24)                                                                       \
    X(regular20, 20, 400, 24)                                                                      \
    X(medium18, 18, 500, 24)                                                                       \
    X(regular18, 18, 400, 24)                                                                      \
    X(medium16Tall, 16, 500, 22)                                                                   \
    X(regular16Tall, 16, 400, 22)                                                                  \
    X(medium16, 16, 500, 20)                                                                       \
    X(regular16, 16, 400, 20)                                                                      \
    X(medium14Tall, 14, 500, 22)                                                                   \
    X(regular14Tall, 14, 400, 22)                                                                  \
    X(medium14, 14, 500, 20)                                                                       \
    X(regular14, 14, 400, 20)                                                                      \
    X(medium12, 12, 500, 16)                                                                       \
    X(regular12, 12, 400, 16)                                                                      \
    X(medium10, 10, 500, 12)                                                                       \
    X(regular10, 10, 400, 12)

#define KELVARA_BRAND_TEXT_STYLES(X)                                                               \
    X(brandMedium28, 28, 500, 36)                                                                  \
    X(brandMedium18, 18, 500, 24)                                                                  \
    X(brandMedium14Spaced, 14, 500, 24)                                                            \
    X(brandMedium16, 16, 500, 24)                                                                  \
    X(brandMedium12Spaced, 12, 500, 24)                                                            \
    X(brandMedium12, 12, 500, 16)                                                                  \
    X(brandRegular18, 18, 400, 24)                                                                 \
    X(brandRegular16, 16, 400, 24)                                                                 \
    X(brandRegular14, 14, 400, 20)                                                                 \
    X(brandRegular14Tight, 14, 400, 18)                                                            \
    X(brandRegular12, 12, 400, 16)

inline const QString kBrandFontFamily = QStringLiteral("ZQFont");

struct AppTextStyles {
#define KELVARA_FIELD(name, size, weight, line) TextStyle name;
    KELVARA_APP_TEXT_STYLES(KELVARA_FIELD)
#undef KELVARA_FIELD
    static constexpr int styleCount = 18;
    static AppTextStyles standard();
    const TextStyle &role(int index) const;
    friend bool operator==(const AppTextStyles &, const AppTextStyles &) = default;
};

struct BrandTextStyles {
#define KELVARA_FIELD(name, size, weight, line) TextStyle name;
    KELVARA_BRAND_TEXT_STYLES(KELVARA_FIELD)
#undef KELVARA_FIELD
    static constexpr int styleCount = 11;
    static BrandTextStyles standard();
    const TextStyle &role(int index) const;
    friend bool operator==(const BrandTextStyles &, const BrandTextStyles &) = default;
};

AppTextStyles lerpAppTextStyles(const AppTextStyles &from, const AppTextStyles *other, qreal t);
BrandTextStyles lerpBrandTextStyles(const BrandTextStyles &from, const BrandTextStyles *other,
                                    qreal t);

// The toolkit text theme: 15 entries in the standard order (display large .. label small),
// numbered 1..15 by the callers. Slots may be absent.
struct TextTheme {
    std::array<std::optional<TextStyle>, 15> entries;
    static TextTheme standard();
    // Asserts that the slot is present.
    const TextStyle &style(int position) const;
};

} // namespace kelvara::ui
