#include "core/settings/app_config_state.h"

#include "base/values/json_form.h"

#include <type_traits>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {

constexpr auto kStateKey = "app_config_state";

// Reads one stored field into `decoded`, or keeps its value and names the problem.
template <class Member, class Field>
void readField(const Json &json, const Field &field, DecodedState<AppConfigState> &decoded)
{
    const auto found = json.find(std::string(field.name));
    if (found == json.end() || found->is_null())
        return;
    Json value = *found;
    // Every stored virtual background is an entity, whatever its "type" says.
    if (field.name == "virtualBackgrounds" && value.is_array()) {
        for (Json &element : value) {
            if (element.is_object())
                element["type"] = "entity";
        }
    }
    auto read = readJson<Member>(value);
    if (read)
        decoded.state.*(field.member) = std::move(*read);
    else
        decoded.problems.append(toText(read.error()));
}

} // namespace

AppConfigState initialAppConfigState(const QString &platformLocaleName)
{
    AppConfigState state;
    state.appLocale = defaultAppLocale(platformLocaleName);
    return state;
}

Json kelvaraToJson(const AppConfigState &state)
{
    Json object = Json::object();
    values::forEachField<AppConfigState>([&](const auto &field) {
        using Member = std::remove_cvref_t<decltype(state.*(field.member))>;
        if constexpr (!std::is_same_v<Member, RequestStatus>)
            object[std::string(field.name)] = toJson(state.*(field.member));
    });
    return object;
}

FailureOr<DecodedState<AppConfigState>> readAppConfigState(const Json &json,
                                                           const AppConfigState &initial)
{
    if (!json.is_object()) {
        return failureOf(
            JsonFormatFailure{{},
                              u"Expected an object, got "_s + QString::fromLatin1(json.type_name()),
                              u"AppConfigState"_s});
    }
    DecodedState<AppConfigState> decoded{initial, {}};
    values::forEachField<AppConfigState>([&](const auto &field) {
        using Member = std::remove_cvref_t<decltype(initial.*(field.member))>;
        if constexpr (std::is_same_v<Member, RequestStatus>)
            decoded.state.*(field.member) = RequestInitial{};
        else
            readField<Member>(json, field, decoded);
    });
    return decoded;
}

std::optional<Json> appConfigEntry(const AppConfigState &state, bool persist)
{
    if (!persist)
        return std::nullopt;
    Json entry = Json::object();
    entry[kStateKey] = toJson(state);
    return entry;
}

FailureOr<DecodedState<AppConfigState>> appConfigFromEntry(const Json &entry,
                                                           const AppConfigState &initial)
{
    const auto found = entry.is_object() ? entry.find(kStateKey) : entry.end();
    if (!entry.is_object() || found == entry.end())
        return readAppConfigState(Json(nullptr), initial);
    return readAppConfigState(*found, initial);
}

} // namespace kelvara::core
