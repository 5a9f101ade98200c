/*
 * Zooms and pans a video through one transform, a uniform scale and a shift in view pixels.
 * Buttons, wheel, pinch and drag each work out a new transform, and setTransform() stores it,
 * hands it to the video and calls refresh() to bring the controls and cursor in line. Button steps
 * animate from m_from to m_to, while the wheel, a pinch and a change of participant stop the
 * animation and apply at once. m_zoomed is kept apart from m_scale: it picks the form of the
 * controls and, with a scale above 1x, lets a press start a drag.
 */
#include "features/meeting_screen/ui/stage/zoomable_video_view.h"

#include "features/meeting_screen/ui/stage/zoom_controls_panel.h"
#include "platform/media/video_view.h"
#include "ui_kit/painting/easing.h"

#include <QApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

// Where the controls sit, from the view's right and bottom edges.
constexpr int kControlsRight = 20;
constexpr int kControlsBottom = 60;
// One wheel notch (120) zooms by about a fifth.
constexpr qreal kWheelBase = 1.0015;

// Scales while scenePoint stays where it is: for x = 100 and scale 1.5 the shift is 100 * (1 -
// 1.5) = -50, and 100 * 1.5 - 50 is 100 again.
QTransform scaledAbout(QPointF scenePoint, qreal scale)
{
    return {scale, 0, 0, scale, scenePoint.x() * (1 - scale), scenePoint.y() * (1 - scale)};
}

// The limits in bounded() are linear in the scale, as this mix is, so a step between two bounded
// transforms of one view size leaves no empty band either.
QTransform between(const QTransform &from, const QTransform &to, qreal t)
{
    const auto mix = [t](qreal a, qreal b) { return a + (b - a) * t; };
    const qreal scale = mix(from.m11(), to.m11());
    return {scale, 0, 0, scale, mix(from.dx(), to.dx()), mix(from.dy(), to.dy())};
}

} // namespace

ZoomableVideoView::ZoomableVideoView(QWidget *parent)
    : QWidget(parent)
    , m_video(new platform::media::VideoView(this))
    , m_controls(new ZoomControlsPanel(this))
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setDuration(kAnimationMs);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(ui::easeInOutCurve());
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &t) { setTransform(between(m_from, m_to, t.toReal())); });
    // Lands on m_to itself: a rounded last mix could miss kMinScale or kMaxScale, which other
    // methods compare with directly.
    connect(m_animation, &QVariantAnimation::finished, this, [this] { setTransform(m_to); });
    setAttribute(Qt::WA_AcceptTouchEvents);
    refresh();
}

bool ZoomableVideoView::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

QString ZoomableVideoView::zoomText() const
{
    return QString::number(std::lround(100 * m_scale)) + u" %"_s;
}

QPointF ZoomableVideoView::centre() const
{
    return {width() / 2.0, height() / 2.0};
}

void ZoomableVideoView::setZoomable(bool zoomable)
{
    if (zoomable == m_zoomable)
        return;
    m_zoomable = zoomable;
    if (!zoomable) {
        // Cleared before jumpTo(), which already refreshes the controls through setTransform().
        m_zoomed = false;
        jumpTo({});
    }
    refresh();
}

void ZoomableVideoView::setParticipantIdentity(const QString &identity)
{
    if (identity == m_identity)
        return;
    m_identity = identity;
    m_zoomed = false;
    jumpTo({});
}

void ZoomableVideoView::zoomIn()
{
    if (isAnimating() || !m_zoomable)
        return;
    // Set here rather than by the scale, so the bar comes up with the first step. From 1x, eight
    // steps of 0.25 reach 3x.
    m_zoomed = true;
    stepTo(m_scale + kStep);
}

void ZoomableVideoView::zoomOut()
{
    if (isAnimating() || !m_zoomable)
        return;
    // A step down to 1x leaves m_zoomed set, so the bar stays; reset() clears it, as does
    // endGesture() at 1x.
    stepTo(m_scale - kStep);
}

void ZoomableVideoView::reset()
{
    if (isAnimating())
        return;
    // Later button steps start from the middle again, not from the last wheel or pinch point.
    m_focalPoint = centre();
    m_zoomed = false;
    animateTo({});
}

void ZoomableVideoView::stepTo(qreal scale)
{
    // The inverse gives the picture point now under m_focalPoint; scaledAbout() puts that point at
    // its unzoomed place, as far as the bounds allow.
    const QPointF scenePoint = m_transform.inverted().map(m_focalPoint);
    animateTo(bounded(scaledAbout(scenePoint, std::clamp(scale, kMinScale, kMaxScale))));
}

void ZoomableVideoView::animateTo(const QTransform &target)
{
    m_from = m_transform;
    m_to = target;
    m_animation->start();
    refresh(); // the zoomed flag may have changed before the first frame
}

void ZoomableVideoView::jumpTo(const QTransform &transform)
{
    // Stopped first, or the next tick would overwrite the transform set below.
    m_animation->stop();
    m_focalPoint = centre();
    setTransform(transform);
}

void ZoomableVideoView::zoomAbout(QPointF point, qreal factor)
{
    if (!m_zoomable)
        return;
    m_animation->stop();
    const QPointF scenePoint = m_transform.inverted().map(point);
    const qreal scale = std::clamp(m_scale * factor, kMinScale, kMaxScale);
    // Solves point = scenePoint * scale + shift, so the picture holds still under the pointer.
    // From 1x, with point 200 and factor 1.5, the shift is 200 - 300 = -100.
    const QPointF shift = point - scenePoint * scale;
    // Below 1.01 a slight pinch does not switch the controls. On the way down the flag is left to
    // endGesture(), so a pinch passing through 1x keeps the bar.
    if (!m_zoomed && scale >= 1.01)
        m_zoomed = true;
    m_focalPoint = point;
    setTransform(bounded({scale, 0, 0, scale, shift.x(), shift.y()}));
}

void ZoomableVideoView::endGesture()
{
    // The exact comparison works because std::clamp returns kMinScale itself at the lower limit.
    if (m_scale == kMinScale && m_zoomed) {
        m_zoomed = false;
        refresh();
    }
}

QTransform ZoomableVideoView::bounded(QTransform transform) const
{
    // The zoomed picture always covers the view: no empty band shows at an edge.
    const qreal scale = std::clamp(transform.m11(), kMinScale, kMaxScale);
    // At 2x a view 400 wide allows shifts from -400, where the right edges meet, to 0, where the
    // left ones do.
    const qreal dx = std::clamp(transform.dx(), width() * (1 - scale), 0.0);
    const qreal dy = std::clamp(transform.dy(), height() * (1 - scale), 0.0);
    return {scale, 0, 0, scale, dx, dy};
}

void ZoomableVideoView::setTransform(QTransform transform)
{
    m_transform = transform;
    m_scale = transform.m11();
    m_video->setViewTransform(transform);
    refresh();
}

void ZoomableVideoView::refresh()
{
    const auto action = [this](void (ZoomableVideoView::*step)()) {
        return [this, step] { (this->*step)(); };
    };
    // Typed, because both arms of the conditions below need a common type. The plus gets it at 3x,
    // the minus at 1x.
    const std::function<void()> none;
    m_controls->showControls(
        {.zoomText = zoomText(),
         .zoomed = m_zoomed,
         .hidden = !m_hovered,
         .available = m_zoomable,
         .zoomIn = action(&ZoomableVideoView::zoomIn),
         .zoomInFurther = m_scale < kMaxScale ? action(&ZoomableVideoView::zoomIn) : none,
         .zoomOut = m_scale > kMinScale ? action(&ZoomableVideoView::zoomOut) : none,
         .reset = action(&ZoomableVideoView::reset)});
    m_controls->anchorAt({width() - kControlsRight, height() - kControlsBottom});
    if (m_zoomed && m_scale > kMinScale)
        setCursor(m_dragging ? Qt::ClosedHandCursor : Qt::PointingHandCursor);
    else
        unsetCursor();
}

void ZoomableVideoView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_video->setGeometry(rect());
    // While zoomed, the last wheel or pinch point is kept for the buttons.
    if (!m_zoomed)
        m_focalPoint = centre();
    // The limits depend on the size: at 2x, a view shrunk from 400 to 300 wide allows -300 at the
    // least, so an older shift of -400 is pulled in.
    if (!isAnimating())
        setTransform(bounded(m_transform));
    else
        refresh();
}

void ZoomableVideoView::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    refresh();
}

void ZoomableVideoView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    refresh();
}

void ZoomableVideoView::wheelEvent(QWheelEvent *event)
{
    if (!m_zoomable || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    // A power makes notches multiply: 120 gives about 1.197, and -120 takes it back.
    zoomAbout(event->position(), std::pow(kWheelBase, event->angleDelta().y()));
    // Each wheel event counts as a whole gesture, so turning back to 1x brings the magnifier back
    // at once.
    endGesture();
}

bool ZoomableVideoView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture && m_zoomable) {
        const auto *gesture = static_cast<QNativeGestureEvent *>(event);
        // The value is the change since the last event: 0.1 enlarges by a tenth.
        if (gesture->gestureType() == Qt::ZoomNativeGesture)
            zoomAbout(gesture->position(), 1 + gesture->value());
        else if (gesture->gestureType() == Qt::EndNativeGesture)
            endGesture();
        return true;
    }
    return QWidget::event(event);
}

void ZoomableVideoView::mousePressEvent(QMouseEvent *event)
{
    // Unzoomed, a click belongs to the tile.
    if (event->button() != Qt::LeftButton || !m_zoomed || m_scale <= kMinScale) {
        event->ignore();
        return;
    }
    m_dragging = true;
    m_panned = false;
    m_pressedAt = m_lastDragAt = event->position();
    refresh();
}

void ZoomableVideoView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        event->ignore();
        return;
    }
    // Once set, it stays for the whole press, so a drag that returns to its start is no tap. Below
    // the distance the picture still follows the pointer.
    if ((event->position() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance())
        m_panned = true;
    const QPointF delta = event->position() - m_lastDragAt;
    m_lastDragAt = event->position();
    setTransform(bounded(
        {m_scale, 0, 0, m_scale, m_transform.dx() + delta.x(), m_transform.dy() + delta.y()}));
}

void ZoomableVideoView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        event->ignore();
        return;
    }
    // The drag is over and the cursor renewed before receivers of tapped() run; a release outside
    // the view emits nothing.
    m_dragging = false;
    refresh();
    if (!m_panned && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

} // namespace kelvara::room
