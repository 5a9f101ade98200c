/*
 * Shows a message bubble next to a control. The tooltip watches the control through an event
 * filter, builds a bubble in the control's window when the hint is due and deletes it when it is
 * not, so the bubble's existence is the shown state. The fade only runs on showing; hiding is
 * immediate. The hover area is separate and just reports the mouse entering and leaving.
 */
#include "ui_kit/controls/buttons/hover_hint.h"

#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

namespace kelvara::ui {

PressableArea::PressableArea(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

void PressableArea::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    Q_EMIT hoveredChanged(true);
}

void PressableArea::leaveEvent(QEvent *)
{
    m_hovered = false;
    Q_EMIT hoveredChanged(false);
}

namespace {
TextBlock hintText(const QWidget *w, const QString &message)
{
    return {message, appTextStylesOf(w).regular14, appUiColorsOf(w).textInverse, Qt::AlignHCenter};
}
} // namespace

HintBubble::HintBubble(QWidget *overlay, QString message, HintSide side, qreal maxWidth)
    : QWidget(overlay)
    , m_message(std::move(message))
    , m_side(side)
    , m_maxWidth(maxWidth)
{
    // Without this the bubble could take the mouse from the control under it, and the resulting
    // Leave would hide the hint again.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text = measureText(hintText(this, m_message), m_maxWidth - 32);
}

void HintBubble::placeBeside(const QWidget *control, qreal gap)
{
    // mapTo() needs the overlay to be an ancestor of the control or the control itself; show()
    // ensures that by passing the control's window.
    const QPoint pos = control->mapTo(parentWidget(), QPoint(0, 0));
    const auto layout =
        layoutHintBubble(pos, control->size(), m_text, m_side, gap, parentWidget()->size());
    m_arrowOffset = layout.arrowOffset;
    setGeometry(layout.frame.toAlignedRect());
    raise();
}

void HintBubble::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

void HintBubble::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    p.fillPath(bubblePath(m_side, size(), m_arrowOffset), appUiColorsOf(this).hintBackground);
    const QRectF body = bubbleBody(m_side, size());
    const QRectF text(body.left() + (body.width() - m_text.width()) / 2,
                      body.top() + (body.height() - m_text.height()) / 2, m_text.width(),
                      m_text.height());
    paintText(p, text, hintText(this, m_message));
}

HintTooltip::HintTooltip(QWidget *control, QString message, Options options)
    : QObject(control)
    , m_control(control)
    , m_message(std::move(message))
    , m_options(options)
    , m_fade(new QVariantAnimation(this))
{
    m_fade->setDuration(kFadeMs);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        if (m_bubble)
            m_bubble->setOpacity(v.toReal());
    });
    control->setAttribute(Qt::WA_Hover);
    control->installEventFilter(this);
    // Deferred to the event loop, so a forced hint is placed only after the code now running has
    // finished.
    if (m_options.forced.value_or(false))
        QTimer::singleShot(0, this, [this] { show(); });
}

HintTooltip *HintTooltip::attach(QWidget *control, QString message, Options options)
{
    return new HintTooltip(control, std::move(message), options);
}

void HintTooltip::setForced(std::optional<bool> forced)
{
    m_options.forced = forced;
    // The option is read when the timer fires, so the last of several calls in a row decides.
    QTimer::singleShot(0, this, [this] {
        if (m_options.forced.value_or(false))
            show();
        else
            hide();
    });
}

void HintTooltip::setMessage(QString message)
{
    m_message = std::move(message);
    // A bubble keeps the text it was measured with, so a new message needs a new bubble. An empty
    // one leaves the hint hidden.
    if (m_bubble) {
        hide();
        show();
    }
}

bool HintTooltip::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        // Any forced value, true or false, takes the hint out of the mouse's hands.
        if (!m_options.forced)
            show();
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        if (!m_options.forced)
            hide();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (m_bubble && m_control)
            m_bubble->placeBeside(m_control, m_options.gap);
        break;
    default:
        break;
    }
    return false;
}

void HintTooltip::show()
{
    if (!m_control || m_message.isEmpty() || !m_options.enabled || m_bubble)
        return;
    auto *overlay = m_control->window();
    m_bubble = new HintBubble(overlay, m_message, m_options.side, m_options.maxWidth);
    m_bubble->placeBeside(m_control, m_options.gap);
    // Set before show(), because a new bubble starts at full opacity and would flash.
    m_bubble->setOpacity(0);
    m_bubble->show();
    m_fade->start();
}

void HintTooltip::hide()
{
    m_fade->stop();
    // The QPointer becomes null with the deletion, so a second hide() does nothing.
    delete m_bubble.data();
}

} // namespace kelvara::ui
