/*
 * Opens and closes a side column by animating its own fixed width, while an inner host keeps the
 * full open width, so a panel is uncovered or clipped instead of squeezed.
 */
#include "features/room/ui/side_panel_column.h"

#include "ui_kit/theme/motion_curves.h"

#include <QVBoxLayout>
#include <QVariantAnimation>

namespace kelvara::room {

SidePanelColumn::SidePanelColumn(QWidget *parent)
    : QWidget(parent)
    , m_host(new QWidget(this))
    , m_transition(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("sidePanelColumn"));
    auto *layout = new QVBoxLayout(m_host);
    layout->setContentsMargins(0, 0, kRightPadding, kBottomPadding);
    layout->setSpacing(0);
    m_transition->setDuration(kTransitionMs);
    m_transition->setEasingCurve(ui::easeInOutCurve());
    connect(m_transition, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &width) { setFixedWidth(width.toInt()); });
    // By the end of a closing move the drawer may have been asked for again; m_open tells, and the
    // panels are hidden only if it is still empty.
    connect(m_transition, &QVariantAnimation::finished, this, [this] {
        if (!m_open)
            showOnly(std::nullopt);
    });
    setFixedWidth(0);
}

void SidePanelColumn::addPanel(models::OpenDrawer drawer, QWidget *panel)
{
    panel->setFixedWidth(kOpenWidth - kRightPadding);
    panel->hide();
    m_host->layout()->addWidget(panel);
    m_panels[drawer] = panel;
}

void SidePanelColumn::showDrawer(std::optional<models::OpenDrawer> drawer)
{
    // A drawer without a panel here counts as none, so asking for it closes the column.
    if (drawer && !m_panels.contains(*drawer))
        drawer.reset();
    if (drawer == m_open)
        return;
    m_open = drawer;
    // Closing keeps the panel that was open until the column is shut.
    if (drawer)
        showOnly(drawer);
    m_transition->stop();
    // Starting from the current width avoids a jump when the direction changes midway: reopened at
    // 200, the column grows from 200 to 428.
    m_transition->setStartValue(width());
    m_transition->setEndValue(drawer ? kOpenWidth : 0);
    m_transition->start();
}

void SidePanelColumn::showOnly(std::optional<models::OpenDrawer> drawer)
{
    // An empty optional equals no key, so it hides every panel.
    for (const auto &[which, panel] : m_panels)
        panel->setVisible(which == drawer);
}

void SidePanelColumn::resizeEvent(QResizeEvent *)
{
    m_host->setGeometry(0, 0, kOpenWidth, height());
}

} // namespace kelvara::room
