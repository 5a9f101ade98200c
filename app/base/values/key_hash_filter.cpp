#include "base/values/key_hash_filter.h"

#include <algorithm>
#include <iterator>

namespace kelvara::values {
namespace {

std::vector<std::uint64_t> mergedSorted(const std::vector<std::uint64_t> *held,
                                        std::vector<std::uint64_t> added)
{
    std::ranges::sort(added);
    if (!held)
        return added;
    std::vector<std::uint64_t> merged;
    merged.reserve(held->size() + added.size());
    std::ranges::merge(*held, added, std::back_inserter(merged));
    return merged;
}

bool holds(const std::vector<std::uint64_t> *sorted, std::uint64_t hash)
{
    return sorted && std::ranges::binary_search(*sorted, hash);
}

} // namespace

void KeyHashFilter::add(std::uint64_t hash)
{
    if (m_recentCount == kRecent)
        spillRecent();
    m_recent[std::size_t(m_recentCount++)] = hash;
}

// Amortised: a hash is copied once into the middle level per kRecent additions, and once per
// kMiddle into the rest.
void KeyHashFilter::spillRecent()
{
    auto middle = std::make_shared<std::vector<std::uint64_t>>(
        mergedSorted(m_middle.get(), {m_recent.begin(), m_recent.begin() + m_recentCount}));
    m_recentCount = 0;
    if (middle->size() <= kMiddle) {
        m_middle = std::move(middle);
        return;
    }
    m_rest = std::make_shared<const std::vector<std::uint64_t>>(
        mergedSorted(m_rest.get(), std::move(*middle)));
    m_middle.reset();
}

bool KeyHashFilter::mayHold(std::uint64_t hash) const
{
    const auto recent = m_recent.begin() + m_recentCount;
    return std::find(m_recent.begin(), recent, hash) != recent || holds(m_middle.get(), hash) ||
           holds(m_rest.get(), hash);
}

} // namespace kelvara::values
