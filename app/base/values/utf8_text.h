#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHashFunctions>
#include <QString>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

// Text kept as the UTF-8 it arrived in and made into a QString only when it is shown: most
// decoded texts never are. Read from JSON text it views the arena of its frame (one block per
// frame, shared by every text read from it and freed with the last of them); built by hand it
// holds a block of its own. It converts as QString::fromUtf8 would have at decoding time.
namespace kelvara::values {

// The bytes texts view, freed when the last reference goes.
class Utf8Block {
public:
    static Utf8Block *make(std::size_t capacity, std::size_t references = 1)
    {
        void *memory = ::operator new(sizeof(Utf8Block) + capacity);
        return new (memory) Utf8Block(references);
    }
    char *bytes() { return reinterpret_cast<char *>(this + 1); }
    void retain() { m_references.fetch_add(1, std::memory_order_relaxed); }
    void release(std::size_t count = 1)
    {
        if (m_references.fetch_sub(count, std::memory_order_acq_rel) == count) {
            this->~Utf8Block();
            ::operator delete(this);
        }
    }

private:
    explicit Utf8Block(std::size_t references)
        : m_references(references)
    {
    }
    std::atomic<std::size_t> m_references;
};

class Utf8Text {
public:
    Utf8Text() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): stands where a QString stood
    Utf8Text(const QString &text)
    {
        if (!text.isNull())
            *this = Utf8Text(QByteArrayView(text.toUtf8()));
    }
    explicit Utf8Text(std::string_view text)
        : Utf8Text(QByteArrayView(text.data(), qsizetype(text.size())))
    {
    }
    // A view into `block` that takes over one reference the caller holds.
    static Utf8Text adopting(Utf8Block *block, std::string_view view)
    {
        Utf8Text text;
        text.m_block = block;
        text.m_data = view.data();
        text.m_size = view.size();
        return text;
    }

    Utf8Text(const Utf8Text &other)
        : m_block(other.m_block)
        , m_data(other.m_data)
        , m_size(other.m_size)
    {
        if (m_block != nullptr)
            m_block->retain();
    }
    Utf8Text(Utf8Text &&other) noexcept
        : m_block(std::exchange(other.m_block, nullptr))
        , m_data(std::exchange(other.m_data, nullptr))
        , m_size(std::exchange(other.m_size, 0))
    {
    }
    Utf8Text &operator=(Utf8Text other) noexcept
    {
        std::swap(m_block, other.m_block);
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        return *this;
    }
    ~Utf8Text()
    {
        if (m_block != nullptr)
            m_block->release();
    }

    [[nodiscard]] std::string_view view() const { return {m_data, m_size}; }
    [[nodiscard]] bool isEmpty() const { return m_size == 0; }
    [[nodiscard]] QString toString() const { return QString::fromUtf8(m_data, qsizetype(m_size)); }

    friend bool operator==(const Utf8Text &a, const Utf8Text &b) { return a.view() == b.view(); }
    friend QString kelvaraText(const Utf8Text &text) { return text.toString(); }
    friend std::size_t qHash(const Utf8Text &text, std::size_t seed = 0)
    {
        return qHash(QByteArrayView(text.m_data, qsizetype(text.m_size)), seed);
    }

private:
    explicit Utf8Text(QByteArrayView text)
    {
        // An empty text read is an empty QString, not a null one, as it was read before.
        m_data = "";
        if (text.isEmpty())
            return;
        m_block = Utf8Block::make(std::size_t(text.size()));
        std::memcpy(m_block->bytes(), text.data(), std::size_t(text.size()));
        m_data = m_block->bytes();
        m_size = std::size_t(text.size());
    }

    Utf8Block *m_block = nullptr;
    const char *m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace kelvara::values
