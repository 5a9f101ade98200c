#include "ui_kit/layout/row_offsets.h"

#include <gtest/gtest.h>

#include <numeric>

using kelvara::ui::RowOffsets;

namespace {

// Every top, and the row at each height, against plain sums.
void expectMatches(const RowOffsets &offsets, const std::vector<int> &heights)
{
    ASSERT_EQ(offsets.count(), int(heights.size()));
    qint64 top = 0;
    for (int row = 0; row < int(heights.size()); ++row) {
        EXPECT_EQ(offsets.top(row), top) << "row " << row;
        for (int y = 0; y < heights[std::size_t(row)]; ++y)
            EXPECT_EQ(offsets.rowAt(top + y), row) << "y " << top + y;
        top += heights[std::size_t(row)];
    }
    EXPECT_EQ(offsets.total(), top);
    EXPECT_EQ(offsets.rowAt(top), -1);
    EXPECT_EQ(offsets.rowAt(-1), -1);
}

} // namespace

TEST(RowOffsets, AppendsChangesInsertsAndRemovesKeepEveryOffset)
{
    RowOffsets offsets;
    std::vector<int> heights;
    expectMatches(offsets, heights);
    for (int i = 0; i < 37; ++i) {
        const int height = (i * 7) % 5; // zero heights among them
        offsets.insert(offsets.count(), {height});
        heights.push_back(height);
        expectMatches(offsets, heights);
    }
    offsets.setHeight(12, 40);
    heights[12] = 40;
    expectMatches(offsets, heights);
    offsets.insert(3, {9, 0, 4});
    heights.insert(heights.begin() + 3, {9, 0, 4});
    expectMatches(offsets, heights);
    offsets.remove(5, 6);
    heights.erase(heights.begin() + 5, heights.begin() + 11);
    expectMatches(offsets, heights);
    offsets.remove(offsets.count() - 4, 4);
    heights.resize(heights.size() - 4);
    expectMatches(offsets, heights);
    offsets.insert(offsets.count(), {1, 2, 3});
    heights.insert(heights.end(), {1, 2, 3});
    expectMatches(offsets, heights);
    offsets.assign({5});
    expectMatches(offsets, {5});
}
