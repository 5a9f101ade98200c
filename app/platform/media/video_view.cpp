#include "platform/media/video_view.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kelvara::platform::media {

VideoView::VideoView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

VideoView::~VideoView()
{
    if (m_track && m_track->frames())
        m_track->frames()->setDisplayBox(this, {});
}

void VideoView::announceBox()
{
    if (!m_track || !m_track->frames())
        return;
    const qreal ratio = devicePixelRatioF();
    m_track->frames()->setDisplayBox(
        this, isVisible() ? QSize(qRound(width() * ratio), qRound(height() * ratio)) : QSize(0, 0));
}

void VideoView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    announceBox();
}

void VideoView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    announceBox();
}

void VideoView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    announceBox();
}

void VideoView::setTrack(std::shared_ptr<MediaTrack> track)
{
    if (track == m_track)
        return;
    QObject::disconnect(m_frameConnection);
    if (m_track && m_track->frames())
        m_track->frames()->setDisplayBox(this, {});
    m_track = std::move(track);
    if (m_track && m_track->frames()) {
        m_frameConnection = connect(m_track->frames().get(), &VideoFrameSource::frameReady, this,
                                    &VideoView::repaintFrame);
    }
    announceBox();
    m_frameRect = {};
    update();
}

void VideoView::repaintFrame()
{
    // A frame of the size drawn last covers the same rectangle: the letterbox around it and
    // whatever lies under it stay as they are.
    if (!m_frameRect.isEmpty() && m_track && m_track->frames() &&
        m_track->frames()->latest().size() == m_frameSize)
        update(m_frameRect.toAlignedRect());
    else
        update();
}

void VideoView::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void VideoView::setViewTransform(const QTransform &transform)
{
    if (transform == m_viewTransform)
        return;
    m_viewTransform = transform;
    update();
}

bool VideoView::isMirrored() const
{
    const auto *local = dynamic_cast<const LocalTrack *>(m_track.get());
    if (!local || local->source() != TrackSource::Camera)
        return false;
    const auto *camera = std::get_if<CameraCaptureOptions>(&local->captureOptions());
    return camera && camera->position == CameraPosition::Front;
}

void VideoView::paintEvent(QPaintEvent *)
{
    m_frameRect = {};
    if (!m_track || !m_track->frames())
        return;
    const QImage frame = m_track->frames()->latest();
    if (frame.isNull() || width() <= 0 || height() <= 0)
        return;
    const qreal ratio = devicePixelRatioF();
    QSizeF fitted = frame.size().toSizeF().scaled(size().toSizeF(), Qt::KeepAspectRatio);
    // A frame already made at the fitted size (within rounding) is drawn pixel for pixel,
    // on whole pixels, so painting copies it instead of scaling it again.
    const QSizeF own = frame.size().toSizeF() / ratio;
    const bool asMade = std::abs(own.width() - fitted.width()) <= 1.0 &&
                        std::abs(own.height() - fitted.height()) <= 1.0;
    if (asMade)
        fitted = own;
    QPointF origin((width() - fitted.width()) / 2, (height() - fitted.height()) / 2);
    if (asMade)
        origin =
            QPointF(std::round(origin.x() * ratio) / ratio, std::round(origin.y() * ratio) / ratio);
    const QRectF target(origin, fitted);
    m_frameSize = frame.size();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_cornerRadius > 0 && m_viewTransform.isIdentity() && !isMirrored()) {
        // Filling the rounded frame with the picture spares clipping to a path, the raster
        // engine's slow case. A textured fill is still slow (and handed to a thread pool above
        // a hundred rows), so a frame made at its size fills only the rows of its corners,
        // and the rows between are copied as they are.
        QBrush picture(frame);
        picture.setTransform(
            QTransform::fromTranslate(target.x(), target.y())
                .scale(target.width() / frame.width(), target.height() / frame.height()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(picture);
        const qreal band = std::ceil(m_cornerRadius);
        const bool copied = asMade && ratio == 1.0 && target.height() > 2 * band;
        if (!copied) {
            painter.drawRoundedRect(target, m_cornerRadius, m_cornerRadius);
        } else {
            for (const QRectF &rows :
                 {QRectF(target.x(), target.y(), target.width(), band),
                  QRectF(target.x(), target.bottom() - band, target.width(), band)}) {
                painter.setClipRect(rows);
                painter.drawRoundedRect(target, m_cornerRadius, m_cornerRadius);
            }
            painter.setClipping(false);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.drawImage(QPointF(target.x(), target.y() + band), frame,
                              QRectF(0, band, frame.width(), frame.height() - 2 * band));
        }
        m_frameRect = target;
        ++m_paintedFrames;
        return;
    }
    if (m_cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(target, m_cornerRadius, m_cornerRadius);
        painter.setClipPath(clip);
    } else if (!m_viewTransform.isIdentity()) {
        painter.setClipRect(target);
    }
    painter.setTransform(m_viewTransform, true);
    if (isMirrored()) {
        painter.translate(target.center().x() * 2, 0);
        painter.scale(-1, 1);
    }
    painter.drawImage(target, frame);
    m_frameRect = target;
    ++m_paintedFrames;
}

} // namespace kelvara::platform::media
