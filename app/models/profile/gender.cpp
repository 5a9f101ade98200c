#include "models/profile/gender.h"

#include "base/values/json_form.h"

using namespace Qt::StringLiterals;

namespace kelvara::models {

FailureOr<Gender> kelvaraFromJson(values::Tag<Gender>, const Json &json)
{
    if (!json.is_string())
        return failureOf(JsonFormatFailure{
            {}, u"Expected a text, got "_s + values::jsonKindOf(json), u"Gender"_s});
    const std::string text = json.get<std::string>();
    QStringList supported;
    for (const auto &member : values::enumWireMembers<Gender>()) {
        if (member.name == text)
            return member.value;
        supported.append(values::qstringOf(member.name));
    }
    return failureOf(JsonFormatFailure{{},
                                       u'`' + QString::fromStdString(text) +
                                           u"` is not one of the supported values: " +
                                           supported.join(u", "),
                                       u"Gender"_s});
}

} // namespace kelvara::models
