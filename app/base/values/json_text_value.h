#pragma once

#include "base/values/json_type.h"
#include "base/values/utf8_text.h"

#include <QByteArrayView>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

// JSON text read in one pass straight into records. Only the .cpp sees the parser
// (simdjson's DOM parser, which checks the whole text first); users get small handles over
// the tape it leaves (its documented form: 64-bit words, the kind in the top byte, texts
// unescaped in a buffer of their own) and walk it inline. Every answer is true or false;
// false means the text could not be read the way this pass reads it (malformed, a duplicate
// key, a number beyond 64 bits, deeper than the parser goes), and the caller then asks the
// DOM reader, which words every failure.
namespace kelvara::values {

// `other` is a DOM value no text has (binary, discarded).
enum class JsonKind : std::uint8_t { null, boolean, number, string, object, array, other };

// A number as the DOM reader classifies it: integers without fraction or exponent are
// unsigned when not negative, else signed; everything else is real.
struct JsonNumber {
    enum class Form : std::uint8_t { unsignedInteger, signedInteger, real };
    Form form = Form::unsignedInteger;
    std::uint64_t unsignedValue = 0;
    std::int64_t signedValue = 0;
    double realValue = 0;
};

// A described name made ready to be compared with keys: its bytes as two words and the
// masks over them (names of up to 16 bytes; longer ones are compared as texts).
struct JsonName {
    std::string_view text;
    std::array<std::uint64_t, 2> words{};
    std::array<std::uint64_t, 2> masks{};
};

constexpr JsonName jsonName(std::string_view name)
{
    static_assert(std::endian::native == std::endian::little);
    JsonName prepared{name};
    if (name.size() > 16)
        return prepared;
    for (std::size_t i = 0; i < name.size(); ++i) {
        prepared.words[i / 8] |= std::uint64_t(std::uint8_t(name[i])) << (8 * (i % 8));
        prepared.masks[i / 8] |= std::uint64_t(0xff) << (8 * (i % 8));
    }
    return prepared;
}

// A member's key, unescaped.
class JsonKey {
public:
    static JsonKey ofText(std::string_view key) { return {key, false}; }
    // A key in a buffer that can be read two words past its start (the parser's): compared
    // as two masked words, not by a call to memcmp for every member.
    static JsonKey inPaddedText(std::string_view key) { return {key, true}; }

    [[nodiscard]] bool is(const JsonName &name) const
    {
        if (m_text.size() != name.text.size())
            return false;
        if (m_padded && name.text.size() <= 16) {
            std::array<std::uint64_t, 2> words;
            std::memcpy(words.data(), m_text.data(), sizeof(words));
            return (((words[0] ^ name.words[0]) & name.masks[0]) |
                    ((words[1] ^ name.words[1]) & name.masks[1])) == 0;
        }
        return m_text == name.text;
    }

    [[nodiscard]] bool text(std::string_view &out) const
    {
        out = m_text;
        return true;
    }

private:
    JsonKey(std::string_view text, bool padded)
        : m_text(text)
        , m_padded(padded)
    {
    }
    std::string_view m_text;
    bool m_padded;
};

class JsonTextValue {
public:
    // Read in one pass: members come in text order, each value once.
    static constexpr bool kRandomAccess = false;

    JsonTextValue() = default;
    // A handle is read once, where it was made: never copied.
    JsonTextValue(const JsonTextValue &) = delete;
    JsonTextValue &operator=(const JsonTextValue &) = delete;

    // What the value is.
    [[nodiscard]] bool kind(JsonKind &out) const
    {
        out = kKinds[std::uint8_t(tag())];
        return out != JsonKind::other;
    }
    // Unescaped, valid while the document is.
    [[nodiscard]] bool text(std::string_view &out) const
    {
        if (tag() != '"')
            return false;
        out = textAt(m_index);
        return true;
    }
    // The text copied into the document's arena, which outlives it as long as texts view it.
    [[nodiscard]] bool keptText(Utf8Text &out);
    [[nodiscard]] bool boolean(bool &out) const
    {
        const char t = tag();
        out = t == 't';
        return t == 't' || t == 'f';
    }
    [[nodiscard]] bool number(JsonNumber &out) const
    {
        // A number's value is the word after its own.
        const std::uint64_t *word = m_tape + m_index + 1;
        switch (tag()) {
        case 'l':
            // "-0" is an integer zero here: unsigned, where the DOM reader says signed, the
            // same value either way.
            out.signedValue = std::bit_cast<std::int64_t>(*word);
            if (out.signedValue < 0) {
                out.form = JsonNumber::Form::signedInteger;
            } else {
                out.form = JsonNumber::Form::unsignedInteger;
                out.unsignedValue = *word;
            }
            return true;
        case 'u':
            out.form = JsonNumber::Form::unsignedInteger;
            out.unsignedValue = *word;
            return true;
        case 'd':
            out.form = JsonNumber::Form::real;
            out.realValue = std::bit_cast<double>(*word);
            return true;
        default:
            return false;
        }
    }

    // Each member in text order.
    template <class F> [[nodiscard]] bool fields(F &&visit) const
    {
        if (tag() != '{')
            return false;
        const std::size_t end = closing();
        for (std::size_t at = m_index + 1; at < end;) {
            JsonTextValue value(m_tape, m_texts, at + 1);
            if (!visit(JsonKey::inPaddedText(textAt(at)), value))
                return false;
            at = value.after();
        }
        return true;
    }
    template <class F> [[nodiscard]] bool elements(F &&visit) const
    {
        if (tag() != '[')
            return false;
        const std::size_t end = closing();
        for (std::size_t at = m_index + 1; at < end;) {
            JsonTextValue value(m_tape, m_texts, at);
            if (!visit(value))
                return false;
            at = value.after();
        }
        return true;
    }

    // How many elements a list holds, as the parser counted them (at most 2^24 - 1).
    [[nodiscard]] std::size_t elementCount() const
    {
        return tag() == '[' ? std::size_t((m_tape[m_index] >> 32) & 0xFFFFFF) : 0;
    }

    // Looks one member up, for readers that pick their case by hand. finishMembers() then
    // checks that no member looked up was written twice.
    [[nodiscard]] bool member(std::string_view key, JsonTextValue &out, bool &found);
    [[nodiscard]] bool finishMembers() const;

    // The parser checked every part of the text already.
    [[nodiscard]] static bool skip() { return true; }
    // The value as a DOM value, for types that read their own JSON form.
    [[nodiscard]] bool toJson(Json &out) const;

private:
    friend class JsonTextDocument;
    JsonTextValue(const std::uint64_t *tape, const std::uint8_t *texts, std::size_t index)
        : m_tape(tape)
        , m_texts(texts)
        , m_index(index)
    {
    }
    // Makes this the handle of the value at `index`.
    void hold(const std::uint64_t *tape, const std::uint8_t *texts, std::size_t index)
    {
        m_tape = tape;
        m_texts = texts;
        m_index = index;
        m_lookedUpCount = 0;
    }
    [[nodiscard]] char tag() const { return char(m_tape[m_index] >> 56); }
    // The index just past the closing brace or bracket of an object or list.
    [[nodiscard]] std::size_t closing() const { return std::uint32_t(m_tape[m_index]) - 1; }
    [[nodiscard]] std::size_t after() const
    {
        switch (tag()) {
        case '{':
        case '[':
            return std::uint32_t(m_tape[m_index]);
        case 'l':
        case 'u':
        case 'd':
            return m_index + 2;
        default:
            return m_index + 1;
        }
    }
    // A text on the tape: its length, then its bytes, in the texts buffer.
    [[nodiscard]] std::string_view textAt(std::size_t index) const
    {
        const std::uint8_t *start = m_texts + (m_tape[index] & kPayloadMask);
        std::uint32_t size = 0;
        std::memcpy(&size, start, sizeof(size));
        return {reinterpret_cast<const char *>(start + sizeof(size)), size};
    }
    static constexpr std::uint64_t kPayloadMask = 0x00FFFFFFFFFFFFFF;
    // The kind of each tag a value's word can open with; `other` for the rest.
    static constexpr auto kKinds = [] {
        std::array<JsonKind, 256> kinds{};
        kinds.fill(JsonKind::other);
        kinds['n'] = JsonKind::null;
        kinds['t'] = kinds['f'] = JsonKind::boolean;
        kinds['l'] = kinds['u'] = kinds['d'] = JsonKind::number;
        kinds['"'] = JsonKind::string;
        kinds['{'] = JsonKind::object;
        kinds['['] = JsonKind::array;
        return kinds;
    }();

    const std::uint64_t *m_tape = nullptr;
    const std::uint8_t *m_texts = nullptr;
    std::size_t m_index = 0;
    // Left unset until used: a handle is made for every member read.
    struct Key {
        const char *data;
        std::size_t size;
    };
    std::uint8_t m_lookedUpCount = 0;
    std::array<Key, 6> m_lookedUp;
};

// Bytes past the end of a text the parser may read; a caller whose buffer has them to spare
// (allocated, whatever they hold) spares the document its copy of the text.
inline constexpr std::size_t kJsonTextPadding = 64;

// One JSON text and its parser, borrowed from the thread's pool for as long as it is read.
class JsonTextDocument {
public:
    // `readableAfter`: how many bytes past the text's end are allocated and may be read.
    explicit JsonTextDocument(QByteArrayView text, std::size_t readableAfter = 0);
    ~JsonTextDocument();
    JsonTextDocument(const JsonTextDocument &) = delete;
    JsonTextDocument &operator=(const JsonTextDocument &) = delete;

    // The one value of the text; call once. The parser has seen that nothing but white space
    // follows it.
    [[nodiscard]] bool root(JsonTextValue &out);
    [[nodiscard]] static bool finish() { return true; }

    struct Slot; // the parser and the padded copy of the text

private:
    Slot *m_slot;
    bool m_started = false;
};

} // namespace kelvara::values
