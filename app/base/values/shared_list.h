#pragma once

#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <compare>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace kelvara::values {

// A list of values kept in implicitly shared chunks. Copies share every chunk, so a copy that
// gains or changes an element at either end, or changes one in place, copies one chunk of
// values and the chunk handles, not the whole list: a holder's state can grow by a message a
// turn without copying every message it holds. Inserting or removing in the middle rebuilds.
template <class T> class SharedList {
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
        const auto [chunk, at] = place(i);
        return m_chunks[chunk][at];
    }
    [[nodiscard]] const T &at(qsizetype i) const { return (*this)[i]; }
    [[nodiscard]] const T &first() const { return (*this)[0]; }
    [[nodiscard]] const T &last() const { return (*this)[m_size - 1]; }
    [[nodiscard]] const T &front() const { return first(); }
    [[nodiscard]] const T &back() const { return last(); }

    // The element to change in place; as with QList, a non-const access detaches, but only
    // the element's chunk is copied. Reads from a list held non-const go through std::as_const.
    T &operator[](qsizetype i)
    {
        Q_ASSERT(i >= 0 && i < m_size);
        const auto [chunk, at] = place(i);
        return m_chunks[chunk][at];
    }
    T &edit(qsizetype i) { return (*this)[i]; }
    T &first() { return (*this)[0]; }
    T &last() { return (*this)[m_size - 1]; }
    void replace(qsizetype i, T value) { edit(i) = std::move(value); }

    void append(T value)
    {
        const qsizetype chunk = (m_gap + m_size) / kChunk;
        if (chunk == m_chunks.size()) {
            m_chunks.append(QList<T>());
            m_chunks.last().reserve(kChunk);
        }
        m_chunks[chunk].append(std::move(value));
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
        if (m_gap == 0) {
            m_chunks.prepend(QList<T>());
            m_chunks.first().reserve(kChunk);
            m_gap = kChunk;
        }
        m_chunks[0].prepend(std::move(value));
        --m_gap;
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
    }
    void reserve(qsizetype) {}

    [[nodiscard]] SharedList mid(qsizetype from, qsizetype count = -1) const
    {
        const qsizetype to = count < 0 ? m_size : std::min(m_size, from + count);
        return SharedList(begin() + from, begin() + to);
    }

    [[nodiscard]] QList<T> toList() const
    {
        QList<T> all;
        all.reserve(m_size);
        for (const QList<T> &chunk : m_chunks)
            all.append(chunk);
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
                if (m_chunks[chunk].constData() == other.m_chunks[chunk].constData()) {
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
            const auto [chunk, at] = place(mine);
            const auto [otherChunk, otherAt] = other.place(theirs);
            if (at == otherAt &&
                m_chunks[chunk].constData() == other.m_chunks[otherChunk].constData()) {
                same += std::min(at + 1, most - same);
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
        if (a.m_gap == b.m_gap)
            return a.m_chunks == b.m_chunks; // shared chunks compare by their data pointer
        return std::equal(a.begin(), a.end(), b.begin());
    }

private:
    template <class It> void assign(It first, It last)
    {
        clear();
        for (; first != last; ++first)
            append(*first);
    }

    [[nodiscard]] std::pair<qsizetype, qsizetype> place(qsizetype i) const
    {
        const qsizetype j = i + m_gap;
        const qsizetype chunk = j / kChunk;
        return {chunk, j % kChunk - (chunk == 0 ? m_gap : 0)};
    }

    QList<QList<T>> m_chunks;
    qsizetype m_size = 0;
    qsizetype m_gap = 0; // free places in front of the first chunk
};

} // namespace kelvara::values
