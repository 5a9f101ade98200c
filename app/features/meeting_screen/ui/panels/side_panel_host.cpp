/*
 * Keeps one widget per drawer in a stacked layout, with an empty widget standing for "nothing
 * shown". Both storing and lookup go through slotOf, so drawers that share a panel resolve to the
 * same entry.
 */
#include "features/meeting_screen/ui/panels/side_panel_host.h"

#include <QPainterPath>
#include <QRegion>
#include <QStackedLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

models::OpenDrawer slotOf(models::OpenDrawer drawer)
{
    return drawer == models::OpenDrawer::uniqueInvites ? models::OpenDrawer::participants : drawer;
}

} // namespace

SidePanelHost::SidePanelHost(QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
    , m_nothing(new QWidget(this))
{
    setObjectName(u"sidePanelHost"_s);
    m_stack->setContentsMargins(0, 0, 0, 0);
    // The first widget added becomes the current one, so the host starts out showing nothing.
    m_stack->addWidget(m_nothing);
}

void SidePanelHost::setPanel(models::OpenDrawer drawer, QWidget *panel)
{
    const models::OpenDrawer slot = slotOf(drawer);
    // A second panel for the same slot replaces and destroys the first. Adding does not select it;
    // showDrawer does that.
    if (auto found = m_panels.find(slot); found != m_panels.end()) {
        m_stack->removeWidget(found->second);
        delete found->second;
    }
    // The panels take the host's width, whatever width they asked for alone.
    panel->setMinimumWidth(0);
    panel->setMaximumWidth(QWIDGETSIZE_MAX);
    m_panels[slot] = panel;
    m_stack->addWidget(panel);
}

bool SidePanelHost::holds(models::OpenDrawer drawer) const
{
    return m_panels.contains(slotOf(drawer));
}

void SidePanelHost::showDrawer(std::optional<models::OpenDrawer> drawer)
{
    // No drawer and a drawer without a panel both end up at end(), and so at the empty widget.
    const auto found = drawer ? m_panels.find(slotOf(*drawer)) : m_panels.end();
    m_stack->setCurrentWidget(found == m_panels.end() ? m_nothing : found->second);
}

QWidget *SidePanelHost::shownPanel() const
{
    QWidget *shown = m_stack->currentWidget();
    return shown == m_nothing ? nullptr : shown;
}

void SidePanelHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    QPainterPath corners;
    corners.addRoundedRect(rect(), kCornerRadius, kCornerRadius);
    // A mask clips the child panels too, which rounding the host's own background would not.
    setMask(QRegion(corners.toFillPolygon().toPolygon()));
}

} // namespace kelvara::room
