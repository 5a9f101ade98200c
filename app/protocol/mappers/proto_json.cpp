#include "protocol/mappers/proto_json.h"

#include "base/values/json_form.h"

#include <google/protobuf/util/json_util.h>

using namespace Qt::StringLiterals;

namespace kelvara::protocol {

FailureOr<Json> protoToJson(const google::protobuf::Message &message)
{
    google::protobuf::util::JsonPrintOptions options;
    options.always_print_primitive_fields = true;
    options.preserve_proto_field_names = true;
    std::string text;
    const auto status = google::protobuf::util::MessageToJsonString(message, &text, options);
    const QString typeName = QString::fromStdString(message.GetTypeName());
    if (!status.ok())
        return failureOf(
            JsonFormatFailure{{}, QString::fromStdString(std::string(status.message())), typeName});
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded())
        return failureOf(JsonFormatFailure{{}, u"Invalid JSON text"_s, typeName});
    return json;
}

} // namespace kelvara::protocol
