/*
 * Turns a change of the item list into row inserts, removals and data changes, and lets animated
 * rows grow or shrink over time. A removed item's row stays among the rows while it shrinks, so
 * item indexes have to be translated into row numbers. The moving rows are kept as a sorted list
 * of row numbers, which each insert or removal shifts along. A timer walks only that list,
 * announces the changed heights and then deletes the rows that have finished leaving.
 */
#include "chat_kit/chat_item_model.h"

#include "chat_kit/list_difference.h"
#include "ui_kit/theme/motion_curves.h"

#include <algorithm>
#include <utility>

namespace kelvara::chat_kit {
namespace {

QStringList keysOf(const QList<ChatItem> &items)
{
    QStringList keys;
    keys.reserve(items.size());
    for (const auto &item : items)
        keys.append(chatItemKey(item));
    return keys;
}

// Fast at first, then settling: as control points these give a starting slope of 0.46 / 0.25,
// about 1.8, and an end slope of 0.06 / 0.55, about 0.1.
const QEasingCurve &growCurve()
{
    static const QEasingCurve curve = ui::cubicCurve({0.25, 0.46}, {0.45, 0.94});
    return curve;
}

const QEasingCurve &shrinkCurve()
{
    static const QEasingCurve curve = ui::cubicCurve({0.55, 0.085}, {0.68, 0.53});
    return curve;
}

} // namespace

ChatItemModel::ChatItemModel(QObject *parent)
    : QAbstractListModel(parent)
{
    m_clock.start();
    // Roughly 60 ticks a second, but only while rows move: replaceFrom() starts the timer and
    // tick() stops it.
    m_ticker.setInterval(16);
    connect(&m_ticker, &QTimer::timeout, this, &ChatItemModel::tick);
}

QList<qsizetype> ChatItemModel::setItems(const QList<ChatItem> &items, bool animated)
{
    return replaceFrom(0, items, animated);
}

QList<qsizetype> ChatItemModel::replaceFrom(qsizetype first, const QList<ChatItem> &tail,
                                            bool animated)
{
    dropLeavingRows();
    first = std::clamp<qsizetype>(first, 0, m_items.size());
    QStringList keys = keysOf(tail);
    const auto difference = listDifference(m_keys.mid(first), keys);
    const qint64 now = m_clock.elapsed();

    // Rows match the old items one to one here; descending removal keeps indexes valid.
    QList<qsizetype> out = difference.removed;
    for (const auto &move : difference.moved)
        out.append(move.from);
    std::ranges::sort(out, std::greater<>());
    QList<qsizetype> movedFrom;
    for (const auto &move : difference.moved)
        movedFrom.append(move.from);
    for (const auto index : out) {
        const int row = int(first + index);
        // A moved item's old row goes at once even when animated: its key is inserted again at the
        // new place and would otherwise show twice.
        if (animated && !movedFrom.contains(index)) {
            startMoving(row, now);
            m_rows[row].leaving = true;
            ++m_leaving;
        } else {
            removeRow(row);
        }
    }

    QList<qsizetype> in = difference.inserted;
    for (const auto &move : difference.moved)
        in.append(move.to);
    std::ranges::sort(in);
    // Live rows seen so far: inserting in ascending order walks the rows once.
    int row = int(first);
    qsizetype live = 0;
    // Going from A, B, C to A, X, C with B animated out, index 1 is inserted: A counts as live, B
    // is skipped as leaving, and X goes in at row 2, above C.
    for (const auto index : in) {
        while (live < index) {
            if (!m_rows[row].leaving)
                ++live;
            ++row;
        }
        while (row < m_rows.size() && m_rows[row].leaving)
            ++row;
        const bool grows =
            animated && std::ranges::find(difference.inserted, index) != difference.inserted.end();
        beginInsertRows({}, row, row);
        insertRow(row, tail[index]);
        // The start is set before endInsertRows(), whose signal can make a view measure the row:
        // it then gets the starting height, not the full one.
        if (grows)
            startMoving(row, now);
        endInsertRows();
        ++row;
        ++live;
    }

    // An item that kept its key can still differ, such as an edited message. `from` counts in the
    // old items, so m_items is replaced only after this loop.
    for (const auto &kept : difference.kept) {
        if (m_items[first + kept.from] == tail[kept.to])
            continue;
        const int at = rowOfItem(first + kept.to);
        m_rows[at].item = tail[kept.to];
        Q_EMIT dataChanged(index(at), index(at));
    }
    // The row signals above went out while items() still held the old list; a slot on them has to
    // read itemAtRow().
    m_items.resize(first);
    m_items.append(tail);
    m_keys.resize(first);
    m_keys.append(std::move(keys));
    if (!m_movingRows.empty() && !m_ticker.isActive())
        m_ticker.start();
    QList<qsizetype> inserted = difference.inserted;
    for (auto &index : inserted)
        index += first;
    return inserted;
}

// The caller wraps this in beginInsertRows() and endInsertRows(), unlike removeRow(), which does
// both itself.
void ChatItemModel::insertRow(int row, const ChatItem &item)
{
    m_rows.insert(row, Row{item, -1, false});
    for (auto at = std::ranges::lower_bound(m_movingRows, row); at != m_movingRows.end(); ++at)
        ++*at;
}

void ChatItemModel::removeRow(int row)
{
    beginRemoveRows({}, row, row);
    if (m_rows[row].leaving)
        --m_leaving;
    m_rows.removeAt(row);
    // The row may be off the moving list already, as tick() strikes finished rows before it
    // removes them.
    auto at = std::ranges::lower_bound(m_movingRows, row);
    if (at != m_movingRows.end() && *at == row)
        at = m_movingRows.erase(at);
    for (; at != m_movingRows.end(); ++at)
        --*at;
    endRemoveRows();
}

void ChatItemModel::startMoving(int row, qint64 now)
{
    m_rows[row].startedMs = now;
    const auto at = std::ranges::lower_bound(m_movingRows, row);
    if (at == m_movingRows.end() || *at != row)
        m_movingRows.insert(at, row);
}

// Backdates the longest-moving rows past the limit by a whole transition, so the same tick() finds
// them finished: of 70 moving rows, the 6 that started first end now.
void ChatItemModel::restOldest(qint64 now)
{
    if (m_movingRows.size() <= kMostMoving)
        return;
    std::vector<int> oldest = m_movingRows;
    std::ranges::stable_sort(oldest, {}, [this](int row) { return m_rows[row].startedMs; });
    oldest.resize(m_movingRows.size() - kMostMoving);
    for (const int row : oldest)
        m_rows[row].startedMs = now - kTransitionMs;
}

// Joins neighbours into one signal, so 3, 4, 5, 9 gives (3, 5) and (9, 9). The rows must be
// ascending.
void ChatItemModel::emitRuns(const std::vector<int> &rows)
{
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t last = i;
        while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1)
            ++last;
        Q_EMIT presenceChanged(rows[i], rows[last]);
        i = last + 1;
    }
}

qreal ChatItemModel::presenceAtRow(int row) const
{
    const Row &each = m_rows[row];
    // A leaving row is at rest only between the end of its shrinking and its removal in tick(),
    // with no height left.
    if (each.startedMs < 0)
        return each.leaving ? 0 : 1;
    const qreal t = std::clamp(qreal(m_clock.elapsed() - each.startedMs) / kTransitionMs, 0.0, 1.0);
    return each.leaving ? 1 - shrinkCurve().valueForProgress(t) : growCurve().valueForProgress(t);
}

// With leaving rows 1 and 3, item 2 starts at row 2, is pushed to 3 by the first and to 4 by the
// second. This relies on m_movingRows being ascending.
int ChatItemModel::rowOfItem(qsizetype itemIndex) const
{
    if (itemIndex < 0)
        return -1;
    // Leaving rows are moving ones: each above the item moves it a row down.
    auto row = itemIndex;
    if (m_leaving > 0) {
        for (const int moving : m_movingRows) {
            if (moving > row)
                break;
            if (m_rows[moving].leaving)
                ++row;
        }
    }
    return row < m_rows.size() ? int(row) : -1;
}

// Leaving rows go first because their removal renumbers the others. The moving list is emptied
// before the signals, so transitioning() is already false in their slots.
void ChatItemModel::finishTransitions()
{
    dropLeavingRows();
    const std::vector<int> moved = std::exchange(m_movingRows, {});
    for (const int row : moved)
        m_rows[row].startedMs = -1;
    m_ticker.stop();
    emitRuns(moved);
}

void ChatItemModel::tick()
{
    const qint64 now = m_clock.elapsed();
    restOldest(now);
    // Only the moving rows are walked: a long list at rest costs nothing a frame.
    const std::vector<int> moved = m_movingRows;
    std::vector<int> gone;
    std::erase_if(m_movingRows, [&](int row) {
        Row &each = m_rows[row];
        if (now - each.startedMs < kTransitionMs)
            return false;
        each.startedMs = -1;
        if (each.leaving)
            gone.push_back(row);
        return true;
    });
    // Announced from the copy taken before the erasing, so finished rows report their final height
    // too, and before any removal, while the row numbers still hold.
    emitRuns(moved);
    for (auto row = gone.rbegin(); row != gone.rend(); ++row)
        removeRow(*row);
    if (m_movingRows.empty())
        m_ticker.stop();
}

void ChatItemModel::dropLeavingRows()
{
    // Bottom up, so the rows still to look at keep their places.
    for (auto i = qsizetype(m_movingRows.size()) - 1; i >= 0 && m_leaving > 0; --i) {
        const int row = m_movingRows[std::size_t(i)];
        if (m_rows[row].leaving)
            removeRow(row);
    }
}

int ChatItemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ChatItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::DisplayRole)
        return {};
    return QString(chatItemKey(m_rows[index.row()].item));
}

} // namespace kelvara::chat_kit
