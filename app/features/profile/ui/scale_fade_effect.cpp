#include "features/profile/ui/scale_fade_effect.h"

#include <QPainter>

namespace kelvara::profile {

ScaleFadeEffect::ScaleFadeEffect(QObject *parent)
    : QGraphicsEffect(parent)
{
}

void ScaleFadeEffect::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

void ScaleFadeEffect::setScale(qreal scale)
{
    m_scale = scale;
    update();
}

QRectF ScaleFadeEffect::boundingRectFor(const QRectF &rect) const
{
    return rect.adjusted(-rect.width() * 0.05, -rect.height() * 0.05, rect.width() * 0.05,
                         rect.height() * 0.05);
}

void ScaleFadeEffect::draw(QPainter *painter)
{
    if (m_opacity <= 0)
        return;
    QPoint offset;
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    const QRectF source(offset, picture.deviceIndependentSize());
    painter->save();
    painter->setOpacity(painter->opacity() * m_opacity);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(source.center());
    painter->scale(m_scale, m_scale);
    painter->translate(-source.center());
    painter->drawPixmap(offset, picture);
    painter->restore();
}

} // namespace kelvara::profile
