#include "chat_kit/chat_item_model.h"

#include "chat_kit/list_difference.h"
#include "ui_kit/theme/motion_curves.h"

#include <algorithm>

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
    dropLeavingRows(false);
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
        if (animated && !movedFrom.contains(index)) {
            startMoving(row, now);
            m_rows[row].leaving = true;
            m_hasLeaving = true;
        } else {
            if (m_rows[row].startedMs >= 0)
                --m_moving;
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
        m_rows.insert(row, Row{tail[index], -1, false});
        if (grows)
            startMoving(row, now);
        endInsertRows();
        ++row;
        ++live;
    }

    for (const auto &kept : difference.kept) {
        if (m_items[first + kept.from] == tail[kept.to])
            continue;
        const int at = rowOfItem(first + kept.to);
        m_rows[at].item = tail[kept.to];
        Q_EMIT dataChanged(index(at), index(at));
    }
    m_items.resize(first);
    m_items.append(tail);
    m_keys.resize(first);
    m_keys.append(std::move(keys));
    if (m_moving > 0 && !m_ticker.isActive())
        m_ticker.start();
    QList<qsizetype> inserted = difference.inserted;
    for (auto &index : inserted)
        index += first;
    return inserted;
}

void ChatItemModel::removeRow(int row)
{
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    if (row < m_firstMoving && m_firstMoving != kNoneMoving)
        --m_firstMoving;
    endRemoveRows();
}

void ChatItemModel::startMoving(int row, qint64 now)
{
    m_rows[row].startedMs = now;
    m_firstMoving = std::min(m_firstMoving, row);
    ++m_moving;
}

qreal ChatItemModel::presenceAtRow(int row) const
{
    const Row &each = m_rows[row];
    if (each.startedMs < 0)
        return each.leaving ? 0 : 1;
    const qreal t = std::clamp(qreal(m_clock.elapsed() - each.startedMs) / kTransitionMs, 0.0, 1.0);
    return each.leaving ? 1 - shrinkCurve().valueForProgress(t) : growCurve().valueForProgress(t);
}

int ChatItemModel::rowOfItem(qsizetype itemIndex) const
{
    if (itemIndex < 0 || itemIndex >= m_items.size())
        return -1;
    // Leaving rows are moving ones: above the first moving row, rows and items match.
    if (!m_hasLeaving || itemIndex < m_firstMoving)
        return int(itemIndex);
    qsizetype live = m_firstMoving;
    for (int row = m_firstMoving; row < m_rows.size(); ++row) {
        if (m_rows[row].leaving)
            continue;
        if (live++ == itemIndex)
            return row;
    }
    return -1;
}

void ChatItemModel::finishTransitions()
{
    dropLeavingRows(false);
    for (auto &row : m_rows)
        row.startedMs = -1;
    m_moving = 0;
    m_firstMoving = kNoneMoving;
    m_ticker.stop();
    if (!m_rows.isEmpty())
        Q_EMIT presenceChanged(0, int(m_rows.size()) - 1);
}

void ChatItemModel::tick()
{
    const qint64 now = m_clock.elapsed();
    int first = -1;
    int last = -1;
    bool ended = false;
    // Rows above the first moving one are at rest: a long list is not walked every frame.
    for (int row = m_firstMoving; row < m_rows.size(); ++row) {
        Row &each = m_rows[row];
        if (each.startedMs < 0)
            continue;
        if (first < 0)
            first = row;
        last = row;
        if (now - each.startedMs >= kTransitionMs) {
            each.startedMs = -1;
            --m_moving;
            ended = ended || each.leaving;
        }
    }
    m_firstMoving = first >= 0 ? first : kNoneMoving;
    if (first >= 0)
        Q_EMIT presenceChanged(first, last);
    if (ended)
        dropLeavingRows(true);
    if (m_moving <= 0) {
        m_moving = 0;
        m_ticker.stop();
    }
}

void ChatItemModel::dropLeavingRows(bool finishedOnly)
{
    if (!m_hasLeaving)
        return;
    bool stillLeaving = false;
    for (int row = int(m_rows.size()) - 1; row >= m_firstMoving; --row) {
        const Row &each = m_rows[row];
        if (!each.leaving)
            continue;
        const bool shrinking = each.startedMs >= 0;
        if (finishedOnly && shrinking) {
            stillLeaving = true;
            continue;
        }
        if (shrinking) // cut short by newer items
            --m_moving;
        removeRow(row);
    }
    m_hasLeaving = stillLeaving;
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
