#pragma once

#include <QGraphicsEffect>

namespace kelvara::profile {

// Draws a widget faded and scaled about its centre, for popups that grow in place.
class ScaleFadeEffect final : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit ScaleFadeEffect(QObject *parent = nullptr);
    void setOpacity(qreal opacity);
    void setScale(qreal scale);
    qreal opacity() const { return m_opacity; }
    qreal scale() const { return m_scale; }

protected:
    void draw(QPainter *painter) override;
    // Room for an overshooting scale a little above 1.
    QRectF boundingRectFor(const QRectF &rect) const override;

private:
    qreal m_opacity = 1;
    qreal m_scale = 1;
};

} // namespace kelvara::profile
