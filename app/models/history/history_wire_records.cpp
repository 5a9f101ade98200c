#include "models/history/history_wire_records.h"

#include "base/values/json_form.h"

#include <string_view>

namespace kelvara::models {
namespace {

// The text of `key` when present and outside the wire table of E.
template <class E> std::optional<std::string> unknownText(const Json &json, const char *key)
{
    if (!json.is_object() || !json.contains(key) || !json[key].is_string())
        return std::nullopt;
    const std::string text = json[key].get<std::string>();
    for (const auto &member : values::enumWireMembers<E>())
        if (std::string_view(member.name) == text)
            return std::nullopt;
    return text;
}

// An unknown room type or privacy reads as unspecified: one new value on the server must not
// cost the whole page.
template <class E> void softenUnknown(Json &json, const char *key, E fallback)
{
    if (!unknownText<E>(json, key))
        return;
    for (const auto &member : values::enumWireMembers<E>())
        if (member.value == fallback)
            json[key] = member.name;
}

} // namespace

FailureOr<RoomItemModel> kelvaraFromJson(values::Tag<RoomItemModel>, const Json &json)
{
    if (!unknownText<RoomType>(json, "roomType") && !unknownText<RoomPrivacy>(json, "roomPrivacy"))
        return readFields<RoomItemModel>(json);
    Json known = json;
    softenUnknown(known, "roomType", RoomType::unspecified);
    softenUnknown(known, "roomPrivacy", RoomPrivacy::unspecified);
    return readFields<RoomItemModel>(known);
}

} // namespace kelvara::models
