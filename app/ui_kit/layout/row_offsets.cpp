#include "ui_kit/layout/row_offsets.h"

#include <bit>

namespace kelvara::ui {
namespace {

std::size_t lowBit(std::size_t i)
{
    return i & (~i + 1);
}

} // namespace

qint64 RowOffsets::top(int row) const
{
    qint64 sum = 0;
    for (auto i = std::size_t(row); i > 0; i -= lowBit(i))
        sum += m_tree[i];
    return sum;
}

int RowOffsets::rowAt(qint64 y) const
{
    if (y < 0 || m_heights.empty())
        return -1;
    // Descends the tree: the most rows whose heights sum to no more than y.
    std::size_t position = 0;
    qint64 left = y;
    for (std::size_t step = std::bit_floor(m_heights.size()); step > 0; step >>= 1) {
        const std::size_t next = position + step;
        if (next <= m_heights.size() && m_tree[next] <= left) {
            position = next;
            left -= m_tree[next];
        }
    }
    return position < m_heights.size() ? int(position) : -1;
}

void RowOffsets::setHeight(int row, int height)
{
    const qint64 delta = qint64(height) - m_heights[std::size_t(row)];
    if (delta == 0)
        return;
    m_heights[std::size_t(row)] = height;
    for (auto i = std::size_t(row) + 1; i <= m_heights.size(); i += lowBit(i))
        m_tree[i] += delta;
}

void RowOffsets::insert(int row, const std::vector<int> &heights)
{
    if (std::size_t(row) != m_heights.size()) {
        m_heights.insert(m_heights.begin() + row, heights.begin(), heights.end());
        rebuildFrom(std::size_t(row));
        return;
    }
    // At the end: each new node sums its own height and the nodes it covers below it.
    for (const int height : heights) {
        m_heights.push_back(height);
        const std::size_t i = m_heights.size();
        qint64 node = height;
        for (std::size_t below = i - 1; below > i - lowBit(i); below -= lowBit(below))
            node += m_tree[below];
        m_tree.push_back(node);
    }
}

void RowOffsets::remove(int first, int count)
{
    const auto from = m_heights.begin() + first;
    m_heights.erase(from, from + count);
    rebuildFrom(std::size_t(first));
}

void RowOffsets::assign(std::vector<int> heights)
{
    m_heights = std::move(heights);
    rebuildFrom(0);
}

void RowOffsets::rebuildFrom(std::size_t first)
{
    // Nodes up to `first` cover only rows above it and stay; the others are sums of the
    // running prefix from there, or of the kept nodes where they reach above it.
    const std::size_t count = m_heights.size();
    m_tree.resize(count + 1);
    std::vector<qint64> prefix(count - first + 1);
    prefix[0] = top(int(first));
    for (std::size_t k = 0; first + k < count; ++k)
        prefix[k + 1] = prefix[k] + m_heights[first + k];
    for (std::size_t i = first + 1; i <= count; ++i) {
        const std::size_t from = i - lowBit(i);
        m_tree[i] = prefix[i - first] - (from >= first ? prefix[from - first] : top(int(from)));
    }
}

} // namespace kelvara::ui
