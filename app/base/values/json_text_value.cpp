#include "base/values/json_text_value.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace kelvara::values {
namespace {

// Deeper texts are left to the DOM reader: values are read recursively, and hostile nesting
// must not exhaust the stack.
constexpr std::size_t kMaxDepth = 256;

// The thread's parsers: a text read while another is being read (a type reading its own
// form, a value holding JSON text) takes the next one.
constexpr std::size_t kKeptCapacity = std::size_t(4) << 20;

} // namespace

struct JsonTextDocument::Slot {
    simdjson::dom::parser parser;
    // Sets the depth the parser goes to; a parser without it reads nothing.
    bool allocated = !parser.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, kMaxDepth);
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    const char *text = nullptr; // padded: the buffer, or the caller's own text
    std::size_t length = 0;
    // The texts kept from this document: unescaped, all of them fit in the text's length.
    // The slot holds the block with a count larger than any number of texts, and the texts
    // handed out take over a reference each when it lets go: one atomic step a document,
    // not one a text.
    static constexpr std::size_t kHeld = std::size_t(1) << 62;
    Utf8Block *kept = nullptr;
    std::size_t keptUsed = 0;
    std::size_t keptHandedOut = 0;

    Slot() = default;
    Slot(const Slot &) = delete;
    Slot &operator=(const Slot &) = delete;
    ~Slot() { letGoOfKept(); }

    void letGoOfKept()
    {
        if (kept != nullptr)
            kept->release(kHeld - keptHandedOut);
        kept = nullptr;
        keptUsed = 0;
        keptHandedOut = 0;
    }
};

namespace {

struct SlotPool {
    std::vector<std::unique_ptr<JsonTextDocument::Slot>> slots;
    std::size_t inUse = 0;
};

SlotPool &slotPool()
{
    thread_local SlotPool pool;
    return pool;
}

} // namespace

static_assert(kJsonTextPadding == simdjson::SIMDJSON_PADDING);

JsonTextDocument::JsonTextDocument(QByteArrayView text, std::size_t readableAfter)
{
    SlotPool &pool = slotPool();
    if (pool.inUse == pool.slots.size())
        pool.slots.push_back(std::make_unique<Slot>());
    m_slot = pool.slots[pool.inUse++].get();

    // A leading byte order mark is skipped, as the DOM reader does (compared inline: the first
    // touch of a frame waits for memory, and a call would wait with it).
    if (text.size() >= 3 && text[0] == '\xEF' && text[1] == '\xBB' && text[2] == '\xBF')
        text = text.sliced(3);
    const std::size_t length = std::size_t(text.size());
    m_slot->length = length;
    m_slot->letGoOfKept();
    if (readableAfter >= simdjson::SIMDJSON_PADDING) {
        m_slot->text = text.data();
        return;
    }
    // The parser reads past the end of the text: it is copied into a padded buffer.
    const std::size_t needed = length + simdjson::SIMDJSON_PADDING;
    if (m_slot->capacity < needed) {
        m_slot->buffer = std::make_unique<char[]>(needed);
        m_slot->capacity = needed;
    }
    char *buffer = m_slot->buffer.get();
    if (length != 0)
        std::memcpy(buffer, text.data(), length);
    std::memset(buffer + length, 0, simdjson::SIMDJSON_PADDING);
    m_slot->text = buffer;
}

JsonTextDocument::~JsonTextDocument()
{
    SlotPool &pool = slotPool();
    m_slot->letGoOfKept(); // the texts read keep it
    m_slot->text = nullptr;
    if (m_slot->capacity > kKeptCapacity)
        pool.slots[pool.inUse - 1] = std::make_unique<Slot>();
    --pool.inUse;
}

bool JsonTextDocument::root(JsonTextValue &out)
{
    if (m_started)
        return false;
    m_started = true;
    Slot &slot = *m_slot;
    simdjson::dom::element element;
    if (!slot.allocated || slot.parser.parse(slot.text, slot.length, false).get(element))
        return false;
    const simdjson::dom::document &document = slot.parser.doc;
    // The tape opens with the root word; the value follows it.
    out.hold(document.tape.get(), document.string_buf.get(), 1);
    return true;
}

bool JsonTextValue::keptText(Utf8Text &out)
{
    std::string_view read;
    if (!text(read))
        return false;
    // The value belongs to the document read last: a nested one ends before its outer one
    // reads on.
    SlotPool &pool = slotPool();
    JsonTextDocument::Slot &slot = *pool.slots[pool.inUse - 1];
    if (slot.kept == nullptr)
        slot.kept = Utf8Block::make(slot.length, JsonTextDocument::Slot::kHeld);
    if (slot.length - slot.keptUsed < read.size()) {
        out = Utf8Text(read); // a text read twice: one of its own
        return true;
    }
    char *start = slot.kept->bytes() + slot.keptUsed;
    if (!read.empty())
        std::memcpy(start, read.data(), read.size());
    slot.keptUsed += read.size();
    ++slot.keptHandedOut;
    out = Utf8Text::adopting(slot.kept, std::string_view(start, read.size()));
    return true;
}

bool JsonTextValue::member(std::string_view key, JsonTextValue &out, bool &found)
{
    if (tag() != '{' || m_lookedUpCount == m_lookedUp.size())
        return false;
    found = false;
    const std::size_t end = closing();
    for (std::size_t at = m_index + 1; at < end;) {
        const JsonTextValue value(m_tape, m_texts, at + 1);
        if (textAt(at) == key) {
            m_lookedUp[m_lookedUpCount++] = {key.data(), key.size()};
            out.hold(m_tape, m_texts, at + 1);
            found = true;
            return true;
        }
        at = value.after();
    }
    return true;
}

bool JsonTextValue::finishMembers() const
{
    std::array<std::uint8_t, 6> seen{};
    // A second member of a key looked up would be the one the DOM reader keeps.
    return fields([&](const JsonKey &key, JsonTextValue &) {
        std::string_view text;
        if (!key.text(text))
            return false;
        for (std::size_t i = 0; i < m_lookedUpCount; ++i) {
            if (std::string_view(m_lookedUp[i].data, m_lookedUp[i].size) == text)
                return ++seen[i] == 1;
        }
        return true;
    });
}

bool JsonTextValue::toJson(Json &out) const
{
    JsonKind what{};
    if (!kind(what))
        return false;
    switch (what) {
    case JsonKind::null:
        out = nullptr;
        return true;
    case JsonKind::boolean: {
        bool read = false;
        if (!boolean(read))
            return false;
        out = read;
        return true;
    }
    case JsonKind::number: {
        JsonNumber read;
        if (!number(read))
            return false;
        switch (read.form) {
        case JsonNumber::Form::unsignedInteger:
            out = read.unsignedValue;
            break;
        case JsonNumber::Form::signedInteger:
            out = read.signedValue;
            break;
        case JsonNumber::Form::real:
            out = read.realValue;
            break;
        }
        return true;
    }
    case JsonKind::string: {
        std::string_view read;
        if (!text(read))
            return false;
        out = std::string(read);
        return true;
    }
    case JsonKind::object:
        out = Json::object();
        return fields([&](const JsonKey &key, JsonTextValue &value) {
            std::string_view text;
            return key.text(text) && value.toJson(out[std::string(text)]);
        });
    case JsonKind::array:
        out = Json::array();
        return elements([&](JsonTextValue &value) {
            out.push_back(nullptr);
            return value.toJson(out.back());
        });
    case JsonKind::other:
        break;
    }
    return false;
}

} // namespace kelvara::values
