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

// JSON text read in one forward pass (simdjson On-Demand) straight into records. Only the .cpp
// sees the parser: users get small handles that answer what a value is and walk it once.
// Every answer is true or false; false means the text could not be read the way this pass
// reads it (malformed, a duplicate key, an escaped key, a number beyond 64 bits, deeper than
// the parser goes), and the caller then asks the DOM reader, which words every failure.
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

// A callable passed down without owning it or allocating.
template <class Signature> class FunctionRef;
template <class R, class... Args> class FunctionRef<R(Args...)> {
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> &&
                 std::is_invocable_r_v<R, F &, Args...>)
    // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): FunctionRef itself is excluded
    FunctionRef(F &&f) // NOLINT(google-explicit-constructor): passed as a plain callable
        : m_object(const_cast<void *>(static_cast<const void *>(&f)))
        , m_call([](void *object, Args... args) -> R {
            return (*static_cast<std::remove_reference_t<F> *>(object))(
                std::forward<Args>(args)...);
        })
    {
    }

    R operator()(Args... args) const { return m_call(m_object, std::forward<Args>(args)...); }

private:
    void *m_object;
    R (*m_call)(void *, Args...);
};

// A described name made ready to be compared with keys where they stand in the text: its
// bytes and the closing quote after them, as two words and the masks over them (names of
// up to 15 bytes; longer ones are compared byte by byte).
struct JsonName {
    std::string_view text;
    std::array<std::uint64_t, 2> words{};
    std::array<std::uint64_t, 2> masks{};
};

constexpr JsonName jsonName(std::string_view name)
{
    static_assert(std::endian::native == std::endian::little);
    JsonName prepared{name};
    if (name.size() >= 16)
        return prepared;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        const auto byte = std::uint64_t(std::uint8_t(i < name.size() ? name[i] : '"'));
        prepared.words[i / 8] |= byte << (8 * (i % 8));
        prepared.masks[i / 8] |= std::uint64_t(0xff) << (8 * (i % 8));
    }
    return prepared;
}

// A member's key. A key of the text is compared where it stands and measured only when its
// text is wanted; a key written with an escape has no text here (the pass refuses it).
class JsonKey {
public:
    static JsonKey ofText(std::string_view key) { return {key.data(), key.size()}; }
    // The key's first byte, just after its opening quote, in a padded text.
    static JsonKey inText(const char *start) { return {start, kUnmeasured}; }

    // A described name holds no quote and no backslash.
    [[nodiscard]] bool is(const JsonName &name) const
    {
        if (m_size != kUnmeasured)
            return std::string_view(m_data, m_size) == name.text;
        if (name.text.size() < 16) {
            // The text is padded: two words past a key's start stay inside it.
            std::array<std::uint64_t, 2> words;
            std::memcpy(words.data(), m_data, sizeof(words));
            return (((words[0] ^ name.words[0]) & name.masks[0]) |
                    ((words[1] ^ name.words[1]) & name.masks[1])) == 0;
        }
        // Stops at the first difference, at the closing quote at the latest.
        for (std::size_t i = 0; i < name.text.size(); ++i) {
            if (m_data[i] != name.text[i])
                return false;
        }
        return m_data[name.text.size()] == '"';
    }

    [[nodiscard]] bool text(std::string_view &out) const
    {
        if (m_size != kUnmeasured) {
            out = std::string_view(m_data, m_size);
            return true;
        }
        std::size_t size = 0;
        for (; m_data[size] != '"'; ++size) {
            if (m_data[size] == '\\')
                return false;
        }
        out = std::string_view(m_data, size);
        return true;
    }

private:
    static constexpr std::size_t kUnmeasured = ~std::size_t(0);
    JsonKey(const char *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    const char *m_data;
    std::size_t m_size;
};

class JsonTextValue {
public:
    // Read in one pass: members come in text order, each value once.
    static constexpr bool kRandomAccess = false;

    JsonTextValue() = default;
    // A handle is read once, where it was made: never copied.
    JsonTextValue(const JsonTextValue &) = delete;
    JsonTextValue &operator=(const JsonTextValue &) = delete;

    // What the value is; a null, true or false is checked in full here.
    [[nodiscard]] bool kind(JsonKind &out);
    [[nodiscard]] bool text(std::string_view &out); // unescaped, valid while the document is
    // The text copied into the document's arena, which outlives it as long as texts view it.
    [[nodiscard]] bool keptText(Utf8Text &out);
    [[nodiscard]] bool boolean(bool &out);
    [[nodiscard]] bool number(JsonNumber &out);

    // Each member in text order.
    [[nodiscard]] bool fields(FunctionRef<bool(const JsonKey &key, JsonTextValue &value)> visit);
    [[nodiscard]] bool elements(FunctionRef<bool(JsonTextValue &element)> visit);

    // Looks one member up, for readers that pick their case by hand; a member found here must
    // be read in full. finishMembers() then checks the rest of the object as skip() does, and
    // that no member looked up was written twice.
    [[nodiscard]] bool member(std::string_view key, JsonTextValue &out, bool &found);
    [[nodiscard]] bool finishMembers();

    // Walks the value without keeping it, checking every part of it.
    [[nodiscard]] bool skip();
    // The value as a DOM value, for types that read their own JSON form.
    [[nodiscard]] bool toJson(Json &out);

    struct Handle {
        alignas(8) std::array<std::byte, 32> bytes; // NOLINT: filled before it is read
    };

private:
    friend class JsonTextDocument;
    // Makes this the handle of `value`, a parser value (defined where the parser is seen).
    template <class V> void hold(const V &value);
    [[nodiscard]] bool startObject();

    // Left unset until used: a value is made for every member read, and clearing all of it
    // would cost more than reading most members.
    Handle m_value;  // the value before it is entered
    Handle m_object; // the object once entered
    bool m_entered = false;
    bool m_kindKnown = false;
    JsonKind m_kind = JsonKind::null;
    struct Key {
        const char *data;
        std::size_t size;
    };
    std::uint8_t m_lookedUpCount = 0;
    std::array<Key, 6> m_lookedUp;
};

// One JSON text and its parser, borrowed from the thread's pool for as long as it is read.
class JsonTextDocument {
public:
    explicit JsonTextDocument(QByteArrayView text);
    ~JsonTextDocument();
    JsonTextDocument(const JsonTextDocument &) = delete;
    JsonTextDocument &operator=(const JsonTextDocument &) = delete;

    // The one value of the text; call once.
    [[nodiscard]] bool root(JsonTextValue &out);
    // After the root value was read: nothing but white space follows it.
    [[nodiscard]] bool finish();

    struct Slot; // the parser and the padded copy of the text

private:
    Slot *m_slot;
    bool m_started = false;
};

} // namespace kelvara::values
