#include "ui_kit/overlay/panel_stack.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVariantAnimation>

namespace kelvara::ui {

PanelStack::PanelStack(QWidget *parent)
    : QWidget(parent)
    , m_slide(new QVariantAnimation(this))
{
    // The empty area passes every event to what lies below; a tap on it also closes the top
    // panel, seen by an application event filter.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    qApp->installEventFilter(this);
    m_slide->setDuration(kSlideMs);
    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.4, 0), QPointF(0.2, 1), QPointF(1, 1));
    m_slide->setEasingCurve(curve);
    connect(m_slide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { place(v.toReal()); });
    connect(m_slide, &QVariantAnimation::finished, this, [this] {
        if (m_popping && m_leaving)
            m_leaving->deleteLater();
        m_popping = false;
        place(1);
    });
}

void PanelStack::push(QWidget *panel)
{
    finishAnimations();
    panel->setParent(this);
    panel->show();
    m_panels.emplace_back(panel);
    m_popping = false;
    m_slide->start();
}

void PanelStack::pop()
{
    if (m_panels.empty())
        return;
    finishAnimations();
    m_leaving = m_panels.back();
    m_panels.pop_back();
    m_popping = true;
    m_slide->start();
}

void PanelStack::finishAnimations()
{
    if (m_slide->state() == QAbstractAnimation::Running)
        m_slide->setCurrentTime(kSlideMs);
}

void PanelStack::place(qreal t)
{
    // Entering: offset 1 -> 0 of its own width; covered: 0 -> -1. Popping runs both back.
    const qreal k = m_popping ? 1 - t : t;
    const int n = int(m_panels.size());
    auto at = [this](QWidget *panel, qreal offset) {
        const int w = panel->width() > 0 ? panel->width() : panel->sizeHint().width();
        panel->setGeometry(int(width() - w + offset * w), 0, w, height());
    };
    for (int i = 0; i < n; ++i) {
        QWidget *panel = m_panels[std::size_t(i)];
        if (!panel)
            continue;
        const bool topPanel = i == n - 1;
        if (m_popping)
            at(panel, topPanel ? -k : -1.0); // the uncovered panel slides back in
        else if (topPanel)
            at(panel, 1 - k);
        else if (i == n - 2)
            at(panel, -k);
        else
            at(panel, -1);
    }
    if (m_popping && m_leaving)
        at(m_leaving, 1 - k);
}

void PanelStack::resizeEvent(QResizeEvent *)
{
    place(1);
}

PanelStack::~PanelStack()
{
    qApp->removeEventFilter(this);
}

bool PanelStack::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    QWidget *panel = top();
    auto *mouse = static_cast<QMouseEvent *>(event);
    // A release travels up the widget tree; act on it once.
    if (!panel || !target || target->window() != window() || mouse->timestamp() == m_lastRelease)
        return false;
    m_lastRelease = mouse->timestamp();
    const QPoint at = mapFromGlobal(mouse->globalPosition().toPoint());
    if (rect().contains(at) && !panel->geometry().contains(at))
        pop();
    return false;
}

} // namespace kelvara::ui
