#pragma once

#include <QtGlobal>

#include <vector>

namespace kelvara::ui {

// Row heights of a vertical list with the offset of each row: a row's top, the total and the
// row at a height each cost O(log n) (a Fenwick tree), and a changed or appended row costs
// O(log n) to update, so a long list that grows at its end never sums every row again.
// Inserting or removing rows before the end sums again from the first row it moves.
class RowOffsets {
public:
    [[nodiscard]] int count() const { return int(m_heights.size()); }
    [[nodiscard]] int height(int row) const { return m_heights[std::size_t(row)]; }
    // The sum of the heights above the row; count() gives the total.
    [[nodiscard]] qint64 top(int row) const;
    [[nodiscard]] qint64 total() const { return top(count()); }
    // The row whose span [top, top + height) holds y; -1 outside every row.
    [[nodiscard]] int rowAt(qint64 y) const;

    void setHeight(int row, int height);
    void insert(int row, const std::vector<int> &heights);
    void remove(int first, int count);
    void assign(std::vector<int> heights);

private:
    void rebuildFrom(std::size_t first);

    std::vector<int> m_heights;
    std::vector<qint64> m_tree =
        std::vector<qint64>(1, 0); // 1-based: node i sums the heights of rows (i - lowbit(i), i]
};

} // namespace kelvara::ui
