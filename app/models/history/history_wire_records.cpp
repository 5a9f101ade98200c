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

template <class E> FailureOr<RoomItemModel> refused(const char *key, const std::string &text)
{
    return failureOf(
        JsonFormatFailure{QString::fromLatin1(key),
                          u'"' + QString::fromStdString(text) + u"\" is not a value of " +
                              values::qstringOf(kelvaraEnum(values::Tag<E>{}).typeName),
                          values::readTypeName<RoomItemModel>()});
}

} // namespace

FailureOr<RoomItemModel> kelvaraFromJson(values::Tag<RoomItemModel>, const Json &json)
{
    if (const auto text = unknownText<RoomType>(json, "roomType"))
        return refused<RoomType>("roomType", *text);
    if (const auto text = unknownText<RoomPrivacy>(json, "roomPrivacy"))
        return refused<RoomPrivacy>("roomPrivacy", *text);
    return readFields<RoomItemModel>(json);
}

} // namespace kelvara::models
