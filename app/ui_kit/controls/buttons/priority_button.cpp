/*
 * Draws a button that can swap its label for a spinner while busy. Free functions resolve colours,
 * border and text style from style, size and states, and the button feeds them its current values
 * at each paint. Two animations drive the busy look: one fades between label and spinner, the
 * other turns the spinner, and both store a number and ask for a repaint. The size hint and the
 * painting repeat the same layout rules for icon, gap and label, so they have to change together.
 */
#include "ui_kit/controls/buttons/priority_button.h"

#include "ui_kit/keyboard/focus_ring.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace kelvara::ui {

// The margins run left, top, right, bottom, so a large button has 48 at the sides and 16 above and
// below. A value outside the enum gets the medium measures.
PriorityMetrics priorityMetrics(PriorityButtonSize size)
{
    switch (size) {
    case PriorityButtonSize::large:
        return {52, {48, 16, 48, 16}, 16, 20, 16};
    case PriorityButtonSize::medium:
        return {44, {36, 12, 36, 12}, 12, 20, 16};
    case PriorityButtonSize::small:
        return {36, {16, 8, 16, 8}, 8, 16, 12};
    }
    return {44, {36, 12, 36, 12}, 12, 20, 16};
}

QColor resolveButtonContentColor(PriorityButtonStyle style, const QWidget *w, bool active,
                                 InteractionStates s)
{
    const auto &c = appUiColorsOf(w);
    // Active is tested before disabled, so an active button keeps its light content even while
    // busy or without a tap callback.
    if (active)
        return c.fixedLight;
    if (s.disabled)
        return c.textDisabled;
    switch (style) {
    case PriorityButtonStyle::primary:
        return c.textInverse;
    case PriorityButtonStyle::primaryInvert:
        // Switches on the same two states as this style's fill in resolveButtonBackgroundColor(),
        // so content and fill change together.
        return (s.hovered || s.pressed) ? c.textInverse : c.textPrimary;
    case PriorityButtonStyle::secondary:
        return c.textPrimary;
    case PriorityButtonStyle::danger:
        return c.fixedLight;
    }
    return c.textPrimary;
}

// Tries active first, then busy or disabled, then pressed, then hovered; the resting fill comes
// last.
QColor resolveButtonBackgroundColor(PriorityButtonStyle style, const QWidget *w, bool busy,
                                    bool active, InteractionStates s)
{
    const auto &c = appUiColorsOf(w);
    if (active)
        return c.iconAccent;
    switch (style) {
    case PriorityButtonStyle::primary:
        return (busy || s.disabled) ? c.disabledFill
               : s.pressed          ? c.fillStrong
               : s.hovered          ? c.fillInverse
                                    : c.hintBackground;
    case PriorityButtonStyle::primaryInvert:
        return (busy || s.disabled) ? c.disabledFill
               : s.pressed          ? c.fillStrong
               : s.hovered          ? c.fillInverse
                                    : c.surface;
    case PriorityButtonStyle::secondary:
        // Pressed and disabled share a fill here; the content colour tells them apart.
        return (busy || s.disabled || s.pressed) ? c.disabledFill
               : s.hovered                       ? c.fieldFill
                                                 : c.fillSecondary;
    case PriorityButtonStyle::danger:
        // Qt takes these factors as percentages: 115 divides the colour's brightness by 1.15 and
        // 108 multiplies it by 1.08.
        return (busy || s.disabled) ? c.disabledFill
               : s.pressed          ? c.fillError.darker(115)
               : s.hovered          ? c.fillError.lighter(108)
                                    : c.fillError;
    }
    return c.surface;
}

// Only primaryInvert has a border; for the other styles it is empty and paintEvent() draws no
// outline.
ButtonShape resolveButtonShape(PriorityButtonStyle style, PriorityButtonSize size, const QWidget *w,
                               bool busy, InteractionStates s)
{
    const qreal radius = size == PriorityButtonSize::small ? 12 : 16;
    if (style != PriorityButtonStyle::primaryInvert)
        return {radius, std::nullopt};
    const auto &c = appUiColorsOf(w);
    return {radius, (busy || s.disabled) ? c.outlineNeutral : c.outlineStrong};
}

TextStyle priorityButtonTextStyle(PriorityButtonSize size, const QWidget *w)
{
    const auto &t = appTextStylesOf(w);
    return size == PriorityButtonSize::small ? t.medium14 : t.medium16;
}

PriorityButton::PriorityButton(QString label, PriorityButtonSize size, PriorityButtonStyle style,
                               QWidget *parent)
    : KitControl(parent)
    , m_label(std::move(label))
    , m_size(size)
    , m_style(style)
    , m_fade(new QVariantAnimation(this))
    , m_turn(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_fade->setDuration(200);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_busyFade = v.toReal();
        update();
    });
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(1.0);
    m_turn->setDuration(1400);
    // Loops until stopped; setBusyState() starts and stops it, so an idle button is not repainted
    // for a spinner.
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_spinnerTurn = v.toReal();
        update();
    });
}

// Makes a button without a label, which sizeHint() reports as a square of the size's height. The
// parent owns it; without one the caller does.
PriorityButton *PriorityButton::iconOnly(QString asset, PriorityButtonSize size,
                                         PriorityButtonStyle style, QWidget *parent)
{
    auto *b = new PriorityButton({}, size, style, parent);
    b->m_iconOnly = true;
    b->m_iconAsset = std::move(asset);
    return b;
}

// Sets the base control's busy flag and runs the animations with it; setBusy() alone would change
// the flag without fade or spinner.
void PriorityButton::setBusyState(bool busy)
{
    if (busy == this->busy())
        return;
    setBusy(busy);
    m_fade->stop();
    // Starts from the fade reached so far: busy ending at 0.4 runs from 0.4 to 0 instead of
    // jumping to 1 first.
    m_fade->setStartValue(m_busyFade);
    m_fade->setEndValue(busy ? 1.0 : 0.0);
    m_fade->start();
    if (busy)
        m_turn->start();
    else
        m_turn->stop();
    // While busy the spinner's width replaces the label's, so the size hint changes.
    updateGeometry();
}
void PriorityButton::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    update();
}
void PriorityButton::setLabel(QString label)
{
    if (label == m_label)
        return;
    m_label = std::move(label);
    updateGeometry();
    update();
}

void PriorityButton::setIconAsset(std::optional<QString> asset)
{
    if (asset == m_iconAsset)
        return;
    m_iconAsset = std::move(asset);
    updateGeometry();
}
void PriorityButton::setIconGlyph(std::optional<IconGlyph> glyph)
{
    if (glyph == m_iconGlyph)
        return;
    m_iconGlyph = glyph;
    updateGeometry();
}
void PriorityButton::setCornerRadius(std::optional<qreal> radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    update();
}
void PriorityButton::setPaddingOverride(std::optional<QMargins> padding)
{
    if (padding == m_padding)
        return;
    m_padding = padding;
    updateGeometry();
}
void PriorityButton::setButtonWidth(std::optional<int> width)
{
    if (width == m_width)
        return;
    m_width = width;
    // A width of -1 lets the layout stretch the button. sizeHint() then still reports the
    // content's width, as only positive widths replace it.
    setSizePolicy(width == -1 ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
}

QColor PriorityButton::contentColor() const
{
    return resolveButtonContentColor(m_style, this, m_active, states());
}
QColor PriorityButton::backgroundColor() const
{
    return resolveButtonBackgroundColor(m_style, this, busy(), m_active, states());
}
ButtonShape PriorityButton::shape() const
{
    // A radius set by the caller also drops the border, whatever the style.
    if (m_radius)
        return {*m_radius, std::nullopt};
    return resolveButtonShape(m_style, m_size, this, busy(), states());
}

QPainterPath PriorityButton::focusRingShape() const
{
    return focusRingRect(QRectF(rect()), shape().radius);
}

// A fixed width wins over the measured one, except for an icon-only button, which stays square. A
// medium button without an icon and with a label 60.4 wide asks for 36 + 36 + 61 = 133.
QSize PriorityButton::sizeHint() const
{
    const auto m = priorityMetrics(m_size);
    if (m_iconOnly)
        return {m.height, m.height};
    const QMargins pad = m_padding.value_or(m.labelPadding);
    const qreal labelWidth =
        busy() ? m.iconSize
               : measureText({m_label, priorityButtonTextStyle(m_size, this), {}}, 10000).width();
    // An asset icon stays beside the spinner while busy, but a glyph makes way for it.
    const bool leading = m_iconAsset || (m_iconGlyph && !busy());
    const int width = pad.left() + pad.right() + int(std::ceil(labelWidth)) +
                      (leading ? m.iconSize + (labelWidth > 0 ? 8 : 0) : 0);
    return {m_width && *m_width > 0 ? *m_width : width, m.height};
}

void PriorityButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto m = priorityMetrics(m_size);
    const auto sh = shape();
    // Half a pixel in on each side, so the border's 1 wide pen covers whole pixels and is not cut
    // off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, sh.radius, sh.radius);
    p.fillPath(path, backgroundColor());
    if (sh.border) {
        p.setPen(QPen(*sh.border, 1));
        p.drawPath(path);
    }
    const QColor content = contentColor();
    // The icon follows the label: kept at the idle tint, it would vanish on the fill that hover
    // and press bring.
    const QColor iconTint = content;
    const qreal icon = m.iconSize;
    auto drawSpinner = [&](QPointF centre, qreal opacity) {
        p.save();
        p.setOpacity(opacity);
        QPen pen(content, 2.5);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // A fixed phase, when set, replaces the running one, so the spinner can be drawn at a
        // known position.
        const qreal phase = m_spinnerPhase.value_or(m_spinnerTurn);
        // Inset by half the pen's width of 2.5, which keeps the stroke inside the icon's square.
        const QRectF arc(centre.x() - icon / 2 + 1.25, centre.y() - icon / 2 + 1.25, icon - 2.5,
                         icon - 2.5);
        // drawArc() counts in sixteenths of a degree and negative angles run clockwise. The span
        // is 30 degrees at phase 0, 270 at 0.5 and 30 again at 1, while the start makes two full
        // turns, so the loop closes without a jump.
        p.drawArc(arc, int(-phase * 720 * 16),
                  int(-(30 + 240 * (0.5 - 0.5 * std::cos(phase * 2 * M_PI))) * 16));
        p.restore();
    };
    const QPointF centre = QRectF(rect()).center();
    if (m_iconOnly) {
        const QRectF iconRect(centre.x() - icon / 2, centre.y() - icon / 2, icon, icon);
        p.save();
        // Icon and spinner share the centre, and their opacities add up to 1 during the fade.
        p.setOpacity(1 - m_busyFade);
        if (m_iconAsset)
            paintSvg(p, *m_iconAsset, iconRect, iconTint);
        else if (m_iconGlyph)
            paintSvg(p, m_iconGlyph->asset(), iconRect, content);
        p.restore();
        if (m_busyFade > 0)
            drawSpinner(centre, m_busyFade);
        return;
    }
    const QMargins pad = m_padding.value_or(m.labelPadding);
    const QRectF inner = QRectF(rect()).marginsRemoved(pad);
    const TextStyle style = priorityButtonTextStyle(m_size, this);
    const qreal labelWidth =
        busy() ? icon : measureText({m_label, style, {}}, inner.width()).width();
    const bool svgLeading = bool(m_iconAsset);
    // An asset wins over a glyph when both are set.
    const bool glyphLeading = !svgLeading && m_iconGlyph && !busy();
    const qreal lead = (svgLeading || glyphLeading) ? icon + (labelWidth > 0 ? 8 : 0) : 0;
    // Centres icon and label together; content wider than the inner box starts at its left edge.
    qreal x = inner.left() + std::max(0.0, (inner.width() - lead - labelWidth) / 2);
    const QRectF iconRect(x, centre.y() - icon / 2, icon, icon);
    if (m_iconAsset)
        paintSvg(p, *m_iconAsset, iconRect, iconTint);
    else if (glyphLeading)
        paintSvg(p, m_iconGlyph->asset(), iconRect, content);
    x += lead;
    if (m_busyFade < 1) {
        p.save();
        p.setOpacity(1 - m_busyFade);
        // Once busy, the label's slot is only an icon wide, so the fading text gets the rest of
        // the inner width instead.
        paintText(p,
                  QRectF(x, inner.top(), std::max(labelWidth, inner.right() - x), inner.height()),
                  {m_label, style, content, Qt::AlignLeft | Qt::AlignVCenter, 1});
        p.restore();
    }
    // Tests the fade and not busy(), so the spinner is still drawn, standing still, while it fades
    // out. It sits at the left of the label's slot.
    if (m_busyFade > 0)
        drawSpinner(QPointF(x + icon / 2, centre.y()), m_busyFade);
}

} // namespace kelvara::ui
