#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kelvara::chat_kit {

// How one keyed list becomes another: a plain value, applied by the caller in this order:
// remove `removed` and the moved items' old positions (descending old index), then insert
// `inserted` and the moved items at their new index (ascending). Items under `kept` stay in
// place; a repeated key counts as a different item after its first occurrence.
struct ListDifference {
    struct Move {
        qsizetype from; // old index
        qsizetype to;   // new index
        friend bool operator==(const Move &, const Move &) = default;
    };
    struct Kept {
        qsizetype from;
        qsizetype to;
        friend bool operator==(const Kept &, const Kept &) = default;
    };
    QList<qsizetype> removed;  // old indexes, descending
    QList<qsizetype> inserted; // new indexes, ascending
    QList<Move> moved;         // by ascending new index
    QList<Kept> kept;          // by ascending new index

    [[nodiscard]] bool isEmpty() const
    {
        return removed.isEmpty() && inserted.isEmpty() && moved.isEmpty();
    }
    friend bool operator==(const ListDifference &, const ListDifference &) = default;
};

[[nodiscard]] ListDifference listDifference(const QStringList &oldKeys, const QStringList &newKeys);

} // namespace kelvara::chat_kit
