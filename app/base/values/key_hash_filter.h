#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace kelvara::values {

// The hashes of the keys a list held, for "might it hold this key?" in a few steps instead of
// a pass over the list. Copies share all but the newest few hashes, so a copy that gains one
// copies a small array. It never misses a hash that was added; it may still answer "maybe"
// for a key that went (the caller then looks at the elements).
class KeyHashFilter {
public:
    void add(std::uint64_t hash);
    [[nodiscard]] bool mayHold(std::uint64_t hash) const;
    void clear() { *this = KeyHashFilter(); }

private:
    using Sorted = std::shared_ptr<const std::vector<std::uint64_t>>;
    static constexpr int kRecent = 32;
    static constexpr std::size_t kMiddle = 1024;

    void spillRecent();

    std::array<std::uint64_t, kRecent> m_recent{};
    int m_recentCount = 0;
    Sorted m_middle; // at most kMiddle hashes, then moved into m_rest
    Sorted m_rest;
};

} // namespace kelvara::values
