/*
 * Draws one family of buttons whose kind picks the colours and padding and whose scale picks the
 * measures. The base control supplies the interaction states, the resolver turns them into three
 * colours, and painting lays fill, overlay, icon and label over each other. The size hint and the
 * painting work out text style, padding and icon room separately, so a change to one must be made
 * in the other or the content no longer fits its box.
 */
#include "ui_kit/controls/buttons/kit_buttons.h"

#include "ui_kit/keyboard/focus_ring.h"

#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kelvara::ui {

namespace {
// Scales the alpha the colour already has instead of replacing it: 0.2 on an opaque colour gives
// 0.2, on a half transparent one 0.1.
QColor faded(QColor c, qreal opacity)
{
    c.setAlphaF(float(c.alphaF() * opacity));
    return c;
}
constexpr int kIconGap = 8;
// A bare label keeps this much room around it, where the focus ring is drawn.
constexpr QMargins kRingRoom{8, 6, 8, 6};
} // namespace

KitScaleMetrics kitScaleMetrics(KitButtonScale scale)
{
    switch (scale) {
    case KitButtonScale::large:
        return {52, 12, 24, 20, 18};
    case KitButtonScale::middle:
        return {44, 10, 16, 20, 16};
    case KitButtonScale::small:
        return {36, 10, 16, 16, 16};
    case KitButtonScale::mini:
        return {28, 8, 12, 16, 16};
    }
    // Reached only by a value outside the enum, which gets the middle measures.
    return {44, 10, 16, 20, 16};
}

// Gives the colours for a kind in its current state; the order of the tests is the priority of the
// states. A button without a tap callback arrives here as disabled, since states() reports it so.
KitButtonColors resolveKitButtonColors(KitButtonKind kind, const QWidget *w, InteractionStates s,
                                       bool selected)
{
    const auto &c = appColorsOf(w);
    const auto &ui = appUiColorsOf(w);
    const QColor none = Qt::transparent;
    switch (kind) {
    case KitButtonKind::app: {
        const QColor label = s.hovered    ? QColor(0x5F, 0xA5, 0xFF)
                             : s.pressed  ? ui.accent
                             : s.disabled ? ui.textDisabled
                                          : ui.textLink;
        return {none, label, none};
    }
    case KitButtonKind::accent:
        // Hover and press share one fill; a press is told apart by the overlay, which a disabled
        // button does not get.
        return {s.disabled                 ? c.disabledFill
                : (s.pressed || s.hovered) ? c.brightPurple
                                           : c.accentViolet,
                s.disabled ? c.textDisabled : c.white,
                s.pressed && !s.disabled ? faded(c.accentViolet, 0.2) : none};
    case KitButtonKind::secondary:
        return {s.disabled                 ? c.disabledFill
                : (s.pressed || s.hovered) ? c.neutralButton
                                           : c.lavender,
                s.disabled ? c.textDisabled : c.textPrimary,
                s.pressed && !s.disabled ? faded(c.lavender, 0.2) : none};
    case KitButtonKind::backHeader:
        // With no fill or overlay, the label's colour alone shows the state.
        return {none,
                s.disabled                 ? c.textDisabled
                : (s.hovered || s.pressed) ? c.accentViolet
                                           : c.textPrimary,
                none};
    case KitButtonKind::selectableTag:
        // Selection wins over the other states for the fill, while a disabled tag still dims its
        // label.
        return {selected                     ? c.accentViolet
                : (s.hovered && !s.disabled) ? c.neutralButton
                                             : c.disabledFill,
                s.disabled ? c.textDisabled : c.textPrimary,
                s.pressed && !s.disabled ? faded(c.accentViolet, 0.2) : none};
    }
    return {none, c.textPrimary, none};
}

KitButton::KitButton(KitButtonKind kind, QString label, KitButtonScale scale, QWidget *parent)
    : KitControl(parent)
    , m_kind(kind)
    , m_label(std::move(label))
    , m_scale(scale)
{
    // Layouts then keep to sizeHint(), so a setter that changes the measured size must call
    // updateGeometry().
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KitButton::setIcon(std::optional<IconGlyph> icon)
{
    m_icon = icon;
    updateGeometry();
    update();
}
void KitButton::setPaddingOverride(std::optional<QMargins> padding)
{
    m_padding = padding;
    updateGeometry();
}
void KitButton::setSelected(bool selected)
{
    // Selection changes colours only, so the geometry stays as it is.
    m_selected = selected;
    update();
}
void KitButton::setLabel(QString label)
{
    m_label = std::move(label);
    updateGeometry();
    update();
}

// Room between the box and its content. Only accent and secondary honour a caller's override; the
// others keep their own values, and a tag ignores the scale too.
QMargins KitButton::padding() const
{
    const auto m = kitScaleMetrics(m_scale);
    switch (m_kind) {
    case KitButtonKind::app:
        return kRingRoom;
    case KitButtonKind::accent:
    case KitButtonKind::secondary:
        return m_padding.value_or(QMargins(m.padding, 0, m.padding, 0));
    case KitButtonKind::backHeader:
        return {m.padding, 0, m.padding, 0};
    case KitButtonKind::selectableTag:
        return {10, 0, 10, 0};
    }
    return {};
}

int KitButton::fontSize() const
{
    return m_kind == KitButtonKind::selectableTag ? 16 : kitScaleMetrics(m_scale).fontSize;
}
int KitButton::radius() const
{
    return m_kind == KitButtonKind::selectableTag ? 8 : kitScaleMetrics(m_scale).radius;
}

// Follows this button's own corner radius in place of the base class's fixed one.
QPainterPath KitButton::focusRingShape() const
{
    return focusRingRect(QRectF(rect()), radius());
}

KitButtonColors KitButton::colors() const
{
    return resolveKitButtonColors(m_kind, this, states(), m_selected);
}

// Natural size of the button. A middle accent button with an icon and a label 50.3 wide takes 51 +
// 16 + 16 for label and padding, then 20 + 8 for icon and gap: 111 by 44. A tag is 28 high at any
// scale, and the app kind takes its height from the taller of text and icon.
QSize KitButton::sizeHint() const
{
    const auto m = kitScaleMetrics(m_scale);
    const TextStyle style =
        m_kind == KitButtonKind::selectableTag
            ? brandTextStylesOf(this).brandMedium16
            : appTextStylesOf(this).medium16.withSize(fontSize()).withWeight(500);
    // The bound is far wider than a label, so this gives the label's natural width.
    const QSizeF text = measureText({m_label, style, {}}, 10000);
    const QMargins pad = padding();
    int width = int(std::ceil(text.width())) + pad.left() + pad.right();
    if (m_icon && m_kind != KitButtonKind::selectableTag)
        width += m.iconSize + (m_label.isEmpty() ? 0 : kIconGap);
    // The box keeps the size's height; a caller's vertical padding only narrows the content.
    const int height = m_kind == KitButtonKind::selectableTag ? 28
                       : m_kind == KitButtonKind::app
                           ? std::max(int(text.height()), m.iconSize) + pad.top() + pad.bottom()
                           : m.height;
    return {width, height};
}

void KitButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto c = colors();
    const auto m = kitScaleMetrics(m_scale);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius(), radius());
    p.fillPath(shape, c.fill);
    // Painted before the icon and label, so a press tints the fill and not the content.
    p.fillPath(shape, c.overlay);
    const TextStyle style =
        m_kind == KitButtonKind::selectableTag
            ? brandTextStylesOf(this).brandMedium16
            : appTextStylesOf(this).medium16.withSize(fontSize()).withWeight(500);
    const QRectF inner = QRectF(rect()).marginsRemoved(padding());
    // Measured against the real inner width, which can differ from the one sizeHint() asked for.
    const QSizeF text = measureText({m_label, style, {}}, inner.width());
    const bool withIcon = m_icon && m_kind != KitButtonKind::selectableTag;
    const qreal content =
        text.width() + (withIcon ? m.iconSize + (m_label.isEmpty() ? 0 : kIconGap) : 0);
    // Centres icon and label as one group. With 120 inside and 78 of content the group starts 21
    // in; content wider than the box starts at the left edge instead of sliding out on both sides.
    qreal x = inner.left() + std::max(0.0, (inner.width() - content) / 2);
    if (withIcon) {
        paintSvg(p, m_icon->asset(),
                 QRectF(x, inner.center().y() - m.iconSize / 2.0, m.iconSize, m.iconSize), c.label);
        x += m.iconSize + kIconGap;
    }
    paintText(p, QRectF(x, inner.top(), inner.right() - x, inner.height()),
              {m_label, style, c.label, Qt::AlignLeft | Qt::AlignVCenter, 1});
}

} // namespace kelvara::ui
