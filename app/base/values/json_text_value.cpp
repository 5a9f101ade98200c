#include "base/values/json_text_value.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace kelvara::values {
namespace {

namespace od = simdjson::ondemand;

static_assert(std::is_trivially_copyable_v<od::value> && std::is_trivially_copyable_v<od::object>);
static_assert(sizeof(od::value) <= sizeof(JsonTextValue::Handle) &&
              sizeof(od::object) <= sizeof(JsonTextValue::Handle) && alignof(od::value) <= 8 &&
              alignof(od::object) <= 8);

template <class T> T &as(JsonTextValue::Handle &handle)
{
    return *std::launder(reinterpret_cast<T *>(handle.bytes.data()));
}

// Copied member by member: a byte copy reads wider than the parser just wrote and stalls.
template <class T> void put(JsonTextValue::Handle &handle, const T &value)
{
    new (handle.bytes.data()) T(value);
}

// An integer has no fraction and no exponent: the first byte after its sign and digits
// tells (the parser checks the rest).
bool isRealNumberText(std::string_view token)
{
    std::size_t i = 0;
    if (i < token.size() && token[i] == '-')
        ++i;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9')
        ++i;
    return i < token.size() && (token[i] == '.' || token[i] == 'e' || token[i] == 'E');
}

// Deeper values are left to the DOM reader: the pass recurses, and hostile nesting must not
// exhaust the stack.
constexpr std::int32_t kMaxDepth = 256;

// The thread's parsers: a text read while another is being read (a type reading its own
// form, a value holding JSON text) takes the next one.
constexpr std::size_t kKeptCapacity = std::size_t(4) << 20;

} // namespace

template <class V> void JsonTextValue::hold(const V &value)
{
    put(m_value, value);
    m_entered = false;
    m_kindKnown = false;
    m_lookedUpCount = 0;
}

struct JsonTextDocument::Slot {
    od::parser parser;
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    std::size_t length = 0;
    od::document document;
    od::array array;
    od::array_iterator position;
    od::array_iterator end;
    // The texts kept from this document: unescaped, all of them fit in the text's length.
    std::shared_ptr<char[]> kept;
    std::size_t keptUsed = 0;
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

JsonTextDocument::JsonTextDocument(QByteArrayView text)
{
    SlotPool &pool = slotPool();
    if (pool.inUse == pool.slots.size())
        pool.slots.push_back(std::make_unique<Slot>());
    m_slot = pool.slots[pool.inUse++].get();

    // A leading byte order mark is skipped, as the DOM reader does.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    // The text goes inside a list of its own, so that any value, scalars too, is read as an
    // element and what follows it is seen.
    const std::size_t length = std::size_t(text.size()) + 2;
    const std::size_t needed = length + simdjson::SIMDJSON_PADDING;
    if (m_slot->capacity < needed) {
        m_slot->buffer = std::make_unique<char[]>(needed);
        m_slot->capacity = needed;
    }
    char *buffer = m_slot->buffer.get();
    buffer[0] = '[';
    if (!text.isEmpty())
        std::memcpy(buffer + 1, text.data(), std::size_t(text.size()));
    buffer[length - 1] = ']';
    std::memset(buffer + length, 0, simdjson::SIMDJSON_PADDING);
    m_slot->length = length;
    m_slot->kept.reset();
    m_slot->keptUsed = 0;
}

JsonTextDocument::~JsonTextDocument()
{
    SlotPool &pool = slotPool();
    m_slot->kept.reset(); // the texts read keep it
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
    if (slot.parser.iterate(slot.buffer.get(), slot.length, slot.capacity).get(slot.document))
        return false;
    if (slot.document.get_array().get(slot.array))
        return false;
    if (slot.array.begin().get(slot.position) || slot.array.end().get(slot.end))
        return false;
    if (slot.position == slot.end)
        return false;
    od::value value;
    if ((*slot.position).get(value))
        return false;
    out.hold(value);
    return true;
}

bool JsonTextDocument::finish()
{
    Slot &slot = *m_slot;
    ++slot.position;
    if (slot.position != slot.end)
        return false;
    return slot.document.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

bool JsonTextValue::kind(JsonKind &out)
{
    if (m_kindKnown) {
        out = m_kind;
        return true;
    }
    od::value &value = as<od::value>(m_value);
    od::json_type type;
    if (value.type().get(type))
        return false;
    switch (type) {
    case od::json_type::null: {
        bool isNull = false;
        if (value.is_null().get(isNull) || !isNull)
            return false;
        m_kind = JsonKind::null;
        break;
    }
    case od::json_type::boolean:
        m_kind = JsonKind::boolean;
        break;
    case od::json_type::number:
        m_kind = JsonKind::number;
        break;
    case od::json_type::string:
        m_kind = JsonKind::string;
        break;
    case od::json_type::object:
        m_kind = JsonKind::object;
        break;
    case od::json_type::array:
        m_kind = JsonKind::array;
        break;
    default:
        return false;
    }
    m_kindKnown = true;
    out = m_kind;
    return true;
}

bool JsonTextValue::text(std::string_view &out)
{
    return !as<od::value>(m_value).get_string().get(out);
}

bool JsonTextValue::keptText(Utf8Text &out)
{
    std::string_view text;
    if (as<od::value>(m_value).get_string().get(text))
        return false;
    // The value belongs to the document read last: a nested one ends before its outer one
    // reads on.
    SlotPool &pool = slotPool();
    JsonTextDocument::Slot &slot = *pool.slots[pool.inUse - 1];
    if (!slot.kept)
        slot.kept = std::make_shared_for_overwrite<char[]>(slot.length);
    if (slot.length - slot.keptUsed < text.size()) {
        out = Utf8Text(text); // a text read twice: one of its own
        return true;
    }
    char *start = slot.kept.get() + slot.keptUsed;
    if (!text.empty())
        std::memcpy(start, text.data(), text.size());
    slot.keptUsed += text.size();
    out = Utf8Text(slot.kept, std::string_view(start, text.size()));
    return true;
}

bool JsonTextValue::boolean(bool &out)
{
    return !as<od::value>(m_value).get_bool().get(out);
}

bool JsonTextValue::number(JsonNumber &out)
{
    od::value &value = as<od::value>(m_value);
    const std::string_view token = value.raw_json_token();
    if (isRealNumberText(token)) {
        out.form = JsonNumber::Form::real;
        return !value.get_double().get(out.realValue);
    }
    if (!token.empty() && token.front() == '-') {
        out.form = JsonNumber::Form::signedInteger;
        return !value.get_int64().get(out.signedValue);
    }
    out.form = JsonNumber::Form::unsignedInteger;
    return !value.get_uint64().get(out.unsignedValue);
}

bool JsonTextValue::startObject()
{
    if (m_entered)
        return true;
    od::value &value = as<od::value>(m_value);
    od::object object;
    if (value.current_depth() > kMaxDepth || value.get_object().get(object))
        return false;
    put(m_object, object);
    m_entered = true;
    return true;
}

bool JsonTextValue::fields(FunctionRef<bool(const JsonKey &, JsonTextValue &)> visit)
{
    const bool lookedUpBefore = m_entered;
    if (!startObject())
        return false;
    od::object &object = as<od::object>(m_object);
    if (lookedUpBefore) {
        bool empty = false;
        if (object.reset().get(empty))
            return false;
    }
    for (auto member : object) {
        od::field field;
        if (std::move(member).get(field))
            return false;
        JsonTextValue value;
        value.hold(field.value());
        if (!visit(JsonKey::inText(field.key().raw()), value))
            return false;
    }
    return true;
}

bool JsonTextValue::elements(FunctionRef<bool(JsonTextValue &)> visit)
{
    od::array array;
    if (as<od::value>(m_value).current_depth() > kMaxDepth ||
        as<od::value>(m_value).get_array().get(array))
        return false;
    for (auto element : array) {
        if (element.error())
            return false;
        JsonTextValue value;
        value.hold(element.value_unsafe());
        if (!visit(value))
            return false;
    }
    return true;
}

bool JsonTextValue::member(std::string_view key, JsonTextValue &out, bool &found)
{
    if (!startObject() || m_lookedUpCount == m_lookedUp.size())
        return false;
    od::value value;
    const auto error = as<od::object>(m_object).find_field_unordered(key).get(value);
    if (error == simdjson::NO_SUCH_FIELD) {
        found = false;
        return true;
    }
    if (error)
        return false;
    m_lookedUp[m_lookedUpCount++] = {key.data(), key.size()};
    out.hold(value);
    found = true;
    return true;
}

bool JsonTextValue::finishMembers()
{
    std::array<std::uint8_t, 6> seen{};
    const auto lookedUp = [&](std::string_view key) -> std::uint8_t * {
        for (std::size_t i = 0; i < m_lookedUpCount; ++i) {
            if (std::string_view(m_lookedUp[i].data, m_lookedUp[i].size) == key)
                return &seen[i];
        }
        return nullptr;
    };
    // Members read by look-up are walked past; a second one of the same key would be the one
    // the DOM reader keeps.
    return fields([&](const JsonKey &key, JsonTextValue &value) {
        std::string_view text;
        if (!key.text(text))
            return false;
        if (std::uint8_t *count = lookedUp(text))
            return ++*count == 1;
        return value.skip();
    });
}

bool JsonTextValue::skip()
{
    JsonKind what{};
    if (!kind(what))
        return false;
    switch (what) {
    case JsonKind::null:
        return true;
    case JsonKind::boolean: {
        bool ignored = false;
        return boolean(ignored);
    }
    case JsonKind::number: {
        JsonNumber ignored;
        return number(ignored);
    }
    case JsonKind::string: {
        std::string_view ignored;
        return text(ignored);
    }
    case JsonKind::object:
        return fields([](const JsonKey &key, JsonTextValue &value) {
            std::string_view text; // a key with an escape is not checked here
            return key.text(text) && value.skip();
        });
    case JsonKind::array:
        return elements([](JsonTextValue &value) { return value.skip(); });
    case JsonKind::other:
        break;
    }
    return false;
}

bool JsonTextValue::toJson(Json &out)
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
