/*
 * Stacks the meeting view, a thin padding, the control row and a menu sheet, and moves the sheet
 * between its smallest and largest size. The sheet's height is kept as a fraction of the space
 * above the control row. Drags on the handle and animation frames both go through setSheetSize,
 * which clamps the fraction, lays everything out again and reports when the sheet opens or closes.
 * Mouse input comes from the handle and the shield through the event filter.
 */
#include "features/meeting_screen/ui/handset/pull_up_menu_scaffold.h"

#include "ui_kit/theme/theme_extensions.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

// Vertical travel in pixels that still counts as a tap: a move of 4 stays a tap, 5 starts a drag.
constexpr int kDragSlop = 4;
constexpr int kGripWidth = 36;
constexpr int kGripHeight = 4;

// The sheet's card with rounded top corners.
class SheetCard final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        const qreal r = PullUpMenuScaffold::kRadius;
        // The rectangle runs one radius past the bottom edge, so the lower rounded corners are
        // clipped away and the card meets the control row squarely.
        card.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, r), r, r);
        painter.fillPath(card, ui::appUiColorsOf(this).backgroundRaised);
    }
};

// The grip the sheet is pulled by.
class SheetHandle final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF grip((width() - kGripWidth) / 2.0, (height() - kGripHeight) / 2.0, kGripWidth,
                          kGripHeight);
        QPainterPath path;
        path.addRoundedRect(grip, kGripHeight / 2.0, kGripHeight / 2.0);
        painter.fillPath(path, ui::appUiColorsOf(this).outlineNeutral);
    }
};

} // namespace

// Two Bezier segments joined at (0.198, 0.541): at 500 ms the sheet covers 54 % of its way in the
// first 99 ms. The last point must stay (1, 1) for the motion to end on the target.
QEasingCurve PullUpMenuScaffold::sheetCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment({0.056, 0.024}, {0.108, 0.3085}, {0.198, 0.541});
    curve.addCubicBezierSegment({0.3655, 1.0}, {0.5465, 0.989}, {1.0, 1.0});
    return curve;
}

PullUpMenuScaffold::PullUpMenuScaffold(QWidget *view, QWidget *controlRow, QWidget *entries,
                                       qreal largestSize, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
    , m_sheet(new SheetCard(this))
    , m_handle(new SheetHandle(m_sheet))
    , m_shield(new QWidget(this))
    , m_largest(largestSize)
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(u"pullUpMenuScaffold"_s);
    m_sheet->setObjectName(u"pullUpSheet"_s);
    m_handle->setObjectName(u"pullUpHandle"_s);
    m_shield->setObjectName(u"pullUpShield"_s);
    m_view->setParent(this);
    m_shield->hide();
    m_handle->installEventFilter(this);
    m_shield->installEventFilter(this);
    m_animation->setDuration(kAnimationMs);
    m_animation->setEasingCurve(sheetCurve());
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setSheetSize(value.toReal()); });
    // Both QPointers are still null here, so this adopts the two widgets through the same path as
    // a later change of layout.
    setContent(controlRow, entries, largestSize);
}

// Takes ownership of both widgets and deletes the ones they replace; passing the current widget
// again keeps it. The entries become children of the sheet, so they move with it and are clipped
// by it.
void PullUpMenuScaffold::setContent(QWidget *controlRow, QWidget *entries, qreal largestSize)
{
    if (m_controlRow != controlRow) {
        delete m_controlRow.data();
        m_controlRow = controlRow;
        controlRow->setParent(this);
        controlRow->show();
    }
    if (m_entries != entries) {
        delete m_entries.data();
        m_entries = entries;
        entries->setParent(m_sheet);
        entries->show();
    }
    // A layout without a menu keeps only the padding.
    m_sheet->setVisible(largestSize > kSmallestSize);
    // Raised to the smallest size before bounded() runs, because std::clamp needs its lower limit
    // not to exceed the upper one.
    m_largest = std::max(largestSize, kSmallestSize);
    m_size = bounded(m_size);
    relayout();
}

bool PullUpMenuScaffold::expanded() const
{
    // Compares in whole percent, so a tiny remainder does not count as open: 0.064 rounds to 0.06
    // and is closed, 0.066 rounds to 0.07 and is open.
    return std::round(m_size * 100) / 100 > kSmallestSize;
}

qreal PullUpMenuScaffold::bounded(qreal size) const
{
    return std::clamp(size, kSmallestSize, m_largest);
}

void PullUpMenuScaffold::animateMenuSheet(qreal size)
{
    m_animation->stop();
    // Starts from the present size, so turning round halfway does not make the sheet jump.
    m_animation->setStartValue(m_size);
    m_animation->setEndValue(bounded(size));
    m_animation->start();
}

void PullUpMenuScaffold::setSheetSize(qreal size)
{
    m_size = bounded(size);
    relayout();
    const bool now = expanded();
    if (now != m_wasExpanded) {
        m_wasExpanded = now;
        // The shield goes above the view and the sheet above the shield, so the handle can still
        // be grabbed while the view is blocked.
        m_shield->setVisible(now);
        m_shield->raise();
        m_sheet->raise();
        Q_EMIT expandedChanged(now);
    }
}

int PullUpMenuScaffold::availableHeight() const
{
    const int row =
        m_controlRow ? qMax(m_controlRow->sizeHint().height(), m_controlRow->minimumHeight()) : 0;
    return qMax(0, height() - row);
}

void PullUpMenuScaffold::relayout()
{
    const int available = availableHeight();
    // With 700 px above the row the padding is 42 and the view 658 high; a sheet at 0.5 is 350
    // high and covers the view's lower 308 px.
    const int padding = qRound(available * kSmallestSize);
    m_view->setGeometry(0, 0, width(), available - padding);
    m_shield->setGeometry(m_view->geometry());
    const int sheetHeight = qRound(available * m_size);
    m_sheet->setGeometry(0, available - sheetHeight, width(), sheetHeight);
    m_handle->setGeometry(0, 0, width(), padding);
    // Sized for the largest sheet, not the current one, so the entries are uncovered as the sheet
    // rises instead of being squeezed on each frame.
    if (m_entries)
        m_entries->setGeometry(0, padding, width(),
                               qMax(0, qRound(available * m_largest) - padding));
    if (m_controlRow)
        m_controlRow->setGeometry(0, available, width(), height() - available);
    m_sheet->raise();
}

void PullUpMenuScaffold::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool PullUpMenuScaffold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_shield && event->type() == QEvent::MouseButtonRelease) {
        animateMenuSheet(kSmallestSize);
        return true;
    }
    if (watched == m_handle)
        handleDrag(event);
    return QWidget::eventFilter(watched, event);
}

// A tap on the handle toggles the sheet; a drag moves it and lets it snap to the nearer end.
void PullUpMenuScaffold::handleDrag(QEvent *event)
{
    // At least 1, as the drag divides by it.
    const int available = qMax(1, availableHeight());
    if (event->type() == QEvent::MouseButtonPress) {
        m_animation->stop();
        m_pressAt = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        m_pressSize = m_size;
        m_dragged = false;
    } else if (event->type() == QEvent::MouseMove && m_pressAt) {
        // Global coordinates, because the handle moves with the sheet and local ones would shift
        // under the pointer.
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        const int rise = m_pressAt->y() - at.y();
        // Once set it stays set until the next press, so dragging back to the start does not turn
        // into a tap.
        m_dragged = m_dragged || std::abs(rise) > kDragSlop;
        if (m_dragged)
            setSheetSize(m_pressSize + qreal(rise) / available);
    } else if (event->type() == QEvent::MouseButtonRelease && m_pressAt) {
        // For a largest size of 0.5 the halfway point is 0.28: a drag let go at 0.30 opens fully,
        // one at 0.25 closes. A drag that stopped exactly at an end needs no animation.
        m_pressAt.reset();
        if (!m_dragged)
            animateMenuSheet(expanded() ? kSmallestSize : m_largest);
        else if (m_size != kSmallestSize && m_size != m_largest)
            animateMenuSheet(m_size - kSmallestSize > (m_largest - kSmallestSize) / 2
                                 ? m_largest
                                 : kSmallestSize);
    }
}

} // namespace kelvara::room
