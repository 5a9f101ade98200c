#include "features/auth/state/auth_state_entry.h"

#include "base/values/json_form.h"
#include "base/values/overloaded.h"

using namespace Qt::StringLiterals;

namespace kelvara::auth {

Json authStateEntry(const models::AuthCubitState &state)
{
    Json inner;
    std::visit(overloaded{
                   [&](const models::AuthenticatedViaZq &) {
                       inner["runtimeType"] = "authenticatedViaZq";
                   },
                   [&](const models::GuestAuthenticated &) {
                       inner["runtimeType"] = "guestAuthenticated";
                   },
                   [&](const models::UnAuthenticated &out) {
                       inner["isAccountNotExist"] = out.isAccountNotExist;
                       inner["runtimeType"] = "unAuthenticated";
                   },
               },
               state);
    Json entry;
    entry["authState"] = inner;
    return entry;
}

FailureOr<models::AuthCubitState> authStateKindOf(const Json &entry)
{
    const auto invalid = [](QString message) {
        return failureOf(
            JsonFormatFailure{u"runtimeType"_s, std::move(message), u"AuthCubitState"_s});
    };
    if (!entry.is_object() || !entry.contains("authState") || !entry["authState"].is_object())
        return invalid(u"Required keys are missing: authState."_s);
    const Json &state = entry["authState"];
    const auto type = state.find("runtimeType");
    const std::string name =
        type != state.end() && type->is_string() ? type->get<std::string>() : "";
    if (name == "authenticatedViaZq")
        return models::AuthenticatedViaZq{};
    if (name == "guestAuthenticated")
        return models::GuestAuthenticated{};
    if (name == "unAuthenticated") {
        const auto flag = state.find("isAccountNotExist");
        return models::UnAuthenticated{flag != state.end() && flag->is_boolean() &&
                                       flag->get<bool>()};
    }
    return invalid(u"Invalid union type \"%1\"!"_s.arg(QString::fromStdString(name)));
}

} // namespace kelvara::auth
