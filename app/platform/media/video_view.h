#pragma once

#include "platform/media/media_track.h"

#include <QTransform>
#include <QWidget>

#include <memory>

namespace kelvara::platform::media {

// Draws the newest frame of one video track, fitted inside (contain), centred,
// clipped to rounded corners. Frames that arrive faster than paints are skipped.
// It tells the track the box it shows frames in, so a received track delivers them at
// that size (drawn as they are) and makes none while the view is hidden.
class VideoView final : public QWidget {
    Q_OBJECT
public:
    explicit VideoView(QWidget *parent = nullptr);
    ~VideoView() override;

    void setTrack(std::shared_ptr<MediaTrack> track);
    [[nodiscard]] const std::shared_ptr<MediaTrack> &track() const { return m_track; }
    void setCornerRadius(qreal radius);
    // Zoom and pan of the picture inside its fitted box, in view coordinates; the box's
    // clip stays where it is.
    void setViewTransform(const QTransform &transform);
    [[nodiscard]] const QTransform &viewTransform() const { return m_viewTransform; }

    // This machine's front camera is mirrored, as a mirror would show it.
    [[nodiscard]] bool isMirrored() const;
    // The rectangle the last frame was drawn in; empty when nothing was drawn.
    [[nodiscard]] QRectF frameRect() const { return m_frameRect; }
    [[nodiscard]] quint64 paintedFrames() const { return m_paintedFrames; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Placement {
        QRectF target; // where the frame is drawn; empty: nothing to draw
        bool asMade = false;
        QRect rows; // copied by the opaque child; empty: none
    };
    [[nodiscard]] Placement placementOf(QSize frame) const;
    void announceBox();
    void repaintFrame();
    void placeRows(QSize frame);
    void paintRows(QPainter &painter);

private:
    QWidget *m_rows; // the frame's rows between its corners
    std::shared_ptr<MediaTrack> m_track;
    QMetaObject::Connection m_frameConnection;
    qreal m_cornerRadius = 0;
    QTransform m_viewTransform;
    QRectF m_frameRect;
    QSize m_frameSize; // of the frame drawn last
    quint64 m_paintedFrames = 0;
};

} // namespace kelvara::platform::media
