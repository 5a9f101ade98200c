#pragma once

#include "ui_kit/layout/row_offsets.h"

#include <QAbstractItemView>

namespace kelvara::ui {

// A vertical list of painted rows of any height that measures a row only when it comes or
// changes: the rows' offsets are kept incrementally, so a row appended to a long list costs
// its own measure, not a layout of every row. Only the rows in view are painted. Every row is
// measured again when the width changes or doItemsLayout() is asked for (a theme, a language).
class MeasuredListView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit MeasuredListView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    // The delegate's size hints are taken row by row: a changed hint measures its row again.
    void setRowDelegate(QAbstractItemDelegate *delegate);

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    void doItemsLayout() override;
    // These rows changed height.
    void remeasureRows(int first, int last);
    [[nodiscard]] const RowOffsets &rowOffsets() const { return m_offsets; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;
    void reset() override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &) const override { return false; }
    void setSelection(const QRect &, QItemSelectionModel::SelectionFlags) override {}
    QRegion visualRegionForSelection(const QItemSelection &) const override { return {}; }

private:
    [[nodiscard]] int measure(int row) const;
    [[nodiscard]] bool inStep(int rowsDelta) const;
    void updateFrom(int row);

    RowOffsets m_offsets;
    int m_measuredWidth = -1;
};

} // namespace kelvara::ui
