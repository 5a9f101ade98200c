/*
 * Slides a column of side panels open and shut by animating its fixed width, which makes the
 * surrounding layout give or take the room. showDrawer records the wanted drawer, switches the
 * inner host at once when opening, and starts the width animation; when closing, the host is
 * emptied only once the animation has finished.
 */
#include "features/meeting_screen/ui/panels/side_panel_column.h"

#include "features/meeting_screen/ui/panels/side_panel_host.h"
#include "ui_kit/theme/motion_curves.h"

#include <QVBoxLayout>
#include <QVariantAnimation>

namespace kelvara::room {

SidePanelColumn::SidePanelColumn(QWidget *parent)
    : QWidget(parent)
    , m_host(new QWidget(this))
    , m_panels(new SidePanelHost(m_host))
    , m_transition(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("sidePanelColumn"));
    auto *layout = new QVBoxLayout(m_host);
    layout->setContentsMargins(0, 0, kRightPadding, kBottomPadding);
    layout->setSpacing(0);
    layout->addWidget(m_panels);
    m_transition->setDuration(kTransitionMs);
    m_transition->setEasingCurve(ui::easeInOutCurve());
    connect(m_transition, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &width) { setFixedWidth(width.toInt()); });
    connect(m_transition, &QVariantAnimation::finished, this, [this] {
        if (!m_open)
            m_panels->showDrawer(std::nullopt);
    });
    setFixedWidth(0);
}

void SidePanelColumn::showDrawer(std::optional<models::OpenDrawer> drawer)
{
    if (drawer && !m_panels->holds(*drawer))
        drawer.reset();
    // Asking again for the same drawer must not restart a running slide.
    if (drawer == m_open)
        return;
    m_open = drawer;
    // Closing keeps the panel that was open until the column is shut.
    if (drawer)
        m_panels->showDrawer(drawer);
    m_transition->stop();
    // Starts from the present width, so a reversal halfway does not jump: closing at 200 runs from
    // 200 to 0.
    m_transition->setStartValue(width());
    m_transition->setEndValue(drawer ? kOpenWidth : 0);
    m_transition->start();
}

void SidePanelColumn::resizeEvent(QResizeEvent *)
{
    m_host->setGeometry(0, 0, kOpenWidth, height());
}

} // namespace kelvara::room
