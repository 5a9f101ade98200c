#include "chat_kit/list_difference.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace kelvara::chat_kit {
namespace {

// Each key's first index; later repeats are left out.
QHash<QString, qsizetype> firstIndexes(const QStringList &keys)
{
    QHash<QString, qsizetype> indexes;
    indexes.reserve(keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (!indexes.contains(keys[i]))
            indexes.insert(keys[i], i);
    return indexes;
}

// Positions (into `values`) of one longest strictly increasing run: the items that keep
// their order and need not move.
std::vector<bool> longestIncreasing(const std::vector<qsizetype> &values)
{
    std::vector<qsizetype> tails; // index into values of the smallest tail per length
    std::vector<qsizetype> before(values.size(), -1);
    for (qsizetype i = 0; i < qsizetype(values.size()); ++i) {
        const auto at =
            std::ranges::lower_bound(tails, values[i], {}, [&](qsizetype t) { return values[t]; });
        if (at != tails.begin())
            before[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> inRun(values.size(), false);
    for (qsizetype i = tails.empty() ? -1 : tails.back(); i >= 0; i = before[i])
        inRun[i] = true;
    return inRun;
}

} // namespace

ListDifference listDifference(const QStringList &oldKeys, const QStringList &newKeys)
{
    const auto oldIndexes = firstIndexes(oldKeys);
    const auto newIndexes = firstIndexes(newKeys);
    ListDifference difference;

    // Old items that survive, in old order, with where they go.
    std::vector<qsizetype> survivorsFrom;
    std::vector<qsizetype> survivorsTo;
    for (qsizetype i = 0; i < oldKeys.size(); ++i) {
        const auto found = newIndexes.constFind(oldKeys[i]);
        if (oldIndexes.value(oldKeys[i]) == i && found != newIndexes.cend()) {
            survivorsFrom.push_back(i);
            survivorsTo.push_back(*found);
        } else {
            difference.removed.append(i);
        }
    }
    const auto stays = longestIncreasing(survivorsTo);
    std::vector<qsizetype> movedFrom(newKeys.size(), -1);
    std::vector<qsizetype> keptFrom(newKeys.size(), -1);
    for (std::size_t s = 0; s < survivorsTo.size(); ++s)
        (stays[s] ? keptFrom : movedFrom)[survivorsTo[s]] = survivorsFrom[s];

    for (qsizetype to = 0; to < newKeys.size(); ++to) {
        if (keptFrom[to] >= 0)
            difference.kept.append({keptFrom[to], to});
        else if (movedFrom[to] >= 0)
            difference.moved.append({movedFrom[to], to});
        else
            difference.inserted.append(to);
    }
    std::ranges::reverse(difference.removed);
    return difference;
}

} // namespace kelvara::chat_kit
