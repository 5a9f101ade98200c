#include "ui_kit/controls/buttons/text_button.h"

#include "ui_kit/controls/icons.h"
#include "ui_kit/keyboard/focus_ring.h"
#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace kelvara::ui {
namespace {
// Room around the label for the focus ring; the button draws nothing else there.
constexpr int kPadX = 8;
constexpr int kPadY = 4;
constexpr int kIconSize = 20;
constexpr int kIconGap = 8;
constexpr int kRing = 20;

QVariantAnimation *animation(QObject *owner, int ms, std::function<void(qreal)> step)
{
    auto *a = new QVariantAnimation(owner);
    a->setDuration(ms);
    QObject::connect(a, &QVariantAnimation::valueChanged, owner,
                     [step = std::move(step)](const QVariant &v) { step(v.toReal()); });
    return a;
}

void runTo(QVariantAnimation *a, qreal from, qreal to)
{
    a->stop();
    a->setStartValue(from);
    a->setEndValue(to);
    a->start();
}

} // namespace

AppTextButton::AppTextButton(QString label, QWidget *parent)
    : KitControl(parent)
    , m_label(std::move(label))
    , m_fadeAnim(animation(
          this, kFadeMs,
          [this](qreal v) {
              m_fade = v;
              if (m_spinner)
                  static_cast<QGraphicsOpacityEffect *>(m_spinner->graphicsEffect())->setOpacity(v);
              update();
          }))
    , m_growAnim(animation(this, kResizeMs, [this](qreal v) {
        m_grow = v;
        updateGeometry();
    }))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A ring faded out stops turning.
    connect(m_fadeAnim, &QVariantAnimation::finished, this, [this] {
        if (!busy() && m_spinner)
            m_spinner->hide();
    });
}

void AppTextButton::setLabel(QString label)
{
    m_label = std::move(label);
    updateGeometry();
    update();
}

void AppTextButton::setIcon(std::optional<QString> asset, IconPosition position)
{
    m_icon = std::move(asset);
    m_iconPosition = position;
    updateGeometry();
    update();
}

void AppTextButton::setBusyState(bool busy)
{
    if (busy == this->busy())
        return;
    setBusy(busy);
    if (!m_spinner) {
        m_spinner = new LoadingSpinner(kRing, std::nullopt, 2.5, this);
        m_spinner->setGraphicsEffect(new QGraphicsOpacityEffect(m_spinner));
        static_cast<QGraphicsOpacityEffect *>(m_spinner->graphicsEffect())->setOpacity(m_fade);
    }
    m_spinner->setVisible(true);
    placeSpinner();
    runTo(m_fadeAnim, m_fade, busy ? 1.0 : 0.0);
    runTo(m_growAnim, m_grow, busy ? 1.0 : 0.0);
    update();
}

void AppTextButton::finishAnimations()
{
    for (QVariantAnimation *a : {m_fadeAnim, m_growAnim})
        if (a->state() == QAbstractAnimation::Running)
            a->setCurrentTime(a->duration());
}

QColor AppTextButton::labelColor() const
{
    const auto &c = appUiColorsOf(this);
    const InteractionStates s = states();
    if (!tappable() && !busy())
        return c.textDisabled;
    return (s.hovered || s.pressed) ? c.textPrimary : c.textSecondary;
}

QSize AppTextButton::contentSize(bool busy) const
{
    if (busy)
        return {kRing, kRing};
    const TextStyle style = appTextStylesOf(this).regular16;
    const QSizeF text = measureText({m_label, style, {}}, 10000);
    int width = int(std::ceil(text.width()));
    int height = style.lineHeight;
    if (m_icon) {
        width += kIconSize + (m_label.isEmpty() ? 0 : kIconGap);
        height = std::max(height, kIconSize);
    }
    return {width, height};
}

QSize AppTextButton::sizeHint() const
{
    const QSize label = contentSize(false);
    const QSize ring = contentSize(true);
    const auto blend = [this](int a, int b) { return int(std::lround(a + (b - a) * m_grow)); };
    return {blend(label.width(), ring.width()) + 2 * kPadX,
            blend(label.height(), ring.height()) + 2 * kPadY};
}

QPainterPath AppTextButton::focusRingShape() const
{
    return focusRingRect(QRectF(rect()), 8);
}

void AppTextButton::resizeEvent(QResizeEvent *)
{
    placeSpinner();
}

void AppTextButton::placeSpinner()
{
    if (m_spinner)
        m_spinner->move((width() - kRing) / 2, (height() - kRing) / 2);
}

void AppTextButton::paintEvent(QPaintEvent *)
{
    if (m_fade >= 1)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(1 - m_fade);
    const QColor colour = labelColor();
    const QSize content = contentSize(false);
    QRectF box(QPointF((width() - content.width()) / 2.0, (height() - content.height()) / 2.0),
               QSizeF(content));
    // The icon only beside the label, never over the ring.
    if (m_icon && !busy()) {
        const qreal iconX =
            m_iconPosition == IconPosition::before ? box.left() : box.right() - kIconSize;
        paintSvg(painter, *m_icon,
                 QRectF(iconX, box.center().y() - kIconSize / 2.0, kIconSize, kIconSize), colour);
        const qreal taken = kIconSize + (m_label.isEmpty() ? 0 : kIconGap);
        box = m_iconPosition == IconPosition::before ? box.adjusted(taken, 0, 0, 0)
                                                     : box.adjusted(0, 0, -taken, 0);
    }
    paintText(painter, box, {m_label, appTextStylesOf(this).regular16, colour, Qt::AlignCenter, 1});
}

} // namespace kelvara::ui
