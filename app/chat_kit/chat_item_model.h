#pragma once

#include "chat_kit/chat_items.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QTimer>

#include <cstddef>
#include <vector>

namespace kelvara::chat_kit {

// The list's rows: the items last given, plus removed ones while they shrink away. New rows
// grow in and removed ones shrink out over 300 ms; a row's presence (0 to 1) scales its
// height. A message whose id stays keeps its row.
class ChatItemModel final : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kTransitionMs = 300;
    // Past this many moving rows a frame brings the oldest to rest: it measures a screenful
    // of rows however fast messages come.
    static constexpr std::size_t kMostMoving = 64;

    explicit ChatItemModel(QObject *parent = nullptr);

    // Applies the difference to the new items; returns the indexes of the inserted items.
    QList<qsizetype> setItems(const QList<ChatItem> &items, bool animated = true);
    // The same for a list whose items before `first` are unchanged: `tail` replaces the rest,
    // and only the rest is compared.
    QList<qsizetype> replaceFrom(qsizetype first, const QList<ChatItem> &tail,
                                 bool animated = true);
    [[nodiscard]] const QList<ChatItem> &items() const { return m_items; }

    [[nodiscard]] const ChatItem &itemAtRow(int row) const { return m_rows[row].item; }
    [[nodiscard]] qreal presenceAtRow(int row) const;
    [[nodiscard]] bool leavingAtRow(int row) const { return m_rows[row].leaving; }
    // The row of a live item; -1 when out of range.
    [[nodiscard]] int rowOfItem(qsizetype itemIndex) const;
    [[nodiscard]] bool transitioning() const { return !m_movingRows.empty(); }
    // The rows growing in or shrinking out, top first.
    [[nodiscard]] const std::vector<int> &movingRows() const { return m_movingRows; }
    // Ends every transition now: grown rows at full height, removed rows gone.
    void finishTransitions();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

Q_SIGNALS:
    // Rows whose height changes with their transition.
    void presenceChanged(int firstRow, int lastRow);

private:
    struct Row {
        ChatItem item;
        qint64 startedMs = -1; // -1: at rest
        bool leaving = false;
    };

    void tick();
    void insertRow(int row, const ChatItem &item);
    void startMoving(int row, qint64 now);
    void removeRow(int row);
    void dropLeavingRows();
    void restOldest(qint64 now);
    void emitRuns(const std::vector<int> &rows);

    QList<ChatItem> m_items;
    QStringList m_keys;
    QList<Row> m_rows;
    std::vector<int> m_movingRows; // ascending
    qsizetype m_leaving = 0;
    QElapsedTimer m_clock;
    QTimer m_ticker;
};

} // namespace kelvara::chat_kit
