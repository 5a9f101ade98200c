#pragma once

#include "ui_kit/controls/buttons/kit_control.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace kelvara::ui {

// Glyphs of the KelvaraIcons set, drawn from our own vector copies.
struct IconGlyph {
    char32_t codePoint;
    QString asset() const;
    friend bool operator==(IconGlyph, IconGlyph) = default;
};
namespace KelvaraIcons {
inline constexpr IconGlyph lock{61805};
inline constexpr IconGlyph icon_xmark{61790};
inline constexpr IconGlyph caret_down{0xF117};
inline constexpr IconGlyph cam{0xF10A};
inline constexpr IconGlyph mic{0xF140};
inline constexpr IconGlyph star{0xF1A0};
inline constexpr IconGlyph close{61739};
inline constexpr IconGlyph upload{61903};
inline constexpr IconGlyph pencil_alt{61827};
inline constexpr IconGlyph trash{61900};
inline constexpr IconGlyph icon_smartphone{61787};
inline constexpr IconGlyph icon_phone{61786};
inline constexpr IconGlyph icon_calendar{61774};
inline constexpr IconGlyph icon_gear{61780};
inline constexpr IconGlyph icon_arrow_right_and_bracket_trailing{61771};
inline constexpr IconGlyph error{61756};
inline constexpr IconGlyph copy_alt{61742};
} // namespace KelvaraIcons

// A vector icon tinted with one colour, drawn in a square.
class SvgIcon final : public QWidget {
    Q_OBJECT
public:
    SvgIcon(QString asset, QColor tint, int size = 24, QWidget *parent = nullptr);
    void setAsset(QString asset);
    [[nodiscard]] const QString &asset() const { return m_asset; }
    void setTint(QColor tint);
    [[nodiscard]] QColor tint() const { return m_tintFrom ? m_tintFrom(this) : m_tint; }
    // A tint read from the theme at paint time.
    void setTintFrom(std::function<QColor(const QWidget *)> tint);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_asset;
    QColor m_tint;
    std::function<QColor(const QWidget *)> m_tintFrom;
};

// A tappable vector icon, greyed out (disabled colour) without a tap callback.
class SvgIconButton final : public KitControl {
    Q_OBJECT
public:
    SvgIconButton(QString asset, int size = 24, std::optional<QColor> color = {},
                  QWidget *parent = nullptr);
    void setAsset(QString asset);
    [[nodiscard]] const QString &asset() const { return m_asset; }
    // A colour read from the theme at paint time (follows theme changes).
    void setTintFrom(std::function<QColor(const QWidget *)> tint);
    std::optional<QColor> effectiveTint() const;

protected:
    void paintEvent(QPaintEvent *) override;
    Qt::CursorShape idleCursor() const override { return Qt::SizeAllCursor; }

private:
    QString m_asset;
    std::optional<QColor> m_color;
    std::function<QColor(const QWidget *)> m_tintFrom;
};

// The circular busy indicator with rounded stroke ends.
class LoadingSpinner final : public QWidget {
    Q_OBJECT
public:
    explicit LoadingSpinner(int size = 20, std::optional<QColor> color = {}, qreal stroke = 2.5,
                            QWidget *parent = nullptr);
    // Freezes the turn at a fraction of a cycle (pictures and tests).
    void setPhase(qreal phase);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::optional<QColor> m_color;
    qreal m_stroke;
    qreal m_phase = 0;
    QVariantAnimation *m_turn;
};

// The product logo, 100 x 28.
class ProductLogo final : public QWidget {
    Q_OBJECT
public:
    explicit ProductLogo(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace kelvara::ui
