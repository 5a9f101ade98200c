/*
 * Stacks five widgets in one parent and sets their geometry by hand, with no QLayout. A tab change
 * or a resize works out a new target for the content's indent. The first placement takes it at
 * once, as does a change while the widget isn't visible; otherwise the indent slides there. Each
 * animation step stores the indent in m_indent and lays out the whole stack again.
 */
#include "features/home/ui/home_shell_layout.h"

#include "features/home/domain/home_layout_rules.h"

#include <QVariantAnimation>

namespace kelvara::home {
namespace {

constexpr int aboutFromFoot = 24;
constexpr int topBarLeft = 12;
constexpr int actionsFromRight = 32;
constexpr int actionsFromFoot = 24;

} // namespace

HomeShellLayout::HomeShellLayout(Layers layers, QWidget *parent)
    : QWidget(parent)
    , m_layers(layers)
{
    // All five pointers must be set: they are used here and in place() without a null check.
    for (QWidget *layer :
         {m_layers.about, m_layers.content, m_layers.topBar, m_layers.sideMenu, m_layers.actions}) {
        layer->setParent(this);
        layer->raise(); // in the order given: the last lies on top
    }
}

void HomeShellLayout::setTab(core::HomeTab tab)
{
    m_tab = tab;
    follow();
}

void HomeShellLayout::setSideMenuShown(bool shown)
{
    m_sideMenuShown = shown;
    m_layers.sideMenu->setVisible(shown);
}

void HomeShellLayout::finishAnimations()
{
    // Jumping to the end delivers the last value through valueChanged, so the layers are placed
    // before this returns.
    if (m_move)
        m_move->setCurrentTime(m_move->duration());
}

void HomeShellLayout::resizeEvent(QResizeEvent *)
{
    follow();
    // follow() returns early when the target is unchanged, yet the new size still has to reach the
    // layers.
    place();
}

void HomeShellLayout::follow()
{
    const QPoint target = branchIndent(width(), m_tab);
    // Compared with the target, not the drawn indent, so a resize during a slide doesn't restart
    // it.
    if (target == m_target && m_placed)
        return;
    m_target = target;
    if (!m_placed || !isVisible()) {
        // The first placement stands at once.
        m_placed = width() > 0;
        m_indent = target;
        place();
        return;
    }
    // The new slide starts from m_indent, so turning back halfway shows no jump.
    if (m_move)
        m_move->stop();
    auto *move = new QVariantAnimation(this);
    move->setDuration(200);
    move->setStartValue(QPointF(m_indent));
    move->setEndValue(QPointF(target));
    move->setEasingCurve(QEasingCurve::InOutCubic);
    connect(move, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_indent = value.toPointF().toPoint();
        place();
    });
    m_move = move;
    move->start(QAbstractAnimation::DeleteWhenStopped);
}

void HomeShellLayout::place()
{
    const QRect area = rect();
    const QSize about = m_layers.about->sizeHint();
    m_layers.about->setGeometry((area.width() - about.width()) / 2,
                                area.height() - aboutFromFoot - about.height(), about.width(),
                                about.height());
    // Only the left and top edges move: in 1000x700 an indent of (100, 72) leaves the content
    // 900x628.
    m_layers.content->setGeometry(area.adjusted(m_indent.x(), m_indent.y(), 0, 0));
    m_layers.topBar->setGeometry(topBarLeft, 0, area.width() - topBarLeft,
                                 m_layers.topBar->sizeHint().height());
    m_layers.sideMenu->setGeometry(0, 0, m_layers.sideMenu->sizeHint().width(), area.height());
    const QSize actions = m_layers.actions->sizeHint();
    m_layers.actions->setGeometry(area.width() - actionsFromRight - actions.width(),
                                  area.height() - actionsFromFoot - actions.height(),
                                  actions.width(), actions.height());
}

} // namespace kelvara::home
