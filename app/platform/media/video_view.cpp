#include "platform/media/video_view.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

#include <cmath>

namespace kelvara::platform::media {

namespace {

// The rows of the frame between its rounded corners: opaque, so painting them repaints
// nothing under the view.
class FrameRows final : public QWidget {
public:
    FrameRows(VideoView *view, std::function<void(QPainter &)> paint)
        : QWidget(view)
        , m_paint(std::move(paint))
    {
        setObjectName(QStringLiteral("videoFrameRows"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_paint(painter);
    }

private:
    std::function<void(QPainter &)> m_paint;
};

} // namespace

VideoView::VideoView(QWidget *parent)
    : QWidget(parent)
    , m_rows(new FrameRows(this, [this](QPainter &painter) { paintRows(painter); }))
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
    placeRows(m_frameSize);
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
    m_frameSize = {};
    placeRows({});
    update();
}

void VideoView::repaintFrame()
{
    const QSize frame = m_track && m_track->frames() ? m_track->frames()->latest().size() : QSize();
    if (m_frameRect.isEmpty() || frame != m_frameSize) {
        placeRows(frame);
        update();
        return;
    }
    // A frame of the size drawn last covers the same rectangle: the letterbox around it and
    // whatever lies under it stay as they are. Between the corners the opaque child copies it.
    if (m_rows->isHidden()) {
        update(m_frameRect.toAlignedRect());
        return;
    }
    const QRect frameRect = m_frameRect.toAlignedRect();
    const QRect rows = m_rows->geometry();
    update(QRegion(frameRect).subtracted(rows));
    m_rows->update();
}

void VideoView::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    placeRows(m_frameSize);
    update();
}

void VideoView::setViewTransform(const QTransform &transform)
{
    if (transform == m_viewTransform)
        return;
    m_viewTransform = transform;
    placeRows(m_frameSize);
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

VideoView::Placement VideoView::placementOf(QSize frame) const
{
    Placement placed;
    if (frame.isEmpty() || width() <= 0 || height() <= 0)
        return placed;
    const qreal ratio = devicePixelRatioF();
    QSizeF fitted = frame.toSizeF().scaled(size().toSizeF(), Qt::KeepAspectRatio);
    // A frame already made at the fitted size (within rounding) is drawn pixel for pixel,
    // on whole pixels, so painting copies it instead of scaling it again.
    const QSizeF own = frame.toSizeF() / ratio;
    placed.asMade = std::abs(own.width() - fitted.width()) <= 1.0 &&
                    std::abs(own.height() - fitted.height()) <= 1.0;
    if (placed.asMade)
        fitted = own;
    QPointF origin((width() - fitted.width()) / 2, (height() - fitted.height()) / 2);
    if (placed.asMade)
        origin =
            QPointF(std::round(origin.x() * ratio) / ratio, std::round(origin.y() * ratio) / ratio);
    placed.target = QRectF(origin, fitted);
    // Between the rounded corners' rows a frame made at its size is copied as it is, by an
    // opaque child, so a new frame repaints nothing under it.
    const qreal band = std::ceil(m_cornerRadius);
    if (placed.asMade && ratio == 1.0 && m_cornerRadius > 0 && m_viewTransform.isIdentity() &&
        !isMirrored() && placed.target.height() > 2 * band)
        placed.rows = placed.target.adjusted(0, band, 0, -band).toRect();
    return placed;
}

void VideoView::placeRows(QSize frame)
{
    const QRect rows = placementOf(frame).rows;
    if (rows.isEmpty()) {
        m_rows->hide();
        return;
    }
    m_rows->setGeometry(rows);
    m_rows->show();
}

void VideoView::paintRows(QPainter &painter)
{
    if (!m_track || !m_track->frames())
        return;
    const QImage frame = m_track->frames()->latest();
    const Placement placed = placementOf(frame.size());
    if (placed.rows.isEmpty() || placed.rows != m_rows->geometry()) {
        // A frame of another size came before the child was placed for it: drawn fitted
        // for now, and the child placed anew.
        painter.fillRect(m_rows->rect(), Qt::black);
        painter.drawImage(placed.target.translated(-m_rows->pos()), frame);
        QMetaObject::invokeMethod(
            this,
            [this] {
                placeRows(m_track && m_track->frames() ? m_track->frames()->latest().size()
                                                       : QSize());
                update();
            },
            Qt::QueuedConnection);
        return;
    }
    const QPoint from = placed.rows.topLeft() - placed.target.topLeft().toPoint();
    painter.drawImage(QPoint(0, 0), frame, QRect(from, placed.rows.size()));
}

void VideoView::paintEvent(QPaintEvent *)
{
    m_frameRect = {};
    if (!m_track || !m_track->frames())
        return;
    const QImage frame = m_track->frames()->latest();
    const Placement placed = placementOf(frame.size());
    if (placed.target.isEmpty())
        return;
    const QRectF target = placed.target;
    m_frameSize = frame.size();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_cornerRadius > 0 && m_viewTransform.isIdentity() && !isMirrored()) {
        // Filling the rounded frame with the picture spares clipping to a path, the raster
        // engine's slow case. A textured fill is still slow (and handed to a thread pool above
        // a hundred rows): where the rows between the corners are copied by the child, only
        // the corners' rows are filled.
        QBrush picture(frame);
        picture.setTransform(
            QTransform::fromTranslate(target.x(), target.y())
                .scale(target.width() / frame.width(), target.height() / frame.height()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(picture);
        if (m_rows->isHidden() || placed.rows != m_rows->geometry()) {
            painter.drawRoundedRect(target, m_cornerRadius, m_cornerRadius);
        } else {
            const QRectF rows = placed.rows.toRectF();
            for (const QRectF &corners :
                 {QRectF(target.x(), target.y(), target.width(), rows.top() - target.top()),
                  QRectF(target.x(), rows.bottom(), target.width(),
                         target.bottom() - rows.bottom())}) {
                painter.setClipRect(corners);
                painter.drawRoundedRect(target, m_cornerRadius, m_cornerRadius);
            }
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
