#pragma once

#include "base/values/value_macros.h"

#include "ui_kit/controls/buttons/kit_control.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/theme/text_style.h"

#include <QMargins>

#include <optional>

class QVariantAnimation;

namespace kelvara::ui {

enum class PriorityButtonSize { large, medium, small };
KELVARA_ENUM_AS(PriorityButtonSize, "ButtonSize", large, medium, small);
// danger: an action that ends something, in the error colour.
enum class PriorityButtonStyle { primary, primaryInvert, secondary, danger };
KELVARA_ENUM_AS(PriorityButtonStyle, "ButtonPriority", primary, primaryInvert, secondary, danger);

struct PriorityMetrics {
    int height;
    QMargins labelPadding;
    int iconOnlyPadding, iconSize, radius;
};
PriorityMetrics priorityMetrics(PriorityButtonSize size);

QColor resolveButtonContentColor(PriorityButtonStyle style, const QWidget *context, bool active,
                                 InteractionStates states);
QColor resolveButtonBackgroundColor(PriorityButtonStyle style, const QWidget *context, bool busy,
                                    bool active, InteractionStates states);
struct ButtonShape {
    qreal radius;
    std::optional<QColor> border; // 1 px solid when present
};
ButtonShape resolveButtonShape(PriorityButtonStyle style, PriorityButtonSize size,
                               const QWidget *context, bool busy, InteractionStates states);
TextStyle priorityButtonTextStyle(PriorityButtonSize size, const QWidget *context);

// The newer button: three sizes, three styles, busy spinner, active look, icon-only form.
class PriorityButton final : public KitControl {
    Q_OBJECT
public:
    PriorityButton(QString label, PriorityButtonSize size, PriorityButtonStyle style,
                   QWidget *parent = nullptr);
    static PriorityButton *iconOnly(QString iconAsset, PriorityButtonSize size,
                                    PriorityButtonStyle style, QWidget *parent = nullptr);

    void setBusyState(bool busy); // shows the spinner and ignores presses
    void setActive(bool active);
    void setLabel(QString label);
    [[nodiscard]] const QString &label() const { return m_label; }
    void setIconAsset(std::optional<QString> asset);
    void setIconGlyph(std::optional<IconGlyph> glyph);
    void setCornerRadius(std::optional<qreal> radius);
    void setPaddingOverride(std::optional<QMargins> padding);
    void setButtonWidth(std::optional<int> width); // -1: full width
    // Freezes the spinner's turn (pictures).
    void setSpinnerPhase(qreal phase) { m_spinnerPhase = phase; }

    QColor contentColor() const;
    QColor backgroundColor() const;
    ButtonShape shape() const;
    QSize sizeHint() const override;
    QPainterPath focusRingShape() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_label;
    PriorityButtonSize m_size;
    PriorityButtonStyle m_style;
    bool m_iconOnly = false;
    bool m_active = false;
    std::optional<QString> m_iconAsset;
    std::optional<IconGlyph> m_iconGlyph;
    std::optional<qreal> m_radius;
    std::optional<QMargins> m_padding;
    std::optional<int> m_width;
    qreal m_busyFade = 0; // 0 idle .. 1 busy, 200 ms cross-fade
    std::optional<qreal> m_spinnerPhase;
    qreal m_spinnerTurn = 0;
    QVariantAnimation *m_fade;
    QVariantAnimation *m_turn;
};

} // namespace kelvara::ui
