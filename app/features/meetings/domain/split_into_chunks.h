#pragma once

#include <QList>

#include <algorithm>
#include <cassert>

namespace kelvara::meetings {

// Consecutive chunks of `size` items, the last one shorter when the count is not a multiple.
template <typename T> QList<QList<T>> splitIntoChunks(const QList<T> &items, qsizetype size)
{
    assert(size > 0);
    QList<QList<T>> chunks;
    if (size <= 0)
        return chunks;
    for (qsizetype start = 0; start < items.size(); start += size)
        chunks.append(items.mid(start, std::min(size, items.size() - start)));
    return chunks;
}

} // namespace kelvara::meetings
