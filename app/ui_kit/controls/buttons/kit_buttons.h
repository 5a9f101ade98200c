/*
 * Ties a button's look to two enums, the scale for its measures and the kind for its colours and
 * padding, on top of the tap and hover handling of its base control.
 */
#pragma once

#include "base/values/value_macros.h"

#include "ui_kit/controls/buttons/kit_control.h"
#include "ui_kit/controls/icons.h"

#include <QMargins>

#include <optional>

namespace kelvara::ui {

enum class KitButtonScale { large, middle, small, mini };
KELVARA_ENUM_AS(KitButtonScale, "ZQUIKitButtonSize", large, middle, small, mini);

// Filled by position in kitScaleMetrics(). All five are int, so reordering them would compile and
// silently swap measures.
struct KitScaleMetrics {
    int height, radius, padding, iconSize, fontSize;
};
KitScaleMetrics kitScaleMetrics(KitButtonScale scale);

// The older button family: AppButton, AccentButton, SecondaryButton, BackHeader, SelectableTag.
enum class KitButtonKind { app, accent, secondary, backHeader, selectableTag };
KELVARA_ENUM_AS(KitButtonKind, "ZQUIKitButtonType", app, accent, secondary, backHeader,
                selectableTag);

// Also filled by position; the overlay is painted on top of the fill.
struct KitButtonColors {
    QColor fill; // transparent when none
    QColor label;
    QColor overlay; // transparent when none
};
// The context widget only supplies the theme, so colours can be resolved for states no button is
// in. Selection matters to selectableTag alone.
KitButtonColors resolveKitButtonColors(KitButtonKind kind, const QWidget *context,
                                       InteractionStates states, bool selected);

class KitButton final : public KitControl {
    Q_OBJECT
public:
    KitButton(KitButtonKind kind, QString label, KitButtonScale scale = KitButtonScale::middle,
              QWidget *parent = nullptr);
    void setIcon(std::optional<IconGlyph> icon);
    void setPaddingOverride(std::optional<QMargins> padding);
    void setSelected(bool selected);
    void setLabel(QString label);
    QString label() const { return m_label; }
    QSize sizeHint() const override;
    // Equal to the hint, so layouts do not squeeze the label.
    QSize minimumSizeHint() const override { return sizeHint(); }
    KitButtonColors colors() const;
    QPainterPath focusRingShape() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QMargins padding() const;
    int fontSize() const;
    int radius() const;

    KitButtonKind m_kind;
    QString m_label;
    KitButtonScale m_scale;
    // Ignored by selectableTag, both in measuring and in painting.
    std::optional<IconGlyph> m_icon;
    std::optional<QMargins> m_padding;
    bool m_selected = false;
};

} // namespace kelvara::ui
