/*
 * Stacks a header over content and folds the content by limiting its height. A left click on the
 * header reaches the event filter, which calls setExpanded(); that sets the controller's
 * direction, and each value it gives goes through follow(), which sizes the content and emits
 * opennessChanged. expandedChanged goes out as the fold sets off, not when it ends.
 */
#include "ui_kit/layout/expandable_section.h"

#include "ui_kit/theme/motion_curves.h"

#include <QMouseEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace kelvara::ui {

ExpandableSection::ExpandableSection(QWidget *header, QWidget *content, bool startsOpen,
                                     QWidget *parent, int durationMs)
    : QWidget(parent)
    , m_header(header)
    , m_content(content)
    , m_controller(new QVariantAnimation(this))
    , m_expanded(startsOpen)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addWidget(content);
    header->installEventFilter(this);
    header->setCursor(Qt::PointingHandCursor);

    m_controller->setDuration(durationMs);
    m_controller->setStartValue(0.0);
    m_controller->setEndValue(1.0);
    m_controller->setEasingCurve(easeInOutCurve());
    connect(m_controller, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { follow(value.toReal()); });
    follow(startsOpen ? 1 : 0);
}

// The controller is not moved to 1 for a section made open, so at rest m_expanded gives the
// answer.
qreal ExpandableSection::openness() const
{
    if (m_controller->state() == QAbstractAnimation::Running)
        return m_controller->currentValue().toReal();
    return m_expanded ? 1 : 0;
}

void ExpandableSection::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    // Turned back half-way, it goes back from where it stands.
    m_controller->setDirection(expanded ? QAbstractAnimation::Forward
                                        : QAbstractAnimation::Backward);
    if (m_controller->state() != QAbstractAnimation::Running)
        m_controller->start();
    Q_EMIT expandedChanged(expanded);
}

bool ExpandableSection::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease) {
        const auto *release = static_cast<QMouseEvent *>(event);
        // A press dragged off the header and released outside it does not toggle.
        if (release->button() == Qt::LeftButton &&
            m_header->rect().contains(release->position().toPoint()))
            setExpanded(!m_expanded);
    }
    return QWidget::eventFilter(watched, event);
}

void ExpandableSection::follow(qreal openness)
{
    m_content->setVisible(openness > 0);
    // With a hint of 200, an openness of 0.25 allows 50 pixels. Fully open, the limit is lifted so
    // that the content can grow later.
    m_content->setMaximumHeight(openness >= 1 ? QWIDGETSIZE_MAX
                                              : int(openness * m_content->sizeHint().height()));
    Q_EMIT opennessChanged(openness);
}

} // namespace kelvara::ui
