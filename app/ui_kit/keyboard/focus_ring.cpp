#include "ui_kit/keyboard/focus_ring.h"

#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace kelvara::ui {
namespace {
constexpr qreal kRingWidth = 3;
} // namespace

void paintFocusRing(QPainter &painter, const QWidget *control, const QPainterPath &shape)
{
    const auto &colours = appUiColorsOf(control);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colours.outlineAccent, kRingWidth));
    painter.drawPath(shape);
    // The inner line parts the ring from a fill of the accent's own shade.
    QPainterPathStroker inner;
    inner.setWidth(kRingWidth + 1.5);
    const QPainterPath innerEdge = shape - inner.createStroke(shape);
    painter.setPen(QPen(colours.surface, 1));
    painter.drawPath(innerEdge);
    painter.restore();
}

QPainterPath focusRingRect(const QRectF &rect, qreal radius)
{
    // Half the ring's width in, its corners parallel to the control's own.
    const qreal half = kRingWidth / 2;
    QPainterPath path;
    const QRectF inset = rect.adjusted(half, half, -half, -half);
    const qreal r = std::clamp(radius - half, 0.0, std::min(inset.width(), inset.height()) / 2);
    path.addRoundedRect(inset, r, r);
    return path;
}

namespace {
class FocusRingLayer final : public QWidget {
public:
    FocusRingLayer(QWidget *control, std::function<QPainterPath()> shape)
        : QWidget(control)
        , m_shape(std::move(shape))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(control->rect());
        control->installEventFilter(this);
        raise();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(parentWidget()->rect());
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            update();
            break;
        default:
            break;
        }
        return false;
    }
    void paintEvent(QPaintEvent *) override
    {
        if (!parentWidget()->hasFocus())
            return;
        QPainter painter(this);
        paintFocusRing(painter, parentWidget(), m_shape());
    }

private:
    std::function<QPainterPath()> m_shape;
};
} // namespace

QWidget *addFocusRingLayer(QWidget *control, std::function<QPainterPath()> shape)
{
    return new FocusRingLayer(control, std::move(shape));
}

} // namespace kelvara::ui
