/*
 * Paints a square icon rotated by a stored fraction of a turn and repaints only when that fraction
 * changes.
 */
#include "ui_kit/controls/animation/turning_icon.h"

#include "ui_kit/painting/kit_painting.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QPainter>

namespace kelvara::ui {

TurningIcon::TurningIcon(QString asset, int size, QWidget *parent)
    : QWidget(parent)
    , m_asset(std::move(asset))
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TurningIcon::setTurn(qreal turn)
{
    if (turn == m_turn)
        return;
    m_turn = turn;
    update();
}

void TurningIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    // The transform added last applies first: the centre moves to the origin, the icon turns, then
    // moves back. A turn of 0.25 gives 90 degrees clockwise.
    p.translate(box.center());
    p.rotate(m_turn * 360);
    p.translate(-box.center());
    paintSvg(p, m_asset, box, appUiColorsOf(this).iconPrimary);
}

} // namespace kelvara::ui
