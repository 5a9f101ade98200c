#pragma once

#include "base/values/key_hash_filter.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <utility>

namespace kelvara::values {

// A list without a key index.
struct NoKey {};

// A list of values kept in shared chunks. Copies share every chunk, and a copy that gains an
// element at either end puts it into a free place of the chunk there, which no list sharing
// the chunk sees: growing by a message a turn copies neither messages nor the other chunks.
// Changing an element copies its chunk only. Inserting or removing in the middle rebuilds.
// With a KeyOf (`const QString *operator()(const T &)`, null for an element without a key),
// the list also keeps a filter of its keys' hashes, so that mayHoldKey answers without a pass;
// elements are then changed through replace() or update(), never through a reference.
template <class T, class KeyOf = NoKey> class SharedList {
    static constexpr bool kKeyed = !std::is_same_v<KeyOf, NoKey>;

public:
    static constexpr qsizetype kChunk = 32;

    using value_type = T;
    using size_type = qsizetype;
    using difference_type = qsizetype;
    using reference = const T &;
    using const_reference = const T &;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = qsizetype;
        using pointer = const T *;
        using reference = const T &;

        const_iterator() = default;
        const T &operator*() const { return (*m_list)[m_at]; }
        const T *operator->() const { return &(*m_list)[m_at]; }
        const T &operator[](qsizetype n) const { return (*m_list)[m_at + n]; }
        const_iterator &operator++() { return ++m_at, *this; }
        const_iterator operator++(int) { return {m_list, m_at++}; }
        const_iterator &operator--() { return --m_at, *this; }
        const_iterator operator--(int) { return {m_list, m_at--}; }
        const_iterator &operator+=(qsizetype n) { return m_at += n, *this; }
        const_iterator &operator-=(qsizetype n) { return m_at -= n, *this; }
        friend const_iterator operator+(const_iterator it, qsizetype n) { return it += n; }
        friend const_iterator operator+(qsizetype n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, qsizetype n) { return it -= n; }
        friend qsizetype operator-(const_iterator a, const_iterator b) { return a.m_at - b.m_at; }
        friend bool operator==(const_iterator a, const_iterator b) { return a.m_at == b.m_at; }
        friend auto operator<=>(const_iterator a, const_iterator b) { return a.m_at <=> b.m_at; }

    private:
        friend class SharedList;
        const_iterator(const SharedList *list, qsizetype at)
            : m_list(list)
            , m_at(at)
        {
        }
        const SharedList *m_list = nullptr;
        qsizetype m_at = 0;
    };
    using iterator = const_iterator;

    SharedList() = default;
    SharedList(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
    // NOLINTNEXTLINE(google-explicit-constructor): a plain list stands in wherever one is taken
    SharedList(const QList<T> &values) { assign(values.begin(), values.end()); }
    template <std::input_iterator It> SharedList(It first, It last) { assign(first, last); }

    [[nodiscard]] qsizetype size() const { return m_size; }
    [[nodiscard]] bool isEmpty() const { return m_size == 0; }
    [[nodiscard]] bool empty() const { return m_size == 0; }

    const T &operator[](qsizetype i) const
    {
        Q_ASSERT(i >= 0 && i < m_size);
        const qsizetype j = i + m_gap;
        return m_chunks.at(j / kChunk)->at(j % kChunk);
    }
    [[nodiscard]] const T &at(qsizetype i) const { return (*this)[i]; }
    [[nodiscard]] const T &first() const { return (*this)[0]; }
    [[nodiscard]] const T &last() const { return (*this)[m_size - 1]; }
    [[nodiscard]] const T &front() const { return first(); }
    [[nodiscard]] const T &back() const { return last(); }

    // The element to change in place; as with QList, a non-const access detaches, but only
    // the element's chunk is copied. Reads from a list held non-const go through std::as_const.
    T &operator[](qsizetype i)
        requires(!kKeyed)
    {
        return editable(i);
    }
    T &edit(qsizetype i)
        requires(!kKeyed)
    {
        return editable(i);
    }
    T &first()
        requires(!kKeyed)
    {
        return editable(0);
    }
    T &last()
        requires(!kKeyed)
    {
        return editable(m_size - 1);
    }
    void replace(qsizetype i, T value)
    {
        T &held = editable(i);
        addKeyIfNew(value, keyOf(held));
        held = std::move(value);
    }
    // Changes the element in place; a changed key is filtered as a new one.
    template <class Change> void update(qsizetype i, Change change)
    {
        T &held = editable(i);
        if constexpr (kKeyed) {
            const QString *key = KeyOf{}(held);
            const std::optional<QString> before = key ? std::optional(*key) : std::nullopt;
            change(held);
            addKeyIfNew(held, before ? &*before : nullptr);
        } else {
            change(held);
        }
    }

    void append(T value)
    {
        addKeyIfNew(value, nullptr);
        const qsizetype at = (m_gap + m_size) % kChunk;
        if (at == 0)
            m_chunks.append(Chunk::make(0));
        if (!m_chunks.constLast()->claimBack(at)) {
            const qsizetype from = m_chunks.size() == 1 ? m_gap : 0;
            m_chunks.last() = m_chunks.constLast()->copied(from, at);
            [[maybe_unused]] const bool claimed = m_chunks.constLast()->claimBack(at);
            Q_ASSERT(claimed);
        }
        m_chunks.constLast()->construct(at, std::move(value));
        ++m_size;
    }
    void push_back(T value) { append(std::move(value)); }
    SharedList &operator<<(T value)
    {
        append(std::move(value));
        return *this;
    }

    void prepend(T value)
    {
        if (m_size == 0) {
            clear();
            append(std::move(value));
            return;
        }
        addKeyIfNew(value, nullptr);
        if (m_gap == 0) {
            m_chunks.prepend(Chunk::make(kChunk));
            m_gap = kChunk;
        }
        if (!m_chunks.constFirst()->claimFront(m_gap)) {
            const qsizetype end = m_chunks.size() == 1 ? m_gap + m_size : kChunk;
            m_chunks.first() = m_chunks.constFirst()->copied(m_gap, end);
            [[maybe_unused]] const bool claimed = m_chunks.constFirst()->claimFront(m_gap);
            Q_ASSERT(claimed);
        }
        --m_gap;
        m_chunks.constFirst()->construct(m_gap, std::move(value));
        ++m_size;
    }

    void insert(qsizetype i, T value)
    {
        if (i == m_size)
            return append(std::move(value));
        if (i == 0)
            return prepend(std::move(value));
        QList<T> all = toList();
        all.insert(i, std::move(value));
        *this = SharedList(all);
    }

    void removeAt(qsizetype i)
    {
        QList<T> all = toList();
        all.removeAt(i);
        *this = SharedList(all);
    }

    // Rebuilds only when something matches.
    template <class Predicate> qsizetype removeIf(Predicate matches)
    {
        if (std::none_of(begin(), end(), matches))
            return 0;
        QList<T> all = toList();
        const qsizetype removed = all.removeIf(matches);
        *this = SharedList(all);
        return removed;
    }

    void clear()
    {
        m_chunks.clear();
        m_size = 0;
        m_gap = 0;
        if constexpr (kKeyed)
            m_keys.clear();
    }
    void reserve(qsizetype) {}

    // False when no element has this key; true when one may have it.
    [[nodiscard]] bool mayHoldKey(const QString &key) const
        requires kKeyed
    {
        return m_keys.mayHold(qHash(key));
    }

    [[nodiscard]] SharedList mid(qsizetype from, qsizetype count = -1) const
    {
        const qsizetype to = count < 0 ? m_size : std::min(m_size, from + count);
        return SharedList(begin() + from, begin() + to);
    }

    [[nodiscard]] QList<T> toList() const
    {
        QList<T> all;
        all.reserve(m_size);
        for (const T &value : *this)
            all.append(value);
        return all;
    }

    [[nodiscard]] const_iterator begin() const { return {this, 0}; }
    [[nodiscard]] const_iterator end() const { return {this, m_size}; }
    [[nodiscard]] const_iterator cbegin() const { return begin(); }
    [[nodiscard]] const_iterator cend() const { return end(); }

    // Calls `visit(i)` for every index below both sizes whose element may differ from the
    // other list's: chunks both lists share are passed over without comparing their values.
    template <class Visit> void forEachChanged(const SharedList &other, Visit visit) const
    {
        const qsizetype count = std::min(m_size, other.m_size);
        for (qsizetype i = 0; i < count;) {
            if (m_gap == other.m_gap) {
                const qsizetype chunk = (i + m_gap) / kChunk;
                const qsizetype chunkEnd = std::min(count, (chunk + 1) * kChunk - m_gap);
                if (m_chunks.at(chunk) == other.m_chunks.at(chunk)) {
                    i = chunkEnd;
                    continue;
                }
                for (; i < chunkEnd; ++i)
                    if (!((*this)[i] == other[i]))
                        visit(i);
                continue;
            }
            if (!((*this)[i] == other[i]))
                visit(i);
            ++i;
        }
    }

    // How many of the last elements equal the other list's last ones. A run both lists hold
    // in one shared chunk is passed over without comparing its values: for a list that grows
    // at its front, that costs the new elements and a look at each chunk.
    [[nodiscard]] qsizetype commonSuffix(const SharedList &other) const
    {
        const qsizetype most = std::min(m_size, other.m_size);
        qsizetype same = 0;
        while (same < most) {
            const qsizetype mine = m_size - 1 - same;
            const qsizetype theirs = other.m_size - 1 - same;
            const qsizetype j = mine + m_gap;
            const qsizetype otherJ = theirs + other.m_gap;
            const qsizetype chunk = j / kChunk;
            const qsizetype otherChunk = otherJ / kChunk;
            const qsizetype at = j % kChunk;
            if (at == otherJ % kChunk && m_chunks.at(chunk) == other.m_chunks.at(otherChunk)) {
                // The shared places down to the first one either list holds in that chunk.
                const qsizetype run = at + 1 - (chunk == 0 ? m_gap : 0);
                const qsizetype otherRun = at + 1 - (otherChunk == 0 ? other.m_gap : 0);
                same += std::min({run, otherRun, most - same});
                continue;
            }
            if (!((*this)[mine] == other[theirs]))
                break;
            ++same;
        }
        return same;
    }

    friend bool operator==(const SharedList &a, const SharedList &b)
    {
        if (a.m_size != b.m_size)
            return false;
        bool equal = true;
        a.forEachChanged(b, [&](qsizetype) { equal = false; });
        return equal;
    }

private:
    // Places [front, back) hold values. A list sees a part of them that never changes while
    // another list shares the chunk; a free place next to that part is taken by the first
    // list that grows into it (claimFront, claimBack), so lists sharing the chunk never see
    // each other's additions.
    class Chunk {
    public:
        static std::shared_ptr<Chunk> make(qsizetype at) { return std::make_shared<Chunk>(at); }
        explicit Chunk(qsizetype at)
            : m_front(int(at))
            , m_back(int(at))
        {
        }
        Chunk(const Chunk &) = delete;
        Chunk &operator=(const Chunk &) = delete;
        ~Chunk()
        {
            for (int i = m_front; i < m_back; ++i)
                std::destroy_at(slot(i));
        }

        [[nodiscard]] const T &at(qsizetype i) const { return *slot(i); }
        [[nodiscard]] T &at(qsizetype i) { return *slot(i); }

        // The place before `front` (after `back`) taken, when no list took it yet.
        [[nodiscard]] bool claimFront(qsizetype front)
        {
            int expected = int(front);
            return m_front.compare_exchange_strong(expected, expected - 1);
        }
        [[nodiscard]] bool claimBack(qsizetype back)
        {
            int expected = int(back);
            return m_back.compare_exchange_strong(expected, expected + 1);
        }
        // A claimed place filled.
        void construct(qsizetype i, T value) { std::construct_at(slot(i), std::move(value)); }

        // The places [from, to) copied into a chunk of their own.
        [[nodiscard]] std::shared_ptr<Chunk> copied(qsizetype from, qsizetype to) const
        {
            auto copy = make(from);
            for (qsizetype i = from; i < to; ++i) {
                std::construct_at(copy->slot(i), at(i));
                ++copy->m_back;
            }
            return copy;
        }

    private:
        [[nodiscard]] T *slot(qsizetype i)
        {
            return std::launder(reinterpret_cast<T *>(m_slots + std::size_t(i) * sizeof(T)));
        }
        [[nodiscard]] const T *slot(qsizetype i) const
        {
            return std::launder(reinterpret_cast<const T *>(m_slots + std::size_t(i) * sizeof(T)));
        }

        std::atomic<int> m_front;
        std::atomic<int> m_back;
        alignas(T) std::byte m_slots[sizeof(T) * kChunk];
    };
    using ChunkRef = std::shared_ptr<Chunk>;

    // Only this list holds the element's chunk once it returns.
    T &editable(qsizetype i)
    {
        Q_ASSERT(i >= 0 && i < m_size);
        const qsizetype j = i + m_gap;
        const qsizetype chunk = j / kChunk;
        ChunkRef &held = m_chunks[chunk]; // detaches the chunk list first
        if (held.use_count() > 1) {
            const qsizetype from = chunk == 0 ? m_gap : 0;
            const qsizetype to = std::min(kChunk, m_gap + m_size - chunk * kChunk);
            held = held->copied(from, to);
        }
        return held->at(j % kChunk);
    }

    [[nodiscard]] static const QString *keyOf([[maybe_unused]] const T &value)
    {
        if constexpr (kKeyed)
            return KeyOf{}(value);
        else
            return nullptr;
    }

    // `oldKey`: the key of the element `value` takes the place of.
    void addKeyIfNew([[maybe_unused]] const T &value, [[maybe_unused]] const QString *oldKey)
    {
        if constexpr (kKeyed) {
            const QString *key = KeyOf{}(value);
            if (key && (!oldKey || *oldKey != *key))
                m_keys.add(qHash(*key));
        }
    }

    template <class It> void assign(It first, It last)
    {
        clear();
        for (; first != last; ++first)
            append(*first);
    }

    struct Unkeyed {};
    QList<ChunkRef> m_chunks;
    qsizetype m_size = 0;
    qsizetype m_gap = 0; // free places in front of the first chunk
    [[no_unique_address]] std::conditional_t<kKeyed, KeyHashFilter, Unkeyed> m_keys;
};

} // namespace kelvara::values
