#pragma once

#include <QPointF>
#include <QTransform>
#include <QWidget>

class QVariantAnimation;

namespace kelvara::platform::media {
class VideoView;
}

namespace kelvara::room {

class ZoomControlsPanel;

// A video that can be zoomed (1x..3x) with its buttons, the wheel or a pinch, and panned by
// dragging while zoomed. Not zoomable, it is a plain video that passes clicks on.
class ZoomableVideoView final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kMinScale = 1.0;
    static constexpr qreal kMaxScale = 3.0;
    static constexpr qreal kStep = 0.25;
    static constexpr int kAnimationMs = 200;

    explicit ZoomableVideoView(QWidget *parent = nullptr);

    [[nodiscard]] platform::media::VideoView *video() const { return m_video; }
    [[nodiscard]] ZoomControlsPanel *controls() const { return m_controls; }
    // Switching it off goes straight back to 1x.
    void setZoomable(bool zoomable);
    // Another participant's video starts unzoomed, without animation.
    void setParticipantIdentity(const QString &identity);

    [[nodiscard]] qreal scale() const { return m_scale; }
    [[nodiscard]] bool isZoomed() const { return m_zoomed; }
    [[nodiscard]] bool isAnimating() const;
    // "175 %"
    [[nodiscard]] QString zoomText() const;

    // Ignored while an animation runs.
    void zoomIn();
    void zoomOut();
    void reset();

Q_SIGNALS:
    // A click that did not pan.
    void tapped();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    [[nodiscard]] QPointF centre() const;
    void stepTo(qreal scale);
    void animateTo(const QTransform &target);
    void jumpTo(const QTransform &transform);
    // Zooms by factor about a point of the view, as the wheel and a pinch do.
    void zoomAbout(QPointF point, qreal factor);
    void endGesture();
    void setTransform(QTransform transform);
    [[nodiscard]] QTransform bounded(QTransform transform) const;
    void refresh();

    platform::media::VideoView *m_video;
    ZoomControlsPanel *m_controls;
    QVariantAnimation *m_animation;
    QTransform m_transform;
    QTransform m_from;
    QTransform m_to;
    QPointF m_focalPoint;
    qreal m_scale = 1.0;
    bool m_zoomable = false;
    bool m_zoomed = false;
    bool m_dragging = false;
    bool m_panned = false;
    bool m_hovered = false;
    QPointF m_pressedAt;
    QPointF m_lastDragAt;
    QString m_identity;
};

} // namespace kelvara::room
