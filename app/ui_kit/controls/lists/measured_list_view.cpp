/*
 * Shows the top rows of a model in one scrolling column, with all geometry taken from the heights
 * kept in m_offsets. Hit testing, scrolling and painting read that table and never ask the
 * delegate for a size. Model and delegate changes correct it row by row and end in updateFrom,
 * which fits the scroll range and repaints. This works only while the table agrees with the
 * model's row count and the viewport width; inStep tests that, and doItemsLayout rebuilds
 * everything when it fails.
 */
#include "ui_kit/controls/lists/measured_list_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace kelvara::ui {

MeasuredListView::MeasuredListView(QWidget *parent)
    : QAbstractItemView(parent)
{
    // Makes the scroll bar value a distance in pixels, which verticalOffset then subtracts from
    // the row tops as it is.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void MeasuredListView::setModel(QAbstractItemModel *model)
{
    // The connection below goes to a lambda and cannot be cut by naming a slot, so all links of
    // this signal to the view are dropped. Otherwise a replaced model that lives on would still
    // trigger updateFrom.
    if (this->model())
        disconnect(this->model(), &QAbstractItemModel::rowsRemoved, this, nullptr);
    QAbstractItemView::setModel(model);
    if (model)
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &parent, int first) {
                    if (!parent.isValid())
                        updateFrom(first);
                });
    doItemsLayout();
}

void MeasuredListView::setRowDelegate(QAbstractItemDelegate *delegate)
{
    // Must come before the disconnect, since this call makes the base connection that is then
    // removed.
    setItemDelegate(delegate);
    // The base view lays every row out on any changed hint.
    disconnect(delegate, &QAbstractItemDelegate::sizeHintChanged, this, nullptr);
    connect(delegate, &QAbstractItemDelegate::sizeHintChanged, this,
            [this](const QModelIndex &index) { remeasureRows(index.row(), index.row()); });
    doItemsLayout();
}

// Offers the delegate the full viewport width with no height, so that wrapped text can be
// measured. An invalid size hint has height -1 and counts as 0. Model and delegate must be set,
// which the callers check first.
int MeasuredListView::measure(int row) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = QRect(0, 0, viewport()->width(), 0);
    const QModelIndex index = model()->index(row, 0, rootIndex());
    return std::max(0, itemDelegate()->sizeHint(option, index).height());
}

// Whether the offsets match the model once `rowsDelta` rows are added (or taken, negative).
bool MeasuredListView::inStep(int rowsDelta) const
{
    // After an insertion of 3 rows into 10, the table still holds 10 and the model reports 13, so
    // a delta of 3 matches. A measured width of -1 never equals a viewport width and so forces a
    // full layout.
    return model() && itemDelegate() && m_measuredWidth == viewport()->width() &&
           m_offsets.count() + rowsDelta == model()->rowCount(rootIndex());
}

void MeasuredListView::doItemsLayout()
{
    m_measuredWidth = viewport()->width();
    std::vector<int> heights;
    if (model() && itemDelegate()) {
        const int rows = model()->rowCount(rootIndex());
        heights.reserve(std::size_t(rows));
        for (int row = 0; row < rows; ++row)
            heights.push_back(measure(row));
    }
    // The new heights must be in place before the base call, which runs updateGeometries and so
    // reads their total.
    m_offsets.assign(std::move(heights));
    QAbstractItemView::doItemsLayout();
}

void MeasuredListView::remeasureRows(int first, int last)
{
    if (!inStep(0)) {
        doItemsLayout();
        return;
    }
    // Clamping also covers an invalid index, whose row is -1: first becomes 0 and last stays -1,
    // so the loop measures nothing and only the refresh follows.
    first = std::max(0, first);
    last = std::min(last, m_offsets.count() - 1);
    for (int row = first; row <= last; ++row)
        m_offsets.setHeight(row, measure(row));
    updateFrom(first);
}

void MeasuredListView::updateFrom(int row)
{
    // Comes first because a smaller range can pull the scroll value back, and the offset read
    // below has to be the final one.
    updateGeometries();
    // The rows from the changed one down move; those above stay as painted.
    const qint64 top = row < m_offsets.count() ? m_offsets.top(row) : m_offsets.total();
    // A row at 500 with the view scrolled to 300 gives y = 200, so a 400 px viewport is repainted
    // from 200 down. A row starting above the view gives 0 and repaints all of it; one starting
    // below needs no repaint.
    const qint64 y = std::max<qint64>(0, top - verticalOffset());
    if (y < viewport()->height())
        viewport()->update(0, int(y), viewport()->width(), viewport()->height() - int(y));
}

void MeasuredListView::reset()
{
    QAbstractItemView::reset();
    doItemsLayout();
}

void MeasuredListView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    if (parent.isValid())
        return;
    const int added = end - start + 1;
    // The model already contains the new rows here, hence the delta. A start beyond the end of the
    // table has no place to insert at and also leads to a full layout.
    if (!inStep(added) || start > m_offsets.count()) {
        doItemsLayout();
        return;
    }
    std::vector<int> heights;
    heights.reserve(std::size_t(added));
    for (int row = start; row <= end; ++row)
        heights.push_back(measure(row));
    m_offsets.insert(start, heights);
    updateFrom(start);
}

// First half of a removal: the heights are dropped here, and the rowsRemoved handler from setModel
// later fits the range and repaints. Removing rows 2 to 4 of 10 leaves 7 heights beside 10 model
// rows in between.
void MeasuredListView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    if (parent.isValid())
        return;
    // The rows are gone once the model says so; until then the offsets run one step ahead.
    if (inStep(0) && end < m_offsets.count())
        m_offsets.remove(start, end - start + 1);
    else
        m_measuredWidth = -1; // measured again on the next change
}

void MeasuredListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                   const QList<int> &roles)
{
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    // Changes below the top level are not shown and are skipped. The roles are not looked at, so a
    // change of any role measures the rows again.
    if (!topLeft.isValid() || topLeft.parent().isValid())
        return;
    remeasureRows(topLeft.row(), bottomRight.row());
}

QRect MeasuredListView::visualRect(const QModelIndex &index) const
{
    // The empty rectangle tells scrollTo that there is nothing to show. Otherwise the result is in
    // viewport coordinates, negative at the top for rows scrolled past, and spans the full width.
    if (!index.isValid() || index.parent() != rootIndex() || index.row() >= m_offsets.count())
        return {};
    const qint64 top = m_offsets.top(index.row()) - verticalOffset();
    return {0, int(top), viewport()->width(), m_offsets.height(index.row())};
}

QModelIndex MeasuredListView::indexAt(const QPoint &point) const
{
    if (!model() || point.x() < 0 || point.x() >= viewport()->width())
        return {};
    // Adds the scroll offset to get from the viewport to the list: y = 50 in a view scrolled to
    // 300 looks up position 350.
    const int row = m_offsets.rowAt(qint64(point.y()) + verticalOffset());
    if (row < 0 || row >= model()->rowCount(rootIndex()))
        return {};
    return model()->index(row, 0, rootIndex());
}

void MeasuredListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    const QRect rect = visualRect(index);
    if (rect.isNull())
        return;
    const int page = viewport()->height();
    // The rectangle is relative to the viewport, so each case adds a shift to the present value;
    // setValue then keeps the result in range. The + 1 is there because QRect::bottom is the last
    // pixel inside the rectangle.
    int value = verticalScrollBar()->value();
    switch (hint) {
    case PositionAtTop:
        value += rect.top();
        break;
    case PositionAtBottom:
        value += rect.bottom() + 1 - page;
        break;
    case PositionAtCenter:
        value += rect.center().y() - page / 2;
        break;
    case EnsureVisible:
        // A row cut off above is aligned to the top. One cut off below moves up just enough: with
        // top 380, bottom 459 and a page of 400 the shift is min(380, 60) = 60. For a row taller
        // than the page the minimum is its top, so its beginning stays in view.
        if (rect.top() < 0)
            value += rect.top();
        else if (rect.bottom() >= page)
            value += std::min(rect.top(), rect.bottom() + 1 - page);
        break;
    }
    verticalScrollBar()->setValue(value);
}

QModelIndex MeasuredListView::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    return {}; // rows are read, not chosen
}

int MeasuredListView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

void MeasuredListView::updateGeometries()
{
    const int page = viewport()->height();
    verticalScrollBar()->setPageStep(page);
    // The largest value puts the end of the last row at the bottom edge: 1000 px of rows in a 400
    // px page give 0 to 600. Shorter content gives 0 and cannot scroll.
    verticalScrollBar()->setRange(0, int(std::max<qint64>(0, m_offsets.total() - page)));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

void MeasuredListView::resizeEvent(QResizeEvent *event)
{
    // Heights follow the width: every row is measured again, now rather than after a pause, and
    // before the base fits the range to the new size, which moves the rows in view.
    if (viewport()->width() != m_measuredWidth)
        doItemsLayout();
    QAbstractItemView::resizeEvent(event);
}

void MeasuredListView::paintEvent(QPaintEvent *event)
{
    if (!model() || !itemDelegate() || m_offsets.count() == 0)
        return;
    const QRect area = event->rect();
    const int offset = verticalOffset();
    int row = m_offsets.rowAt(qint64(area.top()) + offset);
    if (row < 0)
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int width = viewport()->width();
    // The smaller count guards a paint that falls between the two halves of a removal, when table
    // and model differ.
    const int rows = std::min(m_offsets.count(), model()->rowCount(rootIndex()));
    // The first row may begin above the painted area, so y can be negative: a top of 280 scrolled
    // by 300 starts at -20. Rows are drawn until one would begin below the area, and those of zero
    // height are passed over.
    for (qint64 y = m_offsets.top(row) - offset; row < rows && y <= area.bottom(); ++row) {
        const int height = m_offsets.height(row);
        if (height > 0) {
            option.rect = QRect(0, int(y), width, height);
            itemDelegate()->paint(&painter, option, model()->index(row, 0, rootIndex()));
        }
        y += height;
    }
}

} // namespace kelvara::ui
