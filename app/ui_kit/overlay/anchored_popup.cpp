#include "ui_kit/overlay/anchored_popup.h"

#include "ui_kit/keyboard/focus_trap.h"
#include "ui_kit/layout/popup_placement.h"
#include "ui_kit/theme/motion_curves.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace kelvara::ui {

AnchoredPopup *AnchoredPopup::show(QWidget *context, QWidget *content,
                                   std::optional<QPointF> anchorPoint, qreal shift,
                                   const QWidget *anchorControl, Answer answer)
{
    QWidget *window = context ? context->window() : nullptr;
    std::optional<QPointF> anchor = anchorPoint;
    if (!anchor && anchorControl && anchorControl->isVisible() && window)
        anchor = QPointF(anchorControl->mapTo(window, QPoint(0, 0))) +
                 QPointF(anchorControl->width() / 2.0, anchorControl->height() / 2.0);
    if (!window || !anchor) {
        delete content;
        if (answer)
            answer(std::nullopt);
        return nullptr;
    }
    return new AnchoredPopup(window, content, *anchor, shift, std::move(answer));
}

AnchoredPopup::AnchoredPopup(QWidget *window, QWidget *content, QPointF anchor, qreal shift,
                             Answer answer)
    : QWidget(window)
    , m_content(content)
    , m_anchor(anchor)
    , m_shift(shift)
    , m_answer(std::move(answer))
    , m_navigatorSize(window->size())
    , m_anim(new QVariantAnimation(this))
{
    m_content->setParent(this);
    // Esc closes the card rather than reaching the page below, even before it has grown.
    setFocusPolicy(Qt::StrongFocus);
    m_trap = FocusTrap::install(this, {[this] { closeWith(std::nullopt); }});
    m_anim->setDuration(kTransitionMs);
    m_anim->setStartValue(0.0);
    m_anim->setEndValue(1.0);
    m_anim->setEasingCurve(easeInOutCurve());
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_curve = v.toReal();
        relayout();
    });
    connect(m_anim, &QVariantAnimation::finished, this, [this] {
        if (m_closing) {
            auto answer = std::move(m_answer);
            auto result = m_result;
            deleteLater();
            if (answer)
                answer(result);
        } else {
            m_content->show();
            relayout();
            m_trap->enter(m_content->focusWidget());
        }
    });
    window->installEventFilter(this);
    setGeometry(window->rect());
    m_content->adjustSize();
    m_picture = m_content->grab();
    m_content->hide();
    QWidget::show();
    raise();
    relayout();
    m_anim->start();
}

void AnchoredPopup::closeWith(std::optional<QVariant> value)
{
    if (m_closing)
        return;
    m_closing = true;
    m_result = std::move(value);
    m_trap->release();
    m_picture = m_content->grab();
    m_content->hide();
    m_anim->stop();
    m_anim->setDirection(QAbstractAnimation::Backward);
    m_anim->setCurrentTime(kTransitionMs);
    m_anim->start();
}

void AnchoredPopup::finishAnimations()
{
    if (m_anim->state() == QAbstractAnimation::Running)
        m_anim->setCurrentTime(m_anim->direction() == QAbstractAnimation::Forward ? kTransitionMs
                                                                                  : 0);
}

QRectF AnchoredPopup::cardRect() const
{
    const QSizeF card = QSizeF(m_content->size()).boundedTo(size());
    const QPointF topLeft =
        anchoredDialogPosition(m_anchor, m_curve, m_navigatorSize, size(), card, m_shift);
    // Scaled by the curve about the card's own centre.
    const QPointF centre = topLeft + QPointF(card.width() / 2, card.height() / 2);
    const QSizeF scaled = card * m_curve;
    return {centre - QPointF(scaled.width() / 2, scaled.height() / 2), scaled};
}

void AnchoredPopup::relayout()
{
    if (m_content->isVisible())
        m_content->setGeometry(cardRect().toRect());
    update();
}

bool AnchoredPopup::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        // The window is the navigator: a resize re-places the card in the new centre.
        setGeometry(parentWidget()->rect());
        m_navigatorSize = parentWidget()->size();
        relayout();
    }
    return false;
}

void AnchoredPopup::mouseReleaseEvent(QMouseEvent *event)
{
    if (!cardRect().contains(event->position()))
        closeWith(std::nullopt);
}

void AnchoredPopup::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor barrier = appUiColorsOf(this).overlay;
    barrier.setAlphaF(float(barrier.alphaF() * m_curve));
    p.fillRect(rect(), barrier);
    if (m_content->isVisible() || m_picture.isNull())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(std::clamp(m_curve, 0.0, 1.0));
    p.drawPixmap(cardRect(), m_picture, QRectF(m_picture.rect()));
}

} // namespace kelvara::ui
