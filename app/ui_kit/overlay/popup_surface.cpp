#include "ui_kit/overlay/popup_surface.h"

#include "ui_kit/keyboard/focus_trap.h"
#include "ui_kit/layout/popup_placement.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace kelvara::ui {

PopupSurface::PopupSurface(QWidget *window, QWidget *content, PopupMotion motion)
    : QWidget(window)
    , m_window(window)
    , m_content(content)
    , m_trap(FocusTrap::install(this, {[this] { Q_EMIT dismissRequested(); }, true}))
    , m_motion(std::move(motion))
    , m_anim(new QVariantAnimation(this))
{
    m_content->setParent(this);
    m_anim->setStartValue(0.0);
    m_anim->setEndValue(1.0);
    // The animation runs linearly; each direction's curve is applied here, so the fade can
    // follow its own curve while the scale overshoots.
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_raw = v.toReal();
        m_t = (m_closing ? m_motion.closeCurve : m_motion.openCurve).valueForProgress(m_raw);
        update();
    });
    connect(m_anim, &QVariantAnimation::finished, this, [this] {
        if (m_closing) {
            Q_EMIT closed();
            deleteLater();
        } else {
            showLive(true);
        }
    });
    qApp->installEventFilter(this);
}

PopupSurface::~PopupSurface()
{
    qApp->removeEventFilter(this);
}

void PopupSurface::place(const QRect &wanted)
{
    const QRectF clamped =
        m_window ? clampInside(QRectF(wanted), m_window->size()) : QRectF(wanted);
    setGeometry(clamped.toRect());
}

void PopupSurface::resizeEvent(QResizeEvent *)
{
    m_content->setGeometry(rect());
}

bool PopupSurface::isAnimating() const
{
    return m_anim->state() == QAbstractAnimation::Running;
}

void PopupSurface::showLive(bool live)
{
    m_content->setVisible(live);
    if (live && m_enterWhenLive) {
        m_enterWhenLive = false;
        m_trap->enter(m_entry);
    }
    update();
}

void PopupSurface::open()
{
    m_content->setGeometry(rect());
    m_content->show();
    m_picture = m_content->grab();
    showLive(false);
    show();
    raise();
    m_closing = false;
    m_anim->setDuration(m_motion.openMs);
    m_anim->setDirection(QAbstractAnimation::Forward);
    m_anim->start();
}

void PopupSurface::close()
{
    if (m_closing)
        return;
    m_closing = true;
    m_trap->release(); // before the rows hide, or the focus falls to any control
    m_picture = m_content->grab();
    showLive(false);
    m_anim->stop();
    m_anim->setDuration(m_motion.closeMs);
    m_anim->setDirection(QAbstractAnimation::Backward);
    m_anim->setCurrentTime(m_motion.closeMs);
    m_anim->start();
}

void PopupSurface::finishAnimations()
{
    if (!isAnimating())
        return;
    m_anim->setCurrentTime(m_anim->direction() == QAbstractAnimation::Forward ? m_anim->duration()
                                                                              : 0);
}

bool PopupSurface::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress || m_closing)
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || target->window() != window())
        return false;
    const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
    const bool inside = rect().contains(mapFromGlobal(global));
    const bool onIgnored =
        m_ignored && m_ignored->rect().contains(m_ignored->mapFromGlobal(global));
    if (!inside && !onIgnored)
        Q_EMIT dismissRequested();
    return false;
}

void PopupSurface::paintEvent(QPaintEvent *)
{
    if (m_content->isVisible() || m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal t = std::clamp(m_t, 0.0, 1.2);
    const qreal fade = m_motion.fadeCurve ? m_motion.fadeCurve->valueForProgress(m_raw) : t;
    p.setOpacity(std::clamp(fade, 0.0, 1.0));
    const qreal sx = m_motion.startScaleX + (1 - m_motion.startScaleX) * t;
    const qreal sy = m_motion.startScaleY + (1 - m_motion.startScaleY) * t;
    p.translate(m_motion.origin);
    p.scale(std::max(sx, 0.001), std::max(sy, 0.001));
    p.translate(-m_motion.origin);
    p.drawPixmap(0, 0, m_picture);
}

} // namespace kelvara::ui
