/*
 * Draws a bordered card and moves its height towards that of its content. The card has no layout
 * of its own, so a content size change arrives in event as a layout request; the content is placed
 * at its full size, and follow brings m_height after it. sizeHint reports m_height and the
 * vertical policy is fixed, so each updateGeometry makes the surrounding layout give the card its
 * next height.
 */
#include "features/meetings/ui/section_card.h"

#include "ui_kit/theme/kit_motion.h"
#include "ui_kit/theme/motion_curves.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace kelvara::meetings {

SectionCard::SectionCard(QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
    , m_resize(new QVariantAnimation(this))
    , m_height(0)
{
    m_content->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_resize->setDuration(kResizeMs);
    m_resize->setEasingCurve(ui::easeInOutCurve());
    connect(m_resize, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_height = value.toInt();
        updateGeometry();
    });
    m_height = targetHeight();
}

int SectionCard::contentHeight() const
{
    // A card 400 wide leaves the content 352; one narrower than 48 gives 0 and falls back to the
    // size hint.
    const int width = std::max(0, this->width() - 2 * kPadding);
    const int height = m_content->hasHeightForWidth() && width > 0
                           ? m_content->heightForWidth(width)
                           : m_content->sizeHint().height();
    return std::max(height, m_content->minimumSizeHint().height());
}

int SectionCard::targetHeight() const
{
    return contentHeight() + 2 * kPadding;
}

QSize SectionCard::sizeHint() const
{
    return {m_content->sizeHint().width() + 2 * kPadding, m_height};
}

void SectionCard::follow(bool animated)
{
    const int target = targetHeight();
    // A repeated request for the same height must not restart the running animation.
    if (m_resize->state() == QAbstractAnimation::Running && m_resize->endValue().toInt() == target)
        return;
    m_resize->stop();
    if (!animated || !ui::kitAnimationsOn() || !isVisible() || target == m_height) {
        m_height = target;
        updateGeometry();
        return;
    }
    // Starts from the height reached so far, so a new target halfway causes no jump.
    m_resize->setStartValue(m_height);
    m_resize->setEndValue(target);
    m_resize->start();
}

bool SectionCard::event(QEvent *event)
{
    // The content asks for another size: it stands at its new size, the card follows.
    if (event->type() == QEvent::LayoutRequest) {
        m_content->setGeometry(kPadding, kPadding, width() - 2 * kPadding, contentHeight());
        follow(true);
    }
    return QWidget::event(event);
}

// The animation's own height steps come through here too. While it runs only the content is placed
// and the height is left to the animation.
void SectionCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_content->setGeometry(kPadding, kPadding, width() - 2 * kPadding, contentHeight());
    // A new width reflows the content at once.
    if (m_resize->state() != QAbstractAnimation::Running)
        follow(false);
}

void SectionCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ui::appUiColorsOf(this).outlineNeutral, 1));
    painter.setBrush(ui::appUiColorsOf(this).cardBackground);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

} // namespace kelvara::meetings
