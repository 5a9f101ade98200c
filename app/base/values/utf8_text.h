#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHashFunctions>
#include <QString>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

// Text kept as the UTF-8 it arrived in and made into a QString only when it is shown: most
// decoded texts never are. Read from JSON text it views the arena of its frame (one block per
// frame, shared by every text read from it and kept alive by them); built by hand it holds a
// block of its own. It converts as QString::fromUtf8 would have at decoding time.
namespace kelvara::values {

class Utf8Text {
public:
    Utf8Text() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): stands where a QString stood
    Utf8Text(const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        *this = Utf8Text(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    }
    explicit Utf8Text(std::string_view text)
    {
        if (text.empty())
            return;
        auto block = std::make_shared_for_overwrite<char[]>(text.size());
        std::memcpy(block.get(), text.data(), text.size());
        m_data = block.get();
        m_size = text.size();
        m_block = std::move(block);
    }
    // A view into `block`, which it keeps.
    Utf8Text(std::shared_ptr<const char[]> block, std::string_view view)
        : m_block(std::move(block))
        , m_data(view.data())
        , m_size(view.size())
    {
    }

    [[nodiscard]] std::string_view view() const { return {m_data, m_size}; }
    [[nodiscard]] bool isEmpty() const { return m_size == 0; }
    [[nodiscard]] QString toString() const
    {
        return QString::fromUtf8(m_data, qsizetype(m_size));
    }

    friend bool operator==(const Utf8Text &a, const Utf8Text &b) { return a.view() == b.view(); }
    friend QString kelvaraText(const Utf8Text &text) { return text.toString(); }
    friend std::size_t qHash(const Utf8Text &text, std::size_t seed = 0)
    {
        return qHash(QByteArrayView(text.m_data, qsizetype(text.m_size)), seed);
    }

private:
    std::shared_ptr<const char[]> m_block;
    const char *m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace kelvara::values
