#include "models/history/history_wire_records.h"

#include "base/values/json_form.h"

#include <string_view>

namespace kelvara::models {
namespace {

// Whether `key` holds a value outside the wire table of E: an unknown name, or the number
// proto3 JSON writes for a value its schema lacks.
template <class E> bool isUnknown(const Json &json, const char *key)
{
    if (!json.is_object() || !json.contains(key))
        return false;
    const Json &value = json[key];
    if (value.is_number_integer())
        return true;
    if (!value.is_string())
        return false;
    const std::string text = value.get<std::string>();
    for (const auto &member : values::enumWireMembers<E>())
        if (std::string_view(member.name) == text)
            return false;
    return true;
}

// An unknown room type or privacy reads as unspecified: one new value on the server must not
// cost the whole page.
template <class E> void softenUnknown(Json &json, const char *key, E fallback)
{
    if (!isUnknown<E>(json, key))
        return;
    for (const auto &member : values::enumWireMembers<E>())
        if (member.value == fallback)
            json[key] = member.name;
}

} // namespace

FailureOr<RoomItemModel> kelvaraFromJson(values::Tag<RoomItemModel>, const Json &json)
{
    if (!isUnknown<RoomType>(json, "roomType") && !isUnknown<RoomPrivacy>(json, "roomPrivacy"))
        return readFields<RoomItemModel>(json);
    Json known = json;
    softenUnknown(known, "roomType", RoomType::unspecified);
    softenUnknown(known, "roomPrivacy", RoomPrivacy::unspecified);
    return readFields<RoomItemModel>(known);
}

} // namespace kelvara::models
